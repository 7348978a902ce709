// Runs the jobs of one bake on all cores. A ledger in the output folder remembers what each output
// was made from, so that jobs are passed over while their inputs, their outputs and the baker
// itself stay as they are.
#pragma once

#include "Job.h"

#include <map>
#include <mutex>

namespace bake {

class Oven {
public:
    explicit Oven(const fs::path& output);

    /// Runs the stages in turn; a job may read the outputs of earlier stages. Earlier outputs that
    /// no job claims are removed. A stage with failures is the last: it throws them, one a line.
    /// Returns how many jobs ran.
    std::size_t bake(const std::vector<Jobs>& stages);

private:
    void removeUnclaimed(const std::vector<Jobs>& stages);
    std::size_t runStage(const Jobs& jobs);
    void run(const Job& job);
    bool isFresh(const Job& job) const;
    std::string fingerprintOfInputs(const Job& job) const;
    void saveLedger() const;

    fs::path output_;
    fs::path scratch_;
    fs::path ledgerFile_;
    std::string baker_;
    /// For each output, the fingerprint of its inputs followed by its own stamp.
    std::map<std::string, std::string> ledger_;
    std::mutex ledgerMutex_;
};

} // namespace bake
