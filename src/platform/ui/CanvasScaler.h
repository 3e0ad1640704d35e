#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine {

// Sets the scale of the canvas on its object: how many screen pixels one canvas unit covers.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Used by ConstantPixelSize.
    float scaleFactor = 1.0f;
    // Used by ScaleWithScreenSize: the layout's design size in canvas units.
    glm::vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width, 1 the height, in between a blend on a log scale.
    float matchWidthOrHeight = 0.0f;

    void SetReferenceResolution(glm::vec2 value) { referenceResolution = value; }

    // The scale for a screen of `screenPixels`. With MatchWidthOrHeight it is
    // 2^lerp(log2(w / refW), log2(h / refH), match), so a blend keeps proportions on a log scale
    // (doubling one side and halving the other cancels at 0.5). An empty reference or screen
    // gives 1 with a warning.
    float ComputeScaleFactor(glm::vec2 screenPixels) const;
};

}  // namespace engine
