/*
 * Puts a light on the registry's list while it is enabled and takes it off when disabled.
 */
#include "platform/render/light.h"

#include "platform/render/render_registry.h"

namespace ko {

void Light::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Get().lights, this);
}

void Light::OnDisable() {
    if (RenderRegistry* reg = RenderRegistry::Find()) RenderRegistry::Remove(reg->lights, this);
}

}  // namespace ko
