/*
 * Scans the asset folders and describes the work as jobs. Each helper appends jobs whose run
 * function captures by value what it needs, because it is called after the loop variables are
 * gone. On the way, planBake collects the packages that fonts and sounds come from and adds a
 * licence job for each. Art has jobs in both stages; everything else goes into the first.
 */
#include "Plan.h"

#include "ArtJobs.h"
#include "BitmapFont.h"
#include "Documents.h"
#include "audio/Sound.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <set>

namespace bake {
namespace {

constexpr const char* SOUND_FONT_PACKAGE = "fluidr3mono-gm-soundfont";

// Debian packages install their licence there.
fs::path licenceOf(const std::string& package) {
    return fs::path("/usr/share/doc") / package / "copyright";
}

void addDataJobs(const fs::path& folder, Jobs& jobs) {
    for (const fs::path& file : filesUnder(folder)) {
        const auto run = [file](const Paths& files) {
            // Parsed only so that a malformed file fails the bake; its bytes are copied unchanged.
            if (file.extension() == ".xml")
                readXml(file);
            else if (file.extension() == ".json")
                readJson(file);
            writeFile(files[0], readFile(file));
        };
        jobs.push_back({{file}, {"data" / file.lexically_relative(folder)}, run});
    }
}

void addSoundJobs(const fs::path& folder, Jobs& jobs) {
    for (const fs::path& file : filesUnder(folder)) {
        const bool music = file.extension() == ".tune";
        if (!music && file.extension() != ".sound")
            continue;
        const auto run = [=](const Paths& files) {
            writeFile(files[0], (music ? bakeMusic : bakeEffect)(readFile(file)));
        };
        // Only the stem is kept, so two tunes of the same stem would claim one output, which the
        // oven refuses. A tune and a sound may share a stem.
        const std::string output = "audio/" + file.stem().string() + (music ? ".ogg" : ".wav");
        // As with the fonts below, the licence stands in for the installed sound font.
        jobs.push_back({{file, licenceOf(SOUND_FONT_PACKAGE)}, {output}, run});
    }
}

/// Returns the packages that the faces come from.
std::set<std::string> addFontJobs(const fs::path& folder, Jobs& jobs) {
    std::set<std::string> packages;
    for (const fs::path& file : filesUnder(folder)) {
        if (file.extension() != ".json")
            continue;
        // Read while planning, since the package decides the inputs of the jobs. An exception here
        // therefore ends the whole plan, not just one job.
        const FontStyle style = FontStyle::read(file);
        packages.insert(style.package);
        for (const int scale : {1, 2}) {
            const std::string stem = fmt::format("fonts/{}x/{}", scale, file.stem().string());
            const auto run = [=](const Paths& files) {
                writeBitmapFont(style, scale, files[0], files[1]);
            };
            // The licence stands in for the face: an update of the package changes both.
            jobs.push_back({{file, licenceOf(style.package)}, {stem + ".png", stem + ".xml"}, run});
        }
    }
    return packages;
}

Job licenceJob(const std::string& package) {
    const fs::path licence = licenceOf(package);
    const auto run = [=](const Paths& files) {
        // Checked when the job runs, so that a missing package is reported along with the failures
        // of other jobs.
        if (!fs::exists(licence))
            throw std::runtime_error("it is missing: install the package " + package);
        writeFile(files[0], readFile(licence));
    };
    return {{licence}, {"licences/" + package + ".txt"}, run};
}

} // namespace

std::vector<Jobs> planBake(const fs::path& assets, const fs::path& output) {
    if (!fs::is_directory(assets))
        throw FileError(assets, "there is no such folder");

    // Jobs start in this order, so the long ones come first.
    Jobs jobs;
    addSoundJobs(assets / "audio", jobs);
    std::set<std::string> packages = addFontJobs(assets / "fonts", jobs);
    ArtJobs art = planArt(assets / "art", output);
    jobs.insert(jobs.end(), art.rendering.begin(), art.rendering.end());
    addDataJobs(assets / "data", jobs);

    if (!filesUnder(assets / "audio").empty())
        packages.insert(SOUND_FONT_PACKAGE);
    // The packages are a set, because two licence jobs for one package would claim the same
    // output.
    for (const std::string& package : packages)
        jobs.push_back(licenceJob(package));
    // The oven starts the assembly only after all jobs of the first stage have ended.
    return {std::move(jobs), std::move(art.assembly)};
}

} // namespace bake
