/*
 * Hands a component's step sequences and timed calls to Sequences and Scheduler, naming itself as
 * owner so that they can be stopped together. The component keeps no record of them here.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    // A component still on one of the world's lists must leave it before its memory goes; None
    // means there is no entry to remove.
    if (listing_ != Listing::None) World::Get().unlist(this);
}

// False without an owner; the null test must precede the call.
bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

SequenceHandle Component::StartCoroutine(Sequence sequence) { return Sequences::Start(this, std::move(sequence)); }
void Component::StopCoroutine(SequenceHandle handle) { Sequences::Stop(handle); }
void Component::StopAllCoroutines() { Sequences::StopOwnedBy(this); }

void Component::Invoke(const std::string& name, std::function<void()> call, float delaySeconds) {
    Scheduler::Invoke(this, name, std::move(call), delaySeconds);
}
void Component::InvokeRepeating(const std::string& name, std::function<void()> call, float delaySeconds,
                                float intervalSeconds) {
    Scheduler::InvokeRepeating(this, name, std::move(call), delaySeconds, intervalSeconds);
}
void Component::CancelInvoke(const std::string& name) { Scheduler::Cancel(this, name); }
void Component::CancelInvoke() { Scheduler::CancelAll(this); }
bool Component::IsInvoking(const std::string& name) const { return Scheduler::IsInvoking(this, name); }

} // namespace engine
