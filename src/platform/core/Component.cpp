/*
 * Component's non-template half: small forwards to the owning GameObject and its Scene. Routines
 * and delayed calls live in the scene's lists, filed under this component's instanceId(), which is
 * how they are later stopped or queried. Since almost everything here goes through gameObject_, it
 * works only once the component is attached.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
    return !pendingDestroy_ && gameObject_->activeInHierarchy() && enabledSelf();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // The empty handle tells the caller that nothing was started.
    if (pendingDestroy_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("A routine could not be started because '" + name() + "' is inactive or destroyed.");
        return {};
    }
    return scene().routines().Start(std::move(routine), instanceId());
}

void Component::StopCoroutine(RoutineHandle handle) { scene().routines().Stop(handle); }

void Component::StopAllCoroutines() { scene().routines().StopAllOf(instanceId()); }

DelayedCalls& Component::Calls() const { return scene().delayedCalls(); }

void Component::ScheduleCall(DelayedCalls::Thunk thunk, const std::array<unsigned char, 16>& method, float seconds,
                             float repeatSeconds) {
    if (pendingDestroy_) return;
    // The due time is absolute and summed in double: at time 10.0 a delay of 1.5 falls due at
    // 11.5.
    Calls().Schedule(*this, thunk, method, Time::timeAsDouble() + seconds, repeatSeconds);
}

void Component::CancelInvoke() { Calls().Cancel(instanceId()); }

bool Component::IsInvoking() const { return Calls().IsPending(instanceId()); }

void Behaviour::SetEnabled(bool value) {
    // Setting the same value again notifies nobody; on a real change the flag is stored first, so
    // the scene already sees the new state.
    if (enabled() == value) return;
    enabled_ = value;
    gameObject().scene().OnEnabledChanged(*this);
}

}  // namespace engine
