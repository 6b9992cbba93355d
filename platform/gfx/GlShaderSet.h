#pragma once
// The GL device's shader programs: one small vertex shader and a fragment shader that does
// the fixed-function work of the 2D renderer (modulate or add, alpha test), in variants by
// what a draw needs; the general one is made at start, the others when first asked for.
// Internal to platform/gfx.

#include "platform/gfx/GlFunctions.h"

namespace platform::gfx::detail {

// The shader variants, by what a draw needs.
enum Variant { VARIANT_GENERAL, VARIANT_PLAIN_TESTED, VARIANT_PLAIN, VARIANT_COUNT };

struct GlProgram {
    GLuint name = 0;
    GLint transform = -1, halfPixel = -1, hasTexture = -1, colorOp = -1, alphaOp = -1, alphaTest = -1,
          alphaFunc = -1, alphaRef = -1;
};

class GlShaderSet {
public:
    // Makes the variant's program (the context current); false when it does not compile or link.
    bool Build(Variant variant);
    // The variant's program, made now when it was not yet; the general one, which does the
    // same only slower, when that variant cannot be made.
    const GlProgram& For(Variant variant);
    // Deletes the programs (the context current).
    void Delete();

private:
    GlProgram program_[VARIANT_COUNT];
    bool failed_[VARIANT_COUNT] = {};
};

}  // namespace platform::gfx::detail
