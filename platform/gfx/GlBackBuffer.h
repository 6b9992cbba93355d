#pragma once
// The GL device's off-screen back buffer, the picture every frame is made in, and the copy of
// it that the damage tracker restores a frame's unchanged start from. Internal to platform/gfx.

#include "platform/gfx/GlFunctions.h"

namespace platform::gfx::detail {

class GlBackBuffer {
public:
    // False when it is not yet made or is another size.
    bool Is(unsigned width, unsigned height) const { return fbo_ && width == width_ && height == height_; }
    // Made anew at that size, the copy dropped (the context current); false when GL cannot
    // draw into it.
    bool Make(unsigned width, unsigned height);
    // Both let go (the context current).
    void Delete();

    GLuint Framebuffer() const { return fbo_; }
    unsigned Width() const { return width_; }
    unsigned Height() const { return height_; }

    // The copy of the picture as it is now; false when no copy can be made.
    bool TakeSnapshot();
    void RestoreSnapshot() { Copy(snapFbo_, fbo_); }
    void DropSnapshot();

private:
    // A colour texture of the buffer's size and a framebuffer drawing into it; whether GL
    // finds that complete.
    bool MakeTarget(GLuint& texture, GLuint& framebuffer) const;
    void Copy(GLuint from, GLuint to) const;

    GLuint fbo_ = 0, colour_ = 0;
    GLuint snapFbo_ = 0, snapColour_ = 0;
    unsigned width_ = 0, height_ = 0;
};

}  // namespace platform::gfx::detail
