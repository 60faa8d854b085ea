/*
 * Turns one mesh object into separate fragment objects. The source mesh is scaled and welded into
 * a solid, SplitSolid cuts that solid into pieces, and each piece then becomes a new object with
 * its own mesh and, as the settings ask, a collider and a body. Cutting happens in the source's
 * unrotated frame with the scale already applied, so the axis and centre are brought into that
 * frame first and the pieces are rotated back when placed.
 */
#include "platform/fracture/fracture.h"

#include <algorithm>
#include <cmath>

#include "platform/fracture/mesh_splitter.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace ko {

namespace {

bool SameColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

std::vector<GameObject*> FractureObject(GameObject& source, const FractureSettings& settings,
                                        SeededRandom* random) {
    std::vector<GameObject*> out;
    auto* filter = source.GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->indices.empty()) {
        Debug::LogWarning(Format("fracture: '{0}' has no mesh to break", source.name));
        return out;
    }
    const Mesh& mesh = *filter->mesh;
    Transform& st = source.transform();
    Vector3 scale = st.localScale();
    Vector3 size = Vector3::Scale(mesh.bounds.size(), scale);
    // The tolerance is 1e-4 of the longest side but at most 1e-5: a side of 0.05 gives 5e-6, a
    // side of 2 gives 1e-5. Tiny objects thus keep their detail. The sizes go through fabs because
    // a negative scale makes them negative.
    float weld = std::min(1e-5f, 1e-4f * std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}));
    FractureSolid solid = FractureSolid::FromMesh(mesh, scale, weld);
    // Volume is signed, so a mesh whose faces point inwards is turned away here as well as a flat
    // one.
    if (solid.empty() || solid.Volume() <= 0) {
        Debug::LogWarning(Format("fracture: the mesh of '{0}' encloses no volume", source.name));
        return out;
    }

    const RadialFractureSettings& radial = settings.radial;
    // A world axis only needs the source's rotation undone; a local axis is stretched by the
    // scale, as the vertices were.
    Vector3 axis = radial.axisInWorldSpace ? Quaternion::Inverse(st.rotation()) * radial.axis
                                           : Vector3::Scale(radial.axis, scale);
    Vector3 center = radial.center ? Vector3::Scale(*radial.center, scale) : solid.bounds().center;
    FractureRandom draws(random);
    std::vector<FracturePiece> pieces = SplitSolid(solid, settings, axis, center, draws);

    auto* renderer = source.GetComponent<MeshRenderer>();
    auto* sourceCollider = source.GetComponent<Collider>();
    auto* sourceBody = source.GetComponent<Rigidbody>();
    const FragmentSettings& fs = settings.fragments;
    bool withUvs = !mesh.uvs.empty();
    // A tint other than white needs vertex colours even when the source mesh has none.
    bool withColors = !mesh.colors.empty() || !SameColor(fs.interiorColor, Color::white());
    float totalVolume = 0;
    for (const FracturePiece& p : pieces) totalVolume += p.volume;
    float totalMass = fs.totalMass > 0 ? fs.totalMass : (sourceBody ? sourceBody->mass : 1.0f);

    for (size_t i = 0; i < pieces.size(); ++i) {
        const FracturePiece& piece = pieces[i];
        GameObject& f = GameObject::Create(Format("{0}_Fragment{1}", source.name, i), st.parent());
        f.layer = source.layer;
        f.tag = source.tag;
        Transform& ft = f.transform();
        ft.SetLocalRotation(st.localRotation());
        // The piece's centre already includes the scale, so it is only rotated and shifted into
        // the parent's space. ToMesh subtracts the same centre from the vertices, which puts the
        // piece back where it was cut.
        ft.SetLocalPosition(st.localPosition() + st.localRotation() * piece.center);

        MeshPtr pieceMesh =
            piece.solid.ToMesh(mesh.name + " fragment", piece.center, fs.interiorColor, withUvs, withColors);
        MeshRenderer& r = AddMeshRenderer(f, pieceMesh, renderer ? renderer->material : nullptr);
        if (renderer) {
            r.castShadows = renderer->castShadows;
            r.receiveShadows = renderer->receiveShadows;
        }
        if (fs.addColliders) {
            auto& collider = f.AddComponent<MeshCollider>();
            collider.convex = true;
            collider.SetConvexPoints(piece.solid.UsedPositions(piece.center));
            if (sourceCollider) {
                collider.friction = sourceCollider->friction;
                collider.bounciness = sourceCollider->bounciness;
            }
        }
        if (fs.addRigidbodies) {
            auto& body = f.AddComponent<Rigidbody>();
            // With a total mass of 10 and volumes 1 and 3 the pieces weigh 2.5 and 7.5. The lower
            // limits keep the mass above zero and the division defined.
            body.mass = std::max(0.001f, totalMass * piece.volume / std::max(totalVolume, 1e-12f));
            if (sourceBody) {
                body.drag = sourceBody->drag;
                body.angularDrag = sourceBody->angularDrag;
                body.useGravity = sourceBody->useGravity;
                // The piece keeps moving the way its part of the source moved.
                Vector3 arm = ft.position() - st.position();
                // A point on a turning body moves at the body's velocity plus spin cross arm, so
                // outer pieces fly off faster. The arm needs the fragment's position to be set
                // already.
                body.SetVelocity(sourceBody->velocity() + Vector3::Cross(sourceBody->angularVelocity(), arm));
                body.SetAngularVelocity(sourceBody->angularVelocity());
            }
        }
        auto& mark = f.AddComponent<FractureFragment>();
        mark.source = &source;
        mark.index = static_cast<int>(i);
        mark.volume = piece.volume;
        out.push_back(&f);
    }
    return out;
}

void DeleteFragments(std::vector<Ref<GameObject>>& fragments) {
    for (Ref<GameObject>& f : fragments)
        if (f) GameObject::Destroy(*f);
    fragments.clear();
}

}  // namespace ko
