#pragma once
// The sandbox's heads-up line: the same greeting in English, Russian, Japanese and Korean,
// one text each, read from each language's own table.
#include "platform/engine/engine.h"

namespace sandbox {

// Builds the canvas with its four texts and returns the canvas object.
ko::GameObject& BuildSandboxHud();

}  // namespace sandbox
