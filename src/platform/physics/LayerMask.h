#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers as bits (bit i = layer i), and the process-wide table of layer
// names. The game names its layers at start-up with SetLayerName; layers 0 "Default",
// 2 "Ignore Raycast" and 5 "UI" are named from the outset.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    // Every layer but "Ignore Raycast": what queries search when given no mask.
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr int kAllLayers = ~0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1 << layer)) != 0;
    }

    // The layer index of `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of `layer`, or "" when it has none or is outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are left out with a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static LayerMask GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
    // Refused (logged) outside 0..31. An empty name clears the layer's name.
    static void SetLayerName(int layer, std::string name);
    // Back to the three start-up names (tests use it to leave the table as they found it).
    static void ResetLayerNames();

    int value = 0;

private:
    static std::array<std::string, kLayerCount>& Names();
};

}  // namespace engine
