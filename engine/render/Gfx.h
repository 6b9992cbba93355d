#pragma once
// The renderer: the device over the main window, the frame, and the quad batch through which
// every picture of a frame is drawn. 800x600 screen pixels, y down.
//
// Blend flags (bits of the int each quad carries):
//   0x1 colour ADD (texture + diffuse), else MODULATE (texture x diffuse)
//   0x2 alpha blending (destination INVSRCALPHA), else additive (destination ONE)
//   0x4 depth writing on
// The source factor is always SRCALPHA. Sprites draw with 0x2.

#include "platform/gfx/D3D8.h"
#include "platform/gfx/GfxDriver.h"

class CTextureBank;
class tkParticleSystem;

inline constexpr int GFX_SCREEN_WIDTH = 800;
inline constexpr int GFX_SCREEN_HEIGHT = 600;

namespace GfxBlend {
inline constexpr int COLOR_ADD = 0x1;
inline constexpr int ALPHA_BLEND = 0x2;
inline constexpr int DEPTH_WRITE = 0x4;
inline constexpr int SPRITE = ALPHA_BLEND;
}  // namespace GfxBlend

using GfxVertex = platform::gfx::Vertex;
inline constexpr DWORD GFX_VERTEX_FORMAT = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;  // 0x142
inline constexpr int GFX_MAX_BATCH_QUADS = 1000;

// Four vertices in the order the index pattern 0, 1, 2, 2, 3, 0 draws them.
struct SpriteQuad {
    GfxVertex v[4];
    IDirect3DTexture8* texture = nullptr;  // null: untextured
    int blend = GfxBlend::SPRITE;
};

bool Gfx_DescribeWindow();
bool Gfx_Initialise();
bool Gfx_Shutdown();
void Gfx_ReleaseDevice();

HRESULT Gfx_CreateDevice();
HRESULT Gfx_CreateDeviceObjects();
void Gfx_BuildProjection(int width, int height);
void Gfx_ApplyWindowStyle();
void Gfx_ResetDisplay();
void Gfx_RestoreDevice();

// False when the frame cannot begin (device lost, a device object missing, a frame already
// open): nothing may be drawn then, and a later frame tries again.
bool Gfx_BeginScene(IDirect3DSurface8* renderTarget = nullptr);
void Gfx_PresentScene();
bool Gfx_ClearScreen(D3DCOLOR color);
bool Gfx_IsFrameOpen();

// The quad's index in the current batch; -1 when no frame is open (nothing is queued).
int Gfx_QueueQuad(const SpriteQuad& quad);
// The same batching, but the caller writes the quad's four vertices (in SpriteQuad order) to
// the place returned, right away; null when no frame is open (nothing may be written then).
GfxVertex* Gfx_ReserveQuad(IDirect3DTexture8* texture, int blend);
void Gfx_FlushBatch(bool final);
void Gfx_ApplyBlendFlags(int flags);
int Gfx_CurrentBlendFlags();
// After another drawer used the device inside a frame (the particle system): the renderer's
// stream, indices, vertex format, texture and the given blend flags are set again.
void Gfx_RestoreSpriteState(int blendFlags);
// A texture about to be released stops being the current one (its address may come back).
void Gfx_ForgetTexture(IDirect3DTexture8* texture);

void Gfx_SetViewTransform(float x, float y, float dx, float dy, float angle, float hscale, float vscale);

void Gfx_SetFullscreen(bool fullscreen);
bool Gfx_IsFullscreen();
// The window rectangle used in windowed mode (tests; the full-screen round trip).
RECT Gfx_GetWindowedRect();

IDirect3DDevice8* Gfx_GetDevice();
// False while a reset left the device without its buffers (later frames retry).
bool Gfx_DeviceObjectsReady();
CTextureBank* Gfx_GetTextureBank();
void Gfx_ShowError(const char* text);
int Gfx_RankDisplayFormat(D3DFORMAT format);

// --- Particle entry points (GfxParticles.cpp) -------------------------------------------
tkParticleSystem* Gfx_GetParticleSystem();
// Makes the one particle system and fills its index buffer; false when it failed (the
// renderer shows the box). Installs Gfx_UpdateParticles as the tick's particle time sink.
bool Gfx_CreateParticleSystem();
// Releases the mesh and deletes the system; safe when none exists.
void Gfx_DestroyParticleSystem();
// Around a device reset. A restore while the device has no buffers (its reset failed) waits
// for the next particle update after the device is whole again, and reports success here.
void Gfx_ReleaseParticleMesh();
bool Gfx_RestoreParticleMesh();
// Called by Gfx_BeginScene: no particle layer drawn yet in this frame.
void Gfx_BeginParticleFrame();
void Gfx_UpdateParticles(float seconds);
bool Gfx_DrawParticleLayer(int layer);
void Gfx_ClearAllParticles();
