#pragma once

#include "game/Catalogue.h"
#include "game/GameVars.h"
#include "game/Singleton.h"
#include "game/pool/Pools.h"
#include "game/util/Translations.h"

namespace game {

class Avatar;
class Btn;
class Level;
class ParticleImage;

/// The game root: the whole scene with its layers, pools and emitters, the catalogue and the
/// language tables. It lives from one `Root::start` to the rebuild after the next prestige.
class Game : public Sprite, public Singleton<Game> {
public:
    enum class Filter {
        Bw,
        Hue,
        Hidden,   ///< the icon of a market tab that is not open
        Inactive, ///< that tab
    };

    /// Throws `base::Error` when the catalogue has too little to play with.
    void init();
    /// Throws this game root away and builds the next.
    void reinit();

    /// The catalogue entry with that id, or null. An id that is not a text is reported.
    static GameObject* getAsset(const Value& id);
    static engine::ColorMatrix cachedFilter(Filter kind, double amount = 0);

    /// The game server was reachable at the last probe.
    bool online = false;
    std::string lang;
    Catalogue data;
    Translations i18n;
    GameVars vars;

    // Bottom to top. The first four are inside the world layer, which the camera shakes.
    std::shared_ptr<Sprite> worldLayer;
    std::shared_ptr<Sprite> levelLayer;
    std::shared_ptr<Sprite> wrangleGroup;
    std::shared_ptr<Sprite> wrangleFlyingTextContainer;
    std::shared_ptr<Sprite> heroGroup;
    std::shared_ptr<Sprite> goldLayer;
    std::shared_ptr<Sprite> textLayer;
    std::shared_ptr<Sprite> alertLayer;
    std::shared_ptr<Sprite> topLayer;

    std::optional<PoolMovieClip> ripplePool;
    std::optional<PoolText> dmgTextPool;
    PoolImage goldPool;
    PoolImage pearlPool;
    PoolImage manaPool;

    std::shared_ptr<ParticleImage> goldParticles;
    std::shared_ptr<ParticleImage> whiteParticles;
    std::shared_ptr<ParticleImage> glowParticles;
    std::shared_ptr<ParticleImage> pearlParticles;

    std::shared_ptr<Level> level;
    std::shared_ptr<Avatar> avatar;
    /// The target on the line, or the caught one while it fades.
    std::shared_ptr<Wrangle> wrangle;
    std::shared_ptr<Btn> _fightButton;
    std::shared_ptr<Btn> _fightLeaveButton;

private:
    void parseGameData();
    void buildScene();
    void createBossButtons();
    std::shared_ptr<GameMovieClip> rippleCreate();
    void onGameClick(TouchEvent& event);
};

} // namespace game
