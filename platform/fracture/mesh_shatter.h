#pragma once
// The shatter component: put it on an object with a mesh, set how it breaks, and call
// Fragment() when it should. It keeps the list of the fragments it made until they are
// deleted.
//
//   auto& shatter = candy.AddComponent<MeshShatter>();
//   shatter.SetRadial(5, 0, 0.01f, 0.0f, 0.4f);
//   shatter.Fragment();
//   for (GameObject* piece : shatter.fragments()) ...
//   shatter.DeleteFragments();
#include <vector>

#include "platform/engine/engine.h"
#include "platform/fracture/fracture.h"
#include "platform/fracture/fracture_settings.h"

namespace ko {

class MeshShatter : public Component {
public:
    FractureSettings settings;
    SeededRandom* random = nullptr;  // not owned; nullptr: the global source

    // A radial fracture about `axis` (world space): `rays` sectors, `rings` rings of
    // `fragmentSize` depth outside a centre piece of `radius`, rays turned by up to `divergence`.
    void SetRadial(int rays, int rings, float radius, float divergence, float fragmentSize,
                   Vector3 axis = Vector3::up());
    void SetVoronoi(int cells, float centerBias = 0.0f);

    // Breaks the object's mesh into new fragments. With `replaceLast` the fragments made before
    // are deleted and the list holds the new ones only; otherwise the new ones are added to it.
    // The object itself is left as it is. Returns the list.
    const std::vector<Ref<GameObject>>& Fragment(bool replaceLast = true);

    // The listed fragments that still exist, in the order they were made.
    std::vector<GameObject*> fragments() const;
    int fragmentCount() const { return static_cast<int>(fragments().size()); }
    bool IsFragment(const GameObject& obj) const;

    // Destroys every listed fragment that still exists and empties the list.
    void DeleteFragments();

private:
    std::vector<Ref<GameObject>> fragments_;
};

}  // namespace ko
