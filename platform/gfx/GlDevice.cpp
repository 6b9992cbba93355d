// The OpenGL 3.3 core device: draws are recorded as they come and made at Present into an
// off-screen back buffer of the presentation size, with the shaders doing the fixed-function
// work of the 2D renderer (modulate or add, alpha test, blending) and the textures uploaded
// when drawn. The damage tracker decides what of a frame is drawn again; the presenter shows
// the back buffer in the window.
#include "platform/gfx/DamageTracker.h"
#include "platform/gfx/DeviceCommon.h"
#include "platform/gfx/GlBackBuffer.h"
#include "platform/gfx/GlFunctions.h"
#include "platform/gfx/GlShaderSet.h"
#include "platform/gfx/WindowPresenter.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::gfx::detail {

namespace {

// A value not listed becomes GL_ONE, so glBlendFunc is not handed a raw Direct3D number.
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

// Vectors are rows, as in Direct3D: the product applies a first and b second, so DoDraw chains
// world, view and projection from left to right.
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

// A plain function, so that a texture released anywhere can reach it through glTextureDeleter; the
// context must be current when it runs.
void DeleteTextureName(uint32_t name) {
    GLuint n = name;
    gl.glDeleteTextures(1, &n);
}
void DeleteBufferName(uint32_t name) {
    GLuint n = name;
    gl.glDeleteBuffers(1, &n);
}

class GlDevice;
// The one live device: set at the end of a successful Start, cleared by the destructor. MakeDevice
// refuses a second one while it is set, and the static texture hooks and the free functions at the
// end reach the device through it.
GlDevice* currentGl = nullptr;

// Works in two stages. DoDraw and DoClear only record an op in the tracker's frame, with copies of
// the states, matrices and vertex bytes it needs. Present, a read back, or a write to a texture
// still queued makes the tracker call back through FramePainter (Make, Patch and the snapshot
// methods), and only then is GL asked to draw. Changing a buffer or a state after a draw therefore
// does not alter that draw.
class GlDevice final : public DeviceBase, private FramePainter {
public:
    GlDevice(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters)
        : DeviceBase(parameters), window_(window), presenter_(window) {}

    // On false the device is only partly made; MakeDevice releases it and the destructor frees
    // what exists. Order matters: attributes before the context, the context current before its
    // functions are loaded, and the global hooks last, so that they never lead to a device that
    // failed to start.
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
        presenter_.Start();
        // The other variants are made when first needed: the first frame comes sooner.
        if (!shaders_.Build(VARIANT_GENERAL)) return false;
        // The core profile has no default vertex array: one must be bound before attributes can be
        // set or anything drawn.
        gl.glGenVertexArrays(1, &vao_);
        gl.glBindVertexArray(vao_);
        gl.glGenBuffers(1, &vbo_);
        gl.glGenBuffers(1, &ibo_);
        if (!MakeBackBuffer()) return false;
        // Textures are stamped with this number when they get a GL name. A name with another stamp
        // belongs to a context that is gone, so BindTexture makes a new one instead of using it.
        serial_ = ++glContextSerial;
        glTextureDeleter = DeleteTextureName;
        glBufferDeleter = DeleteBufferName;
        glTextureReader = ReadTextureBack;
        glTextureWriteHook = BeforeTextureWrite;
        currentGl = this;
        ApplyWindowMode();
        return true;
    }

    bool ReadBack(std::vector<uint32_t>& pixels, int& width, int& height) {
        // A read in the middle of a frame sees what was drawn so far.
        tracker_.MakePending(*this);
        width = static_cast<int>(back_.Width());
        height = static_cast<int>(back_.Height());
        return WindowPresenter::ReadFramebuffer(back_.Framebuffer(), pixels, width, height);
    }

    // Draws still queued are not made first, unlike in ReadBack: they would reach the back buffer,
    // not the window, which changes only at Present.
    bool ReadWindow(std::vector<uint32_t>& pixels, int& width, int& height) {
        return presenter_.ReadWindow(static_cast<int>(back_.Width()), static_cast<int>(back_.Height()), pixels, width,
                                     height);
    }

    SDL_Window* Window() const { return window_; }
    UINT BackWidth() const { return back_.Width(); }
    UINT BackHeight() const { return back_.Height(); }

protected:
    ~GlDevice() override {
        if (currentGl == this) currentGl = nullptr;
        glTextureReader = nullptr;
        glTextureWriteHook = nullptr;
        if (!context_) tracker_.ReleaseFrames();
        if (context_) {
            // Without its window the context cannot be made current: no GL call then, and
            // deleting the context frees its objects.
            const bool windowAlive = SDL_GetWindowFromID(windowId_) == window_;
            // The window is looked up by its id because window_ may dangle here, and SDL must not
            // be given it before it is known to be alive.
            if (windowAlive) {
                // Another context may be current by now, and the deletes below would then hit
                // names of that one.
                SDL_GL_MakeCurrent(window_, context_);
            } else {
                glTextureDeleter = nullptr;
                glBufferDeleter = nullptr;
            }
            // The textures the remembered frames hold go with them.
            tracker_.ReleaseFrames();
            // Released here rather than left to the base destructor, because the last release of a
            // buffer or texture may delete its GL name, which needs the context. The pointers are
            // nulled so that the base destructor does not release them a second time.
            if (stream_) stream_->Release();
            if (indices_) indices_->Release();
            if (texture_) texture_->Release();
            stream_ = nullptr;
            indices_ = nullptr;
            texture_ = nullptr;
            if (windowAlive) {
                back_.Delete();
                if (vbo_) gl.glDeleteBuffers(1, &vbo_);
                if (ibo_) gl.glDeleteBuffers(1, &ibo_);
                if (vao_) gl.glDeleteVertexArrays(1, &vao_);
                shaders_.Delete();
            }
            glTextureDeleter = nullptr;
            glBufferDeleter = nullptr;
            // Objects that outlive the device still carry the old serial. From here on it matches
            // nothing, so a Buffer destroyed later leaves its name alone, even under a new device.
            ++glContextSerial;
            SDL_GL_DeleteContext(context_);
        }
        // Comes after the context is deleted, since deleting it still needs the library.
        if (libraryHeld_) SDL_GL_UnloadLibrary();
    }

    HRESULT DoReset() override {
        ApplyWindowMode();
        // The back buffer may be a new one: nothing of the last picture can be counted on.
        Forget();
        // With the size unchanged MakeBackBuffer keeps the target and returns before its own call
        // to Forget, so the call above is needed for that case.
        return MakeBackBuffer() ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    HRESULT DoClear(D3DCOLOR color) override {
        tracker_.RecordClear(color);
        return D3D_OK;
    }

    // Relies on the base class having checked the draw: the buffers are set and unlocked and the
    // ranges fit, so the pointer arithmetic below does no checks of its own.
    HRESULT DoDraw(const Draw& d) override {
        Frame& f = tracker_.Recording();
        Op op;
        op.type = d.type;
        op.texture = texture_;
        if (op.texture) {
            // The op's own reference keeps the texture alive after the caller sets another one or
            // releases it; the generation notes which content the draw was asked for with.
            op.texture->AddRef();
            op.textureGeneration = op.texture->generation;
        }
        op.colorOp = stageStates_[D3DTSS_COLOROP];
        op.alphaOp = stageStates_[D3DTSS_ALPHAOP];
        // Reduced to 0 or 1, so that all nonzero flag values give the same op.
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
        const uint16_t* idx =
            d.indexCount ? reinterpret_cast<const uint16_t*>(indices_->bytes.data()) + d.startIndex : nullptr;
        // With baseVertex_ 100, minIndex 4 and numVertices 4, vertices 104 to 107 are copied and
        // an index of 5 is stored as 1.
        f.AddData(op, stream_->bytes.data() + firstVertex * stride_, static_cast<size_t>(d.numVertices) * stride_, idx,
                  d.indexCount, d.minIndex);
        // Must follow AddData, because it reads the copied vertices and indices back through the
        // op's offsets.
        Classify(op, worldView);
        tracker_.RecordDraw(op);
        return D3D_OK;
    }

    HRESULT DoPresent() override {
        PresentStats& st = Stats();
        NotePresent();
        const DamageTracker::Outcome out = tracker_.Present(*this, FrameSkipEnabled());
        switch (out.made) {
            case DamageTracker::Made::Unchanged: ++st.unchanged; break;
            case DamageTracker::Made::Patched: ++st.patched; break;
            case DamageTracker::Made::Restored: ++st.restored; break;
            case DamageTracker::Made::DrawnWhole: ++st.drawnWhole; break;
        }
        // The presenter learns whether the back buffer changed at all and, for a patched frame
        // only, where. Restored and wholly drawn frames pass no rectangle, so the whole picture
        // counts as changed.
        presenter_.Show(back_.Framebuffer(), static_cast<int>(back_.Width()), static_cast<int>(back_.Height()),
                        out.made != DamageTracker::Made::Unchanged,
                        out.made == DamageTracker::Made::Patched ? &out.dirty : nullptr);
        return D3D_OK;
    }

private:
    static bool ReadTextureBack(Texture& t) {
        GlDevice* self = currentGl;
        // The GL copy serves only if it was made in this context and holds the texture's present
        // content. Otherwise pixels stays untouched and false sends the caller elsewhere for them.
        if (!self || t.glContext != self->serial_ || !t.glName || t.glGeneration != t.generation) return false;
        t.pixels.resize(static_cast<size_t>(t.width) * t.height);
        gl.glActiveTexture(GL_TEXTURE0);
        gl.glBindTexture(GL_TEXTURE_2D, t.glName);
        // A row is width * 4 bytes, so an alignment of 4 leaves no gaps between rows, as pixels
        // expects.
        gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
        gl.glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, t.pixels.data());
        return true;
    }

    // Draws recorded with the texture are made now, with what it holds before the write.
    static void BeforeTextureWrite(Texture& t) {
        GlDevice* self = currentGl;
        // When no queued draw uses the texture, the queue is left to wait for Present.
        if (self && self->tracker_.PendingUses(t)) self->tracker_.MakePending(*self);
    }

    // Both must forget together: neither may go on counting on a picture that the back buffer no
    // longer holds.
    void Forget() {
        tracker_.Forget();
        presenter_.Forget();
    }

    // A draw's shader and filtering, from what it asks for.
    void Classify(Op& op, const D3DMATRIX& worldView) {
        const Frame& f = tracker_.Recording();
        const BYTE* v = f.vertices.data() + op.vertexOffset;
        // The colour lies at bytes 12 to 15 of a vertex and the texture coordinates at 16 to 23. A
        // shorter stride cannot hold both, so it counts as neither white nor solid.
        bool white = op.stride >= 24, solid = op.stride >= 24;
        // Stopping at the first vertex that is not solid loses nothing: with alpha below 255 it is
        // not white either, so both flags are already false. 0x80FFFFFF clears both, 0xFF00FF00
        // only white.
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
        // White is 1 in every channel, so modulating by it gives the texel unchanged and the
        // vertex colour drops out.
        const bool plain = op.texture && white && op.colorOp == D3DTOP_MODULATE && op.alphaOp == D3DTOP_MODULATE;
        Variant variant = VARIANT_GENERAL;
        // An op that covers passes its alpha test everywhere, so it needs no test in the shader. A
        // white quad with an opaque texture and source-alpha blending gets VARIANT_PLAIN even with
        // the test on; with see-through texels it gets VARIANT_PLAIN_TESTED; with another compare
        // function it stays general.
        if (plain && (!op.alphaTest || op.covers)) variant = VARIANT_PLAIN;
        else if (plain && op.alphaFunc == D3DCMP_GREATEREQUAL) variant = VARIANT_PLAIN_TESTED;
        op.variant = variant;
        // The conditions before the call are PixelExact's preconditions: it reads op.texture, 24
        // bytes of each vertex and a triangle index list without looking whether they exist.
        op.pixelExact = op.texture && op.stride >= 24 && op.type == D3DPT_TRIANGLELIST && op.indexCount > 0 &&
                        PixelExact(op, worldView);
    }

    // Whether each triangle lies on whole pixels with its texels at scale 1, unrotated: there
    // every sample falls on a texel centre, and nearest filtering gives what linear gives.
    bool PixelExact(const Op& op, const D3DMATRIX& m) const {
        auto whole = [](float x) { return std::fabs(x - std::nearbyint(x)) < 1e-4f; };
        // Scaling, turning in the plane or a fractional move would put samples off the texel
        // centres. A move by (10, 20) passes, one by (10.5, 20) does not.
        if (m.m[0][0] != 1.0f || m.m[1][1] != 1.0f || m.m[0][1] != 0.0f || m.m[1][0] != 0.0f || m.m[0][3] != 0.0f ||
            m.m[1][3] != 0.0f || m.m[3][3] != 1.0f || !whole(m.m[3][0]) || !whole(m.m[3][1]))
            return false;
        const Frame& f = tracker_.Recording();
        const BYTE* v = f.vertices.data() + op.vertexOffset;
        const float tw = static_cast<float>(op.texture->width), th = static_cast<float>(op.texture->height);
        // Gathers x, y, z, u, v into out[0] to out[4], leaving out the colour at byte 12. The copy
        // goes through memcpy because the bytes carry no promise of float alignment.
        auto at = [&](uint16_t i, float* out) {
            std::memcpy(out, v + static_cast<size_t>(i) * op.stride, 12);
            std::memcpy(out + 3, v + static_cast<size_t>(i) * op.stride + 16, 8);
        };
        const uint16_t* idx = f.indices.data() + op.indexOffset;
        for (size_t t = 0; t + 2 < op.indexCount; t += 3) {
            float a[5], b[5], c[5];
            // An index beyond the copied vertices is not followed; the draw just counts as not
            // exact.
            if (idx[t] >= op.vertexCount || idx[t + 1] >= op.vertexCount || idx[t + 2] >= op.vertexCount) return false;
            at(idx[t], a);
            at(idx[t + 1], b);
            at(idx[t + 2], c);
            // Corners must also sit on texel edges: on a texture 64 wide, u = 0.25 is texel 16 and
            // passes, u = 0.26 is 16.64 and fails.
            for (const float* p : {a, b, c})
                if (!whole(p[0]) || !whole(p[1]) || !whole(p[3] * tw) || !whole(p[4] * th)) return false;
            // Each edge from a must span as many texels as pixels. 32 pixels with u growing by 0.5
            // on a 64-wide texture match; growing by 1 it spans 64 texels and fails. The
            // differences are signed, so a mirrored picture fails too.
            for (const float* p : {b, c})
                if (std::fabs((p[0] - a[0]) - (p[3] - a[3]) * tw) > 1e-3f ||
                    std::fabs((p[1] - a[1]) - (p[4] - a[4]) * th) > 1e-3f)
                    return false;
        }
        return true;
    }

    // Makes ops [from, to) of the frame being recorded into the back buffer; with a rectangle,
    // only those that reach into it (the scissor keeps the rest of the picture as it is).
    void Make(size_t from, size_t to) override { Make(from, to, nullptr); }

    void Patch(const std::vector<PixelRect>& rects, size_t to) override {
        gl.glEnable(GL_SCISSOR_TEST);
        for (const PixelRect& r : rects) {
            // x1 and y1 lie just outside the rectangle. glScissor counts from the lower left
            // corner, so the rectangles must come in those coordinates.
            gl.glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            Make(0, to, &r);
        }
        // Left on, the scissor would cut later full draws, clears and snapshot copies down to the
        // last rectangle.
        gl.glDisable(GL_SCISSOR_TEST);
    }

    void Make(size_t from, size_t to, const PixelRect* within) {
        const Frame& f = tracker_.Recording();
        if (from >= to) return;
        gl.glBindFramebuffer(GL_FRAMEBUFFER, back_.Framebuffer());
        gl.glViewport(0, 0, static_cast<GLsizei>(back_.Width()), static_cast<GLsizei>(back_.Height()));
        gl.glBindVertexArray(vao_);
        // The frame's bytes go once, however many passes draw from them.
        bool draws = false;
        // A range of clears alone needs no vertex data, so the buffers are left as they are.
        for (size_t i = from; i < to && !draws; ++i) draws = !f.ops[i].clear;
        if (draws) {
            // Bound even when nothing is uploaded, because the attribute pointers set in MakeDraw
            // refer to the array buffer bound at that moment.
            gl.glBindBuffer(GL_ARRAY_BUFFER, vbo_);
            gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
            // The serial alone would not show that a frame has grown since its last upload, as
            // when a read back drew it halfway: 960 vertex bytes sent then and 1440 now means
            // sending all of it again.
            if (uploadedFrame_ != tracker_.FrameSerial() || uploadedVertexBytes_ != f.vertices.size() ||
                uploadedIndices_ != f.indices.size()) {
                uploadedFrame_ = tracker_.FrameSerial();
                uploadedVertexBytes_ = f.vertices.size();
                uploadedIndices_ = f.indices.size();
                gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.vertices.size()), f.vertices.data(),
                                GL_STREAM_DRAW);
                // Without indices the old contents stay in the buffer, which does no harm: draws
                // without indices do not read it.
                if (!f.indices.empty())
                    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.indices.size() * 2),
                                    f.indices.data(), GL_STREAM_DRAW);
            }
            gl.glEnableVertexAttribArray(0);
            gl.glEnableVertexAttribArray(1);
            gl.glEnableVertexAttribArray(2);
            // Triangles of either winding must show, and with no depth test the recorded order
            // alone decides what lies on top.
            gl.glDisable(GL_CULL_FACE);
            gl.glDisable(GL_DEPTH_TEST);
        }
        const size_t vertexLo = 0, indexLo = 0;
        for (size_t i = from; i < to; ++i) {
            const Op& op = f.ops[i];
            if (op.clear) {
                gl.glDepthMask(GL_TRUE);
                // The colour is 0xAARRGGBB: 0xFF336699 becomes red 0.2, green 0.4, blue 0.6 and
                // alpha 1.
                gl.glClearColor(((op.color >> 16) & 0xFF) / 255.0f, ((op.color >> 8) & 0xFF) / 255.0f,
                                (op.color & 0xFF) / 255.0f, ((op.color >> 24) & 0xFF) / 255.0f);
                gl.glClear(GL_COLOR_BUFFER_BIT);
                continue;
            }
            // Clears were handled above and are never skipped, since the scissor confines them to
            // the rectangle. A draw that does not reach into it would be clipped away anyway.
            if (within && !op.bounds.Near(*within, 0)) continue;
            MakeDraw(op, vertexLo, indexLo);
        }
    }

    // Sets program, attributes, uniforms, texture and blending anew for each op, so an op skipped
    // in a patch pass cannot leave the next one with the wrong state.
    void MakeDraw(const Op& op, size_t vertexLo, size_t indexLo) {
        const GlProgram& p = shaders_.For(static_cast<Variant>(op.variant));
        gl.glUseProgram(p.name);
        const auto at = static_cast<uintptr_t>(op.vertexOffset - vertexLo);
        const auto stride = static_cast<GLsizei>(op.stride);
        // With a buffer bound, the pointer is a byte offset into it. Starting at the op's own
        // first vertex lets its indices count from 0, so 16 bits suffice however much the frame
        // holds.
        gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at));
        // GL_BGRA matches the byte order of a 0xAARRGGBB word in memory, and normalising maps 0 to
        // 255 onto 0 to 1.
        gl.glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(at + 12));
        gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at + 16));
        // Sent without transposing: the rows of a row-vector matrix, read as GL's columns, give
        // the same transform for a column vector.
        gl.glUniformMatrix4fv(p.transform, 1, GL_FALSE, &op.wvp.m[0][0]);
        // Clip space is 2 units wide, so 1 / width is half a pixel, 0.00125 at 800. Direct3D 8 has
        // pixel centres at whole coordinates and GL at halves, hence the shift; y is negative
        // because clip space points up.
        gl.glUniform2f(p.halfPixel, 1.0f / back_.Width(), -1.0f / back_.Height());
        gl.glUniform1i(p.colorOp, static_cast<GLint>(op.colorOp));
        gl.glUniform1i(p.alphaOp, static_cast<GLint>(op.alphaOp));
        gl.glUniform1i(p.alphaTest, static_cast<GLint>(op.alphaTest));
        gl.glUniform1i(p.alphaFunc, static_cast<GLint>(op.alphaFunc));
        gl.glUniform1f(p.alphaRef, static_cast<float>(op.alphaRef));
        gl.glUniform1i(p.hasTexture, op.texture ? 1 : 0);
        if (op.texture) BindTexture(*op.texture, op);
        // Blending would not change the result of an op that covers, only cost a read of the
        // target.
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
            // The last argument is a byte offset into the index buffer: an op whose indices start
            // at 6 begins at byte 12.
            gl.glDrawElements(mode, static_cast<GLsizei>(op.indexCount), GL_UNSIGNED_SHORT,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(op.indexOffset - indexLo) * 2));
        } else {
            // Starts at 0 because the attribute pointers already begin at the op's first vertex.
            gl.glDrawArrays(mode, 0, static_cast<GLsizei>(op.vertexCount));
        }
    }

    // Does only the work that is due, judged by three stamps on the texture: another context means
    // a new name, another generation a new upload, other filters new sampling parameters.
    void BindTexture(Texture& t, const Op& op) {
        gl.glActiveTexture(GL_TEXTURE0);
        if (t.glContext != serial_ || !t.glName) {
            GLuint name = 0;
            gl.glGenTextures(1, &name);
            t.glName = name;
            t.glContext = serial_;
            // A texture's generation starts at 1, so 0 forces the first upload below; likewise -1
            // equals none of the filter values 0 to 3.
            t.glGeneration = 0;
            t.glFilters = -1;
        }
        gl.glBindTexture(GL_TEXTURE_2D, t.glName);
        // If the pixels cannot be had, glGeneration stays behind, so the next bind tries again.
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
            // Pixels under an open lock must stay, since the caller holds a pointer into them.
            // Swapping with an empty vector really frees the memory, which clear() would keep:
            // 1,920,000 bytes for an 800x600 picture.
            if (!t.sourcePath.empty() && t.locks == 0) {
                std::vector<uint32_t>().swap(t.pixels);
                t.refetched = false;
            }
        }
        // Filters other than linear all become nearest.
        GLint mag = op.magFilter == D3DTEXF_LINEAR && !op.pixelExact ? GL_LINEAR : GL_NEAREST;
        GLint min = op.minFilter == D3DTEXF_LINEAR && !op.pixelExact ? GL_LINEAR : GL_NEAREST;
        // A sampler change makes the driver check its state again: only when it changes.
        const int filters = (mag == GL_LINEAR ? 1 : 0) | (min == GL_LINEAR ? 2 : 0);
        // Bit 0 stands for magnifying and bit 1 for minifying: linear for both gives 3, linear
        // only when shrinking gives 2.
        if (t.glFilters != filters) {
            t.glFilters = filters;
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        }
    }

    bool TakeSnapshot() override { return back_.TakeSnapshot(); }
    void RestoreSnapshot() override { back_.RestoreSnapshot(); }

    // A width or height of 0 in the parameters means 800 or 600. At a new size the old picture is
    // lost, so what was remembered of it is forgotten before the new target is made.
    bool MakeBackBuffer() {
        UINT w = parameters_.BackBufferWidth ? parameters_.BackBufferWidth : 800;
        UINT h = parameters_.BackBufferHeight ? parameters_.BackBufferHeight : 600;
        if (back_.Is(w, h)) return true;
        Forget();
        tracker_.SetSize(static_cast<int>(w), static_cast<int>(h));
        return back_.Make(w, h);
    }

    void ApplyWindowMode() {
        // Full screen keeps the desktop as it is; the back buffer is scaled into it.
        SDL_SetWindowFullscreen(window_, parameters_.Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    // Not owned: the destructor lets go of the context but leaves the window alone.
    SDL_Window* window_;
    uint32_t windowId_ = 0;
    bool libraryHeld_ = false;
    SDL_GLContext context_ = nullptr;
    uint64_t serial_ = 0;
    GlShaderSet shaders_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GlBackBuffer back_;
    DamageTracker tracker_;
    // The GL buffers hold the bytes of one recorded frame.
    uint64_t uploadedFrame_ = 0;
    size_t uploadedVertexBytes_ = 0, uploadedIndices_ = 0;
    WindowPresenter presenter_;
};

class GlAdapter final : public AdapterBase {
protected:
    // Describes display 0. A 16-bit desktop is reported as R5G6B5 and every other depth as
    // X8R8G8B8; without video the answer is 800x600, so callers still get a size and a format.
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
        // The hooks and currentGl are global, so a second device would take them from the first;
        // it is refused until that one is destroyed.
        if (!sdl || currentGl) return nullptr;
        auto* device = new GlDevice(sdl, parameters);
        if (!device->Start()) {
            // The count starts at 1, so this one Release runs the destructor, which copes with a
            // device at whatever step Start gave up.
            device->Release();
            return nullptr;
        }
        return device;
    }
};

}  // namespace

// The caller gets the only reference and ends the adapter with Release.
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

// Changes the point in place, or leaves it alone when the handle has no window. With a 1920x1080
// window and an 800x600 back buffer the scale is 1.8 and the picture 1440 wide, so the window's
// centre (960, 540) lands at about (400, 300).
void WindowToBackBuffer(HWND hwnd, int& x, int& y) {
    SDL_Window* sdl = SdlWindowOf(hwnd);
    if (!sdl) return;
    int ww = 0, wh = 0;
    // The size in window coordinates, the units of SDL's mouse events, which can differ from
    // drawable pixels on a high-density display.
    SDL_GetWindowSize(sdl, &ww, &wh);
    int bw = 800, bh = 600;
    if (detail::currentGl) {
        bw = static_cast<int>(detail::currentGl->BackWidth());
        bh = static_cast<int>(detail::currentGl->BackHeight());
    }
    MapToBackBuffer(ww, wh, bw, bh, x, y);
}

}  // namespace platform::gfx
