/*
 * Keeps a pool of image objects and replays the same fall with new random values whenever the
 * widget is enabled. Spawn fills the pool and resets every piece; Update moves them and switches
 * each one off when its time is up, ready for the next Spawn.
 */
#include "ui/confetti_rain.h"

#include <cmath>

#include "platform/ui/rect_transform.h"

int ConfettiRain::livePieces() const {
    int n = 0;
    for (const Piece& p : pieces_)
        if (p.image && p.image->gameObject().activeSelf()) ++n;
    return n;
}

void ConfettiRain::OnEnable() {
    Spawn();
}

void ConfettiRain::Spawn() {
    auto* area = GetComponent<ko::RectTransform>();
    ko::Vector2 size = area ? area->size() : ko::Vector2(1080, 1920);
    // Creates only the pieces still lacking, so a second showing reuses the first one's objects. A
    // lower pieceCount does not shrink the pool.
    for (size_t i = pieces_.size(); i < static_cast<size_t>(pieceCount); ++i) {
        ko::GameObject& obj = ko::GameObject::Create("Confetti", &transform());
        obj.AddComponent<ko::RectTransform>();
        auto& image = obj.AddComponent<ko::Image>();
        image.raycastTarget = false;
        pieces_.push_back({&image, {}, 0, 0, 0});
    }
    for (Piece& p : pieces_) {
        if (!p.image) continue;
        auto* rect = p.image->GetComponent<ko::RectTransform>();
        // Anchored to the middle of the top edge: positive y is above it, and the negative y
        // velocity makes the piece fall.
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        rect->sizeDelta = {random_.Range(18.0f, 30.0f), random_.Range(28.0f, 46.0f)};
        // Start above the top edge, staggered so they arrive over a second or so.
        rect->anchoredPosition = {random_.Range(-0.5f, 0.5f) * size.x, random_.Range(40.0f, 900.0f)};
        p.velocity = {random_.Range(-60.0f, 60.0f), -random_.Range(420.0f, 700.0f)};
        p.spin = random_.Range(-360.0f, 360.0f);
        p.sway = random_.Range(0.0f, 6.28f);
        p.age = 0;
        p.image->color = colors.empty()
                             ? ko::Color::white()
                             : colors[static_cast<size_t>(random_.Next(0, static_cast<int>(colors.size())))];
        p.image->transform().SetLocalEulerAngles({0, 0, random_.Range(0.0f, 360.0f)});
        p.image->gameObject().SetActive(true);
    }
}

void ConfettiRain::Update() {
    float dt = ko::Time::deltaTime();
    for (Piece& p : pieces_) {
        if (!p.image || !p.image->gameObject().activeSelf()) continue;
        p.age += dt;
        if (p.age >= seconds) {
            p.image->gameObject().SetActive(false);
            continue;
        }
        auto* rect = p.image->GetComponent<ko::RectTransform>();
        // The sway is added to the speed, not the position: up to 90 units per second at 3 radians
        // per second, a swing of about 30 units to each side.
        float swayX = std::sin(p.age * 3.0f + p.sway) * 90.0f;
        rect->anchoredPosition += ko::Vector2(p.velocity.x + swayX, p.velocity.y) * dt;
        ko::Vector3 e = p.image->transform().localEulerAngles();
        p.image->transform().SetLocalEulerAngles({0, 0, e.z + p.spin * dt});
        // Paper flutters: its width seems to flip as it turns.
        float flip = std::fabs(std::cos(p.age * 5.0f + p.sway));
        // The width runs between 0.3 and 1 of full size, so a piece never vanishes edge-on.
        p.image->transform().SetLocalScale({0.3f + 0.7f * flip, 1, 1});
        // Fade over the last fifth of the fall.
        p.image->color.a = ko::mathf::Clamp01((seconds - p.age) / (0.2f * seconds));
    }
}
