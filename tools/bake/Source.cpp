/*
 * Joins a drawing to its motions and renders their frames. The constructor loads the drawing, then
 * the motion files in the order that motionFilesOf gives, as later ones win. After that, render
 * goes through the motions and trims each picture into a named frame. inputsOf lists the files
 * involved without building a source.
 */
#include "Source.h"

#include "Linker.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bake {
namespace {

/// The folder's motions, then the source's own, which replace them.
Paths motionFilesOf(const fs::path& file) {
    return {file.parent_path() / "motions.json", fs::path(file).replace_extension(".json")};
}

} // namespace

Source::Source(const fs::path& file)
    : file_(file), name_(file.stem()), drawing_(blaming(file, [&] { return Drawing(file); })) {
    for (const fs::path& motions : motionFilesOf(file))
        if (fs::exists(motions))
            addMotions(motions);
}

Paths Source::inputsOf(const fs::path& file) {
    // Listed even if they do not exist, so that adding one runs the job again.
    Paths inputs = motionFilesOf(file);
    // The source goes first, because a job's failures are reported under its first input.
    inputs.insert(inputs.begin(), file);
    const auto shared = Linker::filesUsedBy(file);
    inputs.insert(inputs.end(), shared.begin(), shared.end());
    return inputs;
}

void Source::addMotions(const fs::path& file) {
    const Json motions = readJson(file);
    if (!motions.is_object())
        throw FileError(file, "expected an object of motions");
    for (const auto& [name, description] : motions.items()) {
        try {
            // A motion is replaced whole, not merged, and null takes away one that the folder's
            // file gave.
            motions_.erase(name);
            if (!description.is_null())
                motions_.emplace(name, Motion(description));
        } catch (const std::exception& error) {
            throw FileError(file, fmt::format("motion \"{}\": {}", name, error.what()));
        }
    }
}

Frames Source::render(int scale) const {
    return blaming(file_, [&] {
        Frames frames;
        if (drawing_.hasPortrait())
            frames.push_back(Frame::trimmed(name_, Frame::STILL,
                                            drawing_.renderPortrait(portraitPose(), scale)));
        if (motions_.empty())
            frames.push_back(Frame::trimmed(name_, Frame::STILL, drawing_.render({}, scale)));
        for (const auto& [name, motion] : motions_)
            renderMotion(name, motion, scale, frames);
        return frames;
    });
}

void Source::renderMotion(const std::string& name, const Motion& motion, int scale,
                          Frames& into) const {
    // The third frame of "walk" in crab.svg is "crab/walk_0002"; a motion's own prefix replaces
    // all that stands before the number.
    const std::string prefix = motion.prefix().value_or(fmt::format("{}/{}_", name_, name));
    for (int number = 0; number < motion.frames(); ++number)
        into.push_back(Frame::trimmed(fmt::format("{}{:04}", prefix, number), number,
                                      drawing_.render(motion.pose(number), scale)));
}

Pose Source::portraitPose() const {
    Pose pose;
    // Only what "waiting" hides is taken over, not its channels, so the pieces stand as they were
    // drawn.
    if (const auto waiting = motions_.find("waiting"); waiting != motions_.end())
        pose.hidden = waiting->second.hidden();
    // The portrait keeps its backdrop even if "waiting" hides it.
    pose.hidden.erase("portrait-backdrop");
    return pose;
}

} // namespace bake
