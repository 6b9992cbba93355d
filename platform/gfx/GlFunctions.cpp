/*
 * Fills the shared table of GL entry points by name through SDL and reports failure when even one
 * is missing.
 */
#include "platform/gfx/GlFunctions.h"

namespace platform::gfx::detail {

GlFunctions gl;

bool GlFunctions::Load() {
    bool ok = true;
#define ZELL_GL_LOAD(type, name)                                    \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));   \
    if (!name) ok = false;
    ZELL_GL_FUNCTIONS(ZELL_GL_LOAD)
#undef ZELL_GL_LOAD
    return ok;
}

}  // namespace platform::gfx::detail
