#pragma once

#include "engine/text/TextView.h"
#include "game/display/Messages.h"

namespace game {

/// What a text is for. A text that is translated is drawn in the device font whatever its tag,
/// since only that has every script.
enum class Font {
    FlyingText, ///< the gold bitmap font
    MarketItem, ///< the device font
    HudTop,     ///< the white bitmap font; outlined in the device font
    SansBorder, ///< the device font, outlined
    Banner,     ///< that in green italics
};

struct TextOptions {
    TextId i18n_id;
    /// Gives the text anew at every translation.
    std::function<std::string()> i18n_func;
    /// The placeholders' values. `asset_id` names the entry of the ASSET placeholders, and
    /// `getDescAsObj` a power whose values are fetched at every translation.
    Map keys;
    std::optional<Color> color;
    bool italic = false;
    std::optional<TextAlign> align;
    /// In its `height`.
    bool centerVertically = false;
    /// With both, the text is shrunk until it fits. An aligned text is as wide as the stage by
    /// default.
    std::optional<double> width;
    std::optional<double> height;
    /// Then the box grows down to hold the text, which keeps its size.
    bool growVertically = false;
    bool wordWrap = false;
    /// Any number but 0 breaks it into two lines.
    int wordWrapLines = 0;
    double leading = 0;
    double letterSpacing = 0;
    double hue = 0;
};

struct FlightOptions {
    /// How far it rises.
    double flying = 120;
    double flying_duration = 0.6;
    /// It is unseen until then.
    double delay = 0;
    /// Does not fade.
    bool forever = false;
    /// Without one, a text that has faded is disposed.
    Action onComplete;
};

/// The one text object of the game. It picks its font, translates itself, also at every change of
/// language, shrinks to fit its box, and can fly up and fade. Toasts and banners are made of it.
class NiceText : public Sprite {
public:
    /// A text with curly words or filled placeholders becomes a dynamic one by itself.
    NiceText(double left, double top, const Value& text, double size, Font font,
             TextOptions options = {});

    void setText(const Value& text);
    /// As it shows.
    const std::string& getText() const { return renderer->text; }

    /// These translate it anew.
    void setI18nId(TextId id, const Map& keys = {});
    void setI18nKeys(const Map& keys);
    void updateTextI18n();

    void setDesignSize(double size);
    /// As it is drawn, after fitting.
    double fontSize() const { return renderer->fontSize; }
    /// As designed, for this font and set of assets; fitting shrinks it from there.
    double designedFontSize() const { return orig_font_size; }
    void setColor(Color color) { renderer->color = color; }

    /// In whole pixels.
    double textWidth() const;
    double textHeight() const;
    engine::TextView& getTextField() { return *renderer; }

    void fly(const FlightOptions& flight);

    // Toasts (NiceTextToast.cpp): a line that rises over the middle of the screen. Each waits for
    // the one before it, and for the alert layer to exist.

    /// A plain text. (A template, so that a braced message always means the other.)
    template <std::convertible_to<std::string> Text>
    static void alert(const Text& message, ToastStyle style = ToastStyle::Red,
                      ToastOptions options = {}) {
        alertText(std::string(message), style, std::move(options));
    }
    static void alert(const ToastMessage& message, ToastStyle style = ToastStyle::Red,
                      ToastOptions options = {});
    static void alertLayerSetCheckQueue();
    static void alertText(const std::string& message, ToastStyle style, ToastOptions options);

    /// A banner (NiceTextBanner.cpp): two large lines that slide in from both sides.
    static void fancyTwoLine(BannerOptions options);

private:
    bool isDeviceText() const;
    void createRenderer();
    /// The size to draw a design size at, with this font and set of assets.
    double adjustFontSize(double size) const;
    void applySize(double size);
    std::string translate();
    void show(std::string text);
    /// Shrinks the text into its box.
    void readjustTextAlignments();
    void onLanguageChanged();

    TextOptions _opts;
    Font orig_font;
    /// The text as it was given, before any translation.
    std::string orig_text;
    /// Before fitting.
    double orig_font_size = 0;
    std::shared_ptr<engine::TextView> renderer;
};

} // namespace game
