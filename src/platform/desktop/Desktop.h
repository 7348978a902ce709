#pragma once

#include "platform/Application.h"
#include "platform/Platform.h"

#include <functional>
#include <memory>
#include <string>

namespace desktop {

struct Options {
    std::string title;
    std::string version;
    /// Only one copy of an application that keeps a save runs at a time. One that keeps none has
    /// a storage that is empty and refuses writes.
    bool keepsSave = false;
};

using ApplicationFactory =
    std::function<std::unique_ptr<platform::Application>(const platform::Platform&)>;

/// Runs an application in a window until that is closed or the process is asked to end, and gives
/// the exit code. The application folder is the one that holds the executable. Whatever keeps the
/// application from running is told in one line on the standard error stream.
int run(const Options& options, const ApplicationFactory& makeApplication);

} // namespace desktop
