/*
 * Holds the GLSL pairs the renderer draws with and turns one pair, plus a block of #define lines,
 * into a linked program. BuildProgram sends both stages through Compile, which puts the version
 * line and the defines in front of the body, then links the results. When a stage does not compile
 * or the link fails, the driver's message is logged and the caller gets an empty Object. The
 * bodies carry no version line and so cannot be compiled on their own. A GL context must be
 * current on the calling thread.
 */
#include "platform/render/gl_shaders.h"

#include <vector>

#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace ko::gl {

// Lighting runs per vertex (faces are flat, so nothing is lost) and arrives premultiplied by
// the colour, so the common variant interpolates five floats; a software rasteriser pays
// for every one of them per pixel. Fog uses the view depth, which interpolates exactly, so
// large floor triangles fog correctly.
const ShaderSource kMeshShader{R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uTexST;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec4 vLit;  // colour times the light that always reaches it; alpha
out float vDepth;
#ifdef RECEIVE_SHADOWS
out vec3 vDirect;  // colour times the direct light, which shadows take away
out vec3 vShadowPos;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec4 color = aColor * iColor;
#ifdef UNLIT
    vLit = color;
#else
    // The inverse transpose of a rotation-and-scale matrix, column by column.
    vec3 c0 = iModel0.xyz, c1 = iModel1.xyz, c2 = iModel2.xyz;
    vec3 n = c0 * (aNormal.x / max(dot(c0, c0), 1e-12)) + c1 * (aNormal.y / max(dot(c1, c1), 1e-12)) +
             c2 * (aNormal.z / max(dot(c2, c2), 1e-12));
    n = normalize(n);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 direct = uLightColor * max(dot(n, -uLightDir), 0.0);
#ifdef RECEIVE_SHADOWS
    vLit = vec4(color.rgb * ambient, color.a);
    vDirect = color.rgb * direct;
    vShadowPos = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
#else
    vLit = vec4(color.rgb * (ambient + direct), color.a);
#endif
#endif
#ifdef TEXTURED
    vUv = aUv * uTexST.xy + uTexST.zw;
#endif
    vDepth = dot(world.xyz - uCameraPos, uCameraForward);
    gl_Position = uViewProj * world;
}
)",
                               R"(
in vec4 vLit;
in float vDepth;
#ifdef RECEIVE_SHADOWS
in vec3 vDirect;
in vec3 vShadowPos;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uMainTex;
#endif
uniform vec3 uFogColor;
uniform vec3 uFog;  // fog = clamp(depth * x + y, 0, z)
out vec4 fragColor;
#ifdef RECEIVE_SHADOWS
float ShadowLight() {
    vec3 p = vShadowPos;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - 0.0015;
    // Four filtered taps: soft edges for the price of four lookups.
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, z));
    return s * 0.25;
}
#endif
void main() {
    vec3 rgb = vLit.rgb;
    float alpha = vLit.a;
#ifdef RECEIVE_SHADOWS
    rgb += vDirect * ShadowLight();
#endif
#ifdef TEXTURED
    vec4 t = texture(uMainTex, vUv);
    rgb *= t.rgb;
    alpha *= t.a;
#endif
    float fog = clamp(vDepth * uFog.x + uFog.y, 0.0, uFog.z);
    fragColor = vec4(mix(rgb, uFogColor, fog), alpha);
}
)"};

// Fills the depth buffer and nothing else, hence the empty fragment stage. The position and the
// four model columns sit at the same locations as in kMeshShader, so vertex and instance data laid
// out for one fit the other. Change a location here, there and in Attrib together.
const ShaderSource kDepthShader{R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0)); }
)",
                                R"(
void main() {}
)"};

// A single triangle over the whole viewport at the far plane; the direction through each
// pixel is linear in screen space, so the vertex stage can hand it down.
const ShaderSource kSkyShader{R"(
uniform vec3 uForward;
uniform vec3 uRight;  // scaled by the half-width of the view at depth 1
uniform vec3 uUp;     // scaled by the half-height
out vec3 vDir;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vDir = uForward + p.x * uRight + p.y * uUp;
    gl_Position = vec4(p, 1.0, 1.0);
}
)",
                              R"(
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    float y = normalize(vDir).y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uGround, min(-y * 4.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)"};

// Vertices arrive in world space, so there is no model matrix, and the colour is used unlit.
// Location 3 matches kColor; 1 and 2 stay unused. Fog follows the formula of kMeshShader: with
// uFog = (0.02, -0.2, 0.8), depth 10 gives 0, depth 35 gives 0.5 and depth 100 gives 1.8, capped
// at 0.8. Fog leaves alpha alone, so a distant effect still blends by its own alpha.
const ShaderSource kEffectShader{R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
out vec4 vColor;
out float vDepth;
void main() {
    vColor = aColor;
    vDepth = dot(aPosition - uCameraPos, uCameraForward);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)",
                                 R"(
in vec4 vColor;
in float vDepth;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
    float fog = clamp(vDepth * uFog.x + uFog.y, 0.0, uFog.z);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)"};

// Maps positions from (0, 0)..uScreen to clip space with y pointing up: with uScreen = (1080,
// 1920), the point (540, 480) lands at (0, -0.5). uScreen must be set and non-zero, since it is a
// divisor. The locations differ from Attrib: here 1 is the texture coordinate and 2 the colour, so
// a vertex layout made for meshes does not fit.
const ShaderSource kUiShader{R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)",
                             R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
#ifdef COVERAGE_UNIFORM
// Without texture swizzles (WebGL): 1 reads a one-channel coverage picture as white with the
// red byte as alpha. Elsewhere the texture's swizzle does it and every UI pixel costs one
// product, as before there were coverage pictures.
uniform float uCoverage;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = vColor * mix(t, vec4(1.0, 1.0, 1.0, t.r), uCoverage);
}
#else
void main() { fragColor = vColor * texture(uTexture, vUv); }
#endif
)"};

namespace {

// Compiles one stage and reports a failure under `name`, which serves only the log. Each body
// opens with a line break, so a last define without one still ends before the code starts.
Object Compile(const char* name, GLenum stage, const std::string& defines, const char* body) {
#ifdef KNOCKOUT_GLES
    // ES wants the precisions spelt out; the shadow sampler has no default one.
    std::string text =
        "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n" + defines + body;
#else
    // GLSL wants the version directive first, and the defines must precede the body for its #ifdef
    // lines to see them. Line numbers in the driver's messages count these added lines too.
    std::string text = "#version 330 core\n" + defines + body;
#endif
    GLuint id = glCreateShader(stage);
    Object shader(Kind::Shader, id);
    const char* src = text.c_str();
    // GL copies the text during this call, so `text` may die with the function. The null length
    // array means the string ends at its terminator.
    glShaderSource(id, 1, &src, nullptr);
    glCompileShader(id);
    // glCompileShader returns nothing; the outcome has to be asked for.
    GLint ok = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(id, GL_INFO_LOG_LENGTH, &len);
        // The length includes the terminator and is 0 when the driver has no message. The one
        // zeroed byte kept in that case prints as an empty string.
        std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
        glGetShaderInfoLog(id, len, nullptr, log.data());
        Debug::LogWarning(Format("shader '{0}' ({1}) does not compile: {2}", name,
                                 stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data()));
        return {};
    }
    return shader;
}

}  // namespace

// Both stages get the same defines because their interfaces depend on them: with RECEIVE_SHADOWS
// in the fragment stage alone, vDirect would be read there with no vertex output behind it, and
// the link would fail.
Object BuildProgram(const char* name, const ShaderSource& source, const std::string& defines) {
    Object vs = Compile(name, GL_VERTEX_SHADER, defines, source.vertex);
    Object fs = Compile(name, GL_FRAGMENT_SHADER, defines, source.fragment);
    // Tested only after both compiles, so one run logs the errors of both stages.
    if (!vs || !fs) return {};
    Object program(Kind::Program, glCreateProgram());
    glAttachShader(program.id(), vs.id());
    glAttachShader(program.id(), fs.id());
    glLinkProgram(program.id());
    GLint ok = 0;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    // The linked program keeps its own executable and no longer needs the shaders. Left attached,
    // a deleted shader would live on until the program goes. Detaching before the status check
    // covers the failed link as well.
    glDetachShader(program.id(), vs.id());
    glDetachShader(program.id(), fs.id());
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program.id(), GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
        glGetProgramInfoLog(program.id(), len, nullptr, log.data());
        Debug::LogWarning(Format("shader '{0}' does not link: {1}", name, log.data()));
        return {};
    }
    // No uniform is set here, and GL starts them all at zero. Samplers therefore all point at unit
    // 0; a mesh variant with both TEXTURED and RECEIVE_SHADOWS needs uMainTex and uShadowMap on
    // different units before it draws, as two sampler types may not share one.
    return program;
}

}  // namespace ko::gl
