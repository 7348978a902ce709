// How the pieces of a figure stand in one frame.
#pragma once

#include <map>
#include <set>
#include <string>

namespace bake {

/// Values by channel name. A channel that is not there stays as it was drawn.
using Channels = std::map<std::string, double>;

struct Pose {
    std::map<std::string, Channels> pieces;
    std::set<std::string> hidden;
};

} // namespace bake
