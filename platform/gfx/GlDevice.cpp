// The OpenGL 3.3 core device: one small shader does the fixed-function work of the 2D
// renderer (modulate or add, alpha test, blending), drawing goes into an off-screen back
// buffer of the presentation size, and Present scales that into the window with black bars.
#include "platform/gfx/DeviceCommon.h"
#include "platform/gfx/FrameCapture.h"
#include "platform/win/Window.h"

#include <SDL.h>
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::gfx::detail {

namespace {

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
    X(PFNGLREADPIXELSPROC, glReadPixels)                                      \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                    \
    X(PFNGLFINISHPROC, glFinish)

struct GlFunctions {
#define ZELL_GL_MEMBER(type, name) type name = nullptr;
    ZELL_GL_FUNCTIONS(ZELL_GL_MEMBER)
#undef ZELL_GL_MEMBER
    bool Load() {
        bool ok = true;
#define ZELL_GL_LOAD(type, name)                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));       \
    if (!name) ok = false;
        ZELL_GL_FUNCTIONS(ZELL_GL_LOAD)
#undef ZELL_GL_LOAD
        return ok;
    }
};

GlFunctions gl;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uTransform;
uniform vec2 uHalfPixel;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 p = uTransform * vec4(aPos, 1.0);
    // Direct3D puts pixel centres on integer coordinates, GL on half-integers.
    p.xy += uHalfPixel * p.w;
    p.z = p.z * 2.0 - p.w;
    gl_Position = p;
    vColor = aColor;
    vUv = aUv;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform int uColorOp;
uniform int uAlphaOp;
uniform int uAlphaTest;
uniform int uAlphaFunc;
uniform float uAlphaRef;
out vec4 fragColor;
vec4 combine(int op, vec4 t, vec4 d) {
    if (op == 7) return min(t + d, vec4(1.0));
    if (op == 2) return t;
    if (op == 3) return d;
    if (op == 1) return d;
    return t * d;
}
void main() {
    vec4 t = uHasTexture != 0 ? texture(uTexture, vUv) : vec4(1.0);
    vec3 rgb = combine(uColorOp, t, vColor).rgb;
    float a = combine(uAlphaOp, t, vColor).a;
    if (uAlphaTest != 0) {
        float a8 = floor(a * 255.0 + 0.5);
        bool pass = true;
        if (uAlphaFunc == 1) pass = false;
        else if (uAlphaFunc == 2) pass = a8 < uAlphaRef;
        else if (uAlphaFunc == 3) pass = a8 == uAlphaRef;
        else if (uAlphaFunc == 4) pass = a8 <= uAlphaRef;
        else if (uAlphaFunc == 5) pass = a8 > uAlphaRef;
        else if (uAlphaFunc == 6) pass = a8 != uAlphaRef;
        else if (uAlphaFunc == 7) pass = a8 >= uAlphaRef;
        if (!pass) discard;
    }
    fragColor = vec4(rgb, a);
}
)";

GLenum BlendFactor(DWORD b) {
    switch (b) {
        case D3DBLEND_ZERO: return GL_ZERO;
        case D3DBLEND_ONE: return GL_ONE;
        case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

void DeleteTextureName(uint32_t name) {
    GLuint n = name;
    gl.glDeleteTextures(1, &n);
}
void DeleteBufferName(uint32_t name) {
    GLuint n = name;
    gl.glDeleteBuffers(1, &n);
}

class GlDevice;
GlDevice* currentGl = nullptr;

// The letterbox: where a back buffer of bw x bh lands in a window of ww x wh.
struct Box {
    int x, y, w, h;
};
Box Letterbox(int ww, int wh, int bw, int bh) {
    if (ww <= 0 || wh <= 0 || bw <= 0 || bh <= 0) return {0, 0, bw, bh};
    if (ww == bw && wh == bh) return {0, 0, bw, bh};
    double scale = std::min(static_cast<double>(ww) / bw, static_cast<double>(wh) / bh);
    int w = static_cast<int>(bw * scale);
    int h = static_cast<int>(bh * scale);
    return {(ww - w) / 2, (wh - h) / 2, w, h};
}

class GlDevice final : public DeviceBase {
public:
    GlDevice(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters)
        : DeviceBase(parameters), window_(window) {}

    bool Start() {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The window may be destroyed before the device is released (the user closes it, then
        // the shutdown list runs): our own hold on the GL library keeps its functions loaded.
        libraryHeld_ = SDL_GL_LoadLibrary(nullptr) == 0;
        windowId_ = SDL_GetWindowID(window_);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            std::fprintf(stderr, "gfx: no OpenGL 3.3 context: %s\n", SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        if (!gl.Load()) {
            std::fprintf(stderr, "gfx: OpenGL functions missing\n");
            return false;
        }
        // The logic tick sets the pace; waiting for the retrace would slow it down.
        SDL_GL_SetSwapInterval(0);
        if (!BuildProgram()) return false;
        gl.glGenVertexArrays(1, &vao_);
        gl.glBindVertexArray(vao_);
        if (!MakeBackBuffer()) return false;
        serial_ = ++glContextSerial;
        glTextureDeleter = DeleteTextureName;
        glBufferDeleter = DeleteBufferName;
        currentGl = this;
        ApplyWindowMode();
        if (const char* frame = std::getenv("ZELL_CAPTURE_FRAME")) captureFrame_ = std::atoi(frame);
        if (const char* file = std::getenv("ZELL_CAPTURE_PNG")) captureFile_ = file;
        return true;
    }

    bool ReadBack(std::vector<uint32_t>& pixels, int& width, int& height) {
        width = static_cast<int>(bbWidth_);
        height = static_cast<int>(bbHeight_);
        pixels.assign(static_cast<size_t>(width) * height, 0);
        std::vector<uint8_t> rgba(pixels.size() * 4);
        // Mesa's threaded software rasteriser, on a loaded machine, could hand back the
        // previous frame here (about one read in three at 120 parallel test programs); waiting
        // for the queued work first makes the read see the frame just presented.
        gl.glFinish();
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
                // The back buffer has no alpha channel of its own (X8R8G8B8).
                pixels[static_cast<size_t>(y) * width + x] =
                    0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            }
        return true;
    }

    SDL_Window* Window() const { return window_; }
    UINT BackWidth() const { return bbWidth_; }
    UINT BackHeight() const { return bbHeight_; }

protected:
    ~GlDevice() override {
        if (currentGl == this) currentGl = nullptr;
        if (context_) {
            // Without its window the context cannot be made current: no GL call then, and
            // deleting the context frees its objects.
            const bool windowAlive = SDL_GetWindowFromID(windowId_) == window_;
            if (windowAlive) {
                SDL_GL_MakeCurrent(window_, context_);
            } else {
                glTextureDeleter = nullptr;
                glBufferDeleter = nullptr;
            }
            if (stream_) stream_->Release();
            if (indices_) indices_->Release();
            if (texture_) texture_->Release();
            stream_ = nullptr;
            indices_ = nullptr;
            texture_ = nullptr;
            if (windowAlive) {
                if (fbo_) gl.glDeleteFramebuffers(1, &fbo_);
                if (colour_) gl.glDeleteTextures(1, &colour_);
                if (vao_) gl.glDeleteVertexArrays(1, &vao_);
                if (program_) gl.glDeleteProgram(program_);
            }
            glTextureDeleter = nullptr;
            glBufferDeleter = nullptr;
            ++glContextSerial;
            SDL_GL_DeleteContext(context_);
        }
        if (libraryHeld_) SDL_GL_UnloadLibrary();
    }

    HRESULT DoReset() override {
        ApplyWindowMode();
        return MakeBackBuffer() ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    HRESULT DoClear(D3DCOLOR color) override {
        gl.glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        gl.glDepthMask(GL_TRUE);
        gl.glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                        ((color >> 24) & 0xFF) / 255.0f);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        return D3D_OK;
    }

    HRESULT DoDraw(const Draw& d) override {
        gl.glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        gl.glViewport(0, 0, static_cast<GLsizei>(bbWidth_), static_cast<GLsizei>(bbHeight_));
        gl.glUseProgram(program_);
        gl.glBindVertexArray(vao_);

        // Vertices: only the range this draw reaches is sent.
        size_t firstVertex = d.indexCount ? static_cast<size_t>(baseVertex_) + d.minIndex : d.firstVertex;
        size_t vertexCount = d.numVertices;
        Upload(*stream_, GL_ARRAY_BUFFER, firstVertex * stride_, (firstVertex + vertexCount) * stride_);
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride_), reinterpret_cast<void*>(0));
        gl.glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride_),
                                 reinterpret_cast<void*>(12));
        gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride_), reinterpret_cast<void*>(16));
        gl.glEnableVertexAttribArray(0);
        gl.glEnableVertexAttribArray(1);
        gl.glEnableVertexAttribArray(2);

        D3DMATRIX wvp = Multiply(Multiply(world_, view_), projection_);
        gl.glUniformMatrix4fv(uTransform_, 1, GL_FALSE, &wvp.m[0][0]);
        gl.glUniform2f(uHalfPixel_, 1.0f / bbWidth_, -1.0f / bbHeight_);
        gl.glUniform1i(uColorOp_, static_cast<GLint>(stageStates_[D3DTSS_COLOROP]));
        gl.glUniform1i(uAlphaOp_, static_cast<GLint>(stageStates_[D3DTSS_ALPHAOP]));
        gl.glUniform1i(uAlphaTest_, renderStates_[D3DRS_ALPHATESTENABLE] ? 1 : 0);
        gl.glUniform1i(uAlphaFunc_, static_cast<GLint>(renderStates_[D3DRS_ALPHAFUNC]));
        gl.glUniform1f(uAlphaRef_, static_cast<float>(renderStates_[D3DRS_ALPHAREF] & 0xFF));
        BindTexture();

        if (renderStates_[D3DRS_ALPHABLENDENABLE]) {
            gl.glEnable(GL_BLEND);
            gl.glBlendFunc(BlendFactor(renderStates_[D3DRS_SRCBLEND]), BlendFactor(renderStates_[D3DRS_DESTBLEND]));
        } else {
            gl.glDisable(GL_BLEND);
        }
        gl.glDepthMask(renderStates_[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
        gl.glDisable(GL_CULL_FACE);
        gl.glDisable(GL_DEPTH_TEST);

        GLenum mode = d.type == D3DPT_TRIANGLELIST ? GL_TRIANGLES
                      : d.type == D3DPT_LINELIST   ? GL_LINES
                      : d.type == D3DPT_LINESTRIP  ? GL_LINE_STRIP
                                                   : GL_POINTS;
        if (d.indexCount) {
            Upload(*indices_, GL_ELEMENT_ARRAY_BUFFER, d.startIndex * 2, (d.startIndex + d.indexCount) * 2);
            gl.glDrawElementsBaseVertex(mode, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_SHORT,
                                        reinterpret_cast<void*>(static_cast<uintptr_t>(d.startIndex) * 2),
                                        static_cast<GLint>(baseVertex_));
        } else {
            gl.glDrawArrays(mode, static_cast<GLint>(d.firstVertex), static_cast<GLsizei>(vertexCount));
        }
        return D3D_OK;
    }

    HRESULT DoPresent() override {
        ++presented_;
        if (!captureFile_.empty() && presented_ == (captureFrame_ > 0 ? captureFrame_ : 1)) {
            std::vector<uint32_t> pixels;
            int w = 0, h = 0;
            ReadBack(pixels, w, h);
            WritePng(captureFile_, pixels.data(), w, h);
        }
        for (std::string path = TakeFrameCaptureRequest(); !path.empty(); path = TakeFrameCaptureRequest()) {
            std::vector<uint32_t> pixels;
            int w = 0, h = 0;
            ReadBack(pixels, w, h);
            WritePng(path, pixels.data(), w, h);
        }
        int ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window_, &ww, &wh);
        Box box = Letterbox(ww, wh, static_cast<int>(bbWidth_), static_cast<int>(bbHeight_));
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl.glViewport(0, 0, ww, wh);
        gl.glClearColor(0, 0, 0, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        bool same = box.w == static_cast<int>(bbWidth_) && box.h == static_cast<int>(bbHeight_);
        gl.glBlitFramebuffer(0, 0, static_cast<GLint>(bbWidth_), static_cast<GLint>(bbHeight_), box.x, wh - box.y - box.h,
                             box.x + box.w, wh - box.y, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
        SDL_GL_SwapWindow(window_);
        return D3D_OK;
    }

private:
    bool BuildProgram() {
        GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
        if (!vs || !fs) return false;
        program_ = gl.glCreateProgram();
        gl.glAttachShader(program_, vs);
        gl.glAttachShader(program_, fs);
        gl.glLinkProgram(program_);
        gl.glDeleteShader(vs);
        gl.glDeleteShader(fs);
        GLint ok = 0;
        gl.glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) return false;
        gl.glUseProgram(program_);
        uTransform_ = gl.glGetUniformLocation(program_, "uTransform");
        uHalfPixel_ = gl.glGetUniformLocation(program_, "uHalfPixel");
        uHasTexture_ = gl.glGetUniformLocation(program_, "uHasTexture");
        uColorOp_ = gl.glGetUniformLocation(program_, "uColorOp");
        uAlphaOp_ = gl.glGetUniformLocation(program_, "uAlphaOp");
        uAlphaTest_ = gl.glGetUniformLocation(program_, "uAlphaTest");
        uAlphaFunc_ = gl.glGetUniformLocation(program_, "uAlphaFunc");
        uAlphaRef_ = gl.glGetUniformLocation(program_, "uAlphaRef");
        gl.glUniform1i(gl.glGetUniformLocation(program_, "uTexture"), 0);
        return true;
    }

    GLuint Compile(GLenum kind, const char* source) {
        GLuint s = gl.glCreateShader(kind);
        gl.glShaderSource(s, 1, &source, nullptr);
        gl.glCompileShader(s);
        GLint ok = 0;
        gl.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl.glGetShaderInfoLog(s, sizeof log, nullptr, log);
            std::fprintf(stderr, "gfx: shader: %s\n", log);
            gl.glDeleteShader(s);
            return 0;
        }
        return s;
    }

    bool MakeBackBuffer() {
        UINT w = parameters_.BackBufferWidth ? parameters_.BackBufferWidth : 800;
        UINT h = parameters_.BackBufferHeight ? parameters_.BackBufferHeight : 600;
        if (fbo_ && w == bbWidth_ && h == bbHeight_) return true;
        if (fbo_) gl.glDeleteFramebuffers(1, &fbo_);
        if (colour_) gl.glDeleteTextures(1, &colour_);
        bbWidth_ = w;
        bbHeight_ = h;
        gl.glGenTextures(1, &colour_);
        gl.glBindTexture(GL_TEXTURE_2D, colour_);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, GL_RGBA,
                        GL_UNSIGNED_BYTE, nullptr);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glGenFramebuffers(1, &fbo_);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        boundTexture_ = nullptr;
        return gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    void ApplyWindowMode() {
        // Full screen keeps the desktop as it is; the back buffer is scaled into it.
        SDL_SetWindowFullscreen(window_, parameters_.Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    template <class B>
    void Upload(B& buffer, GLenum target, size_t lo, size_t hi) {
        if (buffer.glContext != serial_ || !buffer.glName) {
            GLuint name = 0;
            gl.glGenBuffers(1, &name);
            buffer.glName = name;
            buffer.glContext = serial_;
            gl.glBindBuffer(target, name);
            gl.glBufferData(target, static_cast<GLsizeiptr>(buffer.bytes.size()), nullptr, GL_DYNAMIC_DRAW);
            buffer.glGeneration = 0;
        } else {
            gl.glBindBuffer(target, buffer.glName);
        }
        if (buffer.glGeneration != buffer.generation) {
            buffer.glGeneration = buffer.generation;
            buffer.glLo = buffer.glHi = 0;
        }
        if (lo >= buffer.glLo && hi <= buffer.glHi) return;
        gl.glBufferSubData(target, static_cast<GLintptr>(lo), static_cast<GLsizeiptr>(hi - lo), buffer.bytes.data() + lo);
        if (buffer.glHi == buffer.glLo) {
            buffer.glLo = lo;
            buffer.glHi = hi;
        } else if (lo <= buffer.glHi && hi >= buffer.glLo) {
            buffer.glLo = std::min(buffer.glLo, lo);
            buffer.glHi = std::max(buffer.glHi, hi);
        } else {
            buffer.glLo = lo;
            buffer.glHi = hi;
        }
    }

    void BindTexture() {
        gl.glActiveTexture(GL_TEXTURE0);
        if (!texture_) {
            gl.glUniform1i(uHasTexture_, 0);
            return;
        }
        gl.glUniform1i(uHasTexture_, 1);
        Texture& t = *texture_;
        if (t.glContext != serial_ || !t.glName) {
            GLuint name = 0;
            gl.glGenTextures(1, &name);
            t.glName = name;
            t.glContext = serial_;
            t.glGeneration = 0;
        }
        gl.glBindTexture(GL_TEXTURE_2D, t.glName);
        if (t.glGeneration != t.generation) {
            t.glGeneration = t.generation;
            gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // ARGB words are B, G, R, A bytes in memory.
            gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(t.width), static_cast<GLsizei>(t.height), 0,
                            GL_BGRA, GL_UNSIGNED_BYTE, t.pixels.data());
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        }
        GLint mag = stageStates_[D3DTSS_MAGFILTER] == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
        GLint min = stageStates_[D3DTSS_MINFILTER] == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    }

    SDL_Window* window_;
    uint32_t windowId_ = 0;
    bool libraryHeld_ = false;
    SDL_GLContext context_ = nullptr;
    uint64_t serial_ = 0;
    GLuint program_ = 0, vao_ = 0, fbo_ = 0, colour_ = 0;
    UINT bbWidth_ = 0, bbHeight_ = 0;
    GLint uTransform_ = -1, uHalfPixel_ = -1, uHasTexture_ = -1, uColorOp_ = -1, uAlphaOp_ = -1, uAlphaTest_ = -1,
          uAlphaFunc_ = -1, uAlphaRef_ = -1;
    Texture* boundTexture_ = nullptr;
    int presented_ = 0;
    int captureFrame_ = 1;
    std::string captureFile_;
};

class GlAdapter final : public AdapterBase {
protected:
    D3DDISPLAYMODE DriverDesktop() override {
        D3DDISPLAYMODE m;
        SDL_DisplayMode mode;
        if (EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            m.Width = static_cast<UINT>(mode.w);
            m.Height = static_cast<UINT>(mode.h);
            m.RefreshRate = static_cast<UINT>(mode.refresh_rate);
            m.Format = SDL_BITSPERPIXEL(mode.format) == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
        } else {
            m.Width = 800;
            m.Height = 600;
            m.Format = D3DFMT_X8R8G8B8;
        }
        return m;
    }
    IDirect3DDevice8* MakeDevice(HWND window, const D3DPRESENT_PARAMETERS& parameters) override {
        SDL_Window* sdl = SdlWindowOf(window);
        if (!sdl || currentGl) return nullptr;
        auto* device = new GlDevice(sdl, parameters);
        if (!device->Start()) {
            device->Release();
            return nullptr;
        }
        return device;
    }
};

}  // namespace

IDirect3D8* MakeGlAdapter() { return new GlAdapter(); }

}  // namespace platform::gfx::detail

namespace platform::gfx {

bool ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) {
    if (!detail::currentGl) return false;
    return detail::currentGl->ReadBack(pixels, width, height);
}

void MapToBackBuffer(int windowWidth, int windowHeight, int backWidth, int backHeight, int& x, int& y) {
    detail::Box box = detail::Letterbox(windowWidth, windowHeight, backWidth, backHeight);
    if (box.w <= 0 || box.h <= 0) return;
    x = static_cast<int>((static_cast<long long>(x) - box.x) * backWidth / box.w);
    y = static_cast<int>((static_cast<long long>(y) - box.y) * backHeight / box.h);
}

void WindowToBackBuffer(HWND hwnd, int& x, int& y) {
    SDL_Window* sdl = SdlWindowOf(hwnd);
    if (!sdl) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(sdl, &ww, &wh);
    int bw = 800, bh = 600;
    if (detail::currentGl) {
        bw = static_cast<int>(detail::currentGl->BackWidth());
        bh = static_cast<int>(detail::currentGl->BackHeight());
    }
    MapToBackBuffer(ww, wh, bw, bh, x, y);
}

}  // namespace platform::gfx
