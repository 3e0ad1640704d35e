/*
 * Translates between layer names and numbers and builds bit masks from names. All lookups share
 * one program-wide table that SetLayerName edits and ResetLayerNames restores, so a mask keeps its
 * bits when names change later.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Log.h"

namespace engine {

namespace {
// The other entries stay empty, meaning unnamed.
std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[2] = "Ignore Raycast";
    names[5] = "UI";
    return names;
}
}  // namespace

// Built on first use, so it is ready even for calls made during static initialisation.
std::array<std::string, LayerMask::kLayerCount>& LayerMask::Names() {
    static std::array<std::string, kLayerCount> names = DefaultNames();
    return names;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    // If two layers share a name, the lower number wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int bits = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask::GetMask: no layer is named '" + std::string(name) +
                         "'; it is left out of the mask.");
            continue;
        }
        // Layers 0 and 5 give 1 + 32 = 33; repeating a name changes nothing.
        bits |= 1 << layer;
    }
    return LayerMask(bits);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("LayerMask::SetLayerName: layer " + std::to_string(layer) + " is outside 0..31; '" + name +
                   "' is not registered.");
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

}  // namespace engine
