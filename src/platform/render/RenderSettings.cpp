/*
 * Lists the settings component in its scene's RenderRegistry between OnEnable and OnDisable.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Scene.h"
#include "platform/render/RenderRegistry.h"

namespace engine {

void RenderSettings::OnEnable() { scene().GetSystem<RenderRegistry>().Add(*this); }
void RenderSettings::OnDisable() { scene().GetSystem<RenderRegistry>().Remove(*this); }

}  // namespace engine
