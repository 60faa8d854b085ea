#pragma once
// The navigation world of one engine: the mesh, a query object and the crowd that moves the
// agents. It runs in the tween phase of the frame (after Update, before LateUpdate).
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"

namespace ko {

class NavWorld : public EngineSystem {
public:
    NavWorld();
    ~NavWorld() override;

    void OnTweens(float dt) override;
    void OnSceneLoaded(const std::string& name) override;

    bool Build(const std::vector<NavBox>& floors, const std::vector<NavBox>& obstacles, float agentRadius,
               float agentHeight, const NavMeshBuildSettings& settings);
    void Clear();
    bool IsBuilt() const;
    bool SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const;

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    size_t agentCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace ko
