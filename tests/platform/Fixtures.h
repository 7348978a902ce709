#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

namespace desktop {

/// An empty folder that goes with this.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "tidewell-XXXXXX";
        path = mkdtemp(pattern.data());
    }

    ~ScratchFolder() { std::filesystem::remove_all(path); }

    std::string read(const std::string& name) const {
        return (std::ostringstream() << std::ifstream(path / name).rdbuf()).str();
    }

    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(path / name) << text;
    }

    std::filesystem::path path;
};

/// Sets an environment variable for as long as this lives.
class Variable {
public:
    Variable(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name)) {
            before = old;
        }
        setenv(name, value.c_str(), 1);
    }

    ~Variable() { before ? setenv(name, before->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> before;
};

/// Has a service deliver its answers until the condition holds; false when that takes too long.
template <class Service>
bool deliverUntil(Service& service, const std::function<bool()>& condition) {
    for (int tries = 0; tries < 4000 && !condition(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        service.deliver();
    }
    return condition();
}

} // namespace desktop
