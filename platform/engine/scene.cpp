/*
 * Keeps scene definitions by name and forwards the static SceneManager calls to the current
 * engine, with registration and existence checks going to its registry and loading to the engine
 * itself.
 */
#include "platform/engine/scene.h"

#include "platform/engine/engine.h"

namespace ko {

void SceneRegistry::Register(const std::string& name, SceneDefinition def) {
    scenes_[name] = std::move(def);
}

// The pointer refers to the map's own entry: adding other names leaves it valid, but registering
// the same name again changes the definition behind it.
const SceneDefinition* SceneRegistry::Find(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, def] : scenes_) out.push_back(name);
    return out;
}

void SceneManager::Register(const std::string& name, SceneDefinition def) {
    Engine::Current().scenes.Register(name, std::move(def));
}

void SceneManager::Register(const std::string& name, std::function<void()> build) {
    // Picks the registry overload that leaves `prepare` empty, so the scene has a build step
    // alone.
    Engine::Current().scenes.Register(name, std::move(build));
}

bool SceneManager::Exists(const std::string& name) {
    return Engine::Current().scenes.Has(name);
}

bool SceneManager::LoadScene(const std::string& name) {
    return Engine::Current().LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current().LoadSceneAsync(name);
}

const std::string& SceneManager::ActiveSceneName() {
    return Engine::Current().activeSceneName();
}

}  // namespace ko
