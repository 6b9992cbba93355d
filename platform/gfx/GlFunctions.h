/*
 * Keeps one list of GL entry points and expands it through a macro argument: here into the pointer
 * members of a struct, and in Load into the code that looks each one up by name. Both come from
 * the same list, so a pointer cannot be declared without also being looked up. The shared instance
 * starts with null pointers, so Load has to run, with a context current, before a call goes
 * through it. Callers write gl.glClear and the like, which reaches the loaded pointer and not a
 * function linked into the program.
 */
#pragma once
// The OpenGL 3.3 core functions the GL device calls, loaded through SDL once its context is
// current. Internal to platform/gfx.

#include <SDL.h>
#include <GL/glcorearb.h>

namespace platform::gfx::detail {

// X is another macro, taking a pointer type and a function name, and is applied once per entry.
// One new entry is enough to add a GL function, since its member and its lookup both follow from
// it. The name also becomes the string given to SDL, so it must be spelt exactly as GL spells it.
// The type must belong to that same function, because the cast in Load accepts any pointer type
// and the compiler will not catch a mismatch.
#define ZELL_GL_FUNCTIONS(X)                                                  \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                            \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                            \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                      \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                      \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                      \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                      \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                    \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)            \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                  \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                  \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                    \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                          \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                  \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                  \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                    \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                  \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                      \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                      \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                          \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                        \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                        \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                        \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                    \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                    \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                      \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                              \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                            \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                            \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                  \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)              \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                      \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                            \
    X(PFNGLVIEWPORTPROC, glViewport)                                          \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                      \
    X(PFNGLCLEARPROC, glClear)                                                \
    X(PFNGLENABLEPROC, glEnable)                                              \
    X(PFNGLDISABLEPROC, glDisable)                                            \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                        \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                        \
    X(PFNGLDRAWELEMENTSBASEVERTEXPROC, glDrawElementsBaseVertex)              \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                      \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                  \
    X(PFNGLSCISSORPROC, glScissor)                                            \
    X(PFNGLGETBOOLEANVPROC, glGetBooleanv)                                    \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                      \
    X(PFNGLGETTEXIMAGEPROC, glGetTexImage)                                    \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                    \
    X(PFNGLFINISHPROC, glFinish)

// Load goes through the whole list even after a miss, so when it returns false the functions that
// were found are set and the missing ones are null. Calling through a null member is undefined, so
// a false result has to stop the caller.
struct GlFunctions {
// For example, X(PFNGLCLEARPROC, glClear) becomes the member "PFNGLCLEARPROC glClear = nullptr;".
#define ZELL_GL_MEMBER(type, name) type name = nullptr;
    ZELL_GL_FUNCTIONS(ZELL_GL_MEMBER)
#undef ZELL_GL_MEMBER
    // False when one of them is missing.
    bool Load();
};

// The current context's functions.
extern GlFunctions gl;

}  // namespace platform::gfx::detail
