/*
 * Decides which jobs are due, runs them in parallel and records the results. Each stage compares
 * fingerprints with the ledger, runs its stale jobs into scratch files and moves these into place.
 * Worker threads change the ledger under a mutex; the other methods use it while no worker runs.
 * removeUnclaimed has to come before the stages, because it enters the outputs that isFresh looks
 * up.
 */
#include "Oven.h"

#include "Documents.h"
#include "Parallel.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>
#include <utility>

namespace bake {
namespace {

std::string digest(const std::string& bytes) {
    return fmt::format("{:016x}", std::hash<std::string>()(bytes));
}

} // namespace

Oven::Oven(const fs::path& output)
    : output_(output), scratch_(output / ".cache/scratch"),
      ledgerFile_(output / ".cache/ledger.json"), baker_(digest(readFile("/proc/self/exe"))) {
    if (!fs::exists(ledgerFile_))
        return;
    // A damaged ledger only costs a full bake.
    if (const Json saved = Json::parse(readFile(ledgerFile_), nullptr, false); saved.is_object())
        saved.get_to(ledger_);
}

std::size_t Oven::bake(const std::vector<Jobs>& stages) {
    removeUnclaimed(stages);
    std::size_t count = 0;
    // A stage is judged only once the one before has ended, so it sees that one's new outputs.
    for (const Jobs& jobs : stages)
        count += runStage(jobs);
    fs::remove_all(scratch_);
    return count;
}

void Oven::removeUnclaimed(const std::vector<Jobs>& stages) {
    std::map<std::string, fs::path> sources;
    for (const Jobs& jobs : stages)
        for (const Job& job : jobs)
            for (const fs::path& output : job.outputs)
                if (const auto [first, isNew] = sources.emplace(output, job.inputs.at(0)); !isNew)
                    throw FileError(job.inputs[0],
                                    fmt::format("{} is also made from {}", output.string(),
                                                first->second.string()));

    // Reached only if no two jobs claim the same output, so a plan that is refused deletes
    // nothing. An empty record matches no fingerprint and makes its job due.
    const auto recorded = std::exchange(ledger_, {});
    for (const auto& [output, source] : sources)
        ledger_[output] = recorded.contains(output) ? recorded.at(output) : "";
    // Only recorded outputs are removed; other files in the folder stay.
    for (const auto& [output, record] : recorded)
        if (!sources.contains(output))
            fs::remove(output_ / output);
    // New outputs are entered before they exist, so that an interrupted bake leaves no strays.
    if (ledger_ != recorded)
        saveLedger();
}

std::size_t Oven::runStage(const Jobs& jobs) {
    std::vector<const Job*> due;
    for (const Job& job : jobs)
        if (!isFresh(job))
            due.push_back(&job);
    if (due.empty())
        return 0;

    // One slot for each job, so the threads need no lock. Empty means success.
    std::vector<std::string> reasons(due.size());
    inParallel(due.size(), [&](std::size_t index) {
        try {
            blaming(due[index]->inputs[0], [&] { run(*due[index]); });
        } catch (const FileError& error) {
            reasons[index] = error.what();
        }
    });
    // Saved before failures are thrown, so that jobs that succeeded need not run again.
    saveLedger();

    // A broken shared file fails many jobs, but is reported once.
    std::set<std::string> failures(reasons.begin(), reasons.end());
    failures.erase("");
    if (!failures.empty())
        throw std::runtime_error(fmt::to_string(fmt::join(failures, "\n")));
    return due.size();
}

void Oven::run(const Job& job) {
    // Taken first, so that an input that is edited meanwhile is baked again next time.
    const std::string inputs = fingerprintOfInputs(job);
    Paths files;
    for (const fs::path& output : job.outputs) {
        files.push_back(scratch_ / output);
        fs::create_directories(files.back().parent_path());
    }
    job.run(files);

    // The job itself ran outside the lock; only moves and records take turns.
    const std::scoped_lock lock(ledgerMutex_);
    for (const fs::path& output : job.outputs) {
        fs::create_directories((output_ / output).parent_path());
        fs::rename(scratch_ / output, output_ / output);
        ledger_[output] = inputs + stampOf(output_ / output);
    }
}

bool Oven::isFresh(const Job& job) const {
    const std::string inputs = fingerprintOfInputs(job);
    // One output that does not match is enough to run the job again for all of them.
    return std::ranges::all_of(job.outputs, [&](const fs::path& output) {
        return ledger_.at(output) == inputs + stampOf(output_ / output);
    });
}

// Covers the baker and the input paths as well as the stamps, so a new executable or an added
// input counts as a change.
std::string Oven::fingerprintOfInputs(const Job& job) const {
    std::string text = baker_;
    for (const fs::path& input : job.inputs)
        text += input.string() + stampOf(input);
    return digest(text) + ' ';
}

void Oven::saveLedger() const {
    // Written aside and then renamed, so an interruption while writing leaves the old ledger
    // whole.
    const fs::path draft = scratch_ / ledgerFile_.filename();
    writeFile(draft, Json(ledger_).dump(1));
    fs::rename(draft, ledgerFile_);
}

} // namespace bake
