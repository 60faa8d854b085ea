/*
 * Swaps the factory behind a template path and leaves an object in the scene whose destruction
 * puts the earlier template back.
 */
#include "modes/glass_bridge/scene_template_claim.h"

void SceneTemplateClaim::Claim(const std::string& path, ko::ObjectTemplate::Factory factory) {
    auto& claim = ko::GameObject::Create("TemplateClaim").AddComponent<SceneTemplateClaim>();
    claim.path_ = path;
    // Read before the registration below, or it would hold the new template.
    claim.previous_ = ko::Resources::Template(path);
    ko::Resources::RegisterTemplate(path, std::move(factory));
}

void SceneTemplateClaim::OnDestroy() {
    if (!previous_ || !ko::Engine::Exists()) return;
    ko::ObjectTemplate previous = previous_;
    ko::Resources::RegisterTemplate(path_, [previous](ko::Transform* parent) -> ko::GameObject& {
        return *previous.Instantiate(parent);
    });
}
