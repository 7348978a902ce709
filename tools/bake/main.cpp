/*
 * Picks one of four jobs from the command line: an incremental bake, a preview sheet, a frame
 * export or a folder mirror. The preview and the export share one parallel rendering step, while
 * the bake hands a plan to the oven. Errors travel as exceptions up to main, which turns them into
 * an exit status.
 */
#include "Mirror.h"
#include "Oven.h"
#include "Parallel.h"
#include "Plan.h"
#include "Sheet.h"
#include "Source.h"

#include <fmt/core.h>

#include <chrono>

namespace bake {
namespace {

constexpr const char* USAGE = R"(usage:
  tidewell-bake <assets folder> <output folder>       bake everything that changed
  tidewell-bake --preview <out.png> <source.svg>...   every frame of these sources on one sheet
  tidewell-bake --frames <folder> <source.svg>...     every frame as <folder>/<1x|2x>/<name>.png
  tidewell-bake --mirror <output folder> <app folder> bring an application folder up to date
)";

Frames renderAll(const Paths& sources, int scale) {
    // One slot per source, sized beforehand, lets parallel tasks write without a lock and keeps
    // frames in argument order, whichever source finishes first.
    std::vector<Frames> rendered(sources.size());
    inParallel(sources.size(),
               [&](std::size_t index) { rendered[index] = Source(sources[index]).render(scale); });
    Frames all;
    for (Frames& frames : rendered)
        std::ranges::move(frames, std::back_inserter(all));
    return all;
}

void exportFrames(const fs::path& folder, const Paths& sources) {
    // Each scale is rendered from the sources anew, not resized from the other.
    for (const int scale : {1, 2})
        for (const Frame& frame : renderAll(sources, scale))
            writeFile(folder / fmt::format("{}x/{}.png", scale, frame.name),
                      frame.untrimmed().unpremultiplied().png());
}

void bakeAll(const fs::path& assets, const fs::path& output) {
    const auto start = std::chrono::steady_clock::now();
    // Planning happens inside the timed span, so the printed seconds include it.
    const std::size_t count = Oven(output).bake(planBake(assets, output));
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    if (count > 0)
        fmt::print("Baked {} jobs in {:.1f} s\n", count, taken.count());
}

int run(const Paths& arguments) {
    const std::size_t count = arguments.size();
    const std::string command = count > 0 ? arguments[0] : "";
    // Call this only once count is at least 2; with fewer arguments, begin() + 2 would pass the
    // end.
    const auto sources = [&] { return Paths(arguments.begin() + 2, arguments.end()); };
    if (count >= 3 && command == "--preview") {
        writeFile(arguments[1], drawSheet(renderAll(sources(), 2)).png());
    } else if (count >= 3 && command == "--frames") {
        exportFrames(arguments[1], sources());
    } else if (count == 3 && command == "--mirror") {
        mirror(arguments[1], arguments[2]);
    } else if (count == 2 && !command.starts_with('-')) {
        // The dash test sends an incomplete `--preview out.png` to the usage text instead of
        // baking a folder named "--preview". weakly_canonical accepts paths that don't exist yet.
        bakeAll(fs::weakly_canonical(fs::absolute(arguments[0])),
                fs::weakly_canonical(fs::absolute(arguments[1])));
    } else {
        fmt::print(stderr, "{}", USAGE);
        // Status 2 means wrong usage; main returns 1 when a job throws.
        return 2;
    }
    return 0;
}

} // namespace
} // namespace bake

int main(int argc, char** argv) {
    try {
        return bake::run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
