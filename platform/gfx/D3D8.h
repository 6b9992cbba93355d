/*
 * Declares the constants, structures and abstract interfaces through which drawing code reaches a
 * graphics device. Direct3DCreate8 gives an IDirect3D8, whose CreateDevice gives the device; the
 * device in turn creates buffers and textures, takes them as current state and draws with them.
 * Calls report through HRESULT and hand new objects back through out parameters. D3DPtr ties one
 * reference of such an object to a C++ scope.
 */
#pragma once
// The Direct3D 8-shaped device the renderer and the particle system are written against.
//
// Only what the engine calls exists: the adapter's modes, one device with its dynamic vertex
// buffers, 16-bit index buffers and managed textures, the fixed-function states of the 2D
// renderer, and indexed triangle lists. Two implementations stand behind it (GfxDriver.h):
// OpenGL 3.3 through the SDL window, and a null device that records what was drawn.
// Objects are reference counted: Release() drops the caller's reference.

#include "platform/win/FileSystem.h"  // HRESULT, S_OK, E_FAIL
#include "platform/win/WinTypes.h"

#include <cstdint>

using D3DCOLOR = uint32_t;
using ULONG = uint32_t;

inline constexpr HRESULT D3D_OK = 0;
// Failure codes have the top bit set, so the cast to the signed HRESULT makes them negative, which
// is what FAILED tests.
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);
inline constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
inline constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
inline constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
inline constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
inline constexpr HRESULT D3DXERR_INVALIDDATA = static_cast<HRESULT>(0x88760B59u);

// Looks at the sign only, so a positive code counts as success too; comparing with D3D_OK would
// treat it as a failure.
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }
inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }

inline constexpr UINT D3D_SDK_VERSION = 220;
inline constexpr UINT D3DADAPTER_DEFAULT = 0;

// The first character lands in the lowest byte, so the code reads in order in a little-endian
// file: 'D', 'X', 'T', '1' gives 0x31545844. Going through uint8_t first stops a negative char
// from spreading its sign over the higher bytes.
constexpr uint32_t D3DMakeFourCC(char a, char b, char c, char d) {
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}

// The uncompressed colour names list channels from the highest bits down. A8R8G8B8 has alpha in
// the top byte of the 32-bit value, so on a little-endian machine its bytes lie in memory as B, G,
// R, A.
enum D3DFORMAT : uint32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_D16 = 80,
    D3DFMT_INDEX16 = 101,
    // The DXT formats store blocks of 4 by 4 pixels, 8 bytes a block for DXT1 and 16 for DXT3 and
    // DXT5, so their size cannot be worked out per pixel.
    D3DFMT_DXT1 = D3DMakeFourCC('D', 'X', 'T', '1'),
    D3DFMT_DXT3 = D3DMakeFourCC('D', 'X', 'T', '3'),
    D3DFMT_DXT5 = D3DMakeFourCC('D', 'X', 'T', '5'),
};

enum D3DDEVTYPE : uint32_t { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2 };
enum D3DMULTISAMPLE_TYPE : uint32_t { D3DMULTISAMPLE_NONE = 0 };
enum D3DSWAPEFFECT : uint32_t { D3DSWAPEFFECT_DISCARD = 1, D3DSWAPEFFECT_FLIP = 2, D3DSWAPEFFECT_COPY = 3 };
// In Direct3D, default-pool resources must be released before a device Reset, while managed ones
// survive it.
enum D3DPOOL : uint32_t { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2 };

inline constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0;
inline constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

inline constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
inline constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
inline constexpr DWORD D3DCREATE_MIXED_VERTEXPROCESSING = 0x80;

inline constexpr DWORD D3DUSAGE_WRITEONLY = 0x8;
inline constexpr DWORD D3DUSAGE_DYNAMIC = 0x200;

// Under Direct3D's rules NOOVERWRITE is the caller's promise to leave alone data that earlier
// draws may still use, and DISCARD gives up the whole old content. A dynamic buffer is usually
// filled with the first and restarted with the second when full.
inline constexpr DWORD D3DLOCK_READONLY = 0x10;
inline constexpr DWORD D3DLOCK_NOOVERWRITE = 0x1000;
inline constexpr DWORD D3DLOCK_DISCARD = 0x2000;

inline constexpr DWORD D3DCLEAR_TARGET = 0x1;
inline constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;

// These bits describe the vertex layout and combine with OR. All three together mean three
// position floats, a 32-bit colour and two texture coordinates, in that order: 12 + 4 + 8 = 24
// bytes.
inline constexpr DWORD D3DFVF_XYZ = 0x002;
inline constexpr DWORD D3DFVF_DIFFUSE = 0x040;
inline constexpr DWORD D3DFVF_TEX1 = 0x100;

enum D3DTRANSFORMSTATETYPE : uint32_t { D3DTS_VIEW = 2, D3DTS_PROJECTION = 3, D3DTS_WORLD = 256 };

// The numbers are sparse. D3DRS_COUNT lies above every state listed, so an array of that length
// can be indexed by state directly.
enum D3DRENDERSTATETYPE : uint32_t {
    D3DRS_ZENABLE = 7,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    // The blended colour is source × SRCBLEND + destination × DESTBLEND, used when
    // ALPHABLENDENABLE is on.
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    // The alpha test keeps a pixel when its alpha compares with this reference as ALPHAFUNC asks.
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_LIGHTING = 137,
    D3DRS_COUNT = 256,
};

// SRCALPHA with INVSRCALPHA is ordinary transparency: a source alpha of 0.25 takes a quarter of
// the new colour and three quarters of the old.
enum D3DBLEND : uint32_t {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
};

// The incoming value is on the left: GREATER in the alpha test passes when the pixel's alpha is
// greater than the reference.
enum D3DCMPFUNC : uint32_t {
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};

// The value names the winding that is thrown away, not the one that is drawn.
enum D3DCULL : uint32_t { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };

enum D3DTEXTURESTAGESTATETYPE : uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
    D3DTSS_MIPFILTER = 18,
    D3DTSS_COUNT = 32,
};

// MODULATE multiplies the two arguments, so 0.5 and 0.5 give 0.25, while ADD sums them. DISABLE
// switches off its stage and those after it.
enum D3DTEXTUREOP : uint32_t {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_ADD = 7,
};

// CURRENT is the result of the previous stage; in stage 0 it equals the diffuse colour.
inline constexpr DWORD D3DTA_DIFFUSE = 0;
inline constexpr DWORD D3DTA_CURRENT = 1;
inline constexpr DWORD D3DTA_TEXTURE = 2;

enum D3DTEXTUREFILTERTYPE : uint32_t { D3DTEXF_NONE = 0, D3DTEXF_POINT = 1, D3DTEXF_LINEAR = 2 };

enum D3DPRIMITIVETYPE : uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
};

// Indexed row first. Vectors are rows multiplied from the left, so a translation sits in m[3][0]
// to m[3][2].
struct D3DMATRIX {
    float m[4][4];
};

struct D3DDISPLAYMODE {
    UINT Width = 0;
    UINT Height = 0;
    UINT RefreshRate = 0;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
};

struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth = 0;
    UINT BackBufferHeight = 0;
    D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
    UINT BackBufferCount = 0;
    D3DMULTISAMPLE_TYPE MultiSampleType = D3DMULTISAMPLE_NONE;
    D3DSWAPEFFECT SwapEffect = D3DSWAPEFFECT_DISCARD;
    HWND hDeviceWindow = nullptr;
    BOOL Windowed = 0;
    BOOL EnableAutoDepthStencil = 0;
    D3DFORMAT AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    DWORD Flags = 0;
    UINT FullScreen_RefreshRateInHz = 0;
    UINT FullScreen_PresentationInterval = 0;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    D3DPOOL Pool = D3DPOOL_DEFAULT;
    DWORD Usage = 0;
    UINT Size = 0;
    UINT Width = 0;
    UINT Height = 0;
};

// Pitch is the distance in bytes from one row to the next, so row y starts at pBits + y × Pitch.
// Stepping by the width instead breaks wherever rows are padded.
struct D3DLOCKED_RECT {
    int Pitch = 0;
    void* pBits = nullptr;
};

class IDirect3DUnknown {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Protected, so code holding an interface pointer cannot delete it and has to go through
    // Release.
    virtual ~IDirect3DUnknown() = default;
};

class IDirect3DSurface8 : public IDirect3DUnknown {
public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
};

class IDirect3DVertexBuffer8 : public IDirect3DUnknown {
public:
    // size 0 locks the whole buffer.
    virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) = 0;
    // The pointer given by Lock must not be used after this call.
    virtual HRESULT Unlock() = 0;
};

class IDirect3DIndexBuffer8 : public IDirect3DUnknown {
public:
    // Offset and size are in bytes: with 16-bit indices, index 6 starts at offset 12.
    virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
};

// Every texture keeps a 32-bit ARGB copy of its one level on the CPU side (the managed pool),
// whatever format it was made in: locks read and write that copy, and the device uploads it
// when the texture is next drawn.
class IDirect3DTexture8 : public IDirect3DUnknown {
public:
    virtual DWORD GetLevelCount() = 0;
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
};

class IDirect3DDevice8 : public IDirect3DUnknown {
public:
    // In Direct3D's protocol D3DERR_DEVICELOST means keep waiting, and D3DERR_DEVICENOTRESET means
    // Reset may now be tried.
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
    virtual HRESULT Present(const RECT* source, const RECT* dest, HWND destWindow, const void* dirty) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) = 0;

    // By the COM convention the surface comes with a reference of its own, which the caller has to
    // release.
    virtual HRESULT GetRenderTarget(IDirect3DSurface8** surface) = 0;
    virtual HRESULT GetDepthStencilSurface(IDirect3DSurface8** surface) = 0;

    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer8** buffer) = 0;
    virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer8** buffer) = 0;
    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                  IDirect3DTexture8** texture) = 0;

    // The stride is the size of one vertex in bytes and has to agree with the format given to
    // SetVertexShader.
    virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) = 0;
    virtual HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex) = 0;
    // Direct3D 8 takes the fixed-function vertex format here.
    virtual HRESULT SetVertexShader(DWORD fvf) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    virtual HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;

    // Vertex i of the draw is index value + the base of SetIndices; [minIndex, minIndex +
    // numVertices) is the range of vertices the indices reach.
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                                         UINT primitiveCount) = 0;
    // Takes vertices in sequence without indices: 2 triangles of a list from startVertex 4 use
    // vertices 4 to 9.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) = 0;
};

class IDirect3D8 : public IDirect3DUnknown {
public:
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
    virtual UINT GetAdapterModeCount(UINT adapter) = 0;
    // Modes are numbered from 0 up to GetAdapterModeCount - 1.
    virtual HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* out) = 0;
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device) = 0;
};

// Null when the SDK version is not the one the stand-in implements, or when the driver
// (GfxDriver.h) cannot start at all.
IDirect3D8* Direct3DCreate8(UINT sdkVersion);

// Owns one reference of a device object.
template <class T>
class D3DPtr {
public:
    D3DPtr() = default;
    // Takes over the caller's reference without an AddRef, so a borrowed pointer needs its own
    // AddRef before it is wrapped.
    explicit D3DPtr(T* p) : p_(p) {}
    ~D3DPtr() { Reset(); }
    // A copy would hold the same single reference and release it twice.
    D3DPtr(const D3DPtr&) = delete;
    D3DPtr& operator=(const D3DPtr&) = delete;
    D3DPtr(D3DPtr&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    D3DPtr& operator=(D3DPtr&& other) noexcept {
        // Without this check a move onto itself would release the object and end up holding null.
        if (this != &other) {
            Reset();
            p_ = other.p_;
            other.p_ = nullptr;
        }
        return *this;
    }
    void Reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    // The pointer is only lent: no reference is added, and it may dangle once this owner resets.
    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For the Create* out parameters: drops what was held first.
    T** Out() {
        Reset();
        // The callee writes straight into p_, so the reference it hands out is owned from that
        // moment.
        return &p_;
    }

private:
    T* p_ = nullptr;
};
