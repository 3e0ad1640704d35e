#pragma once

namespace engine {
class Graphic;
}

namespace Tavik::Helpers {

// Replace one channel of an interface graphic's colour, keeping the other three.
class UIExtensions {
public:
    static void SetColorR(engine::Graphic& graphic, float value);
    static void SetColorG(engine::Graphic& graphic, float value);
    static void SetColorB(engine::Graphic& graphic, float value);
    static void SetColorA(engine::Graphic& graphic, float value);
};

}  // namespace Tavik::Helpers
