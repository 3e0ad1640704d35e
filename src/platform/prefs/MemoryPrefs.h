#pragma once

#include "platform/prefs/IPrefsBackend.h"
#include "platform/prefs/PrefsTable.h"

namespace engine {

// A preference store that lives only as long as the object: the test world's store, and the
// store used when no other backend is installed. EndFrame and Flush have nothing to do.
class MemoryPrefs final : public IPrefsBackend {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void EndFrame() override {}
    void Flush() override {}

    // Read access to the raw typed values, so tests can check the exact saved format.
    const PrefsTable& table() const { return values; }

private:
    PrefsTable values;
};

}  // namespace engine
