#pragma once
// Which implementation stands behind Direct3DCreate8, what tests can script about it, and what
// the null device recorded.
//
// The driver is chosen by name: SelectDriver, or the environment variable ZELL_GFX_DRIVER
// ("gl" or "null"); the default is "gl". The null device draws nothing and keeps every draw
// call with the states and transforms in force, so tests can read what a frame drew.
//
// Frame capture: with ZELL_CAPTURE_PNG=<file> (and optionally ZELL_CAPTURE_FRAME=<n>, default
// 1), the GL device writes the n-th presented frame of the process to that PNG file.

#include "platform/gfx/D3D8.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform::gfx {

enum class Driver { Gl, Null };

void SelectDriver(Driver driver);
Driver SelectedDriver();
// "gl", "null"; false for an unknown name (the choice is left alone).
bool SelectDriverByName(const std::string& name);

// Failures and device states that tests script; both drivers obey them. Each flag fails the
// named step every time until it is cleared; the counters fail that many calls, then succeed.
struct FaultScript {
    bool createDirect3D = false;            // Direct3DCreate8 returns null
    bool displayMode = false;               // GetAdapterDisplayMode fails
    bool displayModeUnknown = false;        // ... or reports D3DFMT_UNKNOWN
    int createDeviceFailures = 0;           // CreateDevice fails this many times
    std::vector<DWORD> createDeviceTried;   // the behaviour flags of every CreateDevice call
    bool vertexBuffer = false;              // CreateVertexBuffer fails
    bool indexBuffer = false;               // CreateIndexBuffer fails
    bool indexLock = false;                 // IDirect3DIndexBuffer8::Lock fails
    bool vertexLock = false;                // IDirect3DVertexBuffer8::Lock fails
    bool clear = false;                     // Clear fails
    bool beginScene = false;                // BeginScene fails
    bool reset = false;                     // Reset fails
    bool texture = false;                   // CreateTexture fails
    // Results of the next TestCooperativeLevel calls, front first; D3D_OK once it is empty.
    std::deque<HRESULT> cooperativeLevel;
    // While set, TestCooperativeLevel answers this whenever the queue is empty.
    HRESULT cooperativeLevelDefault = D3D_OK;
    // The modes the adapter offers; empty = the driver's own list. The desktop mode when set.
    std::vector<D3DDISPLAYMODE> modes;
    D3DDISPLAYMODE desktop{};
};
FaultScript& Faults();
// Back to no faults (and the driver's own mode list).
void ClearFaults();

// One vertex as the device reads it (vertex format 0x142).
struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};

// One recorded draw call of the null device.
struct DrawCall {
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    UINT primitiveCount = 0;
    UINT baseVertex = 0;
    UINT minIndex = 0;
    UINT numVertices = 0;
    UINT startIndex = 0;
    IDirect3DTexture8* texture = nullptr;  // not owned; compare only
    DWORD fvf = 0;
    DWORD srcBlend = 0;
    DWORD destBlend = 0;
    DWORD alphaBlend = 0;
    DWORD zWrite = 0;
    DWORD colorOp = 0;
    DWORD alphaTest = 0;
    D3DMATRIX world{}, view{}, projection{};
    // The vertices the indices reached, in index order (3 per triangle).
    std::vector<Vertex> vertices;
};

struct NullRecord {
    std::vector<DrawCall> draws;    // since the last clear
    int clears = 0;
    D3DCOLOR lastClearColor = 0;
    int beginScenes = 0;
    int presents = 0;
    int resets = 0;
    D3DPRESENT_PARAMETERS lastParameters{};
    // Draws keep their vertices only while this is set (benchmarks turn it off).
    bool keepVertices = true;
};
NullRecord& Recorded();
void ClearRecorded();

// A windowed 800x600 device on the null driver that keeps no vertices, made on the first call
// and kept for the life of the process (reachable, so never reported as a leak): for
// benchmarks and fuzz targets that measure or exercise the CPU side without a window.
IDirect3DDevice8* SharedNullDevice();

// The current GL device's back buffer as 0xAARRGGBB, top row first. False without a GL device.
bool ReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height);

// What the window itself shows (its default framebuffer), the same way; false without a GL
// device or when the window is not the back buffer's size.
bool ReadWindowBuffer(std::vector<uint32_t>& pixels, int& width, int& height);

// Window pixels to back-buffer pixels: identity in a window; in full screen the 800x600 back
// buffer is scaled to fit the desktop with black bars, so the mouse is mapped back here.
void WindowToBackBuffer(HWND hwnd, int& x, int& y);
// The same for a window of the given size (the back buffer scaled to fit, aspect kept, bars
// around it); points on the bars map outside 0..size - 1.
void MapToBackBuffer(int windowWidth, int windowHeight, int backWidth, int backHeight, int& x, int& y);

// Redrawing only what changed (GL device): a frame whose draws equal the last frame's is not
// drawn again; one whose changes cover a small part of the picture is drawn again only there;
// one whose draws only differ at the end starts from a copy of the picture taken after the
// unchanged start. On unless ZELL_FRAME_SKIP=0; tests compare both ways.
void SetFrameSkip(bool on);
bool FrameSkipEnabled();

// What the GL device did with the frames presented since start-up, and when (timeGetTime):
// every present counts, drawn whole, drawn again only where they changed, from the copy of an
// unchanged start, or not drawn at all.
struct PresentStats {
    uint64_t presents = 0;
    uint64_t drawnWhole = 0;
    uint64_t patched = 0;
    uint64_t restored = 0;
    uint64_t unchanged = 0;
    DWORD firstPresentAt = 0;   // 0: none yet
    uint64_t decodedFiles = 0;  // picture files decoded into textures
    DWORD lastDecodeAt = 0;
    // The latest run of decodes with less than half a second between them (a loading screen):
    // when it began, and how many files it decoded.
    DWORD burstStartAt = 0;
    uint64_t burstFiles = 0;
    // Milliseconds from each present to the next (the last slot: that many or more), counted
    // from the time ZELL_RUN_STATS_AFTER_MS gives (milliseconds after the start; default 0).
    static constexpr int GAP_SLOTS = 64;
    uint64_t gaps[GAP_SLOTS] = {};
    DWORD lastPresentAt = 0;
    // The first present from that time on, and the logic ticks and presents counted by then.
    DWORD countedFrom = 0;
    long long ticksBefore = 0;
    uint64_t presentsBefore = 0;
};
// Counts one present (the GL device calls it).
void NotePresent();
PresentStats& Stats();
void NoteTextureDecoded();

// Writes 0xAARRGGBB pixels (top row first) to a PNG file.
bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height);

}  // namespace platform::gfx
