#pragma once

namespace platform {

enum class TouchPhase { Hover, Began, Moved, Ended };

/// One report of a finger or of the mouse, in pixels of the window's drawable.
struct TouchInput {
    int id = 0; ///< the mouse is 0; a finger keeps its number from touch-down to lift
    TouchPhase phase = TouchPhase::Began;
    double x = 0;
    double y = 0;
};

/// What a platform drives. Everything is called on the one thread, and no call interrupts another.
class Application {
public:
    virtual ~Application() = default;

    /// In the foreground: once at launch, before the first frame, and after every deactivation.
    virtual void activated() = 0;
    /// In the background. No frame follows until it is activated.
    virtual void deactivated() = 0;
    /// The last call before an orderly exit, active or not.
    virtual void quitting() {}
    virtual void networkChanged() {}
    /// The screen itself has turned; a window that is merely dragged larger does not count.
    virtual void screenResized() {}

    virtual void touched(const TouchInput& touch) = 0;
    /// The mouse wheel turned at a point of the drawable; positive notches scroll down.
    virtual void wheeled(double x, double y, double notches) = 0;

    /// One frame's work, given the time since the last.
    virtual void advance(double seconds) = 0;
    /// Draws into the current GL context. Returns false, having drawn nothing, when the picture is
    /// the one last drawn and the window has not lost it.
    virtual bool draw(bool windowLostPicture) = 0;
};

} // namespace platform
