#pragma once

#include "game/Prelude.h"

namespace game {

/// Where a text's words come from.
struct TextId {
    enum class Kind {
        None,       ///< shown as it is given
        Key,        ///< a key of the language tables, or a format of the catalogue ("..._lf")
        Translated, ///< given in the player's language
        Dynamic,    ///< given as a template, which is filled anew after every change
    };

    TextId() = default;
    /// A key, or "DYNAMIC".
    TextId(const std::string& key) : kind(key == "DYNAMIC" ? Kind::Dynamic : Kind::Key), key(key) {}
    TextId(const char* key) : TextId(std::string(key)) {}

    static TextId translated() {
        TextId id;
        id.kind = Kind::Translated;
        return id;
    }

    explicit operator bool() const { return kind != Kind::None; }

    Kind kind = Kind::None;
    std::string key;
};

/// A toast from the language tables.
struct ToastMessage {
    std::string id;
    Map keys;
};

enum class ToastStyle { Red, Green, Pearl, Gold };

struct ToastOptions {
    double duration = 2;
    /// How far it rises.
    double flying = 200;
    double delay = 0;
    double font_size = 24;
    /// Clears the other toasts instead of waiting for them.
    bool force = false;
    /// Stays at the top of its rise.
    bool forever = false;
    /// Is also sent to the game server.
    bool email = false;
    TextId i18n_id;
    Map i18n_keys;
};

struct BannerOptions {
    struct Line {
        /// The language's text under "Alert_" and this takes its place, where there is one.
        std::string text;
        /// 0 gives the line's usual hue.
        double hue = 0;
        bool translated = false;
    };

    enum class Backdrop { None, Black, White };

    Line line_one{"TINY"};
    Line line_two{"BOSS"};
    bool line_one_tildes = false;
    Backdrop backdrop = Backdrop::None;
    /// A picture that spins up above the lines.
    std::string img;
    /// How long the lines hold.
    double duration = 0.5;
    /// A factor on the time that they take to come and go.
    double speed = 1;
    int z = 0;
    /// Of a line's box.
    std::optional<double> height;
    double delay = 0;
};

} // namespace game
