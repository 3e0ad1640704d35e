#include "platform/app/CommandLine.h"

#include <charconv>

namespace engine {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                cl.errors.push_back(std::string(flag) + " needs a value");
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            cl.mode = RunMode::Headless;
        } else if (a == "--offscreen") {
            cl.mode = RunMode::Offscreen;
        } else if (a == "--bot") {
            cl.bot = true;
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
                if (ParseNumber(*v, n) && n >= 0)
                    cl.scene = n;
                else
                    cl.errors.push_back("--scene wants a scene index, not '" + *v + "'");
            }
        } else if (a == "--screenshot") {
            if (const std::string* v = value("--screenshot")) cl.screenshot = *v;
        } else {
            cl.errors.push_back("unknown argument '" + a + "'");
        }
    }
    return cl;
}

const char* CommandLine::Usage() {
    return "usage: shaftfire [--headless | --offscreen] [--bot] [--frames N] [--seed S] [--scene N]\n"
           "                 [--screenshot F.png]\n"
           "  (default)     a portrait window; mouse or touch is the finger\n"
           "  --headless    no window and no audio device; fixed 1/60 s frames as fast as possible\n"
           "  --offscreen   render with no display (for screenshots)\n"
           "  --bot         an autoplay player drives the input\n"
           "  --frames N    stop after N frames\n"
           "  --seed S      seed the random numbers (same seed, same game)\n"
           "  --scene N     open scene N instead of the saved one\n"
           "  --screenshot  write the last frame to a PNG file\n";
}

}  // namespace engine
