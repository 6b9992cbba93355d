#pragma once
// The D3DX 8 helpers the engine calls: the texture loader (DDS, PNG, JPEG, TGA), blank
// textures, matrices in Direct3D's row-vector order, and 2D vectors.

#include "platform/gfx/D3D8.h"

#include <cstddef>
#include <cstdint>

using D3DXMATRIX = D3DMATRIX;

struct D3DXVECTOR2 {
    float x = 0, y = 0;
};
struct D3DXVECTOR4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct D3DXIMAGE_INFO {
    UINT Width = 0;
    UINT Height = 0;
    UINT Depth = 1;
    UINT MipLevels = 1;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
};

inline constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;
inline constexpr DWORD D3DX_FILTER_NONE = 1;

// Width and height D3DX_DEFAULT (or 0) take the image's own size: textures of any size are
// fine here, so no power-of-two rounding happens. A non-zero colour key turns pixels equal
// to it into transparent black. The texture's pixels are always kept as ARGB.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, const char* fileName, UINT width, UINT height,
                                     UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool, DWORD filter,
                                     DWORD mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* sourceInfo,
                                     void* palette, IDirect3DTexture8** texture);
// The same from bytes in memory (the file name only tells a TGA apart).
HRESULT D3DXCreateTextureFromMemory(IDirect3DDevice8* device, const uint8_t* data, size_t size,
                                    const char* nameForKind, D3DCOLOR colorKey, D3DXIMAGE_INFO* sourceInfo,
                                    IDirect3DTexture8** texture);
// A new texture of that size; its pixels start fully transparent (zero).
HRESULT D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT mipLevels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture);

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
// out = a × b (a applied first).
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
// Roll about z first, then pitch about x, then yaw about y.
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll);
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom, float top, float zn,
                                       float zf);

D3DXVECTOR2* D3DXVec2Normalize(D3DXVECTOR2* out, const D3DXVECTOR2* v);
// (x, y, 0, 1) × m.
D3DXVECTOR4* D3DXVec2Transform(D3DXVECTOR4* out, const D3DXVECTOR2* v, const D3DXMATRIX* m);
// The same, divided by w, keeping x and y.
D3DXVECTOR2* D3DXVec2TransformCoord(D3DXVECTOR2* out, const D3DXVECTOR2* v, const D3DXMATRIX* m);
