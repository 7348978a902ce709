#pragma once

namespace engine {

/// The shape of a motion: how far along it is, given the share of its time that has passed. Every
/// ease starts at 0 and ends at 1; some overshoot in between.
class Ease {
public:
    static constexpr Ease linear() { return {Shape::Power, End::In, 1}; }
    static constexpr Ease quadIn() { return {Shape::Power, End::In, 2}; }
    static constexpr Ease quadOut() { return {Shape::Power, End::Out, 2}; }
    static constexpr Ease quadInOut() { return {Shape::Power, End::Both, 2}; }
    static constexpr Ease cubicIn() { return {Shape::Power, End::In, 3}; }
    static constexpr Ease cubicOut() { return {Shape::Power, End::Out, 3}; }
    static constexpr Ease cubicInOut() { return {Shape::Power, End::Both, 3}; }
    static constexpr Ease expoIn() { return {Shape::Expo, End::In, 0}; }
    static constexpr Ease backIn() { return {Shape::Back, End::In, USUAL_OVERSHOOT}; }
    static constexpr Ease backOut(double overshoot = USUAL_OVERSHOOT) {
        return {Shape::Back, End::Out, overshoot};
    }
    static constexpr Ease elasticIn(double amplitude, double period) {
        return {Shape::Elastic, End::In, amplitude, period};
    }
    static constexpr Ease elasticOut(double amplitude, double period) {
        return {Shape::Elastic, End::Out, amplitude, period};
    }

    double operator()(double time) const;

private:
    enum class Shape { Power, Expo, Back, Elastic };
    /// The end of the motion at which the shape shows.
    enum class End { In, Out, Both };

    /// Overshoots by a tenth.
    static constexpr double USUAL_OVERSHOOT = 1.70158;

    constexpr Ease(Shape shape, End end, double strength, double period = 0)
        : shape(shape), end(end), strength(strength), period(period) {}

    double easeIn(double time) const;

    Shape shape;
    End end;
    double strength;
    double period;
};

} // namespace engine
