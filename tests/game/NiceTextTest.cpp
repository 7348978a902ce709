/*
 * Runs a whole game under a driver whose clock the tests move by hand, and checks what its texts
 * say, how large they are and when they can be seen. Toasts go in through the static
 * NiceText::alert and are found again as children of the alert layer; banners and plain labels are
 * found on the text layer. New children come last, so back() is the newest text and a banner is
 * the last two. The seconds given to run.advance add up within a test, so an extra advance shifts
 * the checks after it.
 */
#include "game/display/NiceText.h"

#include "GameDriver.h"
#include "engine/text/DeviceText.h"
#include "game/util/TWUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace game::testing {
namespace {

// GoogleTest builds a new fixture for each test, so every test gets its own game, toast clock and
// language, and no test depends on what another one left behind.
class NiceTextTest : public ::testing::Test {
protected:
    // The tests count toasts from zero and expect the first one to show within half a second. So
    // the start-up's messages have to be over, with the toast clock run out, and any toast left on
    // the layer is disposed of before the test body begins.
    void SetUp() override {
        run.start();
        // Nothing of the start-up is still to show.
        run.advance(10);
        for (const auto& toast : alertLayer().childrenOf<NiceText>()) {
            toast->dispose();
        }
    }

    // Dereferences the layer, so neither this nor toasts() may be called while a test has swapped
    // alertLayer for nullptr.
    Sprite& alertLayer() const { return *run.game().alertLayer; }
    // In the order they were raised, including those still waiting for their turn. The shared
    // pointers keep a toast readable after it has left the layer.
    std::vector<std::shared_ptr<NiceText>> toasts() const {
        return alertLayer().childrenOf<NiceText>();
    }
    // A waiting toast is already a child of the layer, but its field is fully transparent, so
    // being on the layer does not mean being seen.
    static bool shows(NiceText& text) { return text.getTextField().alpha > 0; }
    // Null is an answer here, not a failure: it means that the text is drawn with something other
    // than a device font. The pointer refers to the text's own field and must not outlive it.
    static const engine::DeviceText* deviceFont(NiceText& text) {
        return dynamic_cast<const engine::DeviceText*>(&text.getTextField());
    }

    /// A text on a layer of its own, so that nothing else of the game touches it.
    std::shared_ptr<NiceText> text(const Value& value, double size, Font font,
                                   TextOptions options = {}) const {
        return run.game().textLayer->add<NiceText>(0, 0, value, size, font, std::move(options));
    }

    GameDriver run;
};

TEST_F(NiceTextTest, ToastsOfTheSameSecondFollowEachOther) {
    for (const char* message : {"one", "two", "three"}) {
        NiceText::alert(message);
    }
    const auto shown = toasts();
    ASSERT_EQ(shown.size(), 3U);
    // isDisposed() is asked first because shown still holds toasts that have already left the
    // layer.
    const auto showing = [&] {
        std::vector<bool> which;
        which.reserve(shown.size());
        for (const auto& toast : shown) {
            which.push_back(!toast->isDisposed() && shows(*toast));
        }
        return which;
    };
    // A toast has the screen for about 2 s. The checks fall at 0.5, 2.5 and 4.5 s, well inside the
    // three turns, and at 6.5 s, when the last one is over.
    run.advance(0.5);
    EXPECT_EQ(showing(), (std::vector{true, false, false}));
    run.advance(2);
    EXPECT_EQ(showing(), (std::vector{false, true, false}));
    run.advance(2);
    EXPECT_EQ(showing(), (std::vector{false, false, true}));
    // Faded toasts leave the layer.
    run.advance(2);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(NiceTextTest, AForcedToastClearsTheOthersAndLeavesTheToastClockAlone) {
    for (const char* message : {"one", "two", "three"}) {
        NiceText::alert(message);
    }
    // Three plain toasts have booked about 6 s by now. The forced one must not move this value.
    const double doneAt = run.game().vars.NiceText_done_at;
    NiceText::alert("now", ToastStyle::Red, {.force = true});
    ASSERT_EQ(toasts().size(), 1U);
    EXPECT_EQ(toasts()[0]->getText(), "now");
    EXPECT_TRUE(shows(*toasts()[0]));
    EXPECT_EQ(run.game().vars.NiceText_done_at, doneAt);

    // The next plain toast still waits for the last plain one.
    NiceText::alert("later");
    // 5 s is still within the 6 s booked by the cleared toasts, so "later" stays hidden; at 6.5 s
    // its turn has come.
    run.advance(5);
    EXPECT_FALSE(shows(*toasts().back()));
    run.advance(1.5);
    EXPECT_TRUE(shows(*toasts().back()));
}

TEST_F(NiceTextTest, AClockSetBackDoesNotHoldTheToastsBackWithIt) {
    NiceText::alert("before");
    // Back by one hour. The end booked by "before" now lies an hour and some seconds ahead, and a
    // toast that simply waited for it would stay hidden all that time.
    run.clock.setNowMs(run.clock.nowMs() - 3'600'000);
    run.advance(0.5);
    NiceText::alert("after");
    run.advance(0.5);
    EXPECT_TRUE(shows(*toasts().back()));
}

TEST_F(NiceTextTest, ToastsHeldInTheSameMillisecondAreAllReplayed) {
    // Without a layer, alert() has nowhere to put a toast and holds the request. The local pointer
    // keeps the layer alive until it is put back, which has to happen before
    // alertLayerSetCheckQueue() replays what was held.
    const auto layer = std::exchange(run.game().alertLayer, nullptr);
    NiceText::alert("first held");
    NiceText::alert("second held");
    // No time passes between the three requests, so a store that told them apart by time alone
    // would lose some. This one is a template: "$MANA$" is filled in with "+5" when the text is
    // made.
    NiceText::alert({.id = "Alert_mana_prestige", .keys = {{"MANA", "+5"}}}, ToastStyle::Gold);
    run.game().alertLayer = layer;
    NiceText::alertLayerSetCheckQueue();

    std::vector<std::string> texts;
    for (const auto& toast : toasts()) {
        texts.push_back(toast->getText());
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"first held", "second held", "+5 Mana from Prestige!"}));
    // The template's toast is as large as one raised directly.
    NiceText::alert({.id = "Alert_mana_prestige", .keys = {{"MANA", "+5"}}}, ToastStyle::Gold);
    EXPECT_EQ(toasts().back()->fontSize(), toasts()[2]->fontSize());
}

// The request books its 2 s when it is made, even though nothing can be shown yet. The replayed
// toast then queues behind its own booking: hidden at 1.5 s, visible at 2.5 s.
TEST_F(NiceTextTest, ASingleHeldToastWaitsForTheClockThatItsRequestMoved) {
    const auto layer = std::exchange(run.game().alertLayer, nullptr);
    NiceText::alert("held");
    run.game().alertLayer = layer;
    NiceText::alertLayerSetCheckQueue();
    ASSERT_EQ(toasts().size(), 1U);
    run.advance(1.5);
    EXPECT_FALSE(shows(*toasts()[0]));
    run.advance(1);
    EXPECT_TRUE(shows(*toasts()[0]));
}

// The curly braces decide the look: with them the toast uses the italic device font in orange,
// without them a white field with a filter and no device font. Both are forced, so back() is
// visible at once and alone.
TEST_F(NiceTextTest, ARefusalWithCurlyWordsIsTranslatedInItalicsAndAPlainOneIsNot) {
    NiceText::alert("{Not enough Gold.} Need 5 have 3.", ToastStyle::Red, {.force = true});
    NiceText& refusal = *toasts().back();
    ASSERT_NE(deviceFont(refusal), nullptr);
    EXPECT_TRUE(deviceFont(refusal)->italic);
    EXPECT_EQ(refusal.getTextField().color, 0xF89E00U);
    EXPECT_EQ(refusal.getText(), "Not enough Gold. Need 5 have 3.");

    NiceText::alert("Moved back to Level 3.", ToastStyle::Red, {.force = true});
    NiceText& plain = *toasts().back();
    EXPECT_EQ(deviceFont(plain), nullptr);
    EXPECT_EQ(plain.getTextField().color, 0xFFFFFFU);
    EXPECT_TRUE(plain.getTextField().filter.has_value());
}

TEST_F(NiceTextTest, ALongToastWrapsClearOfTheScreensEdges) {
    // The columns in which a toast draws, italics and outline included: where the picture with it
    // differs from the picture without it.
    const auto inkOf = [&](NiceText& toast) {
        const base::Bitmap with = run.picture();
        toast.visible = false;
        const base::Bitmap without = run.picture();
        toast.visible = true;
        std::pair<int, int> ink{with.width, -1};
        for (std::size_t at = 0; at < with.pixels.size(); at += 4) {
            for (std::size_t channel = 0; channel < 3; ++channel) {
                if (std::abs(with.pixels[at + channel] - without.pixels[at + channel]) > 2) {
                    const int column = static_cast<int>(at / 4 % with.width);
                    ink = {std::min(ink.first, column), std::max(ink.second, column)};
                }
            }
        }
        return ink;
    };
    // Forced, so that each case clears the one before it, and forever, so that the toast is still
    // there when its picture is taken.
    const ToastOptions held{.duration = 0.1, .force = true, .forever = true};
    ToastOptions heldTranslated = held;
    heldTranslated.i18n_id = TextId::translated();
    // Real toasts: one in italics whose middle line fills the screen, and two plain ones wider
    // than it. Then rows of the letters that reach furthest past their measured box, which fill
    // their lines.
    struct Case {
        std::function<void()> raise;
        bool row;
    };
    const std::vector<Case> cases{
        {[&] { NiceText::alert({.id = "Alert_no_ads"}, ToastStyle::Red, held); }, false},
        {[&] { NiceText::alert("Recieved 1.23K pearls from Admin.", ToastStyle::Pearl, held); },
         false},
        {[&] {
             NiceText::alert("You'll lose current progress.\nClick 2 more times, if sure.",
                             ToastStyle::Red, held);
         },
         false},
        {[&] { NiceText::alert(std::string(60, 'j'), ToastStyle::Red, held); }, true},
        {[&] { NiceText::alert(std::string(40, 'J'), ToastStyle::Red, heldTranslated); }, true},
    };
    for (const auto& [raise, row] : cases) {
        raise();
        run.advance(0.25);
        NiceText& toast = *toasts().back();
        SCOPED_TRACE(toast.getText());
        const auto [left, right] = inkOf(toast);
        // Nothing in the screen's outermost columns: what would reach past them is cut.
        EXPECT_GE(left, 1);
        // Columns count from 0, so the last one is STAGE_WIDTH - 1 and has to stay empty, like
        // column 0 on the left.
        EXPECT_LE(right, TW::STAGE_WIDTH - 2);
        // Wrapped, not shrunk onto one line.
        const engine::TextView& field = toast.getTextField();
        // A height above one and a half font sizes is taken as a second line: at size 20, more
        // than 30.
        EXPECT_GT(field.textBounds().height, 1.5 * toast.fontSize());
        // And no further in than the ink needs: a full line comes close to the edge.
        if (row) {
            EXPECT_LT(left, 8);
        }
    }
}

TEST_F(NiceTextTest, AnyValueShowsAsItsText) {
    EXPECT_EQ(text(12345, 20, Font::HudTop)->getText(), "12345");
    EXPECT_EQ(text(Value(), 20, Font::HudTop)->getText(), "null");
    // Aligned without a width of its own, a text takes the whole stage as its box.
    EXPECT_EQ(text("a", 20, Font::HudTop, {.align = TextAlign::Center})->width(), TW::STAGE_WIDTH);
}

// Looks for the key in the current language, then in English, and falls back to the key itself.
TEST_F(NiceTextTest, AKeyIsShownInTheLanguageOrInEnglishOrAsItself) {
    EXPECT_EQ(text("", 14, Font::MarketItem, {.i18n_id = "Hero RPS"})->getText(), "Hero RPS");
    EXPECT_EQ(text("", 14, Font::MarketItem, {.i18n_id = "no such key"})->getText(), "no such key");
    const auto hire = text("{Hire}: 5", 14, Font::MarketItem);
    const auto label = text("", 14, Font::MarketItem, {.i18n_id = "Hero RPS"});
    // The text comes from a function, and curly words in its result are translated too.
    const auto computed =
        text("", 14, Font::MarketItem,
             {.i18n_id = TextId::translated(), .i18n_func = [] { return std::string("{Hire}!"); }});
    EXPECT_EQ(hire->getText(), "Hire: 5");
    EXPECT_EQ(computed->getText(), "Hire!");

    // The language has to be set before send(), because the existing texts build themselves anew
    // on that signal and read the language then.
    run.game().lang = "de";
    run.game().vars.i18n.send();
    EXPECT_EQ(hire->getText(), "Anheuern: 5");
    EXPECT_EQ(label->getText(), "Crew-KPS");
    EXPECT_EQ(computed->getText(), "Anheuern!");
}

// "$N$" stands for two of itself, so unlimited replacing would double the text with every round:
// 2, 4, 8 copies and so on. The replacing has to stop, and the words around it must still be
// translated.
TEST_F(NiceTextTest, TemplatesThatReferToThemselvesComeToAnEnd) {
    const auto looped =
        text("$N$ and {Hire}", 14, Font::MarketItem, {.keys = {{"N", "$N$$N$"}, {"M", "$M$"}}});
    EXPECT_NE(looped->getText().find("and Hire"), std::string::npos) << looped->getText();
    looped->setI18nKeys({{"N", "{Hire} $N$"}});
    EXPECT_NE(looped->getText().find("Hire"), std::string::npos);
}

TEST(NiceTextSizeTest, ADesignSizeLooksTheSameWithEitherSetOfAssets) {
    struct Case {
        double design;
        Font font;
        double atScale1;
        double atScale2;
    };
    // The same design size gives different font sizes for each font and asset scale: 24 in
    // FlyingText becomes 35 at scale 1 and 17 at scale 2.
    const std::vector<Case> cases{
        {17, Font::MarketItem, 17, 18}, {17, Font::HudTop, 17, 9}, {24, Font::FlyingText, 35, 17}};
    for (const int width : {480, 1080}) {
        // The scale follows from the screen, so each width needs a driver of its own: 480 by 853
        // gives scale 1, 1080 by 1920 gives scale 2.
        GameDriver run({.screen = {width, width * 16 / 9}});
        run.start();
        ASSERT_EQ(TW::scaleFactor, width > 480 ? 2 : 1);
        for (const auto& [design, font, atScale1, atScale2] : cases) {
            const auto text = run.game().textLayer->add<NiceText>(0, 0, "Aa", design, font);
            EXPECT_EQ(text->fontSize(), width > 480 ? atScale2 : atScale1)
                << design << " " << width;
        }
    }
}

TEST_F(NiceTextTest, AFittedTextShrinksOnePointAtATimeAndAtMostTwentyOne) {
    const auto wide =
        text("Words that never fit this box", 14, Font::MarketItem, {.width = 100, .height = 30});
    // The same size and font without a box is never shrunk, which makes it the measure for the
    // fitted text.
    const double designed = text("x", 14, Font::MarketItem)->fontSize();
    EXPECT_LT(wide->fontSize(), designed);
    EXPECT_LT(wide->textWidth(), 100);

    const auto huge =
        text(std::string(200, 'W'), 40, Font::MarketItem, {.width = 100, .height = 30});
    const double designedHuge = text("x", 40, Font::MarketItem)->fontSize();
    // 200 wide letters cannot fit into 100 at any size tried, so the shrinking ends at its limit,
    // exactly 21 points down, and the text is left too wide.
    EXPECT_EQ(huge->fontSize(), designedHuge - 21);
}

TEST_F(NiceTextTest, AFlyingTextForeverStaysAtTheTopOfItsRise) {
    const auto flying = text("up", 20, Font::FlyingText);
    flying->fly({.flying = 50, .forever = true});
    run.advance(1);
    EXPECT_FALSE(flying->isDisposed());
    // The rise moves the field within the text, upwards being negative.
    EXPECT_EQ(flying->getTextField().y, -50);
    EXPECT_EQ(flying->getTextField().alpha, 1);

    const auto fading = text("up", 20, Font::FlyingText);
    fading->fly({});
    run.advance(1);
    EXPECT_TRUE(fading->isDisposed());
}

TEST_F(NiceTextTest, ABannerShowsItsTranslatedTitleBetweenTildesOverItsSecondLine) {
    NiceText::fancyTwoLine({.line_one = {"FINAL"}, .line_one_tildes = true});
    run.advance(1);
    std::vector<std::string> lines;
    for (const auto& line : run.game().textLayer->childrenOf<NiceText>()) {
        lines.push_back(line->getText());
    }
    // The layer may hold other texts as well, so only the last two are taken as the banner.
    ASSERT_GE(lines.size(), 2U);
    // In italics, with a blank on either side.
    EXPECT_EQ(lines[lines.size() - 2], " ~FINAL~ ");
    EXPECT_EQ(lines.back(), " BOSS ");
    // It is gone after its time on screen: 0.8 s in, 0.5 s still, 0.6 s out.
    run.advance(1);
    EXPECT_LT(run.game().textLayer->childrenOf<NiceText>().size(), lines.size());
}

TEST_F(NiceTextTest, ATranslatedFirstLineSetsAnUntranslatedSecondUprightInWhite) {
    // Returns copies of the shared pointers, so both lines stay valid after the local list is
    // gone.
    const auto lastTwo = [&] {
        const auto lines = run.game().textLayer->childrenOf<NiceText>();
        return std::pair(lines[lines.size() - 2], lines.back());
    };
    NiceText::fancyTwoLine({.line_one = {"{Prestige}", -0.5, true}, .line_two = {"#3", -0.4}});
    const auto [title, count] = lastTwo();
    ASSERT_NE(deviceFont(*title), nullptr);
    EXPECT_TRUE(deviceFont(*title)->italic);
    EXPECT_EQ(title->getTextField().color, 0x5AEE1DU);
    EXPECT_EQ(count->getText(), "#3");
    EXPECT_EQ(deviceFont(*count), nullptr);
    EXPECT_EQ(count->getTextField().color, 0xFFFFFFU);

    // Without a translated first line, both stay in the banner's own green italics.
    run.advance(3);
    // This title has no curly words and so counts as untranslated, which leaves the second line in
    // the banner's style.
    NiceText::fancyTwoLine({.line_one = {"no such title"}, .line_two = {"#4"}});
    const auto [plain, second] = lastTwo();
    ASSERT_NE(deviceFont(*second), nullptr);
    EXPECT_TRUE(deviceFont(*second)->italic);
    EXPECT_EQ(second->getTextField().color, 0x63EE1CU);
}

TEST_F(NiceTextTest, ABannerWithADelayWaitsForTheRunningFrameClock) {
    const auto count = [&] { return run.game().textLayer->childrenOf<NiceText>().size(); };
    const std::size_t before = count();
    NiceText::fancyTwoLine({.delay = 1.5});
    // At 1.4 s the banner has not been made at all; at 1.6 s, past the delay of 1.5 s, both lines
    // are there.
    run.advance(1.4);
    EXPECT_EQ(count(), before);
    run.advance(0.2);
    EXPECT_EQ(count(), before + 2);
}

TEST(NiceTextFitTest, AFittedTextGrowsBackWhenItsTextGetsShorter) {
    // With the larger assets, the caption of a market row that is still locked has to shrink.
    GameDriver run({.screen = {1080, 1920}});
    run.start();
    const auto caption =
        run.game().textLayer->add<NiceText>(0, 0, "Unlock at:\nLv 25", 15, Font::MarketItem,
                                            TextOptions{.i18n_id = TextId::translated(),
                                                        .align = TextAlign::Center,
                                                        .centerVertically = true,
                                                        .width = 117,
                                                        .height = 35});
    ASSERT_LT(caption->fontSize(), caption->designedFontSize());
    // Each new text is fitted from the designed size again, not from the size the last one was
    // shrunk to; otherwise a short text would stay small.
    caption->setText("Level Up");
    EXPECT_EQ(caption->fontSize(), caption->designedFontSize());
    caption->setText("Unlock at:\nLv 25");
    EXPECT_LT(caption->fontSize(), caption->designedFontSize());
}

TEST_F(NiceTextTest, AKeysLineBreakBreaksTheLineAndATextSetAnewStaysAcrossASwitch) {
    const auto sticker = text("", 14, Font::MarketItem, {.i18n_id = "Sticker_MOST_POPULAR"});
    EXPECT_EQ(sticker->getText(), "MOST\nPOPULAR!");

    const auto count = text("$N$ fish", 14, Font::MarketItem, {.keys = {{"N", 3}}});
    ASSERT_EQ(count->getText(), "3 fish");
    // Replaces the template but keeps the keys, so "$N$" is still 3. The switch of language must
    // start from this template, not from "$N$ fish".
    count->setText("$N$ {Hire}");
    EXPECT_EQ(count->getText(), "3 Hire");
    run.game().lang = "de";
    run.game().vars.i18n.send();
    EXPECT_EQ(count->getText(), "3 Anheuern");
    EXPECT_EQ(sticker->getText().find("{br}"), std::string::npos) << sticker->getText();
}

TEST_F(NiceTextTest, ABannerLineTooWideForTheScreenIsShrunkToFit) {
    NiceText::fancyTwoLine({.line_one = {"THE WIDEST TITLE THAT A BANNER EVER HAD"},
                            .line_two = {"WIDE AS WELL AS LONG"}});
    run.advance(1);
    const auto lines = run.game().textLayer->childrenOf<NiceText>();
    ASSERT_GE(lines.size(), 2U);
    for (const auto& line : {lines[lines.size() - 2], lines.back()}) {
        // Shrinking has to leave at least 20 units of the stage's width free.
        EXPECT_LE(line->textWidth(), TW::STAGE_WIDTH - 20) << line->getText();
    }
}

} // namespace
} // namespace game::testing
