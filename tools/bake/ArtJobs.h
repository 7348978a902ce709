// The jobs for the sources under `art/`. Each source is rendered on its own into the cache; the
// atlases, the single pictures and the sheets for review are then put together from there.
#pragma once

#include "Job.h"

namespace bake {

struct ArtJobs {
    Jobs rendering;
    Jobs assembly;
};

ArtJobs planArt(const fs::path& art, const fs::path& output);

} // namespace bake
