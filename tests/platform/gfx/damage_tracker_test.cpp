// The GL device's damage tracker without GL: frames of quads are recorded as the renderer's
// batch sends them, and a recording painter shows what each present asks to be drawn. The
// cases name which frames are skipped, drawn again only where they changed (and there in
// which merged rectangles), restored from the copy of an unchanged start, or drawn whole;
// and where a draw's pixels are taken to land, also when its numbers are out of range.
#include "platform/gfx/DamageTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace platform::gfx::detail;
using Made = DamageTracker::Made;

namespace {

// The projection, the tracker's size and the expected rectangles all use these. The quads below
// are written as plain pixel numbers for the same 800 by 600 screen, so a change here means
// changing them too.
constexpr int W = 800, H = 600;

// Screen pixels (y down) to clip space, as the renderer's projection does.
D3DMATRIX PixelProjection() {
    // Vectors are rows here, so the offsets sit in the fourth row. Pixel x = 400 gives 2 * 400 /
    // 800 - 1 = 0, the middle, and y = 0 gives 1, the top edge. The negative y scale is what turns
    // the picture from y down to y up.
    D3DMATRIX m{};
    m.m[0][0] = 2.0f / W;
    m.m[1][1] = -2.0f / H;
    m.m[2][2] = 1.0f;
    m.m[3][0] = -1.0f;
    m.m[3][1] = 1.0f;
    m.m[3][3] = 1.0f;
    return m;
}

struct Quad {
    float x0, y0, x1, y1;
};

// One draw of the batch: its quads, and a blend state that tells it from its neighbours.
struct Draw {
    std::vector<Quad> quads;
    DWORD srcBlend = D3DBLEND_SRCALPHA;
};

void Record(DamageTracker& t, const Draw& d) {
    std::vector<platform::gfx::Vertex> v;
    std::vector<uint16_t> idx;
    for (const Quad& q : d.quads) {
        // Indices count from the quad's own first vertex: the second quad has base 4 and gets 4,
        // 5, 6, 6, 7, 4. The cast keeps them within 16 bits, so one draw can hold at most 16384
        // quads.
        const auto base = static_cast<uint16_t>(v.size());
        v.push_back({q.x0, q.y0, 0.5f, 0xFFFFFFFFu, 0, 0});
        v.push_back({q.x1, q.y0, 0.5f, 0xFFFFFFFFu, 1, 0});
        v.push_back({q.x1, q.y1, 0.5f, 0xFFFFFFFFu, 1, 1});
        v.push_back({q.x0, q.y1, 0.5f, 0xFFFFFFFFu, 0, 1});
        for (int k : {0, 1, 2, 2, 3, 0}) idx.push_back(static_cast<uint16_t>(base + k));
    }
    Op op;
    op.type = D3DPT_TRIANGLELIST;
    op.stride = sizeof(platform::gfx::Vertex);
    op.wvp = PixelProjection();
    op.blend = 1;
    op.srcBlend = d.srcBlend;
    op.destBlend = D3DBLEND_INVSRCALPHA;
    op.vertexCount = static_cast<UINT>(v.size());
    // The geometry goes in before the draw is recorded, and both calls get the same op. The two
    // vectors die when this function returns, so the pointers are good only during the call.
    t.Recording().AddData(op, reinterpret_cast<const BYTE*>(v.data()), v.size() * sizeof v[0], idx.data(), idx.size(),
                          0);
    t.RecordDraw(op);
}

// What a present asked for, one word a call.
class RecordingPainter : public FramePainter {
public:
    void Make(size_t from, size_t to) override {
        // Ranges are half open and count recorded operations, with the clear as number 0. An empty
        // range leaves no word, so the expected lists needn't mention it.
        if (from < to) calls.push_back("make " + std::to_string(from) + "-" + std::to_string(to));
    }
    void Patch(const std::vector<PixelRect>& rects, size_t to) override {
        calls.push_back("patch " + std::to_string(rects.size()) + " x 0-" + std::to_string(to));
    }
    bool TakeSnapshot() override {
        // The request is logged even when the copy is refused. That is how a case with snapshots
        // off can tell that the tracker asks again on the next frame.
        calls.push_back("snapshot");
        return snapshots;
    }
    void RestoreSnapshot() override { calls.push_back("restore"); }

    std::vector<std::string> calls;
    bool snapshots = true;
};

// A frame: a clear, then its draws.
using Scene = std::vector<Draw>;

const Draw kBackground{{{0, 0, 800, 600}}};
const Draw kPanel{{{100, 50, 400, 250}}, D3DBLEND_ONE};
Draw Sprite(float x) { return {{{x, 300, x + 40, 330}}}; }
// A layer over most of the screen: too much to draw again place by place.
Draw Veil(float x) { return {{{x, 20, x + 700, 580}}, D3DBLEND_SRCCOLOR}; }

// GL rows from the bottom, and the two pixels either side the tracker adds.
PixelRect Around(float x0, float y0, float x1, float y1) {
    // The y edges swap as they flip: a sprite from y 300 to 330 covers rows 270 to 300 from the
    // bottom, and with the margin 268 to 302. The casts cut off fractions, so callers pass whole
    // pixels. Nothing is clamped here, so this suits only quads at least two pixels inside the
    // screen.
    return {static_cast<int>(x0) - 2, H - static_cast<int>(y1) - 2, static_cast<int>(x1) + 2,
            H - static_cast<int>(y0) + 2};
}

// The projection's float rounding may widen an edge by a pixel, never narrow it.
bool Fits(const PixelRect& got, const PixelRect& want) {
    // The first four tests demand full cover, the last four allow one pixel more on each side. For
    // a wanted x range of 98 to 142, 97 to 143 passes, but 99 to 142 fails because it would leave
    // a stale column.
    return got.x0 <= want.x0 && got.y0 <= want.y0 && got.x1 >= want.x1 && got.y1 >= want.y1 &&
           got.x0 >= want.x0 - 1 && got.y0 >= want.y0 - 1 && got.x1 <= want.x1 + 1 && got.y1 <= want.y1 + 1;
}

::testing::AssertionResult FitEach(const std::vector<PixelRect>& got, const std::vector<PixelRect>& want) {
    // With the counts equal, an extra rectangle fails the check even if every wanted one is found.
    // The order of the rectangles doesn't matter.
    if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " rectangles";
    for (const PixelRect& w : want) {
        bool found = false;
        for (const PixelRect& g : got) found = found || Fits(g, w);
        if (!found)
            return ::testing::AssertionFailure() << "none fits " << w.x0 << "," << w.y0 << " - " << w.x1 << "," << w.y1;
    }
    return ::testing::AssertionSuccess();
}

struct Step {
    Scene scene;
    Made made;
    std::vector<std::string> calls;
};

// The steps of a case are consecutive frames on one tracker, so what a step expects depends on the
// steps before it.
struct Case {
    const char* name;
    std::vector<Step> steps;
    bool skipEnabled = true;
    bool snapshots = true;
};

}  // namespace

TEST(DamageTracker, EachFrameIsSkippedPatchedRestoredOrDrawnWhole) {
    // The numbers in the calls follow from the scenes. Background, panel and veil make operations
    // 1 to 3 after the clear. When only the veil moves, operations 0 to 2 are unchanged, so the
    // copy is taken after "make 0-3" and later frames need just "make 3-4". A moved sprite dirties
    // 50 by 30 pixels and is patched, while a veil moved by 10 dirties 710 by 560, about 83
    // percent of the screen. In the added panel case the sprites after it still match, although
    // their positions in the list shifted by one.
    const Case cases[] = {
        {"the same frame again is not drawn",
         {{{kBackground, Sprite(100)}, Made::DrawnWhole, {"make 0-3"}},
          {{kBackground, Sprite(100)}, Made::Unchanged, {}},
          {{kBackground, Sprite(100)}, Made::Unchanged, {}}}},
        {"a moving sprite is drawn again where it was and is",
         {{{kBackground, Sprite(100)}, Made::DrawnWhole, {"make 0-3"}},
          {{kBackground, Sprite(110)}, Made::Patched, {"patch 1 x 0-3"}}}},
        {"a draw added or dropped among unchanged ones",
         {{{kBackground, Sprite(100), Sprite(500)}, Made::DrawnWhole, {"make 0-4"}},
          {{kBackground, kPanel, Sprite(100), Sprite(500)}, Made::Patched, {"patch 1 x 0-5"}},
          {{kBackground, Sprite(100), Sprite(500)}, Made::Patched, {"patch 1 x 0-4"}}}},
        {"a moving layer over most of the screen starts from the copy of what lies under it",
         {{{kBackground, kPanel, Veil(10)}, Made::DrawnWhole, {"make 0-4"}},
          {{kBackground, kPanel, Veil(20)}, Made::DrawnWhole, {"make 0-3", "snapshot", "make 3-4"}},
          {{kBackground, kPanel, Veil(30)}, Made::Restored, {"restore", "make 3-4"}},
          {{kBackground, kPanel, Veil(40)}, Made::Restored, {"restore", "make 3-4"}}}},
        {"a longer unchanged start takes a new copy after the restore",
         {{{kBackground, Veil(10)}, Made::DrawnWhole, {"make 0-3"}},
          {{kBackground, Veil(20)}, Made::DrawnWhole, {"make 0-2", "snapshot", "make 2-3"}},
          {{kBackground, Veil(20), Veil(40)}, Made::Restored, {"restore", "make 2-3", "snapshot", "make 3-4"}},
          {{kBackground, Veil(20), Veil(50)}, Made::Restored, {"restore", "make 3-4"}}}},
        {"a changed start is drawn whole, and copied again where it stays",
         {{{kBackground, kPanel, Veil(10)}, Made::DrawnWhole, {"make 0-4"}},
          {{kBackground, kPanel, Veil(20)}, Made::DrawnWhole, {"make 0-3", "snapshot", "make 3-4"}},
          {{kBackground, Sprite(100), Veil(30)}, Made::DrawnWhole, {"make 0-2", "snapshot", "make 2-4"}},
          {{kBackground, Sprite(200), Veil(40)}, Made::Restored, {"restore", "make 2-4"}}}},
        {"a start of clears only is not worth a copy",
         {{{Veil(10)}, Made::DrawnWhole, {"make 0-2"}},
          {{Veil(20)}, Made::DrawnWhole, {"make 0-2"}},
          {{Veil(30)}, Made::DrawnWhole, {"make 0-2"}}}},
        {"without a copy every such frame is drawn whole",
         {{{kBackground, kPanel, Veil(10)}, Made::DrawnWhole, {"make 0-4"}},
          {{kBackground, kPanel, Veil(20)}, Made::DrawnWhole, {"make 0-3", "snapshot", "make 3-4"}},
          {{kBackground, kPanel, Veil(30)}, Made::DrawnWhole, {"make 0-3", "snapshot", "make 3-4"}}},
         true,
         false},
        {"with the skipping off every frame is drawn whole",
         {{{kBackground, Sprite(100)}, Made::DrawnWhole, {"make 0-3"}},
          {{kBackground, Sprite(100)}, Made::DrawnWhole, {"make 0-3"}},
          {{kBackground, Sprite(110)}, Made::DrawnWhole, {"make 0-3"}}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tracker for each case means that its first frame has nothing to be compared with
        // and is drawn whole.
        DamageTracker t;
        t.SetSize(W, H);
        RecordingPainter painter;
        painter.snapshots = c.snapshots;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            t.RecordClear(0);
            for (const Draw& d : s.scene) Record(t, d);
            const DamageTracker::Outcome out = t.Present(painter, c.skipEnabled);
            EXPECT_EQ(out.made, s.made) << "frame " << i;
            EXPECT_EQ(painter.calls, s.calls) << "frame " << i;
            // Each step is checked against its own calls only, so the log must be emptied between
            // frames.
            painter.calls.clear();
        }
    }
}

TEST(DamageTracker, APatchCoversBothPlacesOfWhatChangedAndNothingElse) {
    struct Case {
        const char* name;
        Scene before, after;
        std::vector<PixelRect> dirty;
    };
    // Where the old and new place overlap, the expected rectangle is their union: 100 to 140 and
    // 110 to 150 give 100 to 150. The last row shows that changes are found quad by quad inside a
    // draw, since the middle quad at x 300 adds no rectangle.
    const Case cases[] = {
        {"a sprite moved a little: one rectangle over both places",
         {kBackground, Sprite(100)},
         {kBackground, Sprite(110)},
         {Around(100, 300, 150, 330)}},
        {"a sprite moved far: one rectangle for each place",
         {kBackground, Sprite(100)},
         {kBackground, Sprite(500)},
         {Around(100, 300, 140, 330), Around(500, 300, 540, 330)}},
        {"a draw added", {kBackground, Sprite(100)}, {kBackground, kPanel, Sprite(100)}, {Around(100, 50, 400, 250)}},
        {"two quads of one draw moved, one stayed",
         {kBackground, {{{10, 10, 20, 20}, {300, 10, 310, 20}, {600, 10, 610, 20}}}},
         {kBackground, {{{12, 10, 22, 20}, {300, 10, 310, 20}, {600, 12, 610, 22}}}},
         {Around(10, 10, 22, 20), Around(600, 10, 610, 22)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageTracker t;
        t.SetSize(W, H);
        RecordingPainter painter;
        for (const Scene* scene : {&c.before, &c.after}) {
            t.RecordClear(0);
            for (const Draw& d : *scene) Record(t, d);
            const DamageTracker::Outcome out = t.Present(painter, true);
            // The first scene only gives the second something to differ from, so its outcome isn't
            // checked. Comparing addresses tells the two passes apart.
            if (scene == &c.after) {
                EXPECT_EQ(out.made, Made::Patched);
                EXPECT_TRUE(FitEach(out.dirty, c.dirty));
            }
        }
    }
}

// Each rectangle costs a pass over the frame's draws: many scattered changes are merged into a
// few rectangles that still cover every one of them.
TEST(DamageTracker, ManyScatteredChangesMergeIntoAFewRectanglesCoveringAll) {
    std::vector<PixelRect> rects;
    // Ten squares of 10 by 10 pixels stand 75 apart in x and cycle through three rows at y 100,
    // 250 and 400.
    for (int k = 0; k < 10; ++k) rects.push_back({k * 75, 100 + (k % 3) * 150, k * 75 + 10, 110 + (k % 3) * 150});
    rects.push_back({3, 103, 8, 108});      // inside the first
    rects.push_back({15, 100, 20, 110});    // 5 pixels beside it
    // MergeRects changes its argument in place, so the originals are kept for the cover check.
    const std::vector<PixelRect> changed = rects;
    MergeRects(rects);
    EXPECT_LE(rects.size(), 6u);
    // One box round everything would be 685 by 310, or 212350 pixels, which passes the area limit
    // of 240000 below. This lower bound is what rules it out.
    EXPECT_GE(rects.size(), 2u);
    long long area = 0;
    for (const PixelRect& r : rects) area += r.Area();
    EXPECT_LT(area, static_cast<long long>(W) * H / 2);
    for (const PixelRect& c : changed) {
        bool inside = false;
        for (const PixelRect& r : rects)
            inside = inside || (r.x0 <= c.x0 && r.y0 <= c.y0 && c.x1 <= r.x1 && c.y1 <= r.y1);
        EXPECT_TRUE(inside) << c.x0 << "," << c.y0;
    }
    // Near ones alone become one.
    std::vector<PixelRect> near{{10, 10, 20, 20}, {25, 12, 30, 18}, {300, 300, 310, 310}};
    MergeRects(near);
    // The gap from x 20 to 25 is closed and the union takes the taller y range, 10 to 20. The far
    // rectangle stays exactly as it was.
    EXPECT_EQ(near, (std::vector<PixelRect>{{10, 10, 30, 20}, {300, 300, 310, 310}}));
}

TEST(DamageTracker, BoundsHoldEveryDrawInsideTheBufferWhateverItsNumbers) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const PixelRect all{0, 0, W, H};
    struct Case {
        const char* name;
        Quad quad;
        PixelRect expected;
        bool empty;
    };
    // At 1e30 neighbouring floats lie far more than 40 apart, so adding 40 changes nothing and
    // that quad has no width. The widest finite quad stays finite at both ends, though its width,
    // 6.8e38, would overflow a float. For a value that is not finite the place can't be known, and
    // the whole buffer is expected, so that no changed pixel is missed.
    const Case cases[] = {
        {"on the screen", {100, 300, 140, 330}, Around(100, 300, 140, 330), false},
        {"partly off its left and top", {-20, -10, 30, 40}, {0, H - 42, 32, H}, false},
        {"1e30 away to the right", {1e30f, 300, 1e30f + 40, 330}, {}, true},
        {"1e30 away to the left and above", {-1e30f, -1e30f, -1e30f, -1e30f}, {}, true},
        {"1e30 across, over the whole screen", {-1e30f, -1e30f, 1e30f, 1e30f}, all, false},
        {"the largest float", {-3.4e38f, 0, 3.4e38f, 10}, {0, H - 12, W, H}, false},
        {"not a number", {nan, 300, 140, 330}, all, false},
        {"infinite", {100, 300, inf, 330}, all, false},
    };
    DamageTracker t;
    t.SetSize(W, H);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record(t, Draw{{c.quad}});
        // No frame is presented here, so the draws pile up in one recording and the last operation
        // is the one just added.
        const Frame& f = t.Recording();
        const PixelRect r = t.Bounds(f, f.ops.back());
        if (c.empty) EXPECT_TRUE(r.Empty());
        else EXPECT_TRUE(Fits(r, c.expected)) << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1;
        // These hold for the empty results too. Converting a float outside the range of int is
        // undefined in C++, so huge coordinates have to be limited before they become pixels.
        EXPECT_GE(r.x0, 0);
        EXPECT_GE(r.y0, 0);
        EXPECT_LE(r.x1, W);
        EXPECT_LE(r.y1, H);
    }
}
