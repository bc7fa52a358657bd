/*
 * Runs coroutines as step sequences. Start takes over a sequence's frame, registers it and runs it
 * to its first wait; Tick later resumes those whose wait is over. An awaiter records in the
 * promise what it waits for, ready() judges that record, and step() resumes the deepest awaited
 * child, passing control back up as children end. Stopping sets a flag, and Tick frees the frames
 * of ended or cancelled sequences.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Time.h"
#include "engine/core/Weak.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::uint64_t id;
    const Tracked* ownerPtr;
    std::weak_ptr<void> owner;
    // Owned by the entry once Start has released it from the Sequence; destroyEntry frees it.
    Sequence::Handle root;
    bool cancelled = false;
    bool finished = false;
};

struct Registry {
    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t nextId = 1;
    // Set while a sequence is being stepped; StopOwnedBy then must not free frames, as one of them
    // may be executing.
    Entry* running = nullptr;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Parents in the chain only wait for their child, so the last one holds the wait that decides.
Sequence::Handle innermost(Sequence::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool ready(const Sequence::promise_type& p) {
    switch (p.kind) {
    case Sequence::WaitKind::None: return true;
    case Sequence::WaitKind::Completion: return p.predicate();
    case Sequence::WaitKind::Child: return false;
    default: break;
    }
    // The waits below need a later frame than the one they began in, so WaitSeconds of 0 begun in
    // frame 10 resumes in frame 11 at the earliest. None and Completion may pass in the same
    // frame.
    if (Time::frameCount <= p.suspendedFrame) return false;
    switch (p.kind) {
    case Sequence::WaitKind::Seconds: return Time::time + Time::kEpsilon >= p.until;
    case Sequence::WaitKind::Frame: return true;
    case Sequence::WaitKind::Until: return p.predicate();
    default: return false;
    }
}

void logFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        spdlog::error("step sequence failed: {}", e.what());
    } catch (...) {
        spdlog::error("step sequence failed with a non-standard exception");
    }
}

// Advances one sequence as far as it can go this frame.
void step(Entry& e) {
    Registry& r = registry();
    // Steps can nest, because a running sequence may Start another; the outer one is put back at
    // the end.
    Entry* previous = std::exchange(r.running, &e);
    for (;;) {
        // Checked on each turn, so a sequence that stops itself runs on to its next suspension and
        // no further.
        if (e.cancelled) break;
        Sequence::Handle h = innermost(e.root);
        if (h.done()) {
            if (h == e.root) {
                e.finished = true;
                // Only the root's error is logged here; a child's error is rethrown into its
                // parent by await_resume.
                if (h.promise().error) logFailure(h.promise().error);
                break;
            }
            // A child ended: its parent continues now (the child's frame is freed by the parent's awaiter).
            Sequence::Handle parent = h.promise().parent;
            // Unlinked before resuming: the parent frees the child's frame as it continues, and
            // may at once await another child and set this link again.
            parent.promise().child = {};
            parent.promise().kind = Sequence::WaitKind::None;
            parent.resume();
            continue;
        }
        if (!ready(h.promise())) break;
        // Cleared before resuming, since the coroutine records its next wait during resume;
        // clearing afterwards would erase it.
        h.promise().kind = Sequence::WaitKind::None;
        h.promise().predicate = nullptr;
        h.resume();
    }
    r.running = previous;
}

void destroyEntry(Entry& e) {
    if (e.root) e.root.destroy();
    // An empty root makes a second call harmless, as when StopOwnedBy frees a frame and Tick later
    // drops the entry.
    e.root = {};
}

} // namespace

void Sequence::promise_type::Wait(WaitKind k) {
    kind = k;
    suspendedFrame = Time::frameCount;
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

// Runs the child at once up to its first wait. If it already ended, returning false lets the
// parent go on without losing a frame; otherwise the link set here leads innermost() to the child.
bool Sequence::ChildAwaiter::await_suspend(Handle parent) {
    child.promise().parent = parent;
    child.resume();
    if (child.done()) return false;
    parent.promise().child = child;
    parent.promise().Wait(WaitKind::Child);
    // A child that suspended on an awaited grandchild that already ended is handled by the runner.
    return true;
}

void Sequence::ChildAwaiter::await_resume() {
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    // Counted from the start of the current frame: at time 1.0, waiting 0.5 seconds ends in the
    // first frame that reaches 1.5.
    h.promise().until = Time::time + seconds;
    h.promise().Wait(Sequence::WaitKind::Seconds);
}

void WaitFrame::await_suspend(Sequence::Handle h) const { h.promise().Wait(Sequence::WaitKind::Frame); }

void WaitUntil::await_suspend(Sequence::Handle h) {
    h.promise().predicate = std::move(predicate);
    h.promise().Wait(Sequence::WaitKind::Until);
}

SequenceHandle Sequences::Start(const Tracked* owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    Registry& r = registry();
    auto entry = std::make_unique<Entry>();
    entry->id = r.nextId++;
    entry->ownerPtr = owner;
    if (owner) entry->owner = owner->LifeToken();
    entry->root = sequence.release();
    Entry& e = *entry;
    // Registered before the first step, so code in that step can already find the sequence by its
    // owner. Entries live on the heap, so `e` stays valid when a nested Start grows the vector.
    r.entries.push_back(std::move(entry));
    step(e);
    return SequenceHandle{e.id};
}

void Sequences::Stop(SequenceHandle handle) {
    // Only flags the entry, so a sequence can stop itself; the frame is freed by a later Tick.
    for (auto& e : registry().entries)
        if (e->id == handle.id) e->cancelled = true;
}

void Sequences::StopOwnedBy(const Tracked* owner) {
    Registry& r = registry();
    for (auto& e : r.entries) {
        if (e->ownerPtr != owner) continue;
        e->cancelled = true;
        // A sequence cannot free its own frame while it runs; the next Tick does it.
        if (!r.running) destroyEntry(*e);
    }
}

bool Sequences::IsRunning(SequenceHandle handle) {
    for (auto& e : registry().entries)
        if (e->id == handle.id) return !e->cancelled && !e->finished;
    return false;
}

std::size_t Sequences::RunningCount() {
    std::size_t n = 0;
    for (auto& e : registry().entries)
        if (!e->cancelled && !e->finished) ++n;
    return n;
}

void Sequences::Tick() {
    Registry& r = registry();
    // Sequences started during this pass are appended and already ran their first step.
    const std::size_t count = r.entries.size();
    for (std::size_t i = 0; i < count && i < r.entries.size(); ++i) {
        Entry& e = *r.entries[i];
        if (e.cancelled || e.finished) continue;
        if (e.ownerPtr && e.owner.expired()) {
            e.cancelled = true;
            continue;
        }
        step(e);
    }
    auto& list = r.entries;
    // Stable, so the surviving sequences keep their starting order from frame to frame.
    auto done = std::stable_partition(list.begin(), list.end(), [](const auto& e) { return !e->cancelled && !e->finished; });
    for (auto it = done; it != list.end(); ++it) destroyEntry(**it);
    list.erase(done, list.end());
}

void Sequences::Clear() {
    Registry& r = registry();
    // The entries are moved out first, so destructors in the freed frames that call back into
    // Sequences meet an empty registry instead of a list being walked.
    auto entries = std::move(r.entries);
    r.entries.clear();
    for (auto& e : entries) destroyEntry(*e);
}

} // namespace engine
