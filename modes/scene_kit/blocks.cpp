/*
 * Assembles box-shaped scenery: Block makes the visible cube, and SolidBlock adds a collider of
 * the same size to it.
 */
#include "modes/scene_kit/blocks.h"

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace scene_kit {

ko::GameObject& Block(const std::string& name, ko::Transform* parent, ko::Vector3 centre, ko::Vector3 size,
                      const ko::MaterialPtr& material, bool shadows) {
    ko::GameObject& obj = ko::GameObject::Create(name, parent);
    // The centre is a world position, even when the parent is not at the origin.
    obj.transform().SetPosition(centre);
    // The size goes into the mesh and the object's scale is left alone, so children added later
    // are not stretched.
    ko::AddMeshRenderer(obj, ko::primitives::Cube(size), material).castShadows = shadows;
    return obj;
}

ko::GameObject& SolidBlock(const std::string& name, ko::Transform* parent, ko::Vector3 centre,
                           ko::Vector3 size, const ko::MaterialPtr& material, bool shadows) {
    ko::GameObject& obj = Block(name, parent, centre, size, material, shadows);
    obj.AddComponent<ko::BoxCollider>(size);
    return obj;
}

}  // namespace scene_kit
