// The OpenGL 3.3 core device: one small shader does the fixed-function work of the 2D
// renderer (modulate or add, alpha test, blending), drawing goes into an off-screen back
// buffer of the presentation size, and Present scales that into the window with black bars.
#include "platform/gfx/DeviceCommon.h"
#include "platform/gfx/FrameCapture.h"
#include "platform/win/Clock.h"
#include "platform/win/Window.h"

#include <SDL.h>
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                  \
    X(PFNGLSCISSORPROC, glScissor)                                            \
    X(PFNGLGETBOOLEANVPROC, glGetBooleanv)                                    \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                      \
    X(PFNGLGETTEXIMAGEPROC, glGetTexImage)                                    \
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

// The general fragment shader; PLAIN draws (texture times white, modulated alpha) skip the
// colour operations, and NO_ALPHA_TEST ones the test as well.
const char* kFragmentShader = R"(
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
#ifdef PLAIN
    vec4 c = texture(uTexture, vUv);
    float a = c.a;
    vec3 rgb = c.rgb;
#else
    vec4 t = uHasTexture != 0 ? texture(uTexture, vUv) : vec4(1.0);
    vec3 rgb = combine(uColorOp, t, vColor).rgb;
    float a = combine(uAlphaOp, t, vColor).a;
#endif
#ifdef GREATER_EQUAL_TEST
    if (floor(a * 255.0 + 0.5) < uAlphaRef) discard;
#elif !defined(NO_ALPHA_TEST)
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
#endif
    fragColor = vec4(rgb, a);
}
)";

// The shader variants, by what a draw needs.
enum Variant { VARIANT_GENERAL, VARIANT_PLAIN_TESTED, VARIANT_PLAIN, VARIANT_COUNT };
const char* kVariantDefines[VARIANT_COUNT] = {
    "#version 330 core\n",
    "#version 330 core\n#define PLAIN 1\n#define GREATER_EQUAL_TEST 1\n",
    "#version 330 core\n#define PLAIN 1\n#define NO_ALPHA_TEST 1\n",
};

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


// A rectangle of back-buffer pixels in GL's orientation (rows from the bottom), [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    PixelRect Union(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool Near(const PixelRect& o, int slack) const {
        return x0 <= o.x1 + slack && o.x0 <= x1 + slack && y0 <= o.y1 + slack && o.y0 <= y1 + slack;
    }
};

// One recorded clear or draw of a frame, with everything its result depends on. Frames are
// recorded first and made at Present, so that a frame equal to the last one need not be
// made at all.
struct Op {
    bool clear = false;
    D3DCOLOR color = 0;
    // Draws:
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    Texture* texture = nullptr;  // one reference held while recorded
    uint64_t textureGeneration = 0;
    DWORD colorOp = 0, alphaOp = 0, alphaTest = 0, alphaFunc = 0, alphaRef = 0;
    DWORD blend = 0, srcBlend = 0, destBlend = 0;
    DWORD magFilter = 0, minFilter = 0;
    UINT stride = 0;
    D3DMATRIX wvp{};
    size_t vertexOffset = 0, vertexBytes = 0;  // in the frame's vertex bytes
    size_t indexOffset = 0, indexCount = 0;    // in the frame's indices (0: not indexed)
    UINT vertexCount = 0;
    // Derived from the above when recorded:
    Variant variant = VARIANT_GENERAL;
    bool pixelExact = false;  // every triangle maps texels 1:1 onto whole pixels
    bool covers = false;      // fully opaque: blending would give the source as it is
    PixelRect bounds;         // where it draws (the whole buffer for clears)
};


bool SameState(const Op& a, const Op& b) {
    return a.clear == b.clear && a.color == b.color && a.type == b.type && a.texture == b.texture &&
           a.textureGeneration == b.textureGeneration && a.colorOp == b.colorOp && a.alphaOp == b.alphaOp &&
           a.alphaTest == b.alphaTest && a.alphaFunc == b.alphaFunc && a.alphaRef == b.alphaRef &&
           a.blend == b.blend && a.srcBlend == b.srcBlend && a.destBlend == b.destBlend &&
           a.magFilter == b.magFilter && a.minFilter == b.minFilter && a.stride == b.stride &&
           a.vertexBytes == b.vertexBytes && a.indexCount == b.indexCount && a.vertexCount == b.vertexCount &&
           std::memcmp(&a.wvp, &b.wvp, sizeof a.wvp) == 0;
}

struct Frame {
    std::vector<Op> ops;
    std::vector<BYTE> vertices;
    std::vector<uint16_t> indices;

    void Clear() {
        for (Op& op : ops)
            if (op.texture) op.texture->Release();
        ops.clear();
        vertices.clear();
        indices.clear();
    }
    bool Same(size_t i, const Frame& other) const { return SameAs(i, other, i); }
    bool SameAs(size_t i, const Frame& other, size_t j) const {
        const Op& a = ops[i];
        const Op& b = other.ops[j];
        if (!SameState(a, b)) return false;
        if (a.vertexBytes && std::memcmp(&vertices[a.vertexOffset], &other.vertices[b.vertexOffset], a.vertexBytes) != 0)
            return false;
        return a.indexCount == 0 ||
               std::memcmp(&indices[a.indexOffset], &other.indices[b.indexOffset], a.indexCount * 2) == 0;
    }
    // How many ops from the start both frames share.
    size_t CommonStart(const Frame& other) const {
        size_t n = std::min(ops.size(), other.ops.size());
        size_t i = 0;
        while (i < n && Same(i, other)) ++i;
        return i;
    }
};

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
        GLboolean doubleBuffered = GL_TRUE;
        gl.glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
        windowKeepsPicture_ = doubleBuffered == GL_FALSE;
        // Something to look at at once, before the shaders are made and the game decodes its
        // first pictures.
        ShowBlackWindow();
        // The other variants are made when first needed: the first frame comes sooner.
        if (!BuildProgram(VARIANT_GENERAL)) return false;
        gl.glGenVertexArrays(1, &vao_);
        gl.glBindVertexArray(vao_);
        gl.glGenBuffers(1, &vbo_);
        gl.glGenBuffers(1, &ibo_);
        if (!MakeBackBuffer()) return false;
        serial_ = ++glContextSerial;
        glTextureDeleter = DeleteTextureName;
        glBufferDeleter = DeleteBufferName;
        glTextureReader = ReadTextureBack;
        glTextureWriteHook = BeforeTextureWrite;
        currentGl = this;
        ApplyWindowMode();
        if (const char* frame = std::getenv("ZELL_CAPTURE_FRAME")) captureFrame_ = std::atoi(frame);
        if (const char* file = std::getenv("ZELL_CAPTURE_PNG")) captureFile_ = file;
        return true;
    }

    bool ReadBack(std::vector<uint32_t>& pixels, int& width, int& height) {
        // A read in the middle of a frame sees what was drawn so far.
        Make(executed_, recording_.ops.size());
        executed_ = recording_.ops.size();
        width = static_cast<int>(bbWidth_);
        height = static_cast<int>(bbHeight_);
        return ReadFramebuffer(fbo_, pixels, width, height);
    }

    // Reads a framebuffer (of the given size) top row first.
    bool ReadFramebuffer(GLuint framebuffer, std::vector<uint32_t>& pixels, int width, int height) {
        pixels.assign(static_cast<size_t>(width) * height, 0);
        std::vector<uint8_t> rgba(pixels.size() * 4);
        // Mesa's threaded software rasteriser, on a loaded machine, could hand back the
        // previous frame here (about one read in three at 120 parallel test programs); waiting
        // for the queued work first makes the read see the frame just presented.
        gl.glFinish();
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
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

    bool ReadWindow(std::vector<uint32_t>& pixels, int& width, int& height) {
        int ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window_, &ww, &wh);
        if (ww != static_cast<int>(bbWidth_) || wh != static_cast<int>(bbHeight_)) return false;
        width = ww;
        height = wh;
        return ReadFramebuffer(0, pixels, width, height);
    }

    SDL_Window* Window() const { return window_; }
    UINT BackWidth() const { return bbWidth_; }
    UINT BackHeight() const { return bbHeight_; }

protected:
    ~GlDevice() override {
        if (currentGl == this) currentGl = nullptr;
        glTextureReader = nullptr;
        glTextureWriteHook = nullptr;
        if (!context_) {
            recording_.Clear();
            last_.Clear();
        }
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
            // The textures the remembered frames hold go with them.
            recording_.Clear();
            last_.Clear();
            if (stream_) stream_->Release();
            if (indices_) indices_->Release();
            if (texture_) texture_->Release();
            stream_ = nullptr;
            indices_ = nullptr;
            texture_ = nullptr;
            if (windowAlive) {
                DropSnapshot();
                if (fbo_) gl.glDeleteFramebuffers(1, &fbo_);
                if (colour_) gl.glDeleteTextures(1, &colour_);
                if (vbo_) gl.glDeleteBuffers(1, &vbo_);
                if (ibo_) gl.glDeleteBuffers(1, &ibo_);
                if (vao_) gl.glDeleteVertexArrays(1, &vao_);
                for (GLuint program : programs_)
                    if (program) gl.glDeleteProgram(program);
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
        // The back buffer may be a new one: nothing of the last picture can be counted on.
        Forget();
        return MakeBackBuffer() ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    HRESULT DoClear(D3DCOLOR color) override {
        Op op;
        op.clear = true;
        op.color = color;
        op.bounds = PixelRect{0, 0, static_cast<int>(bbWidth_), static_cast<int>(bbHeight_)};
        recording_.ops.push_back(op);
        return D3D_OK;
    }

    HRESULT DoDraw(const Draw& d) override {
        Frame& f = recording_;
        Op op;
        op.type = d.type;
        op.texture = texture_;
        if (op.texture) {
            op.texture->AddRef();
            op.textureGeneration = op.texture->generation;
        }
        op.colorOp = stageStates_[D3DTSS_COLOROP];
        op.alphaOp = stageStates_[D3DTSS_ALPHAOP];
        op.alphaTest = renderStates_[D3DRS_ALPHATESTENABLE] ? 1 : 0;
        op.alphaFunc = renderStates_[D3DRS_ALPHAFUNC];
        op.alphaRef = renderStates_[D3DRS_ALPHAREF] & 0xFF;
        op.blend = renderStates_[D3DRS_ALPHABLENDENABLE] ? 1 : 0;
        op.srcBlend = renderStates_[D3DRS_SRCBLEND];
        op.destBlend = renderStates_[D3DRS_DESTBLEND];
        op.magFilter = stageStates_[D3DTSS_MAGFILTER];
        op.minFilter = stageStates_[D3DTSS_MINFILTER];
        op.stride = stride_;
        const D3DMATRIX worldView = Multiply(world_, view_);
        op.wvp = Multiply(worldView, projection_);

        // The vertices the draw reaches, and its indices counted from the first of them.
        const size_t firstVertex = d.indexCount ? static_cast<size_t>(baseVertex_) + d.minIndex : d.firstVertex;
        op.vertexCount = d.numVertices;
        op.vertexOffset = f.vertices.size();
        op.vertexBytes = static_cast<size_t>(d.numVertices) * stride_;
        const BYTE* from = stream_->bytes.data() + firstVertex * stride_;
        f.vertices.insert(f.vertices.end(), from, from + op.vertexBytes);
        if (d.indexCount) {
            op.indexOffset = f.indices.size();
            op.indexCount = d.indexCount;
            const auto* idx = reinterpret_cast<const uint16_t*>(indices_->bytes.data()) + d.startIndex;
            for (UINT i = 0; i < d.indexCount; ++i) f.indices.push_back(static_cast<uint16_t>(idx[i] - d.minIndex));
        }
        Classify(op, worldView);
        op.bounds = Bounds(f, op);
        f.ops.push_back(op);
        return D3D_OK;
    }

    HRESULT DoPresent() override {
        PresentStats& st = Stats();
        NotePresent();
        ++presented_;

        Frame& now = recording_;
        const size_t n = now.ops.size();
        const bool skip = FrameSkipEnabled() && executed_ == 0 && lastValid_;
        const size_t common = skip ? now.CommonStart(last_) : 0;
        bool pictureChanged = true;
        std::vector<PixelRect> dirty;
        bool patchedOnly = false;
        if (skip && common == n && n == last_.ops.size()) {
            // The same draws as last time: the back buffer already holds this picture.
            pictureChanged = false;
            ++st.unchanged;
        } else if (skip && FindChanges(common, dirty)) {
            // Only some places changed: everything is drawn again there, and only there.
            ++st.patched;
            patchedOnly = true;
            if (common < snapshotAt_) snapshotAt_ = 0;
            gl.glEnable(GL_SCISSOR_TEST);
            for (const PixelRect& r : dirty) {
                gl.glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
                Make(0, n, &r);
            }
            gl.glDisable(GL_SCISSOR_TEST);
        } else if (skip && snapshotAt_ > 0 && common >= snapshotAt_) {
            RestoreSnapshot();
            ++st.restored;
            if (common > snapshotAt_ && common < n && WorthASnapshot(now, common)) {
                Make(snapshotAt_, common);
                TakeSnapshot(common);
                Make(common, n);
            } else {
                Make(snapshotAt_, n);
            }
        } else {
            ++st.drawnWhole;
            const size_t start = executed_;
            if (FrameSkipEnabled() && lastValid_ && executed_ == 0 && common > 0 && common < n &&
                WorthASnapshot(now, common)) {
                Make(start, common);
                TakeSnapshot(common);
                Make(common, n);
            } else {
                if (executed_ > 0 || !FrameSkipEnabled()) snapshotAt_ = 0;
                else if (common < snapshotAt_) snapshotAt_ = 0;
                Make(start, n);
            }
        }
        executed_ = 0;
        ++frameSerial_;
        std::swap(last_, recording_);
        recording_.Clear();
        lastValid_ = true;

        if (!captureFile_.empty() && presented_ == (captureFrame_ > 0 ? captureFrame_ : 1)) {
            std::vector<uint32_t> pixels;
            int w = 0, h = 0;
            ReadBack(pixels, w, h);
            WritePng(captureFile_, pixels.data(), w, h);
        }
        std::vector<std::string> windowCaptures;
        for (CaptureRequest r = TakeFrameCaptureRequest(); !r.path.empty(); r = TakeFrameCaptureRequest()) {
            if (r.what == CaptureOf::Window) {
                windowCaptures.push_back(std::move(r.path));
                continue;
            }
            std::vector<uint32_t> pixels;
            int w = 0, h = 0;
            ReadBack(pixels, w, h);
            WritePng(r.path, pixels.data(), w, h);
        }
        const uint64_t damage = WindowDamageSerial();
        const bool damaged = damage != shownDamage_;
        if (!pictureChanged && !damaged && windowShowsPicture_ && windowCaptures.empty()) return D3D_OK;
        shownDamage_ = damage;
        // A window capture shows the whole picture again, so the capture holds all of it.
        ShowInWindow(patchedOnly && !damaged && windowCaptures.empty() ? &dirty : nullptr, windowCaptures);
        return D3D_OK;
    }

private:
    static bool ReadTextureBack(Texture& t) {
        GlDevice* self = currentGl;
        if (!self || t.glContext != self->serial_ || !t.glName || t.glGeneration != t.generation) return false;
        t.pixels.resize(static_cast<size_t>(t.width) * t.height);
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glBindTexture(GL_TEXTURE_2D, t.glName);
        gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
        gl.glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, t.pixels.data());
        return true;
    }

    // Draws recorded with the texture are made now, with what it holds before the write.
    static void BeforeTextureWrite(Texture& t) {
        GlDevice* self = currentGl;
        if (!self) return;
        Frame& f = self->recording_;
        for (size_t i = self->executed_; i < f.ops.size(); ++i)
            if (f.ops[i].texture == &t) {
                self->Make(self->executed_, f.ops.size());
                self->executed_ = f.ops.size();
                return;
            }
    }

    void Forget() {
        last_.Clear();
        lastValid_ = false;
        snapshotAt_ = 0;
        windowShowsPicture_ = false;
    }

    // A draw's shader and filtering, from what it asks for.
    void Classify(Op& op, const D3DMATRIX& worldView) {
        const Frame& f = recording_;
        const BYTE* v = f.vertices.data() + op.vertexOffset;
        bool white = op.stride >= 24, solid = op.stride >= 24;
        for (UINT i = 0; solid && i < op.vertexCount; ++i) {
            uint32_t colour;
            std::memcpy(&colour, v + static_cast<size_t>(i) * op.stride + 12, 4);
            white = white && colour == 0xFFFFFFFFu;
            solid = (colour >> 24) == 0xFF;
        }
        // Alpha 1 everywhere: source-alpha blending writes the source unchanged, and the
        // alpha test (at most a reference of 255, greater or equal) lets every pixel through.
        op.covers = solid && op.blend && op.srcBlend == D3DBLEND_SRCALPHA && op.destBlend == D3DBLEND_INVSRCALPHA &&
                    op.alphaOp == D3DTOP_MODULATE && (!op.texture || op.texture->IsOpaque()) &&
                    (!op.alphaTest || (op.alphaFunc == D3DCMP_GREATEREQUAL && op.alphaRef <= 255));
        const bool plain = op.texture && white && op.colorOp == D3DTOP_MODULATE && op.alphaOp == D3DTOP_MODULATE;
        if (plain && (!op.alphaTest || op.covers)) op.variant = VARIANT_PLAIN;
        else if (plain && op.alphaFunc == D3DCMP_GREATEREQUAL) op.variant = VARIANT_PLAIN_TESTED;
        else op.variant = VARIANT_GENERAL;
        op.pixelExact = op.texture && op.stride >= 24 && op.type == D3DPT_TRIANGLELIST && op.indexCount > 0 &&
                        PixelExact(op, worldView);
    }

    // Whether each triangle lies on whole pixels with its texels at scale 1, unrotated: there
    // every sample falls on a texel centre, and nearest filtering gives what linear gives.
    bool PixelExact(const Op& op, const D3DMATRIX& m) const {
        auto whole = [](float x) { return std::fabs(x - std::nearbyint(x)) < 1e-4f; };
        if (m.m[0][0] != 1.0f || m.m[1][1] != 1.0f || m.m[0][1] != 0.0f || m.m[1][0] != 0.0f || m.m[0][3] != 0.0f ||
            m.m[1][3] != 0.0f || m.m[3][3] != 1.0f || !whole(m.m[3][0]) || !whole(m.m[3][1]))
            return false;
        const Frame& f = recording_;
        const BYTE* v = f.vertices.data() + op.vertexOffset;
        const float tw = static_cast<float>(op.texture->width), th = static_cast<float>(op.texture->height);
        auto at = [&](uint16_t i, float* out) {
            std::memcpy(out, v + static_cast<size_t>(i) * op.stride, 12);
            std::memcpy(out + 3, v + static_cast<size_t>(i) * op.stride + 16, 8);
        };
        const uint16_t* idx = f.indices.data() + op.indexOffset;
        for (size_t t = 0; t + 2 < op.indexCount; t += 3) {
            float a[5], b[5], c[5];
            if (idx[t] >= op.vertexCount || idx[t + 1] >= op.vertexCount || idx[t + 2] >= op.vertexCount) return false;
            at(idx[t], a);
            at(idx[t + 1], b);
            at(idx[t + 2], c);
            for (const float* p : {a, b, c})
                if (!whole(p[0]) || !whole(p[1]) || !whole(p[3] * tw) || !whole(p[4] * th)) return false;
            for (const float* p : {b, c})
                if (std::fabs((p[0] - a[0]) - (p[3] - a[3]) * tw) > 1e-3f ||
                    std::fabs((p[1] - a[1]) - (p[4] - a[4]) * th) > 1e-3f)
                    return false;
        }
        return true;
    }

    // Where the op's primitives [first, last) land (all of them: 0, SIZE_MAX), widened by a
    // pixel for filtering and rounding; the whole buffer when that cannot be told.
    PixelRect Bounds(const Frame& f, const Op& op, size_t first = 0, size_t last = SIZE_MAX) const {
        const PixelRect all{0, 0, static_cast<int>(bbWidth_), static_cast<int>(bbHeight_)};
        if (op.clear || op.stride < 12) return all;
        const BYTE* v = f.vertices.data() + op.vertexOffset;
        const D3DMATRIX& m = op.wvp;
        float lox = 1e30f, loy = 1e30f, hix = -1e30f, hiy = -1e30f;
        bool ok = true;
        auto take = [&](size_t i) {
            if (i >= op.vertexCount) {
                ok = false;
                return;
            }
            float p[3];
            std::memcpy(p, v + i * op.stride, 12);
            const float w = p[0] * m.m[0][3] + p[1] * m.m[1][3] + p[2] * m.m[2][3] + m.m[3][3];
            if (!(w > 1e-6f)) {
                ok = false;
                return;
            }
            const float cx = p[0] * m.m[0][0] + p[1] * m.m[1][0] + p[2] * m.m[2][0] + m.m[3][0];
            const float cy = p[0] * m.m[0][1] + p[1] * m.m[1][1] + p[2] * m.m[2][1] + m.m[3][1];
            const float gx = (cx / w + 1.0f) * 0.5f * static_cast<float>(bbWidth_);
            const float gy = (cy / w + 1.0f) * 0.5f * static_cast<float>(bbHeight_);
            if (!std::isfinite(gx) || !std::isfinite(gy)) {
                ok = false;
                return;
            }
            lox = std::min(lox, gx);
            hix = std::max(hix, gx);
            loy = std::min(loy, gy);
            hiy = std::max(hiy, gy);
        };
        const size_t per = PrimitiveSize(op.type);
        if (op.indexCount) {
            const uint16_t* idx = f.indices.data() + op.indexOffset;
            const size_t from = std::min(op.indexCount, first * per), to = std::min(op.indexCount, last == SIZE_MAX ? op.indexCount : last * per);
            for (size_t k = from; k < to && ok; ++k) take(idx[k]);
        } else {
            const size_t from = std::min<size_t>(op.vertexCount, first * per);
            const size_t to = std::min<size_t>(op.vertexCount, last == SIZE_MAX ? op.vertexCount : last * per);
            for (size_t k = from; k < to && ok; ++k) take(k);
        }
        if (!ok) return all;
        if (lox > hix) return {};
        // A vertex far out of the picture (a particle thrown 1e30 away) has no int of its own:
        // held a little outside the buffer, it still clamps to the same edge below.
        const float marginX = static_cast<float>(all.x1) + 4.0f, marginY = static_cast<float>(all.y1) + 4.0f;
        lox = std::clamp(lox, -4.0f, marginX);
        hix = std::clamp(hix, -4.0f, marginX);
        loy = std::clamp(loy, -4.0f, marginY);
        hiy = std::clamp(hiy, -4.0f, marginY);
        // The shader's half-pixel shift, rounding and a neighbour read by linear filtering.
        PixelRect r{static_cast<int>(std::floor(lox)) - 2, static_cast<int>(std::floor(loy)) - 2,
                    static_cast<int>(std::ceil(hix)) + 2, static_cast<int>(std::ceil(hiy)) + 2};
        r.x0 = std::clamp(r.x0, 0, all.x1);
        r.x1 = std::clamp(r.x1, 0, all.x1);
        r.y0 = std::clamp(r.y0, 0, all.y1);
        r.y1 = std::clamp(r.y1, 0, all.y1);
        return r;
    }

    static size_t PrimitiveSize(D3DPRIMITIVETYPE type) {
        return type == D3DPT_TRIANGLELIST ? 3 : type == D3DPT_LINELIST ? 2 : type == D3DPT_POINTLIST ? 1 : SIZE_MAX / 4;
    }

    // The places where this frame differs from the last, when they are few and small enough to
    // be worth drawing again on their own. Ops are matched in order (an op may have been added
    // or dropped); outside the places of unmatched ops, matched ops draw the same pixels over
    // the same pixels, so the back buffer is right there already.
    bool FindChanges(size_t common, std::vector<PixelRect>& out) {
        const Frame& now = recording_;
        const Frame& was = last_;
        std::vector<PixelRect> rects;
        constexpr size_t LOOK_AHEAD = 8;
        constexpr size_t MAX_RECTS = 128;
        bool many = false;
        auto add = [&](const PixelRect& r) {
            if (r.Empty()) return;
            // Changes come in runs (a quad's two triangles, before and after, its neighbours).
            if (!rects.empty() && rects.back().Near(r, 0)) {
                rects.back() = rects.back().Union(r);
                return;
            }
            if (rects.size() >= MAX_RECTS) many = true;
            rects.push_back(r);
        };
        size_t i = common, j = common;
        while ((i < now.ops.size() || j < was.ops.size()) && !many) {
            if (i >= now.ops.size()) {
                add(was.ops[j++].bounds);
                continue;
            }
            if (j >= was.ops.size()) {
                add(now.ops[i++].bounds);
                continue;
            }
            if (now.SameAs(i, was, j)) {
                ++i, ++j;
                continue;
            }
            const Op& a = now.ops[i];
            const Op& b = was.ops[j];
            if (SameState(a, b) && a.type == b.type && PrimitiveSize(a.type) <= 3) {
                // The same kind of draw with other vertices: only the primitives that differ.
                const size_t per = PrimitiveSize(a.type);
                const size_t count = (a.indexCount ? a.indexCount : a.vertexCount) / per;
                for (size_t k = 0; k < count && !many; ++k)
                    if (!SamePrimitive(now, a, was, b, k, per)) {
                        add(Bounds(now, a, k, k + 1));
                        add(Bounds(was, b, k, k + 1));
                    }
                ++i, ++j;
                continue;
            }
            size_t d = 1;
            while (d <= LOOK_AHEAD && !(j + d < was.ops.size() && now.SameAs(i, was, j + d)) &&
                   !(i + d < now.ops.size() && now.SameAs(i + d, was, j)))
                ++d;
            if (d <= LOOK_AHEAD && j + d < was.ops.size() && now.SameAs(i, was, j + d)) {
                for (size_t k = j; k < j + d; ++k) add(was.ops[k].bounds);  // dropped
                j += d;
            } else if (d <= LOOK_AHEAD) {
                for (size_t k = i; k < i + d; ++k) add(now.ops[k].bounds);  // added
                i += d;
            } else {
                add(a.bounds);
                add(b.bounds);
                ++i, ++j;
            }
        }
        if (many) return false;
        MergeRects(rects);
        long long area = 0;
        for (const PixelRect& r : rects) area += r.Area();
        // Each pass costs about its share of a whole redraw, and a little for the draws it
        // looks at: close to the whole picture, a whole redraw costs as much.
        if (area * 5 > static_cast<long long>(bbWidth_) * bbHeight_ * 4) return false;
        out = std::move(rects);
        return !out.empty();
    }

    // Primitive k of two draws of the same state: the same indices and the same vertex bytes.
    static bool SamePrimitive(const Frame& fa, const Op& a, const Frame& fb, const Op& b, size_t k, size_t per) {
        for (size_t c = 0; c < per; ++c) {
            size_t va = k * per + c, vb = va;
            if (a.indexCount) {
                va = fa.indices[a.indexOffset + va];
                vb = fb.indices[b.indexOffset + vb];
            }
            if (va >= a.vertexCount || vb >= b.vertexCount) return false;
            if (std::memcmp(&fa.vertices[a.vertexOffset + va * a.stride], &fb.vertices[b.vertexOffset + vb * b.stride],
                            a.stride) != 0)
                return false;
        }
        return true;
    }

    // Joins rectangles that touch or lie close, then the pairs that cost the least extra area,
    // until a few remain: each costs a pass over the whole frame's draws.
    static void MergeRects(std::vector<PixelRect>& rects) {
        constexpr int SLACK = 8;
        constexpr size_t MAX_PASSES = 6;
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t a = 0; a < rects.size() && !merged; ++a)
                for (size_t b = a + 1; b < rects.size(); ++b)
                    if (rects[a].Near(rects[b], SLACK)) {
                        rects[a] = rects[a].Union(rects[b]);
                        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
                        merged = true;
                        break;
                    }
        }
        while (rects.size() > MAX_PASSES) {
            size_t ba = 0, bb = 1;
            long long best = -1;
            for (size_t a = 0; a < rects.size(); ++a)
                for (size_t b = a + 1; b < rects.size(); ++b) {
                    const long long extra = rects[a].Union(rects[b]).Area() - rects[a].Area() - rects[b].Area();
                    if (best < 0 || extra < best) {
                        best = extra;
                        ba = a;
                        bb = b;
                    }
                }
            rects[ba] = rects[ba].Union(rects[bb]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bb));
        }
    }

    // A copy of the whole picture costs about as much as a full-screen layer: only a start
    // that draws something is worth one.
    static bool WorthASnapshot(const Frame& f, size_t upTo) {
        for (size_t i = 0; i < upTo; ++i)
            if (!f.ops[i].clear) return true;
        return false;
    }

    // Makes ops [from, to) of the frame being recorded into the back buffer; with a rectangle,
    // only those that reach into it (the scissor keeps the rest of the picture as it is).
    void Make(size_t from, size_t to, const PixelRect* within = nullptr) {
        Frame& f = recording_;
        if (from >= to) return;
        gl.glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        gl.glViewport(0, 0, static_cast<GLsizei>(bbWidth_), static_cast<GLsizei>(bbHeight_));
        gl.glBindVertexArray(vao_);
        // The frame's bytes go once, however many passes draw from them.
        bool draws = false;
        for (size_t i = from; i < to && !draws; ++i) draws = !f.ops[i].clear;
        if (draws) {
            gl.glBindBuffer(GL_ARRAY_BUFFER, vbo_);
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
            if (uploadedFrame_ != frameSerial_ || uploadedVertexBytes_ != f.vertices.size() ||
                uploadedIndices_ != f.indices.size()) {
                uploadedFrame_ = frameSerial_;
                uploadedVertexBytes_ = f.vertices.size();
                uploadedIndices_ = f.indices.size();
                gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.vertices.size()), f.vertices.data(),
                                GL_STREAM_DRAW);
                if (!f.indices.empty())
                    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.indices.size() * 2),
                                    f.indices.data(), GL_STREAM_DRAW);
            }
            gl.glEnableVertexAttribArray(0);
            gl.glEnableVertexAttribArray(1);
            gl.glEnableVertexAttribArray(2);
            gl.glDisable(GL_CULL_FACE);
            gl.glDisable(GL_DEPTH_TEST);
        }
        const size_t vertexLo = 0, indexLo = 0;
        for (size_t i = from; i < to; ++i) {
            const Op& op = f.ops[i];
            if (op.clear) {
                gl.glDepthMask(GL_TRUE);
                gl.glClearColor(((op.color >> 16) & 0xFF) / 255.0f, ((op.color >> 8) & 0xFF) / 255.0f,
                                (op.color & 0xFF) / 255.0f, ((op.color >> 24) & 0xFF) / 255.0f);
                gl.glClear(GL_COLOR_BUFFER_BIT);
                continue;
            }
            if (within && !op.bounds.Near(*within, 0)) continue;
            MakeDraw(op, vertexLo, indexLo);
        }
    }

    void MakeDraw(const Op& op, size_t vertexLo, size_t indexLo) {
        Variant variant = op.variant;
        if (!program_[variant].name && !programFailed_[variant] && !BuildProgram(variant)) programFailed_[variant] = true;
        if (programFailed_[variant]) variant = VARIANT_GENERAL;  // does the same, only slower
        const Program& p = program_[variant];
        gl.glUseProgram(p.name);
        const auto at = static_cast<uintptr_t>(op.vertexOffset - vertexLo);
        const auto stride = static_cast<GLsizei>(op.stride);
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at));
        gl.glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(at + 12));
        gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at + 16));
        gl.glUniformMatrix4fv(p.transform, 1, GL_FALSE, &op.wvp.m[0][0]);
        gl.glUniform2f(p.halfPixel, 1.0f / bbWidth_, -1.0f / bbHeight_);
        gl.glUniform1i(p.colorOp, static_cast<GLint>(op.colorOp));
        gl.glUniform1i(p.alphaOp, static_cast<GLint>(op.alphaOp));
        gl.glUniform1i(p.alphaTest, static_cast<GLint>(op.alphaTest));
        gl.glUniform1i(p.alphaFunc, static_cast<GLint>(op.alphaFunc));
        gl.glUniform1f(p.alphaRef, static_cast<float>(op.alphaRef));
        gl.glUniform1i(p.hasTexture, op.texture ? 1 : 0);
        if (op.texture) BindTexture(*op.texture, op);
        if (op.blend && !op.covers) {
            gl.glEnable(GL_BLEND);
            gl.glBlendFunc(BlendFactor(op.srcBlend), BlendFactor(op.destBlend));
        } else {
            gl.glDisable(GL_BLEND);
        }
        // There is no depth buffer; the mask only matters to clears.
        gl.glDepthMask(GL_FALSE);
        GLenum mode = op.type == D3DPT_TRIANGLELIST ? GL_TRIANGLES
                      : op.type == D3DPT_LINELIST   ? GL_LINES
                      : op.type == D3DPT_LINESTRIP  ? GL_LINE_STRIP
                                                    : GL_POINTS;
        if (op.indexCount) {
            gl.glDrawElements(mode, static_cast<GLsizei>(op.indexCount), GL_UNSIGNED_SHORT,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(op.indexOffset - indexLo) * 2));
        } else {
            gl.glDrawArrays(mode, 0, static_cast<GLsizei>(op.vertexCount));
        }
    }

    void BindTexture(Texture& t, const Op& op) {
        gl.glActiveTexture(GL_TEXTURE0);
        if (t.glContext != serial_ || !t.glName) {
            GLuint name = 0;
            gl.glGenTextures(1, &name);
            t.glName = name;
            t.glContext = serial_;
            t.glGeneration = 0;
            t.glFilters = -1;
        }
        gl.glBindTexture(GL_TEXTURE_2D, t.glName);
        if (t.glGeneration != t.generation && t.EnsurePixels()) {
            t.glGeneration = t.generation;
            gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // ARGB words are B, G, R, A bytes in memory.
            gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(t.width), static_cast<GLsizei>(t.height), 0,
                            GL_BGRA, GL_UNSIGNED_BYTE, t.pixels.data());
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            // GL holds it now; the file can give it again.
            t.IsOpaque();
            if (!t.sourcePath.empty() && t.locks == 0) {
                std::vector<uint32_t>().swap(t.pixels);
                t.refetched = false;
            }
        }
        GLint mag = op.magFilter == D3DTEXF_LINEAR && !op.pixelExact ? GL_LINEAR : GL_NEAREST;
        GLint min = op.minFilter == D3DTEXF_LINEAR && !op.pixelExact ? GL_LINEAR : GL_NEAREST;
        // A sampler change makes the driver check its state again: only when it changes.
        const int filters = (mag == GL_LINEAR ? 1 : 0) | (min == GL_LINEAR ? 2 : 0);
        if (t.glFilters != filters) {
            t.glFilters = filters;
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        }
    }

    bool MakeSnapshotTarget() {
        if (snapFbo_) return true;
        gl.glGenTextures(1, &snapColour_);
        gl.glBindTexture(GL_TEXTURE_2D, snapColour_);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, static_cast<GLsizei>(bbWidth_), static_cast<GLsizei>(bbHeight_), 0,
                        GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glGenFramebuffers(1, &snapFbo_);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, snapFbo_);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, snapColour_, 0);
        if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            DropSnapshot();
            return false;
        }
        return true;
    }

    void DropSnapshot() {
        if (snapFbo_) gl.glDeleteFramebuffers(1, &snapFbo_);
        if (snapColour_) gl.glDeleteTextures(1, &snapColour_);
        snapFbo_ = snapColour_ = 0;
        snapshotAt_ = 0;
    }

    void Copy(GLuint from, GLuint to) {
        const auto w = static_cast<GLint>(bbWidth_), h = static_cast<GLint>(bbHeight_);
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        gl.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    void TakeSnapshot(size_t at) {
        if (!MakeSnapshotTarget()) return;
        Copy(fbo_, snapFbo_);
        snapshotAt_ = at;
    }

    void RestoreSnapshot() { Copy(snapFbo_, fbo_); }

    void ShowBlackWindow() {
        int ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window_, &ww, &wh);
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl.glViewport(0, 0, ww, wh);
        gl.glClearColor(0, 0, 0, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window_);
    }

    // Shows the back buffer in the window: all of it, or only the given places when the
    // window keeps what it was last given (a single-buffered one) and shows it unscaled.
    void ShowInWindow(const std::vector<PixelRect>* changed, const std::vector<std::string>& captures = {}) {
        int ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window_, &ww, &wh);
        Box box = Letterbox(ww, wh, static_cast<int>(bbWidth_), static_cast<int>(bbHeight_));
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        gl.glViewport(0, 0, ww, wh);
        const bool same = box.w == static_cast<int>(bbWidth_) && box.h == static_cast<int>(bbHeight_);
        const bool fills = box.x == 0 && box.y == 0 && box.w == ww && box.h == wh;
        if (changed && windowKeepsPicture_ && windowShowsPicture_ && same && fills && shownSize_ == ww * 65536 + wh) {
            for (const PixelRect& r : *changed)
                gl.glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        } else {
            // The bars only: a picture that fills the window covers everything.
            if (!fills) {
                gl.glClearColor(0, 0, 0, 1);
                gl.glClear(GL_COLOR_BUFFER_BIT);
            }
            gl.glBlitFramebuffer(0, 0, static_cast<GLint>(bbWidth_), static_cast<GLint>(bbHeight_), box.x,
                                 wh - box.y - box.h, box.x + box.w, wh - box.y, GL_COLOR_BUFFER_BIT,
                                 same ? GL_NEAREST : GL_LINEAR);
        }
        if (!captures.empty()) {
            // Read before the swap: the window's own back buffer holds the frame now.
            std::vector<uint32_t> pixels;
            ReadFramebuffer(0, pixels, ww, wh);
            for (const std::string& path : captures) WritePng(path, pixels.data(), ww, wh);
        }
        SDL_GL_SwapWindow(window_);
        windowShowsPicture_ = true;
        shownSize_ = ww * 65536 + wh;
    }

    struct Program {
        GLuint name = 0;
        GLint transform = -1, halfPixel = -1, hasTexture = -1, colorOp = -1, alphaOp = -1, alphaTest = -1,
              alphaFunc = -1, alphaRef = -1;
    };

    bool BuildProgram(Variant variant) {
        GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, nullptr);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, kVariantDefines[variant]);
        if (!vs || !fs) return false;
        Program& p = program_[variant];
        p.name = gl.glCreateProgram();
        programs_[variant] = p.name;
        gl.glAttachShader(p.name, vs);
        gl.glAttachShader(p.name, fs);
        gl.glLinkProgram(p.name);
        gl.glDeleteShader(vs);
        gl.glDeleteShader(fs);
        GLint ok = 0;
        gl.glGetProgramiv(p.name, GL_LINK_STATUS, &ok);
        if (!ok) return false;
        gl.glUseProgram(p.name);
        p.transform = gl.glGetUniformLocation(p.name, "uTransform");
        p.halfPixel = gl.glGetUniformLocation(p.name, "uHalfPixel");
        p.hasTexture = gl.glGetUniformLocation(p.name, "uHasTexture");
        p.colorOp = gl.glGetUniformLocation(p.name, "uColorOp");
        p.alphaOp = gl.glGetUniformLocation(p.name, "uAlphaOp");
        p.alphaTest = gl.glGetUniformLocation(p.name, "uAlphaTest");
        p.alphaFunc = gl.glGetUniformLocation(p.name, "uAlphaFunc");
        p.alphaRef = gl.glGetUniformLocation(p.name, "uAlphaRef");
        gl.glUniform1i(gl.glGetUniformLocation(p.name, "uTexture"), 0);
        return true;
    }

    GLuint Compile(GLenum kind, const char* source, const char* prefix) {
        GLuint s = gl.glCreateShader(kind);
        const char* parts[2] = {prefix ? prefix : "", source};
        gl.glShaderSource(s, 2, parts, nullptr);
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
        DropSnapshot();
        Forget();
        bbWidth_ = w;
        bbHeight_ = h;
        gl.glGenTextures(1, &colour_);
        gl.glBindTexture(GL_TEXTURE_2D, colour_);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, GL_BGRA,
                        GL_UNSIGNED_BYTE, nullptr);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.glGenFramebuffers(1, &fbo_);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        return gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    void ApplyWindowMode() {
        // Full screen keeps the desktop as it is; the back buffer is scaled into it.
        SDL_SetWindowFullscreen(window_, parameters_.Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    SDL_Window* window_;
    uint32_t windowId_ = 0;
    bool libraryHeld_ = false;
    SDL_GLContext context_ = nullptr;
    uint64_t serial_ = 0;
    Program program_[VARIANT_COUNT];
    GLuint programs_[VARIANT_COUNT] = {};
    bool programFailed_[VARIANT_COUNT] = {};
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, fbo_ = 0, colour_ = 0;
    GLuint snapFbo_ = 0, snapColour_ = 0;
    UINT bbWidth_ = 0, bbHeight_ = 0;
    Frame recording_;         // this frame's ops so far
    size_t executed_ = 0;     // ops of it already made (a read-back or texture write came first)
    Frame last_;              // the last presented frame, whose picture the back buffer holds
    uint64_t frameSerial_ = 1;  // counts recorded frames; the GL buffers hold the bytes of one
    uint64_t uploadedFrame_ = 0;
    size_t uploadedVertexBytes_ = 0, uploadedIndices_ = 0;
    bool lastValid_ = false;
    size_t snapshotAt_ = 0;   // the copy holds the picture after this many ops of last_ (0: none)
    uint64_t shownDamage_ = 0;
    bool windowShowsPicture_ = false;
    bool windowKeepsPicture_ = false;  // single-buffered: what was shown stays until replaced
    int shownSize_ = 0;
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

bool ReadWindowBuffer(std::vector<uint32_t>& pixels, int& width, int& height) {
    if (!detail::currentGl) return false;
    return detail::currentGl->ReadWindow(pixels, width, height);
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
