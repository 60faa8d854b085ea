#pragma once
// A template path that several modes fill with their own object ("Prefab/Character/Character"):
// the scene that claims it registers its factory while it is built and puts back whatever
// was registered before when the scene goes, so the other modes keep their own.
#include <string>

#include "platform/engine/engine.h"

class SceneTemplateClaim : public ko::Component {
public:
    // Registers `factory` under `path` for the scene being built.
    static void Claim(const std::string& path, ko::ObjectTemplate::Factory factory);

    void OnDestroy() override;

private:
    std::string path_;
    ko::ObjectTemplate previous_;
};
