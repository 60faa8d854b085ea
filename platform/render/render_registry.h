#pragma once
// The render components that are enabled and on active objects, in the order they were
// enabled. Components add themselves in OnEnable and leave in OnDisable (subclasses that
// override those call the base). The current engine's RenderSystem owns the registry.
#include <algorithm>
#include <vector>

namespace ko {

class Camera;
class MeshRenderer;
class LineRenderer;
class ParticleBurst;
class Light;

struct RenderRegistry {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<LineRenderer*> lines;
    std::vector<ParticleBurst*> particles;
    std::vector<Light*> lights;

    // The current engine's registry (its RenderSystem is created on first use).
    static RenderRegistry& Get();
    // The current engine's registry if there is an engine and a RenderSystem, else nullptr.
    static RenderRegistry* Find();

    template <typename T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <typename T>
    static void Remove(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

}  // namespace ko
