/*
 * Creates OpenGL object names and deletes each with the call that matches its kind, so an owner
 * can drop or replace a handle without knowing what it holds.
 */
#include "platform/render/gl_object.h"

namespace ko::gl {

// Does nothing on an empty handle, which is what a move leaves behind. The GL context that owns
// the name must be current, also when a destructor gets here.
void Object::reset() {
    if (!id_) return;
    switch (kind_) {
        case Kind::Buffer:
            glDeleteBuffers(1, &id_);
            break;
        case Kind::VertexArray:
            glDeleteVertexArrays(1, &id_);
            break;
        case Kind::Texture:
            glDeleteTextures(1, &id_);
            break;
        case Kind::Framebuffer:
            glDeleteFramebuffers(1, &id_);
            break;
        case Kind::Renderbuffer:
            glDeleteRenderbuffers(1, &id_);
            break;
        case Kind::Program:
            glDeleteProgram(id_);
            break;
        case Kind::Shader:
            glDeleteShader(id_);
            break;
    }
    // Zeroing the name makes a second reset harmless and lets the handle test as empty.
    id_ = 0;
}

// The New functions only reserve a name; storage comes later, once the caller binds and fills it.
Object Object::NewBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return {Kind::Buffer, id};
}

Object Object::NewVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return {Kind::VertexArray, id};
}

Object Object::NewTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return {Kind::Texture, id};
}

Object Object::NewFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return {Kind::Framebuffer, id};
}

Object Object::NewRenderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return {Kind::Renderbuffer, id};
}

}  // namespace ko::gl
