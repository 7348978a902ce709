/*
 * Starts other programs with their standard output on a pipe and turns what they print into
 * findings. spawn() does the launch for Child, XServer and runCommand(), which differ in how they
 * read the pipe: line by line against a deadline, up to the first newline, or to the end. A Child
 * fills `found` and `texts` while await() reads, and finish() drains the rest before it reaps the
 * process and takes its peak memory. Whoever gets a pid from spawn() also has to wait for it and
 * close the reading end.
 */
#include "Child.h"

#include "Measure.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace speed {

namespace {

/// The environment with these variables set.
std::vector<std::string> environment(const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> variables;
    for (char** each = environ; *each != nullptr; ++each) {
        const std::string variable = *each;
        // Inherited variables that have an override are left out here, so that the override is not
        // a second entry of the same name.
        if (!overrides.contains(variable.substr(0, variable.find('=')))) {
            variables.push_back(variable);
        }
    }
    for (const auto& [name, value] : overrides) {
        variables.push_back(name + "=" + value);
    }
    return variables;
}

// The pointers lead into `texts`, which must stay alive and unchanged while the list is used. The
// null marks the list's end for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    list.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

/// Starts a program with its standard output on a pipe, and gives the reading end.
pid_t spawn(std::vector<std::string> arguments, const std::map<std::string, std::string>& env,
            const std::string& errorLog, int& output) {
    int ends[2];
    // Both ends close by themselves when the new program begins; the copy that dup2 makes as its
    // standard output does not carry the flag and stays open.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::vector<std::string> variables = environment(env);
    const std::vector<char*> argv = pointers(arguments);
    const std::vector<char*> envp = pointers(variables);
    pid_t process = -1;
    const int failure =
        posix_spawnp(&process, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a writing end, a reader would never see the end of the output.
    close(ends[1]);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (failure != 0) {
        close(ends[0]);
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(failure));
    }
    output = ends[0];
    return process;
}

// The last 2000 bytes at most, to keep an exception's message short; a file that cannot be read
// gives an empty text.
std::string tail(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

} // namespace

Child::Child(const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& env, const std::string& errorLog)
    : errorLog(errorLog) {
    process = spawn(arguments, env, errorLog, output);
}

Child::~Child() {
    // Once finish() has reaped the process, its pid may belong to another one, so it must not be
    // signalled again.
    if (!ended) {
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
    }
    close(output);
}

std::optional<std::string> Child::readLine(double deadline) {
    for (;;) {
        // Lines that are already in the buffer are given out even after the deadline; only waiting
        // for more is limited.
        if (const auto end = buffer.find('\n'); end != std::string::npos) {
            std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            return line;
        }
        const double left = deadline - now();
        pollfd watched{.fd = output, .events = POLLIN, .revents = 0};
        // The added millisecond rounds up: with 0.4 ms left, poll waits 1 ms instead of returning
        // at once.
        if (left <= 0 || poll(&watched, 1, static_cast<int>(left * 1000) + 1) <= 0) {
            return std::nullopt;
        }
        char bytes[4096];
        const ssize_t count = read(output, bytes, sizeof bytes);
        if (count <= 0) {
            return std::nullopt;
        }
        buffer.append(bytes, static_cast<std::size_t>(count));
    }
}

std::optional<double> Child::await(const std::string& name, double timeoutSeconds) {
    const double deadline = now() + timeoutSeconds;
    while (const auto line = readLine(deadline)) {
        // "speed <name> <value>", where the name may have blanks.
        if (line->starts_with("text ")) {
            // "text gpu Some Name" has its gap at 8, which gives the name "gpu" and the words
            // "Some Name".
            const auto gap = line->find(' ', 5);
            texts[line->substr(5, gap - 5)] = gap == std::string::npos ? "" : line->substr(gap + 1);
            continue;
        }
        // The last blank parts name and value: "speed work purchase 0.004" gives the key "work
        // purchase".
        const auto gap = line->rfind(' ');
        if (!line->starts_with("speed ") || gap < 6) {
            continue;
        }
        const std::string key = line->substr(6, gap - 6);
        found[key] = std::stod(line->substr(gap + 1));
        if (key == name) {
            return found[key];
        }
    }
    return std::nullopt;
}

void Child::finish(double timeoutSeconds) {
    // No ordinary finding has an empty name, so this reads on until the output ends or the time is
    // up.
    await("", timeoutSeconds);
    int status = 0;
    rusage usage{};
    const double deadline = now() + 5;
    pid_t done = 0;
    while ((done = wait4(process, &status, WNOHANG, &usage)) == 0 && now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (done == 0) {
        kill(process, SIGKILL);
        wait4(process, &status, 0, &usage);
    }
    // Set before the throw below, so that the destructor does not wait for a reaped process.
    ended = true;
    // Linux counts ru_maxrss in units of 1024 bytes.
    peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    if (done == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("a measured program did not end well; its errors:\n" +
                                 tail(errorLog));
    }
}

XServer::XServer(int width, int height, const std::string& errorLog) {
    int output = -1;
    // Without -noreset the server would restart whenever its only client leaves.
    process = spawn({"Xvfb", "-displayfd", "1", "-screen", "0",
                     std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten",
                     "tcp", "-noreset"},
                    {}, errorLog, output);
    std::string number;
    const double deadline = now() + 30;
    char byte = 0;
    while (now() < deadline && read(output, &byte, 1) == 1 && byte != '\n') {
        number += byte;
    }
    close(output);
    // The destructor does not run when a constructor throws, so the server is ended and reaped
    // here.
    if (number.empty()) {
        kill(process, SIGTERM);
        waitpid(process, nullptr, 0);
        throw std::runtime_error("the virtual X server did not start:\n" + tail(errorLog));
    }
    name = ":" + number;
}

XServer::~XServer() {
    kill(process, SIGTERM);
    waitpid(process, nullptr, 0);
}

std::string runCommand(const std::vector<std::string>& arguments,
                       const std::map<std::string, std::string>& env) {
    int output = -1;
    const pid_t process = spawn(arguments, env, "/dev/null", output);
    std::string text;
    char bytes[4096];
    // Reading to the end comes before the wait, because a program that fills the pipe would
    // otherwise block and never end.
    for (ssize_t count = 0; (count = read(output, bytes, sizeof bytes)) > 0;) {
        text.append(bytes, static_cast<std::size_t>(count));
    }
    close(output);
    int status = 0;
    waitpid(process, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(arguments[0] + " failed");
    }
    return text;
}

} // namespace speed
