/*
 * Fills in the fracture settings, passes them with the owning object to FractureObject, and keeps
 * a reference to each piece that comes back. Entries are not removed one by one when their objects
 * go, so fragments() filters them on reading.
 */
#include "platform/fracture/mesh_shatter.h"

namespace ko {

void MeshShatter::SetRadial(int rays, int rings, float radius, float divergence, float fragmentSize,
                            Vector3 axis) {
    settings.type = FractureType::Radial;
    settings.radial.rays = rays;
    settings.radial.rings = rings;
    settings.radial.radius = radius;
    settings.radial.divergence = divergence;
    settings.radial.fragmentSize = fragmentSize;
    settings.radial.axis = axis;
    // The axis argument is in world space, so this flag has to be set along with it.
    settings.radial.axisInWorldSpace = true;
}

void MeshShatter::SetVoronoi(int cells, float centerBias) {
    settings.type = FractureType::Voronoi;
    settings.voronoi.cells = cells;
    settings.voronoi.centerBias = centerBias;
}

const std::vector<Ref<GameObject>>& MeshShatter::Fragment(bool replaceLast) {
    if (replaceLast) DeleteFragments();
    for (GameObject* f : FractureObject(gameObject(), settings, random)) fragments_.emplace_back(f);
    return fragments_;
}

std::vector<GameObject*> MeshShatter::fragments() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& f : fragments_)
        if (f && !f->isDestroyed()) out.push_back(f.get());
    return out;
}

bool MeshShatter::IsFragment(const GameObject& obj) const {
    for (const Ref<GameObject>& f : fragments_)
        if (f.get() == &obj) return true;
    return false;
}

void MeshShatter::DeleteFragments() {
    // The ko:: qualifier is needed: inside the class the plain name finds this member, which takes
    // no arguments.
    ko::DeleteFragments(fragments_);
}

}  // namespace ko
