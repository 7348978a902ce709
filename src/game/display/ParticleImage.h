#pragma once

#include "game/pool/Pools.h"

namespace game {

struct BurstOptions {
    /// Whole pixels, both ends included.
    struct Range {
        int from;
        int to;
    };

    int number = 20;
    /// Starts over the middle of the target's width instead of at its centre.
    bool x_rand = false;
    /// Where a particle ends: across from the centre, and up or down from its start.
    Range x_speed{-25, 25};
    Range y_speed{-25, 25};
    /// How much longer each waits than the one before.
    double delay = 0;
    double duration = 0.8;
    /// Moves the start down, from the middle of the target.
    double y_offset = 0;
};

struct GlowOptions {
    double duration = 0.8;
    /// How much longer each waits than the one before.
    double delay = 0.005;
    /// Half the target's width when unset.
    std::optional<int> number;
    /// Moves the row down, from the target's lower edge.
    double y_offset = 0;
};

/// Throws short-lived sparkles of one texture, from a pool of its own. What is asked for beyond
/// the pool is left out. Targets are rectangles of its own coordinates.
class ParticleImage : public Sprite {
public:
    explicit ParticleImage(const std::string& textureId);

    /// The stars and the glow over a figure that something was bought for. A deckhand's figure
    /// stands lower by its `y_offset`, which the effects leave out.
    static void celebrate(const Rect& figure, double yOffset = 0);

    /// A burst that spins, drifts and fades.
    void emit(const Rect& target, const BurstOptions& options = {});
    /// A row of streaks that rise from the target's lower edge.
    void emitGlow(const Rect& target, const GlowOptions& options = {});
    /// `count` + 1 single sparkles on a moving piece, spread over `duration`.
    void emitFollow(const DisplayObject& target, double duration, int count, double delay = 0);

private:
    /// Lights a particle after the delay, fades it and takes it back.
    void fade(GameImage& particle, double delay, double duration);

    PoolImage pool;
};

} // namespace game
