#pragma once

namespace engine {

// Whether a ray cast or overlap query reports trigger volumes.
enum class QueryTriggerInteraction {
    Collide,  // triggers are found like solid colliders (the default)
    Ignore,   // triggers are skipped
};

}  // namespace engine
