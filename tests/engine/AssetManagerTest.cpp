/*
 * Loads small packs of made-up files through the asset manager and checks what can then be found
 * by name. The constructor puts in one atlas, a test adds its own files, and load queues the
 * folder and moves the driver on so that loading finishes. The manager is built with a scale of 2,
 * so the sizes expected are half the pixel sizes written in the files.
 */
#include "engine/assets/AssetManager.h"

#include "engine/EngineTest.h"
#include "engine/text/TextField.h"
#include "support/Png.h"

#include <pugixml.hpp>

namespace engine {
namespace {

class Assets : public EngineTest {
protected:
    Assets() {
        driver.files.set("pack/sheet.png", sim::encodePng(whiteBitmap(16, 16)));
        // The frames are listed out of order, and "rung" shares only part of the prefix "run_", so
        // the lookup has to sort and to match the whole prefix.
        driver.files.set("pack/sheet.xml", R"(<atlas image="sheet.png" width="16" height="16">
            <texture name="run_0001" x="0" y="0" w="2" h="2" width="2" height="2"/>
            <texture name="run_0000" x="2" y="2" w="8" h="8" left="4" top="6" width="20" height="40"/>
            <texture name="rung" x="0" y="0" w="2" h="2" width="2" height="2"/></atlas>)");
    }

    void load() {
        assets.enqueue("pack");
        assets.enqueue("no such folder");
        assets.loadQueue({owner, [this](double ratio) { reports.push_back(ratio); }});
        driver.advance(0.1);
    }

    AssetManager assets{driver.services(), 2};
    std::vector<double> reports;
};

TEST_F(Assets, AtlasFramesComeInOrderWithTheirTrimAtTheLogicalSize) {
    load();
    const TextureList frames = assets.getTextures("run_");
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(assets.getTexture("sheet"), nullptr);

    // The untrimmed 20 by 40 halves to 10 by 20. The trim of 4 and 6 puts the first white pixel at
    // (2, 3), and the 8 by 8 cutout ends at (5, 6), so (5, 7) is black again.
    EXPECT_EQ(stage().add<Image>(frames[0])->bounds(), (Rect{0, 0, 10, 20}));
    EXPECT_EQ(driver.pixel(2, 3), WHITE);
    EXPECT_EQ(driver.pixel(1, 3), BLACK);
    EXPECT_EQ(driver.pixel(5, 7), BLACK);
}

TEST_F(Assets, EveryKindOfFileIsFoundByItsName) {
    driver.files.set("pack/sea.png", sim::encodePng(whiteBitmap(6, 4)));
    driver.files.set("pack/lang_en.json", R"({"hello": "Ahoy"})");
    driver.files.set("pack/list.xml", "<list/>");
    driver.files.set("pack/pop.wav", "");
    driver.files.set("pack/face.xml", R"(<font width="16" height="16" size="8" lineHeight="20">
        <glyph code="65" x="0" y="0" w="8" h="8" advance="12"/></font>)");
    load();

    EXPECT_EQ(assets.getTexture("sea")->width, 3);
    EXPECT_THAT(assets.getJsonNames("lang_"), testing::ElementsAre("lang_en"));
    EXPECT_EQ(assets.getJson("lang_en").value()["hello"].toText(), "Ahoy");
    EXPECT_TRUE(assets.getXml("list")->child("list"));
    EXPECT_NE(assets.playSound("pop"), nullptr);
    EXPECT_EQ(assets.playSound("bang"), nullptr);

    TextField field(assets.getFont("face"));
    field.text = "AA";
    // Two advances of 12 make 24 pixels, or 12 at half size, and the line height of 20 becomes 10.
    EXPECT_EQ(field.localBounds(), (Rect{0, 0, 12, 10}));
}

TEST_F(Assets, BadFilesAreLeftOutAndTheRestStillLoads) {
    base::Bytes cut = sim::encodePng(whiteBitmap(64, 64));
    // A PNG's signature and header take 33 bytes, so the picture's size can still be read, but its
    // data breaks off.
    cut.resize(50);
    driver.files.set("pack/cut.png", cut);
    driver.files.set("pack/noise.png", "not a picture");
    driver.files.set("pack/broken.xml", "<atlas><texture");
    driver.files.set("pack/flat.xml", "<font/>");
    for (int i = 0; i < 250; ++i) {
        driver.files.set("pack/bad" + std::to_string(i) + ".json", "{");
    }
    load();

    // Just two reports, the last of them 1, although more than 250 files fail: a bad file must not
    // hold up the progress.
    EXPECT_THAT(reports, testing::ElementsAre(testing::Lt(1), 1));
    EXPECT_EQ(assets.getTexture("noise"), nullptr);
    EXPECT_EQ(assets.getFont("flat"), nullptr);
    EXPECT_FALSE(assets.getJson("bad0").has_value());
    EXPECT_NE(assets.getTexture("rung"), nullptr);
    stage().add<Image>(assets.getTexture("cut"));
    EXPECT_EQ(driver.pixel(0, 0), BLACK);
}

} // namespace
} // namespace engine
