/*
 * Keeps a colour texture with a framebuffer around it for the picture, and a second such pair for
 * a snapshot of it. The snapshot's pair is made on the first TakeSnapshot and reused until it is
 * dropped. Copies go pixel for pixel between the two, so both must have the same size, which is
 * why a new size drops the snapshot.
 */
#include "platform/gfx/GlBackBuffer.h"

namespace platform::gfx::detail {

bool GlBackBuffer::Make(unsigned width, unsigned height) {
    if (fbo_) gl.glDeleteFramebuffers(1, &fbo_);
    if (colour_) gl.glDeleteTextures(1, &colour_);
    DropSnapshot();
    width_ = width;
    height_ = height;
    return MakeTarget(colour_, fbo_);
}

void GlBackBuffer::Delete() {
    DropSnapshot();
    if (fbo_) gl.glDeleteFramebuffers(1, &fbo_);
    if (colour_) gl.glDeleteTextures(1, &colour_);
    fbo_ = colour_ = 0;
}

bool GlBackBuffer::TakeSnapshot() {
    // A target that GL finds incomplete is deleted again, so a nonzero snapFbo_ can be copied
    // into.
    if (!snapFbo_ && !MakeTarget(snapColour_, snapFbo_)) {
        DropSnapshot();
        return false;
    }
    Copy(fbo_, snapFbo_);
    return true;
}

void GlBackBuffer::DropSnapshot() {
    if (snapFbo_) gl.glDeleteFramebuffers(1, &snapFbo_);
    if (snapColour_) gl.glDeleteTextures(1, &snapColour_);
    snapFbo_ = snapColour_ = 0;
}

bool GlBackBuffer::MakeTarget(GLuint& texture, GLuint& framebuffer) const {
    gl.glGenTextures(1, &texture);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_), 0,
                    GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glGenFramebuffers(1, &framebuffer);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlBackBuffer::Copy(GLuint from, GLuint to) const {
    const auto w = static_cast<GLint>(width_), h = static_cast<GLint>(height_);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // The scissor test clips blits too, so it must be off here for the whole picture to be copied.
    gl.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace platform::gfx::detail
