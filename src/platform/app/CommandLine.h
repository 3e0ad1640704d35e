#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class RunMode { Window, Offscreen, Headless };

// Pixels of the game's screen asked for with --size WxH.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

// What the command line asks for. Unknown or malformed arguments are reported in `errors` (and
// leave the defaults in place); the game refuses to start with any.
struct CommandLine {
    RunMode mode = RunMode::Window;
    bool bot = false;
    std::optional<int> botRides;         // --bot-rides N: the bot plays N rides (implies bot)
    bool printTables = false;            // print the authored tables as CSV and exit
    bool dev = false;                    // developer shortcuts (DeveloperMode)
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<std::uint32_t> seed;
    std::optional<int> scene;
    // --size WxH: the window's first size, the offscreen target's size, or the screen a headless
    // run lays its canvases out for. Each side 64 to 8192 pixels.
    std::optional<ScreenSize> size;
    std::string screenshot;  // PNG path, written after the last frame
    bool help = false;
    std::vector<std::string> errors;

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace engine
