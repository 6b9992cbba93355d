#pragma once
// Loading, copying and measuring textures by name, and drawing a rectangle of one as a quad
// of the renderer's batch, scaled, rotated about a centre and tinted by sprite properties.

#include "platform/gfx/D3D8.h"

#include <string>

struct SpriteProperties;
struct TextureEntry;

bool Gfx_LoadTexture(const std::string& name, int* width, int* height, bool colorKey, bool blank);
void Gfx_ReleaseTexture(const std::string& name);
bool Gfx_CopyTextureRect(const std::string& destination, const std::string& source, int dx, int dy, int sx, int sy,
                         int width, int height);
HRESULT Gfx_FindOpaqueSpan(const std::string& name, int x, int y, int width, int height, int* left, int* spanWidth);
void Gfx_DrawPicture(float x, float y, const std::string& name, int sx, int sy, int width, int height,
                     const SpriteProperties* props);
// The same with the entry already looked up (null: untextured, against a 1 x 1 surface).
void Gfx_DrawPictureEntry(float x, float y, const TextureEntry* entry, int sx, int sy, int width, int height,
                          const SpriteProperties* props);
