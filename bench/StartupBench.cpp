// Start-up of the whole game: from spawning the process to its exit after one frame
// (`--frames 1`), headless and offscreen, on a fresh data directory each run. The time covers
// loading the program, building the level scene, the first frame (rendered offscreen) and the
// teardown. Set SHAFTFIRE_STARTUP_BASELINE to another build of the game to time it in the same
// iterations, alternating with this one, so that a loaded machine slows both alike: the
// counters then give both means and the speed-up.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Seconds from spawn to exit, or a negative value when the game could not run or failed.
double TimeOneRun(const std::string& program, const std::vector<std::string>& arguments, const fs::path& dataDir) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    std::vector<std::string> env = {"SHAFTFIRE_DATA_DIR=" + dataDir.string()};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("SHAFTFIRE_DATA_DIR=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp, argv;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = program;
    argv.push_back(name.data());
    std::vector<std::string> args = arguments;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void Startup(benchmark::State& state, std::vector<std::string> arguments) {
    const char* baselineEnv = std::getenv("SHAFTFIRE_STARTUP_BASELINE");
    const std::string baseline = baselineEnv ? baselineEnv : "";
    const fs::path dataDir = fs::temp_directory_path() / ("shaftfire-startup-bench-" + std::to_string(getpid()));
    double current = 0, before = 0;
    long long runs = 0;
    for (auto _ : state) {
        if (!baseline.empty()) {
            const double b = TimeOneRun(baseline, arguments, dataDir);
            if (b < 0) {
                state.SkipWithError(("the baseline '" + baseline + "' failed to run").c_str());
                break;
            }
            before += b;
        }
        const double s = TimeOneRun(SHAFTFIRE_GAME_PATH, arguments, dataDir);
        if (s < 0) {
            state.SkipWithError("the game failed to run (is it built?)");
            break;
        }
        current += s;
        ++runs;
        state.SetIterationTime(s);
    }
    fs::remove_all(dataDir);
    if (runs == 0) return;
    state.counters["current_ms"] = current / runs * 1000.0;
    if (!baseline.empty()) {
        state.counters["baseline_ms"] = before / runs * 1000.0;
        state.counters["speedup"] = before / current;
    }
}

BENCHMARK_CAPTURE(Startup, headless, std::vector<std::string>{"--headless", "--frames", "1"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(Startup, offscreen, std::vector<std::string>{"--offscreen", "--frames", "1"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0);

}  // namespace
