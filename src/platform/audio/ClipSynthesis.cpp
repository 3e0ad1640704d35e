/*
 * Makes a clip's samples at most once, on whichever thread first moves state_ from kPending to
 * kRunning. Request hands a job to the worker, or makes it on the spot in a build without threads,
 * while Get claims the job itself or waits for the claimant. Run fills the buffer before it
 * publishes kDone with release order, and readers load that flag with acquire order before they
 * touch the samples.
 */
#include "platform/audio/ClipSynthesis.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <thread>
#include <utility>

#include "platform/core/Log.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define SHAFTFIRE_NO_THREADS 1
#endif

namespace engine {

#ifndef SHAFTFIRE_NO_THREADS
// One thread that makes queued clips, shortest first, so an effect asked for while a music track
// is being made waits only for what is ahead of it. Started on the first request; stopped and
// joined at exit (after the clip it is making, some tens of ms at most).
class ClipSynthesis::Worker {
public:
    static Worker& Instance() {
        static Worker worker;
        return worker;
    }

    void Push(std::shared_ptr<ClipSynthesis> job) {
        {
            std::lock_guard lock(mutex_);
            // Inserting before the first longer job keeps the queue sorted and equal lengths in
            // order of arrival: 500 pushed into 100, 500, 900 lands just before 900.
            const auto at = std::find_if(queue_.begin(), queue_.end(), [&](const auto& queued) {
                return queued->valueCount_ > job->valueCount_;
            });
            queue_.insert(at, std::move(job));
            // Done under the lock, so two concurrent pushes cannot both start the thread.
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        wake_.notify_one();
    }

    ~Worker() {
        {
            // Without the lock, stop_ could change between the worker's test and its sleep; the
            // wake-up would be lost and join would hang.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

private:
    void Loop() {
        for (;;) {
            std::shared_ptr<ClipSynthesis> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                if (stop_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            // Runs outside the lock, so Push never waits for a clip being made. The claim fails
            // when Get took the job while it was queued, or when it was queued twice.
            if (job->TryClaim()) job->Run();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<ClipSynthesis>> queue_;
    std::thread thread_;
    bool stop_ = false;
};
#endif

ClipSynthesis::ClipSynthesis(std::string name, std::size_t valueCount, Maker make)
    : name_(std::move(name)), valueCount_(valueCount), make_(std::move(make)) {}

std::span<const float> ClipSynthesis::ready() const {
    if (state_.load(std::memory_order_acquire) != kDone) return {};
    return samples_;
}

bool ClipSynthesis::TryClaim() {
    int expected = kPending;
    return state_.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel);
}

void ClipSynthesis::Run() {
    std::vector<float> made = make_ ? make_() : std::vector<float>();
    madeCount_ = made.size();
    // With 1000 values expected, 900 made gain 100 zeros and 1100 lose the last 100. madeCount_ is
    // taken first so that Get can report the difference.
    made.resize(valueCount_, 0.0f);
    for (float& s : made) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++nonFinite_;
        }
    }
    samples_ = std::move(made);
    make_ = nullptr;  // whatever the maker holds goes now
    {
        // Taking the mutex keeps this store from falling between a waiter's test and its sleep in
        // Get, which would lose the notification.
        std::lock_guard lock(mutex_);
        state_.store(kDone, std::memory_order_release);
    }
    done_.notify_all();
}

std::span<const float> ClipSynthesis::Get() {
    if (state_.load(std::memory_order_acquire) != kDone) {
        // A job still waiting in the queue is made right here, instead of waiting for the jobs
        // ahead of it.
        if (TryClaim()) {
            Run();
        } else {
            std::unique_lock lock(mutex_);
            done_.wait(lock, [this] { return state_.load(std::memory_order_acquire) == kDone; });
        }
    }
    if (!reported_) {
        reported_ = true;
        if (madeCount_ != valueCount_)
            Log::Warning("AudioClip '" + name_ + "': synthesised " + std::to_string(madeCount_) + " values, expected " +
                         std::to_string(valueCount_) + "; cut or padded with silence");
        if (nonFinite_ > 0)
            Log::Warning("AudioClip '" + name_ + "': " + std::to_string(nonFinite_) +
                         " non-finite samples replaced by silence");
    }
    return samples_;
}

void ClipSynthesis::Request(const std::shared_ptr<ClipSynthesis>& job) {
    if (!job || job->state_.load(std::memory_order_acquire) != kPending) return;
#ifdef SHAFTFIRE_NO_THREADS
    job->Get();
#else
    Worker::Instance().Push(job);
#endif
}

}  // namespace engine
