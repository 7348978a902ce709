// One motion of a figure. Its key poses are split into a track for each channel of each piece,
// from which the pose of any frame follows.
#pragma once

#include "Documents.h"
#include "Pose.h"

#include <optional>

namespace bake {

class Motion {
public:
    explicit Motion(const Json& description);

    int frames() const { return frames_; }
    /// What the frames' names start with, if not the usual.
    const std::optional<std::string>& prefix() const { return prefix_; }
    const std::set<std::string>& hidden() const { return hidden_; }
    Pose pose(int frame) const;

private:
    using Ease = double (*)(double);
    struct Key {
        double at;
        double value;
        Ease ease;
    };
    using Track = std::vector<Key>;

    void addPose(const Json& pose);
    double valueAt(const Track& track, double time) const;

    int frames_ = 1;
    bool loop_ = false;
    std::optional<std::string> prefix_;
    std::set<std::string> hidden_;
    std::map<std::string, std::map<std::string, Track>> tracks_;
};

} // namespace bake
