/*
 * Puts a light in its scene's RenderRegistry when it is enabled and takes it out again when
 * disabled.
 */
#include "platform/render/Light.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

void Light::OnEnable() { scene().GetSystem<RenderRegistry>().Add(*this); }
void Light::OnDisable() { scene().GetSystem<RenderRegistry>().Remove(*this); }

}  // namespace engine
