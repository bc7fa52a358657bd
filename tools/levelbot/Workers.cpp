/*
 * Plays a list of jobs in forked processes that share one anonymous mapping: two counters, then
 * one slot per job. RunJobs constructs that table before it forks, so parent and workers see the
 * same memory. Each worker claims an index, plays the job and publishes the result, while the
 * parent reaps children and reports progress. Finished slots are copied out in job order once no
 * child is left.
 */
#include "levelbot/Workers.h"

#include <fmt/format.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <thread>

namespace levelbot {

namespace {

struct Shared {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
};

struct Slot {
    std::atomic<int> state{0};  // 0 not taken, 1 taken, 2 finished
    // Written in one process and read in another, so it must hold its data inline: a pointer to a
    // worker's heap would mean nothing to the parent.
    RunResult result;
};

static_assert(std::atomic<std::size_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "counters shared between processes must be lock-free");

[[noreturn]] void WorkerMain(Shared& shared, Slot* slots, const std::vector<Job>& jobs, const WorkerOptions& options) {
    int status = 0;
    try {
        if (options.setUp) options.setUp();
        while (true) {
            // The atomic add gives each index to one worker. With 3 jobs and 2 workers the counter
            // ends at 5, as each worker draws one index past the end before it stops.
            const std::size_t i = shared.next.fetch_add(1);
            if (i >= jobs.size()) break;
            slots[i].state.store(1);
            slots[i].result = options.play(jobs[i]);
            // Set only after the result is complete. A play that throws or crashes leaves the
            // state at 1, and the parent counts that job as unplayed.
            slots[i].state.store(2);
            shared.done.fetch_add(1);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: level bot worker: %s\n", e.what());
        status = 1;
    }
    std::fflush(stderr);
    // No exit handlers: the parent owns the process-wide state this copy inherited.
    _exit(status);
}

} // namespace

WorkerResults RunJobs(const std::vector<Job>& jobs, const WorkerOptions& options) {
    WorkerResults out;
    out.results.resize(jobs.size());
    if (jobs.empty()) return out;
    const std::size_t bytes = sizeof(Shared) + sizeof(Slot) * jobs.size();
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        out.errors.push_back(fmt::format("cannot map {} bytes for the workers: {}", bytes, std::strerror(errno)));
        return out;
    }
    auto* shared = new (memory) Shared;
    auto* slots = reinterpret_cast<Slot*>(static_cast<char*>(memory) + sizeof(Shared));
    for (std::size_t i = 0; i < jobs.size(); ++i) new (&slots[i]) Slot;

    const int workers = std::clamp<int>(options.workers, 1, static_cast<int>(jobs.size()));
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<pid_t> pids;
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) WorkerMain(*shared, slots, jobs, options);
        if (pid < 0) {
            out.errors.push_back(fmt::format("cannot start worker {}: {}", w + 1, std::strerror(errno)));
            // Workers already started still take all the jobs, only with less parallelism.
            break;
        }
        pids.push_back(pid);
    }

    std::size_t running = pids.size();
    while (running > 0) {
        int status = 0;
        // Does not block, so progress keeps flowing between exits. It reaps any child of this
        // process, so the caller must have no other children running.
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid > 0) {
            --running;
            if (WIFSIGNALED(status)) out.errors.push_back(fmt::format("a worker was ended by signal {}", WTERMSIG(status)));
            else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
                out.errors.push_back(fmt::format("a worker failed with status {}", WEXITSTATUS(status)));
            continue;
        }
        if (pid < 0 && errno != EINTR) break;
        if (options.progress) options.progress(shared->done.load(), jobs.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (options.progress) options.progress(shared->done.load(), jobs.size());

    std::size_t unplayed = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (slots[i].state.load() == 2) out.results[i] = slots[i].result;
        else ++unplayed;
    }
    if (unplayed > 0) out.errors.push_back(fmt::format("{} of {} plays did not finish", unplayed, jobs.size()));
    munmap(memory, bytes);
    return out;
}

} // namespace levelbot
