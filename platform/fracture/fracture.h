#pragma once
// Breaking a scene object into fragment objects at run time.
//
//   FractureSettings s;
//   s.type = FractureType::Voronoi;
//   s.voronoi.cells = 8;
//   s.fragments.addRigidbodies = true;
//   std::vector<GameObject*> pieces = FractureObject(box, s);
//   box.SetActive(false);
//
// Each fragment is a new object beside the source (same parent, layer and tag), placed at the
// centre of its piece with the source's rotation, so together the fragments fill exactly the
// space the source took. Each has its own closed flat-shaded mesh (the source's material, the
// cut faces included), a convex collider and, if asked for, a rigid body. The source is left
// as it is: hide or destroy it as the game wants.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/fracture/fracture_settings.h"

namespace ko {

// Marks a fragment and says what it is a piece of.
class FractureFragment : public Component {
public:
    Ref<GameObject> source;
    int index = 0;     // its place among the fragments of one fracture
    float volume = 0;  // in world units (the source's own scale applied)
};

// Splits the mesh of `source`'s MeshFilter (scaled by its transform's local scale). Draws come
// from `random`, or the global source without one. No mesh, or a mesh without volume, gives no
// fragments and a log line.
std::vector<GameObject*> FractureObject(GameObject& source, const FractureSettings& settings,
                                        SeededRandom* random = nullptr);

// Destroys the fragments that still exist and empties the list.
void DeleteFragments(std::vector<Ref<GameObject>>& fragments);

}  // namespace ko
