// A picture source: a drawing with the motions that apply to it. It gives all its textures.
#pragma once

#include "Drawing.h"
#include "Frame.h"
#include "Motion.h"

namespace bake {

class Source {
public:
    explicit Source(const fs::path& file);

    /// The file itself, then all others that have a say in its frames, whether they exist or not.
    static Paths inputsOf(const fs::path& file);

    Frames render(int scale) const;

private:
    void addMotions(const fs::path& file);
    void renderMotion(const std::string& name, const Motion& motion, int scale, Frames& into) const;
    Pose portraitPose() const;

    fs::path file_;
    std::string name_;
    Drawing drawing_;
    std::map<std::string, Motion> motions_;
};

} // namespace bake
