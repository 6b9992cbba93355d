#pragma once
// What both device implementations share: reference counting, CPU-side buffers and textures,
// the state the renderer sets, and the scripted faults. Internal to platform/gfx.

#include "platform/gfx/D3D8.h"
#include "platform/gfx/GfxDriver.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::gfx::detail {

template <class Interface>
class RefCounted : public Interface {
public:
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

private:
    ULONG refs_ = 1;
};

class Surface final : public RefCounted<IDirect3DSurface8> {
public:
    Surface(UINT width, UINT height, D3DFORMAT format) : width_(width), height_(height), format_(format) {}
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;

private:
    UINT width_, height_;
    D3DFORMAT format_;
};

// A vertex or index buffer: bytes on the CPU side, uploaded by the GL device when drawn.
using GlNameDeleter = void (*)(uint32_t name);
// Set by the GL device while its context lives, so objects released later do not touch a
// context that is gone.
extern GlNameDeleter glTextureDeleter;
extern GlNameDeleter glBufferDeleter;
extern uint64_t glContextSerial;

template <class Interface>
class Buffer final : public RefCounted<Interface> {
public:
    Buffer(UINT length, bool isIndex) : bytes(length), isIndex_(isIndex) {}
    ~Buffer() override {
        if (glName && glBufferDeleter && glContext == glContextSerial) glBufferDeleter(glName);
    }
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override {
        if (!data) return D3DERR_INVALIDCALL;
        *data = nullptr;
        FaultScript& f = Faults();
        if ((isIndex_ && f.indexLock) || (!isIndex_ && f.vertexLock)) return D3DERR_INVALIDCALL;
        if (offset > bytes.size() || size > bytes.size() - offset) return D3DERR_INVALIDCALL;
        ++locks;
        *data = bytes.data() + offset;
        ++generation;
        return D3D_OK;
    }
    HRESULT Unlock() override {
        if (locks == 0) return D3DERR_INVALIDCALL;
        --locks;
        return D3D_OK;
    }

    std::vector<BYTE> bytes;
    int locks = 0;
    uint64_t generation = 1;  // grows with every lock: the GL copy is stale when it differs
    uint32_t glName = 0;
    uint64_t glContext = 0;
    uint64_t glGeneration = 0;
    size_t glLo = 0, glHi = 0;  // byte range of the GL copy that matches glGeneration
    // Index buffers: the smallest and largest index of every prefix, built once per content,
    // so that checking a draw from index 0 does not read all its indices again.
    std::vector<uint16_t> prefixMin, prefixMax;
    uint64_t prefixGeneration = 0;

private:
    bool isIndex_;
};

using VertexBuffer = Buffer<IDirect3DVertexBuffer8>;
using IndexBuffer = Buffer<IDirect3DIndexBuffer8>;

class Texture final : public RefCounted<IDirect3DTexture8> {
public:
    Texture(UINT width, UINT height, D3DFORMAT format);
    ~Texture() override;
    DWORD GetLevelCount() override { return 1; }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

    // The CPU copy, made again when it was let go (false: it cannot be).
    bool EnsurePixels();

    UINT width, height;
    D3DFORMAT format;
    // ARGB, row by row, pitch = width * 4. Empty while the GL copy alone holds the picture:
    // a picture that still equals its file is let go once uploaded, and read back from GL
    // or decoded again when something locks it.
    std::vector<uint32_t> pixels;
    std::string sourcePath;       // the file the pixels equal; empty once written
    D3DCOLOR sourceColorKey = 0;
    bool refetched = false;       // pixels made again for a lock, let go after it
    // Whether every pixel is fully opaque, as of opaqueGeneration (0: not yet looked at).
    bool opaque = false;
    uint64_t opaqueGeneration = 0;
    // Looks when the pixels are at hand; false when they are not and it is not known.
    bool IsOpaque();
    int locks = 0;
    uint64_t generation = 1;
    uint32_t glName = 0;
    uint64_t glContext = 0;
    uint64_t glGeneration = 0;
    int glFilters = -1;  // the filters last set on the GL copy (-1: none yet)
};

// Set by the GL device while its context lives: reads a texture's GL copy back into its
// pixels (false when there is none that is current), and hears of a texture about to be
// written, so that draws still queued with it are made with what it held.
using GlTextureReader = bool (*)(Texture& texture);
using GlTextureWriteHook = void (*)(Texture& texture);
extern GlTextureReader glTextureReader;
extern GlTextureWriteHook glTextureWriteHook;

// Decodes a picture file as D3DXCreateTextureFromFileExA does (colour key included); false
// unless it gives exactly width x height pixels.
bool DecodeTextureFile(const std::string& path, D3DCOLOR colorKey, UINT width, UINT height,
                       std::vector<uint32_t>& pixels);

// The state and objects both devices keep; subclasses draw, clear and present.
class DeviceBase : public RefCounted<IDirect3DDevice8> {
public:
    explicit DeviceBase(const D3DPRESENT_PARAMETERS& parameters);

    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
    HRESULT Present(const RECT* source, const RECT* dest, HWND destWindow, const void* dirty) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
    HRESULT GetRenderTarget(IDirect3DSurface8** surface) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface8** surface) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer8** buffer) override;
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer8** buffer) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8** texture) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex) override;
    HRESULT SetVertexShader(DWORD fvf) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                                 UINT primitiveCount) override;
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;

    const D3DPRESENT_PARAMETERS& Parameters() const { return parameters_; }

protected:
    ~DeviceBase() override;

    // A checked draw: buffers present and unlocked, indices and vertices in range.
    struct Draw {
        D3DPRIMITIVETYPE type;
        UINT minIndex, numVertices, startIndex, primitiveCount;
        UINT indexCount;   // indices the draw reads (0 for a non-indexed draw)
        UINT firstVertex;  // non-indexed draws (numVertices is then the count they read)
    };
    virtual HRESULT DoDraw(const Draw& draw) = 0;
    virtual HRESULT DoClear(D3DCOLOR color) = 0;
    virtual HRESULT DoPresent() = 0;
    // The new parameters are already stored when this runs.
    virtual HRESULT DoReset() { return D3D_OK; }

    D3DPRESENT_PARAMETERS parameters_;
    std::array<DWORD, D3DRS_COUNT> renderStates_{};
    std::array<DWORD, D3DTSS_COUNT> stageStates_{};
    D3DMATRIX world_{}, view_{}, projection_{};
    VertexBuffer* stream_ = nullptr;  // one reference held while set
    UINT stride_ = 0;
    IndexBuffer* indices_ = nullptr;  // one reference held while set
    UINT baseVertex_ = 0;
    DWORD fvf_ = 0;
    Texture* texture_ = nullptr;  // one reference held while set
    bool inScene_ = false;
};

D3DMATRIX Identity();

// The adapter of either driver: its modes come from the driver or from the fault script.
class AdapterBase : public RefCounted<IDirect3D8> {
public:
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    UINT GetAdapterModeCount(UINT adapter) override;
    HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* out) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device) override;

protected:
    virtual D3DDISPLAYMODE DriverDesktop() = 0;
    virtual IDirect3DDevice8* MakeDevice(HWND window, const D3DPRESENT_PARAMETERS& parameters) = 0;
    std::vector<D3DDISPLAYMODE> Modes();
};

IDirect3D8* MakeNullAdapter();
IDirect3D8* MakeGlAdapter();

}  // namespace platform::gfx::detail
