// One named texture: a still picture, a portrait or a frame of a motion, without its clear margins.
// The frames of each source are kept in a file between bakes, so that an atlas can be packed again
// without rendering the sources that did not change.
#pragma once

#include "Files.h"
#include "Image.h"

namespace bake {

struct Frame {
    static constexpr int STILL = -1;

    std::string name;
    /// Its place in its motion.
    int number = STILL;
    Size full;
    /// Where `image` lies in the full frame.
    int left = 0, top = 0;
    Image image;

    static Frame trimmed(std::string name, int number, const Image& whole);
    Image untrimmed() const;
};

using Frames = std::vector<Frame>;

enum class Pick { All, FirstOfEachMotion };

void saveFrames(const fs::path& file, const Frames& frames);
Frames loadFrames(const Paths& files, Pick pick = Pick::All);
std::vector<std::string> loadFrameNames(const fs::path& file);

} // namespace bake
