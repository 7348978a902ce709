// The unit of baking: files in, files out, and the function that makes the ones from the others.
#pragma once

#include "Files.h"

#include <functional>

namespace bake {

struct Job {
    /// The job runs again when any of these changes, appears or goes. The first is named in the
    /// report of a failure, unless that is a `FileError`.
    Paths inputs;
    /// Relative to the output folder.
    Paths outputs;
    /// Runs on any thread and throws on failure. It writes one scratch file for each output, with
    /// the same extension; they are moved into place once all are complete.
    std::function<void(const Paths& files)> run;
};

using Jobs = std::vector<Job>;

} // namespace bake
