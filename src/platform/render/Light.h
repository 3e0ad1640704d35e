#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

// A light the renderer reads: directional lights shine along the transform's forward axis,
// point and spot lights from its position.
class Light : public Behaviour {
public:
    enum class Type { Directional, Point, Spot };
    Type type = Type::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // world units, point and spot
    float spotAngle = 30.0f;  // full cone angle, degrees
    bool castShadows = false;

    // Registered with the scene pass while enabled.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
