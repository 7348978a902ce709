// Runs the real baker on tiny sources in a temporary folder.
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <spng.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;
using Rgba = std::array<std::uint8_t, 4>;

constexpr Rgba CLEAR{0, 0, 0, 0};
constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba BLUE{0, 0, 255, 255};
// Covers the whole 20 by 20 canvas of svg(), so its picture is opaque up to the edges.
constexpr const char* SQUARE = R"(<rect width="20" height="20" fill="red"/>)";

std::string svg(const std::string& content, const std::string& attributes = "") {
    return fmt::format(R"(<svg width="20" height="20" viewBox="0 0 20 20" {}>{}</svg>)", attributes,
                       content);
}

// A file that cannot be opened reads as empty text, so a missing log shows up as a failed
// comparison and not as an exception.
std::string read(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// Loads a descriptor and its page, so that tests can ask for a texture's numbers or for single
// pixels.
class Atlas {
public:
    explicit Atlas(const fs::path& descriptor) {
        document_.load_file(descriptor.c_str());
        const pugi::xml_node root = document_.document_element();
        // The descriptor names its image relative to its own folder.
        const std::string png = read(descriptor.parent_path() / root.attribute("image").value());
        width_ = root.attribute("width").as_int();
        // One Rgba is four bytes, which is why the decoder below is given four times the number of
        // pixels as the buffer's size.
        pixels_.resize(static_cast<std::size_t>(width_) * root.attribute("height").as_uint());
        const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(0),
                                                                     spng_ctx_free);
        spng_set_png_buffer(context.get(), png.data(), png.size());
        if (spng_decode_image(context.get(), pixels_.data(), pixels_.size() * 4, SPNG_FMT_RGBA8, 0))
            throw std::runtime_error("cannot read " + descriptor.string());
    }

    // Throws for an unknown texture, but an attribute that is absent reads as 0. With no keys it
    // only tests whether the texture exists.
    std::vector<int> get(const std::string& name, const std::vector<const char*>& keys) const {
        const auto texture =
            document_.document_element().find_child_by_attribute("name", name.c_str());
        if (!texture)
            throw std::runtime_error("no texture " + name);
        std::vector<int> values;
        values.reserve(keys.size());
        for (const char* key : keys)
            values.push_back(texture.attribute(key).as_int());
        return values;
    }

    /// The page's pixel for (x, y) of the texture's full frame.
    Rgba at(const std::string& name, int x, int y) const {
        // left and top say where the trimmed part begins in the full frame. If left is 3, x = 4
        // lies one pixel to the right of the texture's place on the page. Coordinates just outside
        // the frame are allowed, to look at the border; only an index outside the whole page
        // throws.
        const auto place = get(name, {"x", "y", "left", "top"});
        return pixels_.at((place[1] + y - place[3]) * width_ + place[0] + x - place[2]);
    }

private:
    pugi::xml_document document_;
    int width_ = 0;
    std::vector<Rgba> pixels_;
};

// Gives each test its own folder, with sources in assets, the baker's output in out and the
// mirrored application in app. The baker runs as a separate process, so tests see only its files,
// its exit status and its log.
class Baker : public testing::Test {
protected:
    Baker() {
        // mkdtemp writes the unique name over the six X's, so the pattern must be a modifiable
        // string that ends in them.
        std::string pattern = testing::TempDir() + "tidewell-bake-XXXXXX";
        root = mkdtemp(pattern.data());
    }
    ~Baker() override { fs::remove_all(root); }

    void write(const std::string& name, const std::string& text) {
        const fs::path file = root / "assets" / name;
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the baker is started.
        std::ofstream(file) << text;
    }

    // Runs inside root, so arguments can use relative paths. Each run overwrites the log, which
    // therefore tells only of the latest one.
    bool run(const std::string& arguments) {
        const auto command =
            fmt::format("cd '{}' && '{}' {} >log 2>&1", root.string(), TIDEWELL_BAKER, arguments);
        return std::system(command.c_str()) == 0;
    }

    /// Bakes, mirrors, and tells by their stems which of the application's files changed.
    Names bake() {
        const auto before = times();
        // The mirroring is skipped if baking failed, so the log shown is that of the command that
        // failed.
        EXPECT_TRUE(run("assets out") && run("--mirror out app")) << read(root / "log");
        Names changed;
        const auto after = times();
        for (const auto& [name, time] : after)
            if (!before.contains(name) || before.at(name) != time)
                changed.insert(name);
        // A file that vanished is reported with "no " before its stem, as in "no eel".
        for (const auto& [name, time] : before)
            if (!after.contains(name))
                changed.insert("no " + name);
        return changed;
    }

    fs::path root;

private:
    // Files that share a stem, such as a texture at both scales, become one entry with their
    // latest time, so a change to one of them counts as a change to that name.
    std::map<std::string, fs::file_time_type> times() const {
        std::map<std::string, fs::file_time_type> result;
        // The iterator throws if the folder is missing, as it is before the first bake.
        fs::create_directories(root / "app");
        for (const auto& entry : fs::recursive_directory_iterator(root / "app"))
            if (entry.is_regular_file()) {
                const auto time = entry.last_write_time();
                // try_emplace leaves an existing entry alone and returns it, so the line below
                // works for both a new and a known stem.
                auto& latest = result.try_emplace(entry.path().stem(), time).first->second;
                latest = std::max(latest, time);
            }
        return result;
    }
};

TEST_F(Baker, TrimsPremultipliesAndRepeatsEdgesAtBothScales) {
    write("art/icons/dot.svg",
          svg(R"(<rect x="4" y="8" width="6" height="2" fill="red" opacity="0.2"/>)"));
    write("art/interface/block.svg", svg(SQUARE));
    bake();

    // The dot is drawn from (4, 8) with a size of 6 by 2 and gets a border of one pixel on each
    // side, at either scale. So left, top, w and h are 3, 7, 8, 4 at 1x and 7, 15, 14, 6 at 2x,
    // while width stays that of the full frame.
    for (const int scale : {1, 2}) {
        const Atlas atlas(root / fmt::format("app/textures/{}x/textures-0.xml", scale));
        EXPECT_EQ(
            atlas.get("dot", {"left", "top", "w", "h", "width"}),
            (std::vector{4 * scale - 1, 8 * scale - 1, 6 * scale + 2, 2 * scale + 2, 20 * scale}));
        // An opacity of 0.2 gives an alpha of 51, and premultiplied red is 51 too, not 255.
        EXPECT_EQ(atlas.at("dot", 4 * scale, 8 * scale), (Rgba{51, 0, 0, 51}));
        EXPECT_EQ(atlas.at("dot", 4 * scale - 1, 8 * scale), CLEAR);
        // The block fills its frame, so the pixels just outside repeat its edge, where the dot has
        // clear ones.
        EXPECT_EQ(atlas.at("block", -1, -1), RED);
        EXPECT_EQ(atlas.at("block", 20 * scale, 20 * scale), RED);
    }
}

TEST_F(Baker, PosesFigures) {
    write("art/crew/pip.svg",
          svg(R"svg(<rect id="portrait-backdrop" width="20" height="20" fill="blue"/>
                    <rect id="arm" data-pivot="10 10" transform="translate(2 2)" width="4"
                          height="2" fill="red"/>
                    <rect id="tear" x="8" y="8" width="2" height="2"/>)svg",
              R"(data-portrait="0 0 10 10")"));
    // The pose at 0.25 does not mention x, so x runs from 0 to 8 straight across it and is 4
    // there. The loop returns from 8 to 0, which makes it 4 again at 0.75. The part named "absent"
    // is not in the figure and must do no harm.
    write("art/crew/motions.json", R"({
        "waiting": {"frames": 4, "loop": true, "hide": ["tear"], "poses": [
            {"at": 0, "arm": {"x": 0}, "absent": {"x": 1}},
            {"at": 0.25, "arm": {"y": 0}},
            {"at": 0.5, "arm": {"x": 8}}]},
        "pull": {"frames": 1}})");
    // A figure's own file overrides the shared motion of the same name. With "step" the arm keeps
    // its angle until the last pose, so the middle one of the three frames is still unturned.
    write("art/crew/pip.json",
          R"({"pull": {"frames": 3, "name": "tug-", "hide": ["tear"], "poses": [
        {"at": 0, "arm": {"rotate": 0}}, {"at": 1, "ease": "step", "arm": {"rotate": 90}}]}})");
    bake();

    const Atlas atlas(root / "app/textures/1x/crew.xml");
    // The arm covers 2 to 6 by 2 to 4, and the border makes that {1, 1, 6, 4}. Turned by 90
    // degrees about (10, 10) it covers 16 to 18 by 2 to 6, hence {15, 1, 4, 6}. The backdrop would
    // fill these frames if it were drawn outside the portrait.
    const std::map<std::string, std::vector<int>> boxes = {{"pip/waiting_0000", {1, 1, 6, 4}},
                                                           {"pip/waiting_0001", {5, 1, 6, 4}},
                                                           {"pip/waiting_0002", {9, 1, 6, 4}},
                                                           {"pip/waiting_0003", {5, 1, 6, 4}},
                                                           {"tug-0001", {1, 1, 6, 4}},
                                                           {"tug-0002", {15, 1, 4, 6}},
                                                           {"pip", {0, 0, 60, 60}}};
    for (const auto& [name, box] : boxes)
        EXPECT_EQ(atlas.get(name, {"left", "top", "w", "h"}), box) << name;
    // Frames that look the same share one place on the page, even across motions.
    EXPECT_EQ(atlas.get("pip/waiting_0000", {"x", "y"}), atlas.get("tug-0001", {"x", "y"}));
    // The motion's "name" replaces the usual prefix, so nothing may be left under the old one.
    EXPECT_THROW(atlas.get("pip/pull_0000", {}), std::runtime_error);
    // The portrait shows 10 units in 60 pixels. Pixel 15 is at 2.5, on the arm; pixel 55 is at
    // about 9.2, where the hidden tear would cover the blue.
    EXPECT_EQ(atlas.at("pip", 15, 15), RED);
    EXPECT_EQ(atlas.at("pip", 55, 55), BLUE);
}

TEST_F(Baker, KeepsTheIdsOfSharedFilesApart) {
    // Both files define a gradient with the id "ink" but in different colours, so a mix-up shows
    // in the pixels.
    const auto paint = [](const char* colour) {
        return fmt::format(R"(<linearGradient id="ink"><stop stop-color="{}"/></linearGradient>)",
                           colour);
    };
    write("art/icons/_motifs.svg",
          svg(paint("blue") + R"svg(<rect id="bar" width="20" height="9" fill="url(#ink)"/>)svg"));
    write("art/icons/flag.svg",
          svg(paint("red") + R"svg(<rect width="20" height="20" fill="url(#ink)"/>
                                   <use href="_motifs.svg#bar"/>)svg"));
    bake();

    const Atlas atlas(root / "app/textures/1x/textures-0.xml");
    // The bar from the shared file covers the upper 9 rows and must keep its own blue; below it
    // the flag's own red shows.
    EXPECT_EQ(atlas.at("flag", 5, 5), BLUE);
    EXPECT_EQ(atlas.at("flag", 5, 15), RED);
}

TEST_F(Baker, RedoesOnlyWhatChanged) {
    // cod reaches the box through two shared files. Files whose names begin with an underscore
    // give no output of their own, so the first bake does not list them.
    write("art/targets/cod.svg", svg(R"(<use href="_fins.svg#fin"/>)"));
    write("art/targets/_fins.svg", svg(R"(<use id="fin" href="_shapes.svg#box"/>)"));
    write("art/targets/_shapes.svg", svg(R"(<rect id="box" width="5" height="5"/>)"));
    write("art/targets/eel.svg", svg(SQUARE));
    write("art/locations/bay.svg", svg(SQUARE));
    write("data/texts.json", "{}");
    EXPECT_EQ(bake(), (Names{"bay", "cod", "eel", "texts"}));
    // Mirroring must leave files that it did not put there; if it deleted this one, the next bake
    // would report "no tidewell".
    std::ofstream(root / "app/tidewell") << "not the baker's";
    EXPECT_EQ(bake(), Names{});

    // The change is two references away from cod, and eel does not use it.
    write("art/targets/_shapes.svg", svg(R"(<rect id="box" width="6" height="6"/>)"));
    EXPECT_EQ(bake(), Names{"cod"});
    // Motions belong to a folder, so both targets are redone and the location is not.
    write("art/targets/motions.json", R"({"scared": {"frames": 1}})");
    EXPECT_EQ(bake(), (Names{"cod", "eel"}));
    // Here an output is missing while no source has changed, which must be enough to make it
    // again.
    fs::remove(root / "out/textures/2x/bay.png");
    EXPECT_EQ(bake(), Names{"bay"});
    fs::remove(root / "assets/art/targets/eel.svg");
    EXPECT_EQ(bake(), Names{"no eel"});
}

TEST_F(Baker, StopsAtABrokenSourceWithItsNameAndTheReason) {
    const struct {
        std::string file, text, reason;
    } cases[] = {
        {"art/icons/bad.svg", "<svg>\n<g></svg>", "line 2"},
        {"art/icons/bad.svg", R"(<svg width="9" height="9" viewBox="0 0 9 8"/>)", "viewBox"},
        {"art/icons/bad.svg", svg("<text>Hi</text>"), "<text>"},
        {"art/icons/bad.svg", svg(R"(<use href="_gone.svg#a"/>)"), "\"_gone.svg#a\" leads nowhere"},
        {"art/icons/pip.svg", svg(SQUARE), "\"pip\" is also used by"},
        {"art/icons/tug-0000.svg", svg(SQUARE), "\"tug-0000\" is also used by"},
        {"art/locations/bad.svg", svg(""), "not opaque"},
        {"art/crew/pip.json", R"({"a": {"frames": 2, "poses": [{"at": 0, "b": {"spin": 1}}]}})",
         "motion \"a\": unknown key \"spin\""},
        {"data/bad.json", "{,}", "parse error"},
        {"fonts/Bad.json",
         R"({"family": "No Such Face", "package": "fonts-dosis", "size": 9, "lineHeight": 9,
             "fill": ["#fff"]})",
         "is not installed"},
    };
    // These valid sources take the names "pip" and "tug-0000", with which two of the cases collide
    // from another folder.
    write("art/crew/pip.svg", svg(SQUARE));
    write("art/crew/motions.json", R"({"pull": {"frames": 1, "name": "tug-"}})");
    for (const auto& [file, text, reason] : cases) {
        write(file, text);
        // A failed source must not be remembered as done, or the second attempt would succeed
        // without a word.
        for (const char* attempt : {"first", "second"}) {
            EXPECT_FALSE(run("assets out")) << file << ", " << attempt << " attempt";
            EXPECT_PRED_FORMAT2(testing::IsSubstring, file + ": ", read(root / "log"));
            EXPECT_PRED_FORMAT2(testing::IsSubstring, reason, read(root / "log"));
        }
        // Removed so that the next case can fail only for its own reason.
        fs::remove(root / "assets" / file);
    }
    // With the bad sources gone the bake succeeds, and nothing of them has reached the
    // application.
    EXPECT_EQ(bake(), Names{"crew"});
}

TEST_F(Baker, HalvesTheDeclaredSizeOnlyOfFontsThatAskForIt) {
    const std::string face = R"("family": "Dosis", "weight": 800, "package": "fonts-dosis",
                                "size": 20, "lineHeight": 24, "fill": ["#fff"])";
    write("fonts/Game.json", '{' + face + R"(, "halvedAt2x": true})");
    write("fonts/Plain.json", '{' + face + '}');
    // The third name is that of the font package, for which a file is shipped besides the two
    // fonts.
    EXPECT_EQ(bake(), (Names{"Game", "Plain", "fonts-dosis"}));

    // A path that matches nothing evaluates to NaN, which fails each of the comparisons below.
    const auto number = [&](const char* font, const char* path) {
        pugi::xml_document document;
        document.load_file((root / "app/fonts" / font).c_str());
        return pugi::xpath_query(path).evaluate_number(document);
    };
    EXPECT_EQ(number("1x/Game.xml", "font/@size"), 20);
    EXPECT_EQ(number("2x/Game.xml", "font/@size"), 10);
    EXPECT_EQ(number("2x/Plain.xml", "font/@size"), 20);
    const char* advance = "font/glyph[@code=233]/@advance";
    // Only the declared size is halved: the glyphs themselves are still twice as large at 2x,
    // within rounding.
    EXPECT_NEAR(number("2x/Game.xml", advance), 2 * number("1x/Game.xml", advance), 0.05);
    // The codes are those of A and V, a pair that is set closer together.
    EXPECT_LT(number("1x/Game.xml", "font/kerning[@first=65][@second=86]/@amount"), 0);
}

} // namespace
