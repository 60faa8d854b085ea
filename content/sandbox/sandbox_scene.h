#pragma once
// The sandbox: a lit floor with a navigation mesh, thirty runners wandering it, a crate that
// drops and bursts on the pad again and again, a tracer flashing from a watch post, and a
// greeting in four languages. It shows the engine's parts working together, in a window or
// headless.
#include <string_view>

namespace sandbox {

inline constexpr std::string_view kSandboxScene = "Sandbox";
inline constexpr int kRunnerCount = 30;

}  // namespace sandbox

// Registers the "Sandbox" scene builder with the current engine.
void RegisterSandboxScene();
