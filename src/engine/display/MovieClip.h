#pragma once

#include "engine/animation/Animated.h"
#include "engine/display/Image.h"

namespace engine {

/// An image that runs through a list of textures. It starts playing and looping, but moves only
/// once it has been added to an `Animator`.
class MovieClip : public Image, public Animated {
public:
    explicit MovieClip(TextureList frames, double fps = 12);

    double fps;
    bool loop = true;
    /// Sent each time the last frame has had its time.
    Signal<> completed;

    void play() { playing = true; }
    /// Also rewinds.
    void stop();
    bool isPlaying() const { return playing; }

    int frameCount() const { return static_cast<int>(frames.size()); }
    int currentFrame() const;
    /// A frame that the clip does not have is ignored.
    void setCurrentFrame(int frame);
    void reverseFrames();

    void advance(double seconds) override;
    void dispose() override;

private:
    void seek(double newPosition);

    TextureList frames;
    /// In frames.
    double position = 0;
    bool playing = true;
    bool finished = false;
};

} // namespace engine
