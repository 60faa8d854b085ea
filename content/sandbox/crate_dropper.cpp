/*
 * Runs the crate cycle as a chain in which each step starts the next. Drop creates a crate whose
 * CrateLanding points back to the dropper, its first floor contact calls Burst, and Burst
 * schedules ClearDebris, which schedules Drop again. Only Start begins the chain, so an extra call
 * to Drop would start a second one alongside it.
 */
#include "content/sandbox/crate_dropper.h"

#include "platform/audio/audio_source.h"
#include "platform/fracture/fracture.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace sandbox {

using namespace ko;

CrateDropper::CrateDropper() {
    fracture.type = FractureType::Voronoi;
    fracture.voronoi.cells = 9;
    fracture.fragments.addRigidbodies = true;
    fracture.fragments.interiorColor = Color(0.72f, 0.66f, 0.6f);  // the cut faces a shade darker
}

std::vector<GameObject*> CrateDropper::debris() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& f : debris_)
        if (f && !f->isDestroyed()) out.push_back(f.get());
    return out;
}

void CrateDropper::Start() {
    Drop();
}

void CrateDropper::Drop() {
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition(dropPoint);
    crate.transform().SetEulerAngles(
        {random_.Range(0.0f, 360.0f), random_.Range(0.0f, 360.0f), random_.Range(0.0f, 360.0f)});
    AddMeshRenderer(crate, primitives::Cube(Vector3::one() * crateSize), crateMaterial);
    // The crate's transform is not scaled, so mesh and collider both get the full size and must
    // stay equal.
    crate.AddComponent<BoxCollider>(Vector3::one() * crateSize);
    auto& body = crate.AddComponent<Rigidbody>();
    body.mass = crateMass;
    body.SetAngularVelocity(
        {random_.Range(-2.0f, 2.0f), random_.Range(-2.0f, 2.0f), random_.Range(-2.0f, 2.0f)});
    crate.AddComponent<CrateLanding>().dropper = this;
    crate_ = &crate;
}

void CrateDropper::Burst(GameObject& crate) {
    // Read before the crate is switched off and destroyed, since the blast below is centred on it.
    Vector3 centre = crate.transform().position();
    std::vector<GameObject*> pieces = FractureObject(crate, fracture, &random_);
    // Out of the physics at once, so no fixed step sees the crate inside its own pieces.
    crate.SetActive(false);
    GameObject::Destroy(crate);
    crate_ = nullptr;
    for (GameObject* piece : pieces) {
        debris_.emplace_back(piece);
        // The blast starts below the centre, so it pushes pieces upwards as well as outwards. For
        // a crateSize of 1.2 that is 0.36 below, with a radius of 3.0.
        if (auto* body = piece->GetComponent<Rigidbody>())
            body->AddExplosionForce(burstImpulse, centre + Vector3(0, -0.3f * crateSize, 0), 2.5f * crateSize,
                                    0.8f, ForceMode::Impulse);
    }
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(shatterSound);
    ++bursts_;
    Invoke("ClearDebris", debrisSeconds, [this] { ClearDebris(); });
}

void CrateDropper::ClearDebris() {
    DeleteFragments(debris_);
    Invoke("Drop", nextDropSeconds, [this] { Drop(); });
}

void CrateLanding::OnCollisionEnter(Collider& other) {
    // One landing can report several contacts, such as pad and floor together. The flag lets only
    // the first one burst the crate.
    if (landed_ || !dropper || !other.gameObject().CompareTag("Floor")) return;
    landed_ = true;
    dropper->Burst(gameObject());
}

}  // namespace sandbox
