/*
 * Static front of the preference store: each call asks Backend() for the current store and
 * forwards to it, so a store installed by SetBackend is used from the very next call. A swap
 * copies no values from one store to the other.
 */
#include "platform/prefs/Prefs.h"

#include "platform/prefs/MemoryPrefs.h"

namespace engine {

namespace {
// Null stands for the process-wide store. Since this is not an owning pointer, an installed
// backend must outlive its time here.
IPrefsBackend* g_backend = nullptr;

// Built on first use, so a call made during static initialisation already finds it ready. Its
// values remain while another backend is installed.
MemoryPrefs& ProcessStore() {
    static MemoryPrefs store;
    return store;
}
}  // namespace

IPrefsBackend& Prefs::Backend() { return g_backend ? *g_backend : ProcessStore(); }

// The replaced backend is not flushed here; writes it still holds are left to its owner.
IPrefsBackend* Prefs::SetBackend(IPrefsBackend* backend) {
    IPrefsBackend* previous = g_backend;
    g_backend = backend;
    return previous;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Backend().GetInt(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, std::int32_t value) { Backend().SetInt(key, value); }

float Prefs::GetFloat(std::string_view key, float defaultValue) { return Backend().GetFloat(key, defaultValue); }
void Prefs::SetFloat(std::string_view key, float value) { Backend().SetFloat(key, value); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Backend().GetString(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) { Backend().SetString(key, value); }

bool Prefs::HasKey(std::string_view key) { return Backend().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Backend().DeleteKey(key); }
void Prefs::DeleteAll() { Backend().DeleteAll(); }
void Prefs::EndFrame() { Backend().EndFrame(); }
std::string Prefs::SaveProblem() { return Backend().SaveProblem(); }
void Prefs::RequestBackup() { Backend().RequestBackup(); }
void Prefs::Flush() { Backend().Flush(); }

}  // namespace engine
