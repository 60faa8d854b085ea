#pragma once
// Scenes by name. Content registers one builder per scene name; loading a scene destroys
// every object that does not survive scene loads and runs the builder. Loading an unknown
// name does nothing.
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ko {

struct SceneDefinition {
    // Optional work that may run on a worker thread during a background load (generating
    // meshes, reading files). It must not touch scene objects.
    std::function<void()> prepare;
    // Creates the scene's objects, on the main thread.
    std::function<void()> build;
};

class SceneRegistry {
public:
    void Register(const std::string& name, SceneDefinition def);
    void Register(const std::string& name, std::function<void()> build) { Register(name, {nullptr, build}); }
    bool Has(const std::string& name) const { return scenes_.count(name) != 0; }
    const SceneDefinition* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, SceneDefinition> scenes_;
};

// A background scene load. Progress climbs to 0.9 while the scene is prepared; with
// allowSceneActivation false it holds there; once allowed, the scene activates at the end
// of a frame and progress becomes 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

private:
    friend class Engine;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    int frames_ = 0;
    std::future<void> work_;
};

class SceneManager {
public:
    // Registers a scene builder with the current engine.
    static void Register(const std::string& name, SceneDefinition def);
    static void Register(const std::string& name, std::function<void()> build);
    static bool Exists(const std::string& name);
    // Loads now when called between frames, else at the end of this frame. Returns false
    // (and does nothing) for an unknown name.
    static bool LoadScene(const std::string& name);
    // nullptr for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static const std::string& ActiveSceneName();
};

}  // namespace ko
