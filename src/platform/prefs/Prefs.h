#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/IPrefsBackend.h"

namespace engine {

// The game's preference store: typed 32-bit ints, 32-bit floats and strings by key. A get returns
// `defaultValue` when the key is absent or holds another kind. All calls go to the installed
// backend; with none installed they go to a process-wide memory store, so nothing crashes before
// the application (or a test) has installed its own. Main thread only.
class Prefs {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits this frame's writes. The application calls it once at the end of every frame.
    static void EndFrame();
    // Commits outstanding writes; the application calls it on exit.
    static void Flush();

    // "" while progress is being saved; otherwise why not, for an on-screen notice.
    static std::string SaveProblem();
    // A backup of the store at the next end of frame; the application asks at every scene load.
    static void RequestBackup();

    // Installs `backend` (not owned; nullptr returns to the process-wide memory store) and returns
    // the backend it replaces (nullptr when that was the process-wide store), for restoring later.
    static IPrefsBackend* SetBackend(IPrefsBackend* backend);
    // The backend that calls go to right now; never null.
    static IPrefsBackend& Backend();
};

}  // namespace engine
