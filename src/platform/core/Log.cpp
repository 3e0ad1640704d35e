/*
 * Passes log lines through Write, which stores each one in the installed capture, if any, and then
 * prints it to stderr unless echo or the minimum level stops it. Capture and minimum level are
 * globals shared by all callers. The capture is only borrowed, so it must be uninstalled before it
 * is destroyed.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogCapture* g_capture = nullptr;
LogLevel g_minimum = LogLevel::Info;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}
}  // namespace

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (const auto& e : entries)
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries) n += e.level == level ? 1 : 0;
    return n;
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

std::string Log::Excerpt(std::string_view text, std::size_t maxChars) {
    const bool cut = text.size() > maxChars;
    std::string out(cut ? text.substr(0, maxChars) : text);
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    // With maxChars 40, a 100-byte text becomes its first 40 bytes plus "... (100 bytes)".
    if (cut) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (g_capture) {
        // Stored ahead of the level test, so a capture also receives lines below the minimum.
        g_capture->entries.push_back({level, std::string(message)});
        // The observer gets a reference into the vector, good only until entries next changes.
        if (g_capture->observer) g_capture->observer->OnLog(g_capture->entries.back());
        if (!g_capture->echo) return;
    }
    if (level < g_minimum) return;
    // A string_view need not be null-terminated, so its length is passed along.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

// Handing back the previous capture lets a caller restore it, so captures can nest.
LogCapture* Log::SetCapture(LogCapture* capture) {
    LogCapture* previous = g_capture;
    g_capture = capture;
    return previous;
}

LogCapture* Log::Capture() { return g_capture; }

void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }

}  // namespace engine
