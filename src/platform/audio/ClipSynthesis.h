#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The deferred samples of one synthesised clip: made once, by whoever needs them first — the
// main thread when it reads them, or the background worker when a real device will play them.
// The worker only runs the maker and hands the buffer over (an atomic flag publishes it); it
// touches no scene, no mixer and no log, so the game keeps its single thread of logic.
class ClipSynthesis {
public:
    using Maker = std::function<std::vector<float>()>;

    // `valueCount` values are expected (frames x channels); a maker that returns another count
    // is cut or padded with silence, with a warning when the samples are first read.
    ClipSynthesis(std::string name, std::size_t valueCount, Maker make);

    // Any thread, never waits: the samples once made, else empty.
    std::span<const float> ready() const;
    // Makes the samples now unless made; waits when the worker is making them. Logs what the
    // making had to mend (a wrong length, non-finite values). Main thread.
    std::span<const float> Get();
    // Queues the making on the background worker (shortest clips first); no-op once claimed.
    // Without threads (a browser build without them) it makes them here and now.
    static void Request(const std::shared_ptr<ClipSynthesis>& job);

private:
    class Worker;
    bool TryClaim();
    void Run();  // the claimant makes, mends and publishes the samples

    enum State : int { kPending, kRunning, kDone };
    const std::string name_;
    const std::size_t valueCount_;
    Maker make_;
    std::vector<float> samples_;  // written once by the claimant before state_ becomes kDone
    std::atomic<int> state_{kPending};
    std::mutex mutex_;
    std::condition_variable done_;
    // What Run mended, for the main thread to report.
    std::size_t madeCount_ = 0;
    int nonFinite_ = 0;
    bool reported_ = false;
};

}  // namespace engine
