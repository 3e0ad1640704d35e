/*
 * Keeps started routines in numbered slots and resumes each one when the wait it recorded is over.
 * Start takes over the frames, links the promise to the slot's record and runs the routine; its
 * waits write their kind and wake time into that record, which RunDue reads on later frames.
 * Finish frees the frames, raises the slot's generation and recycles the slot, so an old handle no
 * longer matches.
 */
#include "platform/core/RoutineRunner.h"

#include "platform/core/Time.h"

namespace engine {

RoutineRunner::~RoutineRunner() { StopAll(); }

// Reuses the most recently freed slot before adding one. Records are held by pointer, so a
// RoutineTask& stays good when tasks_ grows during a resume.
RoutineTask* RoutineRunner::Acquire(std::uint32_t& index) {
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(tasks_.size());
        if (spare_.empty()) {
            tasks_.push_back(std::make_unique<RoutineTask>());
        } else {
            tasks_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        }
        tasks_.back()->index = index;
    }
    RoutineTask* task = tasks_[index].get();
    task->inUse = true;
    task->running = false;
    task->stopRequested = false;
    task->finished = false;
    task->wait = RoutineWait{};
    return task;
}

RoutineHandle RoutineRunner::Start(Routine routine, ObjectId owner) {
    if (!routine.valid() || routine.done()) return {};
    std::uint32_t index = 0;
    RoutineTask* task = Acquire(index);
    task->owner = owner;
    task->root = std::move(routine);
    task->root.handle().promise().task = task;
    task->leaf = task->root.handle();
    RoutineHandle handle{index, task->generation};
    Resume(*task);
    // The routine may have ended inside Resume, so the handle is given out only if the slot still
    // has the generation it started with.
    return task->inUse && task->generation == handle.generation ? handle : RoutineHandle{};
}

void RoutineRunner::Resume(RoutineTask& task) {
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (task.finished || task.stopRequested) Finish(task);
}

void RoutineRunner::Finish(RoutineTask& task) {
    if (!task.inUse) return;
    task.inUse = false;
    task.wait = RoutineWait{};
    task.leaf = {};
    // It dies on return, when the slot is already free under a new generation, so destructors of
    // the routine's locals may call back into the runner.
    Routine doomed = std::move(task.root);  // destroys the whole chain of frames
    ++task.generation;
    // Generation 0 means an invalid handle, so a counter that wraps past 4294967295 goes on at 1.
    if (task.generation == 0) task.generation = 1;
    free_.push_back(task.index);
}

void RoutineRunner::Reserve(std::size_t routines) {
    tasks_.reserve(routines);
    free_.reserve(routines);
    while (tasks_.size() + spare_.size() < routines) spare_.push_back(std::make_unique<RoutineTask>());
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle.valid() || handle.index >= tasks_.size()) return;
    RoutineTask& task = *tasks_[handle.index];
    if (!task.inUse || task.generation != handle.generation) return;
    // A frame must not be destroyed while it executes; Resume sees the flag once control returns
    // and finishes the task then.
    if (task.running) {
        task.stopRequested = true;
        return;
    }
    Finish(task);
}

void RoutineRunner::StopAllOf(ObjectId owner) {
    for (std::uint32_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.inUse && task.owner == owner) Stop({i, task.generation});
    }
}

void RoutineRunner::StopAll() {
    for (std::uint32_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.inUse) Stop({i, task.generation});
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    if (!handle.valid() || handle.index >= tasks_.size()) return false;
    const RoutineTask& task = *tasks_[handle.index];
    return task.inUse && task.generation == handle.generation && !task.stopRequested;
}

bool RoutineRunner::IsDue(RoutineTask& task) const {
    const RoutineWait& wait = task.wait;
    // A routine suspended in frame 10 is not due before frame 11, even if its time is up or its
    // predicate holds.
    if (wait.kind != RoutineWait::Kind::None && wait.suspendedFrame >= Time::frameCount()) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::ScaledTime: return Time::timeAsDouble() >= wait.wakeTime;
        case RoutineWait::Kind::RealTime: return Time::unscaledTimeAsDouble() >= wait.wakeTime;
        case RoutineWait::Kind::Until: return !wait.predicate || wait.predicate();
        case RoutineWait::Kind::While: return !wait.predicate || !wait.predicate();
    }
    return true;
}

void RoutineRunner::RunDue() {
    // Routines started during this pass wait at least until the next frame, so a snapshot of
    // the count is enough; recycled slots are skipped by the frame check in IsDue.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        if (!task.inUse || task.running || task.finished) continue;
        if (task.stopRequested) {
            Finish(task);
            continue;
        }
        if (IsDue(task)) Resume(task);
    }
}

std::size_t RoutineRunner::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& t : tasks_) n += t->inUse ? 1 : 0;
    return n;
}

}  // namespace engine
