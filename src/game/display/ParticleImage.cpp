/*
 * Emits bursts, glow rows and trails of pooled images. An emitter checks a particle out, places
 * it, starts its motion tween and hands it to fade, which keeps it dark until its delay has passed
 * and checks it in at the end. Both tweens of a particle get the same delay and duration, so it
 * goes back as its motion ends. When the pool has nothing left, an emitter stops early and the
 * effect is just thinner.
 */
#include "game/display/ParticleImage.h"

#include "game/Game.h"
#include "game/util/TWUtils.h"

namespace game {

using TWUtils::randLook;

namespace {

constexpr int MAX_PARTICLES = 100;
/// A wider target is not given more particles.
constexpr int WIDEST = 150;

} // namespace

ParticleImage::ParticleImage(const std::string& textureId)
    : pool(
          [this, textureId] {
              auto particle = add<GameImage>(textureId);
              particle->centerPivot();
              // With the pivot at its lower edge, a glow stretched along y grows upward from a
              // fixed foot, and leans about that foot.
              if (textureId == "glow") {
                  particle->pivotY = particle->height();
              }
              return particle;
          },
          MAX_PARTICLES) {
    touchable = false;
}

void ParticleImage::celebrate(const Rect& figure, double yOffset) {
    Game::i().whiteParticles->emit(figure, {.number = 30,
                                            .x_rand = true,
                                            .x_speed = {-50, 50},
                                            .y_speed = {-100, -50},
                                            .delay = 0.01,
                                            .y_offset = -yOffset});
    // An offset of 20 puts the row 15 above the target's lower edge; without an offset it starts
    // right on the edge, as the extra 5 is left out.
    Game::i().glowParticles->emitGlow(figure, {.y_offset = yOffset != 0 ? 5 - yOffset : 0});
}

void ParticleImage::emit(const Rect& target, const BurstOptions& options) {
    const Point origin{roundHalfUp(target.center().x), roundHalfUp(target.center().y)};
    // A target 100 wide starts its particles up to 20 either side of the centre; from 150 on it
    // stays at 30.
    const int spread =
        options.x_rand ? toInt32(roundHalfUp(std::min(toInt32(target.width), WIDEST) / 5.0)) : 4;
    for (int k = 1; k <= options.number; ++k) {
        const auto particle = pool.checkOut();
        if (!particle) {
            return;
        }
        const double top = origin.y + options.y_offset;
        particle->moveTo(origin.x + randLook(-spread, spread), top);
        tweens().tween(*particle, options.duration,
                       {.x = origin.x + randLook(options.x_speed.from, options.x_speed.to),
                        .y = top + randLook(options.y_speed.from, options.y_speed.to),
                        .rotation = randLook(-180, 180),
                        .delay = k * options.delay});
        fade(*particle, k * options.delay, options.duration);
    }
}

void ParticleImage::emitGlow(const Rect& target, const GlowOptions& options) {
    const int width = toInt32(target.width);
    // Beyond the widest size, the row keeps to the middle half of the target, from 25% to 75% of
    // its width.
    const int margin = width > WIDEST ? 25 : 0;
    // A width of 61 gives 31 streaks, 150 or more gives 75, and 0 gives none.
    const int number = options.number.value_or((std::min(width, WIDEST) + 1) / 2);
    for (int k = 1; k <= number; ++k) {
        const auto particle = pool.checkOut();
        if (!particle) {
            return;
        }
        const double along = randLook(margin, 100 - margin) / 100.0;
        particle->moveTo(roundHalfUp(target.x) + target.width * along,
                         roundHalfUp(target.bottom()) + options.y_offset);
        // The streaks fan out: -15 at the left end, 0 in the middle, 15 at the right end.
        particle->rotation = along * 30 - 15;
        tweens().tween(*particle, options.duration,
                       {.scaleY = randLook(10, 20) / 10.0, .delay = k * options.delay});
        fade(*particle, k * options.delay, options.duration);
    }
}

void ParticleImage::emitFollow(const DisplayObject& target, double duration, int count,
                               double delay) {
    // The target is looked at anew for each sparkle, so the trail follows it. While it is hidden
    // or gone, sparkles are skipped but the schedule runs on.
    const auto emitAt = [this, followed = Ref(target)] {
        if (followed && followed->visible) {
            emit(followed->stageBounds(), {.number = 1, .x_speed = {-5, 5}, .y_speed = {-5, 5}});
        }
    };
    for (int k = 0; k <= count; ++k) {
        TWUtils::delayIt("ParticleImage.emitFollow emitAt", {*this, emitAt}, delay);
        // With a duration of 2 and a count of 4, the gaps are 0.5 give or take 0.2.
        delay += duration / count + randLook(-20, 20) / 100.0;
    }
}

void ParticleImage::fade(GameImage& particle, double delay, double duration) {
    // Dark until onStart, or a particle still waiting for its delay would show at its starting
    // point.
    particle.alpha = 0;
    const auto takeBack = [this, &particle] {
        // emitGlow stretches its particles, and the next user of this one expects the normal
        // height.
        particle.scaleY = 1;
        pool.checkIn(particle);
    };
    tweens().tween(particle, duration,
                   {.alpha = 0,
                    .delay = delay,
                    .ease = Ease::cubicIn(),
                    .onStart = {particle, [&particle] { particle.alpha = 1; }},
                    .onComplete = {*this, takeBack}});
}

} // namespace game
