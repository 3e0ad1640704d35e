/*
 * Turns the argument list into a CommandLine in one pass from left to right. Parse compares each
 * argument with the known flags by exact spelling, and a flag with a value takes the argument
 * after it. Mistakes go into a list of errors and the pass carries on, so one run can report
 * several of them at once. The helpers in the unnamed namespace check a value before Parse stores
 * it. The list must not start with the program's name, since that would be reported as an unknown
 * argument.
 */
#include "platform/app/CommandLine.h"

#include <cctype>
#include <charconv>

namespace engine {

namespace {
// Succeeds only when the number fills the whole text: "12x" leaves ptr before end, while empty
// text, a leading space or plus sign, or a value too big for T sets ec. A minus sign is refused
// for unsigned types. After a false result out may already hold the leading digits, 12 in this
// example, so callers must not use it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "405x720" -> {405, 720}; false for anything else or a side outside 64..8192 pixels.
bool ParseSize(const std::string& text, ScreenSize& out) {
    // Splits at the first x, so in "405x720x2" the second part is "720x2" and fails as a number.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    constexpr int kSmallest = 64, kLargest = 8192;
    if (w < kSmallest || h < kSmallest || w > kLargest || h > kLargest) return false;
    out = {w, h};
    return true;
}

bool HasPngExtension(const std::string& path) {
    if (path.size() < 5) return false;  // a name before ".png"
    std::string ext = path.substr(path.size() - 4);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can give for non-ASCII bytes.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}
}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the flag's value, so the loop does not read it as a flag of its own.
        // Whatever follows is taken: in "--frames --bot" the text "--bot" becomes the frame count,
        // is refused, and the bot stays off.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                cl.errors.push_back(std::string(flag) + " needs a value");
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless" || a == "--offscreen") {
            // Giving the same flag twice is fine; with two different ones the first mode stays.
            const RunMode mode = a == "--headless" ? RunMode::Headless : RunMode::Offscreen;
            // Both at once is a mistake in a script; letting the last one win would hide it. The
            // message is built in place: a temporary moved into the list made GCC 12 see its
            // inlined short-string copy run 50 bytes past the temporary's 32 (a path never taken).
            if (cl.mode != RunMode::Window && cl.mode != mode)
                cl.errors.emplace_back("--headless and --offscreen cannot be used together");
            else
                cl.mode = mode;
        } else if (a == "--bot") {
            cl.bot = true;
        } else if (a == "--dev") {
            cl.dev = true;
        } else if (a == "--bot-rides") {
            int n = 0;
            if (const std::string* v = value("--bot-rides")) {
                if (ParseNumber(*v, n) && n > 0) {
                    cl.botRides = n;
                    // Set only once the count is accepted, so a bad count does not turn the bot
                    // on.
                    cl.bot = true;
                } else {
                    cl.errors.push_back("--bot-rides wants a positive whole number, not '" + *v + "'");
                }
            }
        } else if (a == "--print-tables") {
            cl.printTables = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--frames") {
            std::int64_t n = 0;
            if (const std::string* v = value("--frames")) {
                if (ParseNumber(*v, n) && n > 0)
                    cl.frames = n;
                else
                    cl.errors.push_back("--frames wants a positive whole number, not '" + *v + "'");
            }
        } else if (a == "--seed") {
            // The 32-bit unsigned type sets the range: "-1" and "4294967296" both fail in
            // ParseNumber. Zero is a valid seed, and the optional keeps it apart from no seed.
            std::uint32_t n = 0;
            if (const std::string* v = value("--seed")) {
                if (ParseNumber(*v, n))
                    cl.seed = n;
                else
                    cl.errors.push_back("--seed wants a whole number from 0 to 4294967295, not '" + *v + "'");
            }
        } else if (a == "--scene") {
            int n = 0;
            if (const std::string* v = value("--scene")) {
                // Only the sign is checked here; whether such a scene is registered is not.
                if (ParseNumber(*v, n) && n >= 0)
                    cl.scene = n;
                else
                    cl.errors.push_back("--scene wants a scene index, not '" + *v + "'");
            }
        } else if (a == "--size") {
            ScreenSize size;
            if (const std::string* v = value("--size")) {
                if (ParseSize(*v, size))
                    cl.size = size;
                else
                    cl.errors.push_back("--size wants WIDTHxHEIGHT in pixels (each 64 to 8192), not '" + *v + "'");
            }
        } else if (a == "--screenshot") {
            if (const std::string* v = value("--screenshot")) {
                if (HasPngExtension(*v))
                    cl.screenshot = *v;
                else
                    cl.errors.push_back("--screenshot writes PNG images only; give a path ending in .png, not '" + *v +
                                        "'");
            }
        } else {
            cl.errors.push_back("unknown argument '" + a + "'");
        }
    }
    return cl;
}

const char* CommandLine::Usage() {
    // Adjacent literals join into one string with static lifetime, so the caller must not free it.
    return "usage: shaftfire [--headless | --offscreen] [--bot | --bot-rides N] [--dev] [--frames N]\n"
           "                 [--seed S] [--scene N] [--size WxH] [--screenshot F.png] [--print-tables]\n"
           "  (default)     a portrait window (needs a display; F11 switches fullscreen); mouse or touch\n"
           "                is the finger; runs until the window is closed unless --frames is given\n"
           "  --headless    no window and no audio device; fixed 1/60 s frames as fast as possible;\n"
           "                600 frames unless --frames is given\n"
           "  --offscreen   render with no display (for screenshots); 600 frames unless --frames\n"
           "  --bot         an autoplay player drives the input until its session is over (below);\n"
           "                exits 3 when it cannot finish\n"
           "  --bot-rides N the bot plays N rides (implies --bot)\n"
           "  --dev         the developer shortcuts (the game lists them below); without --dev they\n"
           "                do nothing\n"
           "  --frames N    stop after N frames\n"
           "  --seed S      seed the random numbers (same seed, same game)\n"
           "  --scene N     open scene N instead of the saved one\n"
           "  --size WxH    the screen in pixels: a window's first size (kept on the display), the\n"
           "                offscreen image's size, the screen a headless run lays out for; a\n"
           "                portrait window by default (at most 540x960), 540x960 otherwise\n"
           "  --screenshot  write the last frame to a PNG file (in a window: needs --frames)\n"
           "  --print-tables  print the game's authored tables as CSV, then exit\n";
}

}  // namespace engine
