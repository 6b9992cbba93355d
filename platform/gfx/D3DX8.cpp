/*
 * Loads image files or bytes into textures and does the small matrix and vector maths for 2D
 * drawing. Both loaders decode to 32-bit pixels, apply the colour key and finish in MakeTexture.
 * DecodeTextureFile repeats the file path's decoding without creating a texture, so the key
 * handling in the two must stay the same. The maths helpers write to out, and those returning a
 * value return that same pointer so that calls can be nested.
 */
#include "platform/gfx/D3DX8.h"

#include "platform/gfx/DeviceCommon.h"
#include "platform/gfx/ImageCodec.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// An empty file succeeds with no bytes. On a read error the result is false, though bytes may
// already hold part of the file.
bool ReadFileBytes(const char* path, std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    bytes.clear();
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Our paths use "\" or "/"; the file system only knows "/".
std::string NativePath(const char* name) {
    std::string path = name;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace

namespace platform::gfx::detail {

bool DecodeTextureFile(const std::string& path, D3DCOLOR colorKey, UINT width, UINT height,
                       std::vector<uint32_t>& pixels) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path.c_str(), bytes)) return false;
    DecodedImage image;
    if (!DecodeImage(bytes.data(), bytes.size(), path, image)) return false;
    // The decoded pixels must fit the size the caller expects; if the image has changed size,
    // pixels is left untouched.
    if (image.width != width || image.height != height) return false;
    if (colorKey)
        for (uint32_t& p : image.pixels)
            if (p == colorKey) p = 0;
    pixels = std::move(image.pixels);
    return true;
}

}  // namespace platform::gfx::detail

namespace {

// The texture made from the image takes its pixels over instead of copying them; when made
// from a file, it remembers where they came from, so its CPU copy can be let go.
HRESULT MakeTexture(IDirect3DDevice8* device, platform::gfx::DecodedImage& image, const char* sourcePath,
                    D3DCOLOR colorKey, D3DXIMAGE_INFO* sourceInfo, IDirect3DTexture8** texture) {
    IDirect3DTexture8* t = nullptr;
    // One level, with the decoder's format recorded on the texture although the pixels moved in
    // below are 32-bit.
    HRESULT hr = device->CreateTexture(image.width, image.height, 1, 0, image.fileFormat, D3DPOOL_MANAGED, &t);
    if (FAILED(hr)) return hr;
    // Every texture of both devices is ours.
    auto* ours = static_cast<platform::gfx::detail::Texture*>(t);
    // The move empties only the pixel vector; the image's width, height and format are still read
    // below.
    ours->pixels = std::move(image.pixels);
    ++ours->generation;
    if (sourcePath) {
        ours->sourcePath = sourcePath;
        ours->sourceColorKey = colorKey;
    }
    if (sourceInfo) {
        *sourceInfo = D3DXIMAGE_INFO{};
        sourceInfo->Width = image.width;
        sourceInfo->Height = image.height;
        sourceInfo->Format = image.fileFormat;
    }
    *texture = t;
    return D3D_OK;
}

}  // namespace

HRESULT D3DXCreateTextureFromMemory(IDirect3DDevice8* device, const uint8_t* data, size_t size,
                                    const char* nameForKind, D3DCOLOR colorKey, D3DXIMAGE_INFO* sourceInfo,
                                    IDirect3DTexture8** texture) {
    if (!device || !texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    platform::gfx::DecodedImage image;
    if (!platform::gfx::DecodeImage(data, size, nameForKind ? nameForKind : "", image)) return D3DXERR_INVALIDDATA;
    // All 32 bits are compared, alpha included: key 0xFFFF00FF clears opaque magenta but leaves
    // 0xFEFF00FF alone. A key of 0 turns the step off.
    if (colorKey)
        for (uint32_t& p : image.pixels)
            if (p == colorKey) p = 0;
    // There is no file to go back to, so the null path leaves the texture without a recorded
    // source.
    return MakeTexture(device, image, nullptr, colorKey, sourceInfo, texture);
}

// The unnamed parameters are ignored: whatever size, levels, format, pool or filter is asked for,
// the texture gets the image's own size, one level and the managed pool.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, const char* fileName, UINT, UINT, UINT, DWORD,
                                     D3DFORMAT, D3DPOOL, DWORD, DWORD, D3DCOLOR colorKey, D3DXIMAGE_INFO* sourceInfo,
                                     void*, IDirect3DTexture8** texture) {
    // Cleared before the other checks, so a caller that passed a valid out pointer finds null
    // after any failure here.
    if (texture) *texture = nullptr;
    if (!device || !fileName || !texture) return D3DERR_INVALIDCALL;
    std::string path = NativePath(fileName);
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path.c_str(), bytes)) return D3DERR_NOTAVAILABLE;
    platform::gfx::DecodedImage image;
    if (!platform::gfx::DecodeImage(bytes.data(), bytes.size(), path, image)) return D3DXERR_INVALIDDATA;
    // Swapping with an empty vector really frees the file's bytes before the texture is made;
    // clear() would keep the capacity.
    std::vector<uint8_t>().swap(bytes);
    if (colorKey)
        for (uint32_t& p : image.pixels)
            if (p == colorKey) p = 0;
    platform::gfx::NoteTextureDecoded();
    return MakeTexture(device, image, path.c_str(), colorKey, sourceInfo, texture);
}

HRESULT D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT, DWORD usage, D3DFORMAT format,
                          D3DPOOL pool, IDirect3DTexture8** texture) {
    if (texture) *texture = nullptr;
    if (!device || !texture) return D3DERR_INVALIDCALL;
    // The device zero-fills new textures.
    return device->CreateTexture(width, height, 1, usage, format, pool, texture);
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
    *out = D3DXMATRIX{};
    for (int i = 0; i < 4; ++i) out->m[i][i] = 1.0f;
    return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
    // The product is built in a local, so out may be the same matrix as a or b.
    D3DXMATRIX r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a->m[i][k] * b->m[k][j];
            r.m[i][j] = s;
        }
    *out = r;
    return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
    D3DXMatrixIdentity(out);
    out->m[3][0] = x;
    out->m[3][1] = y;
    out->m[3][2] = z;
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z) {
    D3DXMatrixIdentity(out);
    out->m[0][0] = x;
    out->m[1][1] = y;
    out->m[2][2] = z;
    return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
    D3DXMatrixIdentity(out);
    float c = std::cos(angle), s = std::sin(angle);
    // With row vectors a positive angle turns +x towards +y: at 90 degrees (1, 0) becomes (0, 1).
    out->m[0][0] = c;
    out->m[0][1] = s;
    out->m[1][0] = -s;
    out->m[1][1] = c;
    return out;
}

D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll) {
    D3DXMATRIX z, x, y, t;
    D3DXMatrixRotationZ(&z, roll);
    D3DXMatrixIdentity(&x);
    float cp = std::cos(pitch), sp = std::sin(pitch);
    // Positive pitch turns +y towards +z.
    x.m[1][1] = cp;
    x.m[1][2] = sp;
    x.m[2][1] = -sp;
    x.m[2][2] = cp;
    D3DXMatrixIdentity(&y);
    float cy = std::cos(yaw), sy = std::sin(yaw);
    // Positive yaw turns +z towards +x, hence the minus sign in the first row, unlike the other
    // two rotations.
    y.m[0][0] = cy;
    y.m[0][2] = -sy;
    y.m[2][0] = sy;
    y.m[2][2] = cy;
    D3DXMatrixMultiply(&t, &z, &x);
    return D3DXMatrixMultiply(out, &t, &y);
}

D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float l, float r, float b, float t, float zn, float zf) {
    D3DXMatrixIdentity(out);
    // Maps l..r and b..t to -1..1 and zn..zf to 0..1. With l = 0 and r = 800 the scale is 0.0025
    // and the offset -1, so x = 800 gives 1. Passing b = 600 and t = 0 puts y = 0 at the top. Each
    // pair must differ, or the division is by zero.
    out->m[0][0] = 2.0f / (r - l);
    out->m[1][1] = 2.0f / (t - b);
    out->m[2][2] = 1.0f / (zf - zn);
    out->m[3][0] = (l + r) / (l - r);
    out->m[3][1] = (t + b) / (b - t);
    out->m[3][2] = zn / (zn - zf);
    return out;
}

D3DXVECTOR2* D3DXVec2Normalize(D3DXVECTOR2* out, const D3DXVECTOR2* v) {
    float len = std::sqrt(v->x * v->x + v->y * v->y);
    // A zero vector has no direction; it stays zero instead of turning into NaN.
    if (len == 0.0f) {
        out->x = out->y = 0.0f;
    } else {
        // Both quotients are taken before out is written, so out may be v itself: (3, 4) becomes
        // (0.6, 0.8).
        D3DXVECTOR2 r{v->x / len, v->y / len};
        *out = r;
    }
    return out;
}

D3DXVECTOR4* D3DXVec2Transform(D3DXVECTOR4* out, const D3DXVECTOR2* v, const D3DXMATRIX* m) {
    D3DXVECTOR4 r;
    // The input z is 0 and w is 1, so row 2 drops out and row 3 is added whole as the translation.
    r.x = v->x * m->m[0][0] + v->y * m->m[1][0] + m->m[3][0];
    r.y = v->x * m->m[0][1] + v->y * m->m[1][1] + m->m[3][1];
    r.z = v->x * m->m[0][2] + v->y * m->m[1][2] + m->m[3][2];
    r.w = v->x * m->m[0][3] + v->y * m->m[1][3] + m->m[3][3];
    *out = r;
    return out;
}

D3DXVECTOR2* D3DXVec2TransformCoord(D3DXVECTOR2* out, const D3DXVECTOR2* v, const D3DXMATRIX* m) {
    D3DXVECTOR4 r;
    D3DXVec2Transform(&r, v, m);
    // A w of zero is replaced by 1, which leaves x and y undivided rather than infinite.
    float w = r.w != 0.0f ? r.w : 1.0f;
    out->x = r.x / w;
    out->y = r.y / w;
    return out;
}
