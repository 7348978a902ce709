#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace speed {

/// A program that the benchmark started, whose findings it reads from the program's output.
class Child {
public:
    /// Starts it with these variables added to the environment; its errors go to `errorLog`.
    Child(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& env,
          const std::string& errorLog);
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    pid_t pid() const { return process; }
    /// Waits for a finding of that name, reading all that come before it; nothing when the
    /// program ends or the time is up first.
    std::optional<double> await(const std::string& name, double timeoutSeconds);
    /// Reads the rest of the findings, waits for the end and fails unless it ended well.
    void finish(double timeoutSeconds);

    /// All that it reported, by name; the last value of each.
    std::map<std::string, double> found;
    /// What it told in words, as "text <name> <words>".
    std::map<std::string, std::string> texts;
    /// Its peak resident memory in bytes, once it has finished.
    double peakBytes = 0;

private:
    /// One line, or nothing at the end or once the deadline has passed.
    std::optional<std::string> readLine(double deadline);

    pid_t process = -1;
    int output = -1;
    std::string buffer;
    std::string errorLog;
    bool ended = false;
};

/// A virtual X server with a screen of that size, for as long as it exists.
class XServer {
public:
    XServer(int width, int height, const std::string& errorLog);
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    /// Such as ":7".
    const std::string& display() const { return name; }

private:
    pid_t process = -1;
    std::string name;
};

/// Runs a command to its end and gives its output; fails when it does not end well.
std::string runCommand(const std::vector<std::string>& arguments,
                       const std::map<std::string, std::string>& env = {});

} // namespace speed
