#pragma once
// The frame recorder and damage tracker of the GL device: a frame's clears and draws are
// recorded with everything their result depends on, and at the present the tracker compares
// them with the last frame's and decides how little drawing gives the new picture: none (the
// same draws), only the places that changed (look-ahead diff, merged rectangles), from the
// copy of an unchanged start (prefix snapshot), or all of it. It does no drawing itself: it
// asks a FramePainter for it. Internal to platform/gfx.

#include "platform/gfx/DeviceCommon.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gfx::detail {

// A rectangle of back-buffer pixels in GL's orientation (rows from the bottom), [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    PixelRect Union(const PixelRect& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool Near(const PixelRect& o, int slack) const {
        return x0 <= o.x1 + slack && o.x0 <= x1 + slack && y0 <= o.y1 + slack && o.y0 <= y1 + slack;
    }
    bool operator==(const PixelRect&) const = default;
};

// One recorded clear or draw of a frame, with everything its result depends on. Frames are
// recorded first and made at Present, so that a frame equal to the last one need not be
// made at all.
struct Op {
    bool clear = false;
    D3DCOLOR color = 0;
    // Draws:
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    Texture* texture = nullptr;  // one reference held while recorded
    uint64_t textureGeneration = 0;
    DWORD colorOp = 0, alphaOp = 0, alphaTest = 0, alphaFunc = 0, alphaRef = 0;
    DWORD blend = 0, srcBlend = 0, destBlend = 0;
    DWORD magFilter = 0, minFilter = 0;
    UINT stride = 0;
    D3DMATRIX wvp{};
    size_t vertexOffset = 0, vertexBytes = 0;  // in the frame's vertex bytes
    size_t indexOffset = 0, indexCount = 0;    // in the frame's indices (0: not indexed)
    UINT vertexCount = 0;
    // Derived from the above when recorded:
    int variant = 0;          // the GL device's shader for it
    bool pixelExact = false;  // every triangle maps texels 1:1 onto whole pixels
    bool covers = false;      // fully opaque: blending would give the source as it is
    PixelRect bounds;         // where it draws (the whole buffer for clears)
};

bool SameState(const Op& a, const Op& b);

struct Frame {
    std::vector<Op> ops;
    std::vector<BYTE> vertices;
    std::vector<uint16_t> indices;

    // Lets go of the textures the ops hold, and of everything recorded.
    void Clear();
    // Appends a draw's vertices and its indices counted from minIndex, and sets where the op
    // finds them.
    void AddData(Op& op, const BYTE* from, size_t vertexBytes, const uint16_t* idx, size_t indexCount,
                 UINT minIndex);
    bool Same(size_t i, const Frame& other) const { return SameAs(i, other, i); }
    bool SameAs(size_t i, const Frame& other, size_t j) const;
    // How many ops from the start both frames share.
    size_t CommonStart(const Frame& other) const;
};

// The drawing the tracker asks for, of the frame being recorded, into the back buffer.
class FramePainter {
public:
    // Ops [from, to).
    virtual void Make(size_t from, size_t to) = 0;
    // Ops [0, to) again, each rectangle on its own, and nothing outside them.
    virtual void Patch(const std::vector<PixelRect>& rects, size_t to) = 0;
    // Copies the back buffer as it is now; false when no copy can be kept.
    virtual bool TakeSnapshot() = 0;
    // The copy back into the back buffer.
    virtual void RestoreSnapshot() = 0;

protected:
    ~FramePainter() = default;
};

class DamageTracker {
public:
    enum class Made { Unchanged, Patched, Restored, DrawnWhole };
    struct Outcome {
        Made made = Made::DrawnWhole;
        std::vector<PixelRect> dirty;  // Patched: the places drawn again
    };

    DamageTracker() = default;
    DamageTracker(const DamageTracker&) = delete;
    DamageTracker& operator=(const DamageTracker&) = delete;
    ~DamageTracker() { ReleaseFrames(); }

    // The back buffer's size; the picture it holds is forgotten.
    void SetSize(int width, int height);

    Frame& Recording() { return recording_; }
    const Frame& Recording() const { return recording_; }
    uint64_t FrameSerial() const { return frameSerial_; }
    size_t SnapshotAt() const { return snapshotAt_; }

    void RecordClear(D3DCOLOR color);
    // Its vertices and indices already added to the recording (Frame::AddData).
    void RecordDraw(Op op);

    // The ops recorded so far made now: a read of the picture, or a write into a texture
    // that draws still queued use, comes before the present.
    void MakePending(FramePainter& painter);
    bool PendingUses(const Texture& texture) const;

    // Makes the recorded frame with as little drawing as gives its picture; it becomes the
    // last frame, and a new recording begins.
    Outcome Present(FramePainter& painter, bool skipEnabled);

    // The back buffer may not hold the last picture any more.
    void Forget();
    // Both frames let go (the device ends).
    void ReleaseFrames();

    // Where the op's primitives [first, last) land (all of them: 0, SIZE_MAX), widened by a
    // pixel for filtering and rounding; the whole buffer when that cannot be told.
    PixelRect Bounds(const Frame& f, const Op& op, size_t first = 0, size_t last = SIZE_MAX) const;

private:
    bool FindChanges(size_t common, std::vector<PixelRect>& out) const;
    void Snapshot(FramePainter& painter, size_t at);

    int width_ = 0, height_ = 0;
    Frame recording_;           // this frame's ops so far
    size_t executed_ = 0;       // ops of it already made (a read-back or texture write came first)
    Frame last_;                // the last presented frame, whose picture the back buffer holds
    bool lastValid_ = false;
    uint64_t frameSerial_ = 1;  // counts recorded frames
    size_t snapshotAt_ = 0;     // the copy holds the picture after this many ops of last_ (0: none)
};

// Joins rectangles that touch or lie close, then the pairs that cost the least extra area,
// until a few remain: each costs a pass over the whole frame's draws.
void MergeRects(std::vector<PixelRect>& rects);

}  // namespace platform::gfx::detail
