#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = handle_;
    return handle_;  // run the nested routine now, up to its first wait
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    if (p.continuation) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed routine failed and was ended: ") + e.what());
    } catch (...) {
        Log::Error("A timed routine failed and was ended.");
    }
    if (task) task->stopRequested = true;
}

namespace detail {

static RoutineTask* TaskOf(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (task) task->leaf = h;
    return task;
}

void SuspendRoutine(Routine::Handle h, RoutineWait::Kind kind, double wakeTime) {
    RoutineTask* task = TaskOf(h);
    if (!task) {
        Log::Error("A routine waited without having been started; it will never resume.");
        return;
    }
    task->wait.kind = kind;
    task->wait.wakeTime = wakeTime;
    task->wait.suspendedFrame = Time::frameCount();
    task->wait.predicate = nullptr;
}

void SuspendRoutineOn(Routine::Handle h, RoutineWait::Kind kind, std::function<bool()> predicate) {
    SuspendRoutine(h, kind, 0);
    if (RoutineTask* task = h.promise().task) task->wait.predicate = std::move(predicate);
}

}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, RoutineWait::Kind::ScaledTime, Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, RoutineWait::Kind::RealTime, Time::unscaledTimeAsDouble() + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    detail::SuspendRoutine(h, RoutineWait::Kind::NextFrame, 0);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    detail::SuspendRoutineOn(h, RoutineWait::Kind::Until, std::move(predicate));
}

void WaitWhile::await_suspend(Routine::Handle h) {
    detail::SuspendRoutineOn(h, RoutineWait::Kind::While, std::move(predicate));
}

}  // namespace engine
