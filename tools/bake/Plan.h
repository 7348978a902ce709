// All that is to be baked from an assets folder, as stages of jobs for the oven.
#pragma once

#include "Job.h"

namespace bake {

std::vector<Jobs> planBake(const fs::path& assets, const fs::path& output);

} // namespace bake
