/*
 * Keeps a fractional frame position that `advance` moves by time and `seek` turns into the shown
 * texture; a clip that does not loop rests at its full length until a seek revives it.
 */
#include "engine/display/MovieClip.h"

#include <cmath>

namespace engine {

MovieClip::MovieClip(TextureList frames, double fps) : fps(fps), frames(std::move(frames)) {
    seek(0);
}

void MovieClip::stop() {
    playing = false;
    seek(0);
}

int MovieClip::currentFrame() const {
    // A finished clip of 8 frames has position 8, which the clamp turns into frame 7; an empty one
    // gives 0.
    return std::clamp(static_cast<int>(position), 0, std::max(frameCount() - 1, 0));
}

void MovieClip::setCurrentFrame(int frame) {
    if (frame >= 0 && frame < frameCount()) {
        seek(frame);
    }
}

void MovieClip::reverseFrames() {
    std::reverse(frames.begin(), frames.end());
    seek(position);
}

void MovieClip::advance(double seconds) {
    if (!playing || finished || !(fps > 0) || !std::isfinite(fps)) {
        return;
    }
    // A clip whose textures are missing still ends, since game steps wait for that.
    const double length = std::max(frameCount(), 1);
    const double next = position + seconds * fps;
    if (next < length) {
        seek(next);
        return;
    }
    seek(loop ? std::fmod(next, length) : length);
    // Set after `seek`, which clears it. The signal goes last, so listeners find the clip settled
    // and can rewind it.
    finished = !loop;
    completed.send();
}

void MovieClip::dispose() {
    completed.clear();
    Image::dispose();
}

void MovieClip::seek(double newPosition) {
    position = newPosition;
    finished = false;
    if (!frames.empty()) {
        texture = frames[static_cast<std::size_t>(currentFrame())];
    }
}

} // namespace engine
