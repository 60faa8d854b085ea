#pragma once
// Internal to the renderer: an owned OpenGL object name, deleted with its owner. Only the
// renderer's own .cpp files include this (it pulls in the GL headers).
// KNOCKOUT_GLES: the web build's OpenGL ES 3.0 (WebGL 2) instead of desktop OpenGL 3.3 core.
#ifdef KNOCKOUT_GLES
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <utility>

namespace ko::gl {

enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program, Shader };

class Object {
public:
    Object() = default;
    Object(Kind kind, GLuint id) : kind_(kind), id_(id) {}
    ~Object() { reset(); }
    Object(Object&& o) noexcept : kind_(o.kind_), id_(std::exchange(o.id_, 0)) {}
    Object& operator=(Object&& o) noexcept {
        if (this != &o) {
            reset();
            kind_ = o.kind_;
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset();

    static Object NewBuffer();
    static Object NewVertexArray();
    static Object NewTexture();
    static Object NewFramebuffer();
    static Object NewRenderbuffer();

private:
    Kind kind_ = Kind::Buffer;
    GLuint id_ = 0;
};

}  // namespace ko::gl
