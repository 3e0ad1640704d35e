#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class Component;

// The scheduler record of one started routine chain.
struct RoutineTask {
    Routine root;                    // owns the outermost coroutine frame
    std::coroutine_handle<> leaf{};  // the innermost routine, the one to resume
    RoutineWait wait;
    ObjectId owner{};
    std::uint32_t generation = 1;
    std::uint32_t index = 0;  // slot in the runner, for recycling
    bool inUse = false;
    bool running = false;  // inside resume(): destruction must wait
    bool stopRequested = false;
    bool finished = false;
};

// Runs the routines of one scene. Task records are recycled, so starting a routine in a warm
// scene allocates only the coroutine frame itself.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs `routine` up to its first wait. Returns an invalid handle if it finished at once.
    RoutineHandle Start(Routine routine, ObjectId owner);
    // Ends the routine; a routine that stops itself ends when it next suspends.
    void Stop(RoutineHandle handle);
    void StopAllOf(ObjectId owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;

    // Resumes every routine whose wait is over (step 5 of the frame).
    void RunDue();
    std::size_t ActiveCount() const;
    // Makes room for `routines` running at once, so that a scene's busiest moment in play
    // allocates no task record. Slots are handed out in the same order as without it.
    void Reserve(std::size_t routines);

private:
    RoutineTask* Acquire(std::uint32_t& index);
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    bool IsDue(RoutineTask& task) const;

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::unique_ptr<RoutineTask>> spare_;  // made by Reserve, taken by new slots
};

}  // namespace engine
