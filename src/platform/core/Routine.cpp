#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/AddressSanitizer.h"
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

RoutineHandOver Routine::await_suspend(Handle parent) noexcept {
    Handle nested = handle_;
    promise_type& child = nested.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (child.task) child.task->leaf = nested;
#ifdef SHAFTFIRE_ROUTINE_PLAIN_RESUME
    // Run the nested routine now, up to its first wait. If it ends at once, the parent resumes
    // (and may destroy this awaiter) inside this call: nothing here is touched after it.
    nested.resume();
#else
    return nested;  // run the nested routine now, up to its first wait
#endif
}

RoutineHandOver Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    if (p.continuation) {
        if (p.task) p.task->leaf = p.continuation;
#ifdef SHAFTFIRE_ROUTINE_PLAIN_RESUME
        // The parent may destroy this finished frame: nothing here is touched after it.
        std::coroutine_handle<> parent = p.continuation;
        parent.resume();
        return;
#else
        return p.continuation;
#endif
    }
    if (p.task) p.task->finished = true;
#ifndef SHAFTFIRE_ROUTINE_PLAIN_RESUME
    return std::noop_coroutine();
#endif
}

namespace {

// Frames are grouped in 64-byte size classes up to 4 KiB; bigger ones (rare: a routine with a
// large local array) go straight to the heap. Freed frames are chained through their own first
// bytes, so reuse costs no bookkeeping allocation.
constexpr std::size_t kFrameClassBytes = 64;
constexpr std::size_t kFrameClasses = 64;

struct FreeFrame {
    FreeFrame* next;
};

FreeFrame*& FreeList(std::size_t sizeClass) {
    static FreeFrame* lists[kFrameClasses] = {};
    return lists[sizeClass];
}

std::size_t SizeClass(std::size_t bytes) { return (bytes + kFrameClassBytes - 1) / kFrameClassBytes; }

}  // namespace

#if ENGINE_ADDRESS_SANITIZER
// Under AddressSanitizer every frame is its own heap block, so a use after free is caught.
void* Routine::promise_type::operator new(std::size_t bytes) { return ::operator new(bytes); }
void Routine::promise_type::operator delete(void* frame, std::size_t) noexcept { ::operator delete(frame); }
#else
void* Routine::promise_type::operator new(std::size_t bytes) {
    const std::size_t sizeClass = SizeClass(bytes);
    if (sizeClass >= kFrameClasses) return ::operator new(bytes);
    FreeFrame*& list = FreeList(sizeClass);
    if (FreeFrame* frame = list) {
        list = frame->next;
        return frame;
    }
    return ::operator new(sizeClass* kFrameClassBytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t bytes) noexcept {
    if (!frame) return;
    const std::size_t sizeClass = SizeClass(bytes);
    if (sizeClass >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* freed = static_cast<FreeFrame*>(frame);
    freed->next = FreeList(sizeClass);
    FreeList(sizeClass) = freed;
}
#endif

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

void NextFrame::await_suspend(Routine::Handle h) const { detail::SuspendRoutine(h, RoutineWait::Kind::NextFrame, 0); }

void WaitUntil::await_suspend(Routine::Handle h) {
    detail::SuspendRoutineOn(h, RoutineWait::Kind::Until, std::move(predicate));
}

void WaitWhile::await_suspend(Routine::Handle h) {
    detail::SuspendRoutineOn(h, RoutineWait::Kind::While, std::move(predicate));
}

}  // namespace engine
