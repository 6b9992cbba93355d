/*
 * Turns rectangles of textures into quads of the renderer's batch, and passes texture loading,
 * releasing and copying by name on to the texture bank. Drawing by name only looks up the entry;
 * the entry-based draw then reserves a quad and writes its four vertices at once. The span search
 * draws nothing: it reads a texture's pixels under a read-only lock.
 */
#include "engine/render/Picture.h"

#include "engine/render/Gfx.h"
#include "engine/render/SpriteProperties.h"
#include "engine/render/TextureBank.h"

#include <cmath>

bool Gfx_LoadTexture(const std::string& name, int* width, int* height, bool colorKey, bool blank) {
    CTextureBank* bank = Gfx_GetTextureBank();
    // For a blank texture the two pointers are inputs, and a null one counts as 0.
    HRESULT hr = blank ? bank->CreateBlank(name, width ? *width : 0, height ? *height : 0)
                       : bank->LoadFromFile(name, width, height, colorKey);
    return SUCCEEDED(hr);
}

void Gfx_ReleaseTexture(const std::string& name) { Gfx_GetTextureBank()->Release(name); }

bool Gfx_CopyTextureRect(const std::string& destination, const std::string& source, int dx, int dy, int sx, int sy,
                         int width, int height) {
    if (width == 0 || height == 0) return false;
    return SUCCEEDED(Gfx_GetTextureBank()->CopyRect(destination, source, dx, dy, sx, sy, width, height));
}

// Finds the row with the widest stretch from its first to its last pixel of non-zero alpha;
// transparent pixels in between count. With width 10, 2 clear pixels before and 3 after give left
// 2, span 5. Left is relative to x, the upper row wins a tie, and a fully transparent rectangle
// yields 0 and 0 with D3D_OK. Pixels are read as 32 bits with alpha on top.
HRESULT Gfx_FindOpaqueSpan(const std::string& name, int x, int y, int width, int height, int* left, int* spanWidth) {
    TextureEntry* entry = Gfx_GetTextureBank()->FindEntry(name);
    if (!entry || !entry->texture) return E_FAIL;
    D3DLOCKED_RECT locked;
    HRESULT hr = entry->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
    if (FAILED(hr)) return hr;
    // A rectangle outside the surface is refused rather than read past its edges.
    if (x < 0 || y < 0 || width < 0 || height < 0 || static_cast<int64_t>(x) + width > entry->surfaceWidth ||
        static_cast<int64_t>(y) + height > entry->surfaceHeight) {
        entry->texture->UnlockRect(0);
        return E_FAIL;
    }
    int bestLeft = 0, bestSpan = 0;
    for (int r = 0; r < height; ++r) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) +
                                                            static_cast<ptrdiff_t>(y + r) * locked.Pitch) + x;
        int lead = 0;
        while (lead < width && (row[lead] >> 24) == 0) ++lead;
        // Besides skipping empty rows, this guarantees the trailing scan a pixel to stop at.
        if (lead == width) continue;
        int trail = 0;
        while ((row[width - 1 - trail] >> 24) == 0) ++trail;
        int span = width - lead - trail;
        if (span > bestSpan) {
            bestSpan = span;
            bestLeft = lead;
        }
    }
    entry->texture->UnlockRect(0);
    if (left) *left = bestLeft;
    if (spanWidth) *spanWidth = bestSpan;
    return D3D_OK;
}

void Gfx_DrawPictureEntry(float x, float y, const TextureEntry* entry, int sx, int sy, int w, int h,
                          const SpriteProperties* props) {
    IDirect3DTexture8* texture = nullptr;
    float sw = 1.0f, sh = 1.0f;
    if (entry) {
        texture = entry->texture.Get();
        sw = static_cast<float>(entry->surfaceWidth);
        sh = static_cast<float>(entry->surfaceHeight);
    }
    // The vertices go straight into the renderer's locked buffer.
    GfxVertex* v = Gfx_ReserveQuad(texture, GfxBlend::SPRITE);
    if (!v) return;
    const float u0 = static_cast<float>(sx) / sw;
    const float v0 = static_cast<float>(sy) / sh;
    const float u1 = static_cast<float>(sx + w) / sw;
    const float v1 = static_cast<float>(sy + h) / sh;

    float cx[4], cy[4];
    uint32_t color = 0xFFFFFFFFu;
    if (props) {
        // Only the low eight bits of each channel survive: 256 becomes 0, not 255.
        color = (static_cast<uint32_t>(props->a & 0xFF) << 24) | (static_cast<uint32_t>(props->r & 0xFF) << 16) |
                (static_cast<uint32_t>(props->g & 0xFF) << 8) | static_cast<uint32_t>(props->b & 0xFF);
        if (props->centeredScaling) {
            // Shifts by half the size lost to scaling: width 100 at scale 0.5 moves x by 25. The
            // halving is done in integers, so 101 gives 50.
            x += (1.0f - props->scaleX) * static_cast<float>(props->width / 2);
            y += (1.0f - props->scaleY) * static_cast<float>(props->height / 2);
        }
        // The pivot is the scaled centre, and the corners are relative to it. With x 100, centerX
        // 20 and scaleX 2, px is 140 and left is -40, so the unrotated edge stays at 100.
        const float px = x + props->centerX * props->scaleX;
        const float py = y + props->centerY * props->scaleY;
        const float left = -props->centerX * props->scaleX;
        const float top = -props->centerY * props->scaleY;
        const float right = static_cast<float>(w) * props->scaleX + left;
        const float bottom = static_cast<float>(h) * props->scaleY + top;
        const float lx[4] = {left, right, right, left};
        const float ly[4] = {top, top, bottom, bottom};
        if (props->angle != 0.0f) {
            float s, c;
            ::sincosf(-props->angle, &s, &c);
            for (int i = 0; i < 4; ++i) {
                cx[i] = px + (lx[i] * c - ly[i] * s);
                cy[i] = py + (lx[i] * s + ly[i] * c);
            }
        } else {
            for (int i = 0; i < 4; ++i) {
                cx[i] = px + lx[i];
                cy[i] = py + ly[i];
            }
        }
    } else {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        cx[0] = x, cy[0] = y;
        cx[1] = x + fw, cy[1] = y;
        cx[2] = x + fw, cy[2] = y + fh;
        cx[3] = x, cy[3] = y + fh;
    }
    // Same corner order as the positions: top left, top right, bottom right, bottom left.
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) v[i] = GfxVertex{cx[i], cy[i], 0.5f, color, us[i], vs[i]};
}

void Gfx_DrawPicture(float x, float y, const std::string& name, int sx, int sy, int w, int h,
                     const SpriteProperties* props) {
    Gfx_DrawPictureEntry(x, y, Gfx_GetTextureBank()->FindEntry(name), sx, sy, w, h, props);
}
