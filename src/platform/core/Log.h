#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Collects log lines for tests. Install with Log::SetCapture; lines still go to stderr
// unless `echo` is off.
class LogCapture {
public:
    // Sees every line as it is captured, also lines a later Clear() drops (the test world keeps
    // its warnings and errors this way).
    class IObserver {
    public:
        virtual ~IObserver() = default;
        virtual void OnLog(const LogEntry& entry) = 0;
    };

    std::vector<LogEntry> entries;
    bool echo = false;
    IObserver* observer = nullptr;

    // True when any captured line of `level` contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { entries.clear(); }
};

// The game's log: one line per call on stderr, and into the installed capture.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Outside text made fit for one log line: line breaks become spaces, and text longer than
    // `maxChars` is cut with a note of its full length (a damaged save can hold megabytes).
    static std::string Excerpt(std::string_view text, std::size_t maxChars = 40);

    // Installs `capture` (nullptr for none) and returns the one it replaces.
    static LogCapture* SetCapture(LogCapture* capture);
    static LogCapture* Capture();
    // Lines below this level are dropped (default Info).
    static void SetMinimumLevel(LogLevel level);
};

}  // namespace engine
