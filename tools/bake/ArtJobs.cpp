/*
 * Turns a folder of SVG sources into two lists of jobs without doing the work itself. Each source
 * is first rendered at both scales into cache files. Atlases, single pictures, review sheets and
 * the list of names then read only those caches, so the rendering jobs have to be done before the
 * assembly jobs. The folder directly under the art folder decides what becomes of a source.
 */
#include "ArtJobs.h"

#include "Atlas.h"
#include "Sheet.h"
#include "Source.h"

#include <fmt/core.h>

namespace bake {
namespace {

enum class Kind { Atlas, Picture, OpaquePicture };

struct Destination {
    Kind kind;
    const char* folder;
    /// Without one, each source gives its name to an output of its own.
    const char* sharedName = nullptr;
};

// Groups with the same folder and shared name end up in one atlas, as the first three do. A group
// missing here makes `findPictures` fail for each source in it.
const std::map<std::string, Destination> DESTINATIONS = {
    {"interface", {Kind::Atlas, "textures", "textures-0"}},
    {"icons", {Kind::Atlas, "textures", "textures-0"}},
    {"piers", {Kind::Atlas, "textures", "textures-0"}},
    {"crew", {Kind::Atlas, "textures", "crew"}},
    {"targets", {Kind::Atlas, "textures"}},
    {"locations", {Kind::OpaquePicture, "textures"}},
    {"preloader", {Kind::Picture, "preloader"}},
};

struct Picture {
    fs::path source;
    /// The folder under `art/` that it is in or below.
    std::string group;
    fs::path output;

    // Relative to the output folder, as jobs name their outputs, while `cached` gives the full
    // path for their inputs. At scale 2, "icons/map.svg" gives ".cache/2x/map.frames".
    fs::path cache(int scale) const {
        return fmt::format(".cache/{}x/{}.frames", scale, source.stem().string());
    }
    fs::path cached(int scale) const { return output / cache(scale); }
};

FileError duplicate(const std::string& name, const fs::path& source, const fs::path& other) {
    return {source,
            fmt::format("the texture name \"{}\" is also used by {}", name, other.string())};
}

std::vector<Picture> findPictures(const fs::path& art, const fs::path& output) {
    std::vector<Picture> pictures;
    std::map<std::string, fs::path> sources;
    for (const fs::path& file : filesUnder(art)) {
        // Skipped before the folder is checked, so such files may lie anywhere under the art
        // folder.
        if (file.extension() != ".svg" || file.filename().string().starts_with('_'))
            continue;
        // For a source directly in the art folder this is its own file name, which is no known
        // group, so it is refused below.
        const std::string group = *file.lexically_relative(art).begin();
        if (!DESTINATIONS.contains(group))
            throw FileError(file, "it is in none of the folders that are baked");
        // Cache files are named by the stem alone, so "icons/map.svg" and "crew/map.svg" would
        // overwrite each other's. The stem must therefore be unique across all groups.
        if (const auto [first, isNew] = sources.emplace(file.stem(), file); !isNew)
            throw duplicate(first->first, file, first->second);
        pictures.push_back({file, group, output});
    }
    return pictures;
}

/// Antialiasing lets a little through where two shapes meet; anything more is a hole.
Image madeOpaque(const Image& image) {
    // Colours have to be freed from their alpha before it is raised. White at alpha 200 is stored
    // premultiplied as 200 and would otherwise turn grey.
    Image result = image.unpremultiplied();
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x) {
            // Alpha 127 is refused, and 128 becomes 255.
            if (result.at(x, y).a < 128)
                throw std::runtime_error(fmt::format("it is not opaque at pixel {}, {}", x, y));
            result.at(x, y).a = 255;
        }
    return result;
}

Job pictureJob(const Picture& picture, int scale, Kind kind, const std::string& stem) {
    // Captures by copy, because the job runs after the pictures and strings referred to here are
    // gone.
    const auto run = [=](const Paths& files) {
        const Frames frames = loadFrames({picture.cached(scale)});
        if (frames.size() != 1)
            throw std::runtime_error("a single picture has neither motions nor a portrait");
        // A single picture has no descriptor to hold its offsets, so the trimmed margins are put
        // back.
        const Image image = frames[0].untrimmed();
        writeFile(files[0], (kind == Kind::OpaquePicture ? madeOpaque(image) : image).png());
    };
    return {{picture.source, picture.cached(scale)}, {stem + ".png"}, run};
}

void addOutputJobs(const std::vector<Picture>& pictures, int scale, Jobs& jobs) {
    // Collected by output name, so that sources from several groups can meet in one atlas. With a
    // shared name, "icons" and "piers" both add to "textures/2x/textures-0"; without one,
    // "targets/boat.svg" gets an atlas "textures/2x/boat" to itself.
    std::map<std::string, Paths> atlases;
    for (const Picture& picture : pictures) {
        const auto& [kind, folder, sharedName] = DESTINATIONS.at(picture.group);
        const std::string name = sharedName ? sharedName : picture.source.stem();
        const std::string stem = fmt::format("{}/{}x/{}", folder, scale, name);
        if (kind == Kind::Atlas)
            atlases[stem].push_back(picture.cached(scale));
        else
            jobs.push_back(pictureJob(picture, scale, kind, stem));
    }
    for (const auto& [stem, caches] : atlases) {
        // The copies are needed as `atlases` ends with this function, before the job runs.
        const auto run = [atlas = stem, inputs = caches](const Paths& files) {
            blaming(atlas, [&] { writeAtlas(loadFrames(inputs), files[0], files[1]); });
        };
        jobs.push_back({caches, {stem + ".png", stem + ".xml"}, run});
    }
}

void addSheetJobs(const std::vector<Picture>& pictures, Jobs& jobs) {
    // Grouped by source folder and not by atlas, so "icons" and "piers" get a sheet each although
    // they share an atlas.
    std::map<std::string, Paths> sheets;
    for (const Picture& picture : pictures)
        if (DESTINATIONS.at(picture.group).kind == Kind::Atlas)
            sheets[picture.group].push_back(picture.cached(2));
    for (const auto& [group, caches] : sheets) {
        const auto run = [inputs = caches](const Paths& files) {
            writeFile(files[0], drawSheet(loadFrames(inputs, Pick::FirstOfEachMotion)).png());
        };
        jobs.push_back({caches, {"review/" + group + ".png"}, run});
    }
}

/// Lists all textures, and so finds the names that clash because a motion chose its own.
Job nameListJob(const std::vector<Picture>& pictures) {
    Job job{.outputs = {"review/textures.txt"}};
    for (const Picture& picture : pictures)
        job.inputs.push_back(picture.cached(1));
    // Frame names can be read only once the caches exist, so this check is a job, unlike the one
    // on file names in `findPictures`.
    job.run = [pictures](const Paths& files) {
        std::map<std::string, fs::path> sources;
        std::string list;
        for (const Picture& picture : pictures)
            for (const std::string& name : loadFrameNames(picture.cached(1))) {
                // `emplace` leaves an earlier entry in place, so on a clash `first` still tells
                // which source took the name before.
                if (const auto [first, isNew] = sources.emplace(name, picture.source); !isNew)
                    throw duplicate(name, picture.source, first->second);
                list += name + '\n';
            }
        writeFile(files[0], list);
    };
    return job;
}

} // namespace

ArtJobs planArt(const fs::path& art, const fs::path& output) {
    const std::vector<Picture> pictures = findPictures(art, output);
    // Without sources there are no jobs at all, not even for an empty list of names.
    if (pictures.empty())
        return {};

    ArtJobs jobs;
    for (const Picture& picture : pictures) {
        // One job writes both scales, so the source is loaded only once. The order of the outputs
        // below must match `files[0]` and `files[1]`.
        const auto run = [file = picture.source](const Paths& files) {
            const Source source(file);
            saveFrames(files[0], source.render(1));
            saveFrames(files[1], source.render(2));
        };
        jobs.rendering.push_back(
            {Source::inputsOf(picture.source), {picture.cache(1), picture.cache(2)}, run});
    }
    addSheetJobs(pictures, jobs.assembly);
    addOutputJobs(pictures, 2, jobs.assembly);
    addOutputJobs(pictures, 1, jobs.assembly);
    jobs.assembly.push_back(nameListJob(pictures));
    return jobs;
}

} // namespace bake
