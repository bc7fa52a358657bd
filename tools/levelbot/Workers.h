// Many plays at once. The engine is single-threaded with process-wide state, so each worker is a
// forked process with a world of its own; workers take the next job from a counter in shared memory
// and write its result into a shared table, so results do not depend on which worker ran what.
#pragma once

#include "levelbot/Player.h"

#include <functional>
#include <string>
#include <vector>

namespace levelbot {

struct Job {
    int levelIndex = 0;  // into the caller's list of levels
    int run = 0;
    Strategy strategy = Strategy::greedy;
};

struct WorkerOptions {
    int workers = 1;
    // Runs once in each worker before its first job (builds the worker's Player).
    std::function<void()> setUp;
    // Plays one job in a worker.
    std::function<RunResult(const Job&)> play;
    // Called in the calling process about ten times a second with the jobs finished so far.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

struct WorkerResults {
    std::vector<RunResult> results;  // parallel to the jobs
    std::vector<std::string> errors;  // a worker that failed, and the jobs left unplayed
};

WorkerResults RunJobs(const std::vector<Job>& jobs, const WorkerOptions& options);

} // namespace levelbot
