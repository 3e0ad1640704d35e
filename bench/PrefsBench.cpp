// Cost of the preference store on the frame: reads from the cache, and a frame that writes a few
// keys and commits (the SQLite store's per-frame transaction).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "level/SaveLoadManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

std::filesystem::path BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "shaftfire-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern must be a mutable string and
    // afterwards holds the name of the directory just created.
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
}

void BM_SqliteGetInt(benchmark::State& state) {
    auto dir = BenchDir();
    {
        // The inner block destroys the store before remove_all deletes the directory that holds
        // its database file.
        engine::SqlitePrefs store(dir / "prefs.db");
        for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), i);
        // Ends the setup frame, so the 200 writes are not left pending when the timed reads start.
        store.EndFrame();
        for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("key117", 0));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteGetInt);

// One frame: `range(0)` changed ints, then the commit.
void BM_SqliteFrameCommit(benchmark::State& state) {
    auto dir = BenchDir();
    {
        engine::SqlitePrefs store(dir / "prefs.db");
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            // Only two keys are written, however large the argument: even i sets gems, odd i sets
            // coins. With 8 writes, frame 1 leaves gems at 16 and coins at 17, and frame 2 leaves
            // 26 and 27, so every commit has changed values to store.
            for (int i = 0; i < state.range(0); ++i) store.SetInt(i % 2 ? "coins" : "gems", frame * 10 + i);
            store.EndFrame();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteFrameCommit)->Arg(1)->Arg(8)->Arg(64);

void BM_SqliteFrameWithoutWrites(benchmark::State& state) {
    auto dir = BenchDir();
    {
        engine::SqlitePrefs store(dir / "prefs.db");
        for (auto _ : state) store.EndFrame();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteFrameWithoutWrites);

void BM_SaveLoadManagerCurrencyRead(benchmark::State& state) {
    engine::MemoryPrefs store;
    // The backend is global and store is a local, so the previous backend must be put back before
    // this function returns, or Prefs would keep a dangling pointer.
    auto* previous = engine::Prefs::SetBackend(&store);
    game::SaveLoadManager::SetCurrency("Coins", 123456789);
    for (auto _ : state) benchmark::DoNotOptimize(game::SaveLoadManager::GetCurrency("Coins"));
    engine::Prefs::SetBackend(previous);
}
BENCHMARK(BM_SaveLoadManagerCurrencyRead);

}  // namespace
