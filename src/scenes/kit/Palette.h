#pragma once

#include "platform/core/Color.h"

namespace game::scenes {

// The game's colours, shared by every authored screen so they look like one game.
struct Palette {
    static constexpr engine::Color background{0.086f, 0.102f, 0.161f, 1};  // deep navy
    static constexpr engine::Color panel{0.153f, 0.180f, 0.278f, 1};
    static constexpr engine::Color panelDark{0.110f, 0.129f, 0.204f, 1};
    static constexpr engine::Color panelLight{0.231f, 0.271f, 0.404f, 1};
    static constexpr engine::Color scrim{0, 0, 0, 0.72f};                   // behind modal panels
    static constexpr engine::Color accent{1.0f, 0.604f, 0.118f, 1};         // orange: main actions
    static constexpr engine::Color accentGreen{0.298f, 0.800f, 0.369f, 1};  // buy, confirm
    static constexpr engine::Color accentBlue{0.259f, 0.588f, 0.988f, 1};
    static constexpr engine::Color danger{0.929f, 0.282f, 0.298f, 1};
    static constexpr engine::Color disabled{0.400f, 0.420f, 0.490f, 1};
    static constexpr engine::Color text{1, 1, 1, 1};
    static constexpr engine::Color textDim{0.690f, 0.722f, 0.820f, 1};
    static constexpr engine::Color coin{1.0f, 0.812f, 0.251f, 1};
    static constexpr engine::Color diamond{0.420f, 0.878f, 1.0f, 1};
    static constexpr engine::Color outline{0.039f, 0.047f, 0.086f, 1};

    // Card rarities, Common to Legendary.
    static constexpr engine::Color rarity[5] = {
        {0.620f, 0.655f, 0.722f, 1},  // Common: grey
        {0.337f, 0.804f, 0.396f, 1},  // Uncommon: green
        {0.255f, 0.576f, 0.996f, 1},  // Rare: blue
        {0.718f, 0.396f, 0.988f, 1},  // Epic: purple
        {1.0f, 0.639f, 0.149f, 1},    // Legendary: orange
    };
};

}  // namespace game::scenes
