#pragma once
// Internal to the renderer: the GLSL sources and the compile step.
#include <string>

#include "platform/render/gl_object.h"

namespace ko::gl {

// Attribute locations shared by every mesh program.
enum Attrib : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kColor = 3,
    kModel0 = 4,  // four columns: 4..7
    kInstanceColor = 8,
};

struct ShaderSource {
    const char* vertex;
    const char* fragment;
};

// Lit or unlit meshes; variants by the defines UNLIT, RECEIVE_SHADOWS, TEXTURED.
extern const ShaderSource kMeshShader;
extern const ShaderSource kDepthShader;
extern const ShaderSource kSkyShader;
extern const ShaderSource kEffectShader;
extern const ShaderSource kUiShader;

// Compiles and links `source` with `defines` (lines of "#define X") after the version line.
// An empty object, and a log line, when the driver refuses it.
Object BuildProgram(const char* name, const ShaderSource& source, const std::string& defines = {});

}  // namespace ko::gl
