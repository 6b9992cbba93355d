/*
 * Implements the parts of Direct3D 8 that do not depend on how a picture is shown. Direct3DCreate8
 * picks an adapter for the selected driver, the adapter makes a device, and DeviceBase checks
 * calls and keeps state before handing draws, clears and presents to the subclass through DoDraw,
 * DoClear and DoPresent. The fault script, the record and the statistics are single globals shared
 * by all devices. Buffers and textures keep a generation number that grows with write access,
 * which tells cached results when they are stale. Draws need an open scene and unlocked buffers,
 * while Present needs the scene closed.
 */
#include "platform/gfx/DeviceCommon.h"

#include "platform/win/Clock.h"
#include "platform/win/InputScript.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::gfx {

namespace {
Driver selected = Driver::Gl;
bool selectedFromEnvironment = false;
FaultScript faults;
NullRecord recorded;
PresentStats stats;
int frameSkip = -1;  // -1: not yet read from the environment

void ReadEnvironmentOnce() {
    if (selectedFromEnvironment) return;
    // Set before the lookup, so the variable is consulted once even when it is missing or holds an
    // unknown name; the default driver then stays.
    selectedFromEnvironment = true;
    if (const char* name = std::getenv("ZELL_GFX_DRIVER")) SelectDriverByName(name);
}
}  // namespace

void SelectDriver(Driver driver) {
    // An explicit choice counts as having read the environment, so a later SelectedDriver cannot
    // overwrite it.
    selectedFromEnvironment = true;
    selected = driver;
}

Driver SelectedDriver() {
    ReadEnvironmentOnce();
    return selected;
}

// Names must match exactly. An unknown one changes nothing, not even the flag, so the environment
// may still decide later.
bool SelectDriverByName(const std::string& name) {
    if (name == "gl") selected = Driver::Gl;
    else if (name == "null") selected = Driver::Null;
    else return false;
    selectedFromEnvironment = true;
    return true;
}

void SetFrameSkip(bool on) { frameSkip = on ? 1 : 0; }

bool FrameSkipEnabled() {
    if (frameSkip < 0) {
        const char* value = std::getenv("ZELL_FRAME_SKIP");
        // Only the exact text "0" turns skipping off; an unset variable leaves it on. The answer
        // is kept, and an earlier SetFrameSkip prevents this lookup altogether.
        frameSkip = value && std::strcmp(value, "0") == 0 ? 0 : 1;
    }
    return frameSkip == 1;
}

PresentStats& Stats() { return stats; }

void NotePresent() {
    // Worked out once, at the first present, so changing the variable afterwards has no effect.
    static const DWORD countFrom = [] {
        const char* after = std::getenv("ZELL_RUN_STATS_AFTER_MS");
        // The clock counts from 1000 at the start.
        return 1000u + static_cast<DWORD>(after ? std::strtoul(after, nullptr, 10) : 0);
    }();
    const DWORD now = timeGetTime();
    ++stats.presents;
    if (!stats.firstPresentAt) stats.firstPresentAt = now;
    // The signed difference keeps the comparison right when the 32-bit clock wraps: with countFrom
    // at 0xFFFFFFF0 and now at 5, it is 21 and not a huge negative step. A zero countedFrom means
    // counting has not begun.
    if (!stats.countedFrom && static_cast<int32_t>(now - countFrom) >= 0) {
        stats.countedFrom = now;
        const platform::ScriptTickSource ticks = platform::GetInputScriptTickSource();
        stats.ticksBefore = ticks ? ticks() : 0;
        // This present was already added above, so subtracting one keeps it inside the counted
        // span.
        stats.presentsBefore = stats.presents - 1;
    }
    // A gap counts only if the present that opened it was itself at or after the starting time,
    // which keeps loading time out of the table.
    if (stats.lastPresentAt && static_cast<int32_t>(stats.lastPresentAt - countFrom) >= 0) {
        const DWORD gap = now - stats.lastPresentAt;
        // The slot number is the gap in milliseconds; longer gaps all share the last slot.
        ++stats.gaps[std::min<DWORD>(gap, PresentStats::GAP_SLOTS - 1)];
    }
    stats.lastPresentAt = now;
}

void NoteTextureDecoded() {
    constexpr DWORD BURST_GAP_MS = 500;
    const DWORD now = timeGetTime();
    // The pause is measured from the previous decode, not from the start of the burst. Decodes at
    // 1000, 1400 and 1900 ms make a burst of two, then a new one, since the last gap is exactly
    // 500.
    if (!stats.lastDecodeAt || now - stats.lastDecodeAt >= BURST_GAP_MS) {
        stats.burstStartAt = now;
        stats.burstFiles = 0;
    }
    ++stats.burstFiles;
    ++stats.decodedFiles;
    stats.lastDecodeAt = now;
}

FaultScript& Faults() { return faults; }
void ClearFaults() { faults = FaultScript{}; }
NullRecord& Recorded() { return recorded; }
void ClearRecorded() {
    // The draw list keeps its room: a benchmark clears it every frame.
    std::vector<DrawCall> draws = std::move(recorded.draws);
    draws.clear();
    // keepVertices is a setting rather than a result, so it must survive the reset to defaults
    // below.
    bool keep = recorded.keepVertices;
    recorded = NullRecord{};
    recorded.keepVertices = keep;
    recorded.draws = std::move(draws);
}

}  // namespace platform::gfx

// The driver is settled here, so SelectDriver has to run earlier to matter; adapters already made
// keep their kind.
IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
    using namespace platform::gfx;
    if (sdkVersion != D3D_SDK_VERSION || Faults().createDirect3D) return nullptr;
    return SelectedDriver() == Driver::Null ? detail::MakeNullAdapter() : detail::MakeGlAdapter();
}

namespace platform::gfx::detail {

GlNameDeleter glTextureDeleter = nullptr;
GlTextureReader glTextureReader = nullptr;
GlTextureWriteHook glTextureWriteHook = nullptr;
GlNameDeleter glBufferDeleter = nullptr;
// Objects store the serial of the context their GL name belongs to. A different value here means
// the name is no longer theirs to delete.
uint64_t glContextSerial = 0;

D3DMATRIX Identity() {
    D3DMATRIX m{};
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

HRESULT Surface::GetDesc(D3DSURFACE_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{};
    desc->Format = format_;
    desc->Width = width_;
    desc->Height = height_;
    return D3D_OK;
}

// Storage is 4 bytes per pixel whatever the format says, and starts as zeros, which is transparent
// black.
Texture::Texture(UINT w, UINT h, D3DFORMAT f)
    : width(w), height(h), format(f), pixels(static_cast<size_t>(w) * h, 0u) {}

Texture::~Texture() {
    // GL names can repeat between contexts, so deleting one from an earlier context could destroy
    // an unrelated texture in the current one.
    if (glName && glTextureDeleter && glContext == glContextSerial) glTextureDeleter(glName);
}

HRESULT Texture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (level != 0 || !desc) return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{};
    desc->Format = format;
    desc->Pool = D3DPOOL_MANAGED;
    desc->Width = width;
    desc->Height = height;
    // Matches the 32-bit storage, not the declared format: 256 x 128 gives 131,072 bytes.
    desc->Size = width * height * 4;
    return D3D_OK;
}

HRESULT Texture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (level != 0 || !locked) return D3DERR_INVALIDCALL;
    *locked = D3DLOCKED_RECT{};
    LONG left = 0, top = 0;
    if (rect) {
        // An empty rectangle passes, as does one touching the right or bottom edge, because those
        // bounds are exclusive.
        if (rect->left < 0 || rect->top < 0 || rect->right > static_cast<LONG>(width) ||
            rect->bottom > static_cast<LONG>(height) || rect->left > rect->right || rect->top > rect->bottom)
            return D3DERR_INVALIDCALL;
        left = rect->left;
        top = rect->top;
    }
    const bool writing = !(flags & D3DLOCK_READONLY);
    // Must come before the caller gets the pointer and before the generation changes, so that
    // queued draws still see the old picture.
    if (writing && glTextureWriteHook) glTextureWriteHook(*this);
    // Has to precede the clearing of sourcePath below, since the file may be the only place left
    // to get the pixels from.
    if (!EnsurePixels()) return D3DERR_INVALIDCALL;
    ++locks;
    locked->Pitch = static_cast<int>(width * 4);
    // The pointer arithmetic counts pixels, not bytes: with width 64, left 8 and top 2 it skips
    // 136 pixels, or 544 bytes. The pitch stays that of the full row even for a partial lock.
    locked->pBits = pixels.data() + static_cast<size_t>(top) * width + left;
    // Write access makes the GL copy and the cached opacity stale and breaks the tie to the file.
    // Clearing refetched keeps UnlockRect from discarding what the caller writes.
    if (writing) {
        ++generation;
        sourcePath.clear();
        refetched = false;
    }
    return D3D_OK;
}

HRESULT Texture::UnlockRect(UINT level) {
    if (level != 0 || locks == 0) return D3DERR_INVALIDCALL;
    --locks;
    // Waits for the last of any overlapping locks, whose pointers share these pixels. Swapping
    // with an empty vector gives the memory back, which clear() would not do.
    if (locks == 0 && refetched && !sourcePath.empty()) {
        // Only read: the GL copy or the file still has it.
        std::vector<uint32_t>().swap(pixels);
        refetched = false;
    }
    return D3D_OK;
}

bool Texture::IsOpaque() {
    // The generation starts at 1 and opaqueGeneration at 0, so the first call always looks. If the
    // pixels are gone, false is returned without being cached, and a later call can still find the
    // real answer.
    if (opaqueGeneration != generation) {
        if (pixels.empty()) return false;
        // Alpha is the top byte: 0xFF102030 passes, 0x80102030 does not.
        opaque = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
        opaqueGeneration = generation;
    }
    return opaque;
}

bool Texture::EnsurePixels() {
    // Pixels that were never let go do not set refetched, so an unlock will not drop them.
    if (!pixels.empty()) return true;
    if (glTextureReader && glTextureReader(*this)) {
        refetched = true;
        return true;
    }
    if (!sourcePath.empty() && DecodeTextureFile(sourcePath, sourceColorKey, width, height, pixels)) {
        refetched = true;
        return true;
    }
    return false;
}

// States not set below keep the zero from their member initialisers.
DeviceBase::DeviceBase(const D3DPRESENT_PARAMETERS& parameters) : parameters_(parameters) {
    world_ = view_ = projection_ = Identity();
    // Direct3D's documented defaults for the states the engine touches.
    renderStates_[D3DRS_ZENABLE] = 0;
    renderStates_[D3DRS_ZWRITEENABLE] = 1;
    renderStates_[D3DRS_ALPHATESTENABLE] = 0;
    renderStates_[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    renderStates_[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    renderStates_[D3DRS_CULLMODE] = D3DCULL_CCW;
    renderStates_[D3DRS_ALPHAREF] = 0;
    renderStates_[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    renderStates_[D3DRS_ALPHABLENDENABLE] = 0;
    renderStates_[D3DRS_LIGHTING] = 1;
    stageStates_[D3DTSS_COLOROP] = D3DTOP_MODULATE;
    stageStates_[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    // At stage 0 the current colour is the vertex's diffuse colour, so the default multiplies
    // texture by diffuse, while alpha comes from the texture alone.
    stageStates_[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    stageStates_[D3DTSS_ALPHAOP] = D3DTOP_SELECTARG1;
    stageStates_[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    stageStates_[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    stageStates_[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
    stageStates_[D3DTSS_MINFILTER] = D3DTEXF_POINT;
    stageStates_[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
}

DeviceBase::~DeviceBase() {
    if (stream_) stream_->Release();
    if (indices_) indices_->Release();
    if (texture_) texture_->Release();
}

HRESULT DeviceBase::TestCooperativeLevel() {
    FaultScript& f = Faults();
    // Scripted answers are used up one per call: with two queued, the third call gets the default.
    if (!f.cooperativeLevel.empty()) {
        HRESULT hr = f.cooperativeLevel.front();
        f.cooperativeLevel.pop_front();
        return hr;
    }
    return f.cooperativeLevelDefault;
}

HRESULT DeviceBase::Reset(D3DPRESENT_PARAMETERS* parameters) {
    if (!parameters) return D3DERR_INVALIDCALL;
    // Checked before anything is released, so a refused reset leaves the bindings and parameters
    // as they were.
    if (Faults().reset) return D3DERR_INVALIDCALL;
    // Like Direct3D: default-pool objects must be gone, so the device forgets what it was using.
    if (stream_) stream_->Release();
    if (indices_) indices_->Release();
    stream_ = nullptr;
    indices_ = nullptr;
    // Without this, a reset in mid-scene would leave Present and BeginScene refused until an
    // EndScene. The texture, render states and transforms are kept.
    inScene_ = false;
    parameters_ = *parameters;
    ++Recorded().resets;
    Recorded().lastParameters = parameters_;
    return DoReset();
}

HRESULT DeviceBase::Present(const RECT*, const RECT*, HWND, const void*) {
    if (inScene_) return D3DERR_INVALIDCALL;
    // Counted before the subclass runs, so a present that fails in DoPresent is included.
    ++Recorded().presents;
    return DoPresent();
}

HRESULT DeviceBase::BeginScene() {
    if (inScene_ || Faults().beginScene) return D3DERR_INVALIDCALL;
    inScene_ = true;
    ++Recorded().beginScenes;
    return D3D_OK;
}

HRESULT DeviceBase::EndScene() {
    if (!inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    return D3D_OK;
}

HRESULT DeviceBase::Clear(DWORD, const void*, DWORD flags, D3DCOLOR color, float, DWORD) {
    if (Faults().clear) return D3DERR_INVALIDCALL;
    // Clearing only depth or stencil succeeds without doing anything. Rectangles are ignored too:
    // a target clear covers everything.
    if (!(flags & D3DCLEAR_TARGET)) return D3D_OK;
    NullRecord& r = Recorded();
    ++r.clears;
    r.lastClearColor = color;
    // The draw list therefore holds only what was drawn since the last target clear.
    r.draws.clear();
    return DoClear(color);
}

HRESULT DeviceBase::GetRenderTarget(IDirect3DSurface8** surface) {
    // Each call makes a new description of the back buffer, without pixels, and the caller owns
    // its one reference.
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = new Surface(parameters_.BackBufferWidth, parameters_.BackBufferHeight, parameters_.BackBufferFormat);
    return D3D_OK;
}

HRESULT DeviceBase::GetDepthStencilSurface(IDirect3DSurface8** surface) {
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    // No automatic depth buffer is ever asked for.
    if (!parameters_.EnableAutoDepthStencil) return D3DERR_NOTAVAILABLE;
    *surface = new Surface(parameters_.BackBufferWidth, parameters_.BackBufferHeight, D3DFMT_D16);
    return D3D_OK;
}

// Usage, format and pool are ignored: the bytes live in ordinary memory, start as zeros and stay
// readable for the draw checks.
HRESULT DeviceBase::CreateVertexBuffer(UINT length, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer8** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (Faults().vertexBuffer || length == 0) return D3DERR_OUTOFVIDEOMEMORY;
    *buffer = new VertexBuffer(length, false);
    return D3D_OK;
}

HRESULT DeviceBase::CreateIndexBuffer(UINT length, DWORD, D3DFORMAT format, D3DPOOL, IDirect3DIndexBuffer8** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // The draw checks read the bytes as 16-bit values, so no other index format can be let in.
    if (format != D3DFMT_INDEX16) return D3DERR_INVALIDCALL;
    if (Faults().indexBuffer || length == 0) return D3DERR_OUTOFVIDEOMEMORY;
    *buffer = new IndexBuffer(length, true);
    return D3D_OK;
}

HRESULT DeviceBase::CreateTexture(UINT width, UINT height, UINT, DWORD, D3DFORMAT format, D3DPOOL,
                                  IDirect3DTexture8** texture) {
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    if (Faults().texture) return D3DERR_OUTOFVIDEOMEMORY;
    // At the largest size the picture takes 8192 x 8192 x 4 = 268,435,456 bytes, so the 32-bit
    // size in GetLevelDesc cannot overflow.
    if (width == 0 || height == 0 || width > 8192 || height > 8192) return D3DERR_INVALIDCALL;
    *texture = new Texture(width, height, format);
    return D3D_OK;
}

HRESULT DeviceBase::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
    if (stream != 0) return D3DERR_INVALIDCALL;
    auto* vb = static_cast<VertexBuffer*>(buffer);
    // The new reference is taken before the old one is dropped. If the same buffer is set again
    // and the device holds its last reference, the count goes 1, 2, 1 instead of reaching 0 and
    // deleting it. SetIndices and SetTexture depend on the same order.
    if (vb) vb->AddRef();
    if (stream_) stream_->Release();
    stream_ = vb;
    stride_ = stride;
    return D3D_OK;
}

HRESULT DeviceBase::SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex) {
    auto* ib = static_cast<IndexBuffer*>(buffer);
    if (ib) ib->AddRef();
    if (indices_) indices_->Release();
    indices_ = ib;
    baseVertex_ = baseVertexIndex;
    return D3D_OK;
}

HRESULT DeviceBase::SetVertexShader(DWORD fvf) {
    fvf_ = fvf;
    return D3D_OK;
}

HRESULT DeviceBase::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    // The state is used directly as an array index, so this check guards the write.
    if (state >= D3DRS_COUNT) return D3DERR_INVALIDCALL;
    renderStates_[state] = value;
    return D3D_OK;
}

HRESULT DeviceBase::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    if (state >= D3DRS_COUNT || !value) return D3DERR_INVALIDCALL;
    *value = renderStates_[state];
    return D3D_OK;
}

HRESULT DeviceBase::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    if (type >= D3DTSS_COUNT) return D3DERR_INVALIDCALL;
    // Only stage 0 is used; later stages are accepted and ignored.
    if (stage == 0) stageStates_[type] = value;
    return D3D_OK;
}

HRESULT DeviceBase::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
    // Later stages report success but take no reference, so the caller's texture is not kept alive
    // by them.
    if (stage != 0) return D3D_OK;
    auto* t = static_cast<Texture*>(texture);
    if (t) t->AddRef();
    if (texture_) texture_->Release();
    texture_ = t;
    return D3D_OK;
}

HRESULT DeviceBase::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    // The matrix is copied, so the caller may change or free its own afterwards.
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (state) {
        case D3DTS_WORLD: world_ = *matrix; return D3D_OK;
        case D3DTS_VIEW: view_ = *matrix; return D3D_OK;
        case D3DTS_PROJECTION: projection_ = *matrix; return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT DeviceBase::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (state) {
        case D3DTS_WORLD: *matrix = world_; return D3D_OK;
        case D3DTS_VIEW: *matrix = view_; return D3D_OK;
        case D3DTS_PROJECTION: *matrix = projection_; return D3D_OK;
    }
    return D3DERR_INVALIDCALL;
}

namespace {
// Ten primitives need 10 points, 20 for a line list, 11 for a strip or 30 for triangles. Zero
// means an unsupported type; callers deal with a count of 0 first, since a strip would otherwise
// report 1.
UINT IndicesFor(D3DPRIMITIVETYPE type, UINT count) {
    switch (type) {
        case D3DPT_POINTLIST: return count;
        case D3DPT_LINELIST: return count * 2;
        case D3DPT_LINESTRIP: return count + 1;
        case D3DPT_TRIANGLELIST: return count * 3;
    }
    return 0;
}
}  // namespace

HRESULT DeviceBase::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                                         UINT primitiveCount) {
    if (!inScene_ || !stream_ || !indices_ || stride_ == 0) return D3DERR_INVALIDCALL;
    // An open lock may mean half-written contents, which must be neither drawn nor summed up in
    // the prefix tables.
    if (stream_->locks || indices_->locks) return D3DERR_INVALIDCALL;
    if (primitiveCount == 0) return D3D_OK;
    UINT count = IndicesFor(type, primitiveCount);
    if (count == 0) return D3DERR_INVALIDCALL;
    size_t indexTotal = indices_->bytes.size() / 2;
    if (static_cast<size_t>(startIndex) + count > indexTotal) return D3DERR_INVALIDCALL;
    // Division drops a partial vertex at the end: 100 bytes at stride 24 hold 4.
    size_t vertexTotal = stream_->bytes.size() / stride_;
    // With base vertex 100, minIndex 0 and 50 vertices, the buffer must hold at least 150.
    if (static_cast<size_t>(baseVertex_) + minIndex + numVertices > vertexTotal) return D3DERR_INVALIDCALL;
    // Every index must stay inside the declared range, as the debug runtime demands.
    const auto* idx = reinterpret_cast<const uint16_t*>(indices_->bytes.data()) + startIndex;
    UINT lo = 0xFFFF, hi = 0;
    if (startIndex == 0) {
        // The renderer always draws from index 0 over indices filled once.
        IndexBuffer& ib = *indices_;
        // Every lock raises the generation, so the tables are rebuilt at the first such draw after
        // one. They cover the whole buffer, which lets later draws of any length reuse them.
        if (ib.prefixGeneration != ib.generation) {
            size_t n = ib.bytes.size() / 2;
            ib.prefixMin.resize(n);
            ib.prefixMax.resize(n);
            uint16_t mn = 0xFFFF, mx = 0;
            for (size_t i = 0; i < n; ++i) {
                mn = std::min(mn, idx[i]);
                mx = std::max(mx, idx[i]);
                ib.prefixMin[i] = mn;
                ib.prefixMax[i] = mx;
            }
            ib.prefixGeneration = ib.generation;
        }
        // Entry count - 1 covers exactly the indices drawn. For 0,1,2,2,1,3 the maxima are
        // 0,1,2,2,2,3, so one triangle reads 2 and two triangles read 3.
        lo = ib.prefixMin[count - 1];
        hi = ib.prefixMax[count - 1];
    } else {
        // The tables only describe runs that begin at index 0, so any other start is scanned in
        // full.
        for (UINT i = 0; i < count; ++i) {
            lo = std::min<UINT>(lo, idx[i]);
            hi = std::max<UINT>(hi, idx[i]);
        }
    }
    // Indices are compared before the base vertex is added: minIndex 10 with 4 vertices allows 10
    // to 13.
    if (lo < minIndex || hi >= minIndex + numVertices) return D3DERR_INVALIDCALL;
    return DoDraw(Draw{type, minIndex, numVertices, startIndex, primitiveCount, count, 0});
}

HRESULT DeviceBase::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
    if (!inScene_ || !stream_ || stride_ == 0 || stream_->locks) return D3DERR_INVALIDCALL;
    if (primitiveCount == 0) return D3D_OK;
    UINT count = IndicesFor(type, primitiveCount);
    if (count == 0) return D3DERR_INVALIDCALL;
    if (static_cast<size_t>(startVertex) + count > stream_->bytes.size() / stride_) return D3DERR_INVALIDCALL;
    // numVertices carries the vertices the draw reads, which depends on the primitive type.
    return DoDraw(Draw{type, 0, count, 0, primitiveCount, 0, startVertex});
}

std::vector<D3DDISPLAYMODE> AdapterBase::Modes() {
    FaultScript& f = Faults();
    // A scripted list replaces the driver's modes completely, with no 800x600 entry added.
    if (!f.modes.empty()) return f.modes;
    D3DDISPLAYMODE desktop = DriverDesktop();
    std::vector<D3DDISPLAYMODE> modes{desktop};
    // The desktop is used as it is in full screen, with the back buffer scaled into it, so the
    // 800x600 mode in the desktop's format is always there.
    if (desktop.Width != 800 || desktop.Height != 600) {
        // Copying the desktop keeps its format and other fields. A 1920x1080 desktop thus lists
        // two modes, an 800x600 one just itself.
        D3DDISPLAYMODE m = desktop;
        m.Width = 800;
        m.Height = 600;
        modes.push_back(m);
    }
    return modes;
}

HRESULT AdapterBase::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
    // A scripted desktop counts only when its width is not zero; otherwise the driver is asked.
    FaultScript& f = Faults();
    if (f.displayMode) return D3DERR_NOTAVAILABLE;
    *mode = f.desktop.Width ? f.desktop : DriverDesktop();
    // Applied last, so the size stays valid and only the format is unknown.
    if (f.displayModeUnknown) mode->Format = D3DFMT_UNKNOWN;
    return D3D_OK;
}

UINT AdapterBase::GetAdapterModeCount(UINT adapter) {
    return adapter == D3DADAPTER_DEFAULT ? static_cast<UINT>(Modes().size()) : 0;
}

HRESULT AdapterBase::EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* out) {
    if (adapter != D3DADAPTER_DEFAULT || !out) return D3DERR_INVALIDCALL;
    // The list is built anew on each call, so an index from GetAdapterModeCount holds only while
    // the script and the desktop stay the same.
    std::vector<D3DDISPLAYMODE> modes = Modes();
    if (mode >= modes.size()) return D3DERR_INVALIDCALL;
    *out = modes[mode];
    return D3D_OK;
}

HRESULT AdapterBase::CreateDevice(UINT adapter, D3DDEVTYPE, HWND focusWindow, DWORD behaviour,
                                  D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    FaultScript& f = Faults();
    // Logged before the other checks, so refused attempts show up too, in the order they were
    // tried.
    f.createDeviceTried.push_back(behaviour);
    if (adapter != D3DADAPTER_DEFAULT || !parameters) return D3DERR_INVALIDCALL;
    // A value of 2 makes the next two valid attempts fail and lets the third through.
    if (f.createDeviceFailures > 0) {
        --f.createDeviceFailures;
        return D3DERR_NOTAVAILABLE;
    }
    // The window named in the parameters wins; the focus window is the fallback.
    HWND window = parameters->hDeviceWindow ? parameters->hDeviceWindow : focusWindow;
    *device = MakeDevice(window, *parameters);
    if (!*device) return D3DERR_NOTAVAILABLE;
    Recorded().lastParameters = *parameters;
    return D3D_OK;
}

}  // namespace platform::gfx::detail
