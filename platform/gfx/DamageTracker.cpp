/*
 * Compares the frame being recorded with the last one presented, byte for byte, and turns the
 * result into calls on a FramePainter. A draw's data goes in through Frame::AddData and then
 * RecordDraw, which needs the vertices in place to work out bounds; Present compares, paints, and
 * swaps recording_ into last_. The comparison holds only while the back buffer still shows last_,
 * so early painting (executed_) and a forgotten picture (lastValid_) both switch it off.
 * snapshotAt_ ties the painter's copy to a number of leading ops and must drop to 0 once a frame
 * differs before that point.
 */
#include "platform/gfx/DamageTracker.h"

#include <cmath>
#include <cstring>

namespace platform::gfx::detail {

namespace {

size_t PrimitiveSize(D3DPRIMITIVETYPE type) {
    // Any other type gets a huge size that FindChanges refuses with its <= 3 test. Bounds still
    // works for such a whole op, since 0 times the size is 0 and SIZE_MAX is handled apart.
    return type == D3DPT_TRIANGLELIST ? 3 : type == D3DPT_LINELIST ? 2 : type == D3DPT_POINTLIST ? 1 : SIZE_MAX / 4;
}

// Primitive k of two draws of the same state: the same indices and the same vertex bytes.
bool SamePrimitive(const Frame& fa, const Op& a, const Frame& fb, const Op& b, size_t k, size_t per) {
    for (size_t c = 0; c < per; ++c) {
        size_t va = k * per + c, vb = va;
        if (a.indexCount) {
            va = fa.indices[a.indexOffset + va];
            vb = fb.indices[b.indexOffset + vb];
        }
        // An index past the vertices counts as a difference, which also keeps the memcmp inside
        // the arrays. Bounds then answers with the whole buffer for that primitive.
        if (va >= a.vertexCount || vb >= b.vertexCount) return false;
        if (std::memcmp(&fa.vertices[a.vertexOffset + va * a.stride], &fb.vertices[b.vertexOffset + vb * b.stride],
                        a.stride) != 0)
            return false;
    }
    return true;
}

// A copy of the whole picture costs about as much as a full-screen layer: only a start
// that draws something is worth one.
bool WorthASnapshot(const Frame& f, size_t upTo) {
    for (size_t i = 0; i < upTo; ++i)
        if (!f.ops[i].clear) return true;
    return false;
}

}  // namespace

// Leaves out the vertex and index contents, which callers compare themselves, and the derived
// fields such as bounds. Equal stride, vertexBytes and counts are what let those callers use one
// op's sizes for both. The matrix is compared by bits, so 0 and -0 differ, which costs a redraw
// but gives no wrong picture.
bool SameState(const Op& a, const Op& b) {
    return a.clear == b.clear && a.color == b.color && a.type == b.type && a.texture == b.texture &&
           a.textureGeneration == b.textureGeneration && a.colorOp == b.colorOp && a.alphaOp == b.alphaOp &&
           a.alphaTest == b.alphaTest && a.alphaFunc == b.alphaFunc && a.alphaRef == b.alphaRef &&
           a.blend == b.blend && a.srcBlend == b.srcBlend && a.destBlend == b.destBlend &&
           a.magFilter == b.magFilter && a.minFilter == b.minFilter && a.stride == b.stride &&
           a.vertexBytes == b.vertexBytes && a.indexCount == b.indexCount && a.vertexCount == b.vertexCount &&
           std::memcmp(&a.wvp, &b.wvp, sizeof a.wvp) == 0;
}

void Frame::Clear() {
    // Gives back the one reference each textured op holds. Until then the texture stays alive, so
    // a pointer match between two frames means the same object.
    for (Op& op : ops)
        if (op.texture) op.texture->Release();
    ops.clear();
    vertices.clear();
    indices.clear();
}

void Frame::AddData(Op& op, const BYTE* from, size_t vertexBytes, const uint16_t* idx, size_t indexCount,
                    UINT minIndex) {
    op.vertexOffset = vertices.size();
    op.vertexBytes = vertexBytes;
    vertices.insert(vertices.end(), from, from + vertexBytes);
    if (indexCount) {
        op.indexOffset = indices.size();
        op.indexCount = indexCount;
        // Rebasing makes equal geometry compare equal wherever it lay in its source buffer: with
        // minIndex 100, indices 100, 101, 102 are stored as 0, 1, 2. The vertices passed in must
        // therefore start at minIndex.
        for (size_t i = 0; i < indexCount; ++i) indices.push_back(static_cast<uint16_t>(idx[i] - minIndex));
    }
}

bool Frame::SameAs(size_t i, const Frame& other, size_t j) const {
    const Op& a = ops[i];
    const Op& b = other.ops[j];
    if (!SameState(a, b)) return false;
    // The size test avoids indexing into a vertex array that may be empty.
    if (a.vertexBytes && std::memcmp(&vertices[a.vertexOffset], &other.vertices[b.vertexOffset], a.vertexBytes) != 0)
        return false;
    return a.indexCount == 0 ||
           std::memcmp(&indices[a.indexOffset], &other.indices[b.indexOffset], a.indexCount * 2) == 0;
}

size_t Frame::CommonStart(const Frame& other) const {
    size_t n = std::min(ops.size(), other.ops.size());
    size_t i = 0;
    while (i < n && Same(i, other)) ++i;
    return i;
}

void DamageTracker::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    // The last frame's bounds were clamped to the old size, so they cannot serve for a comparison
    // any more.
    Forget();
}

void DamageTracker::RecordClear(D3DCOLOR color) {
    Op op;
    op.clear = true;
    op.color = color;
    op.bounds = PixelRect{0, 0, width_, height_};
    recording_.ops.push_back(op);
}

void DamageTracker::RecordDraw(Op op) {
    op.bounds = Bounds(recording_, op);
    recording_.ops.push_back(op);
}

void DamageTracker::MakePending(FramePainter& painter) {
    // Passes on only the ops not made yet, so repeated calls in one frame do not draw anything
    // twice. A non-zero executed_ then makes Present finish the frame without comparing, because
    // the back buffer has already left the last picture.
    painter.Make(executed_, recording_.ops.size());
    executed_ = recording_.ops.size();
}

bool DamageTracker::PendingUses(const Texture& texture) const {
    // Starts at executed_: ops already made have read the texture, so a write to it cannot change
    // them.
    for (size_t i = executed_; i < recording_.ops.size(); ++i)
        if (recording_.ops[i].texture == &texture) return true;
    return false;
}

DamageTracker::Outcome DamageTracker::Present(FramePainter& painter, bool skipEnabled) {
    Outcome out;
    Frame& now = recording_;
    const size_t n = now.ops.size();
    const bool skip = skipEnabled && executed_ == 0 && lastValid_;
    const size_t common = skip ? now.CommonStart(last_) : 0;
    if (skip && common == n && n == last_.ops.size()) {
        // The same draws as last time: the back buffer already holds this picture.
        out.made = Made::Unchanged;
    } else if (skip && FindChanges(common, out.dirty)) {
        // Only some places changed: everything is drawn again there, and only there.
        out.made = Made::Patched;
        // The copy holds ops that this frame no longer starts with. When common reaches
        // snapshotAt_ the copy stays good for later frames.
        if (common < snapshotAt_) snapshotAt_ = 0;
        painter.Patch(out.dirty, n);
    } else if (skip && snapshotAt_ > 0 && common >= snapshotAt_) {
        painter.RestoreSnapshot();
        out.made = Made::Restored;
        // Moves the copy forward to the longer shared start. With snapshotAt_ 40, common 60 and n
        // 80, ops 40 to 59 are made on the restored picture, the copy is taken, and then 60 to 79
        // are made.
        if (common > snapshotAt_ && common < n && WorthASnapshot(now, common)) {
            painter.Make(snapshotAt_, common);
            Snapshot(painter, common);
            painter.Make(common, n);
        } else {
            painter.Make(snapshotAt_, n);
        }
    } else {
        out.made = Made::DrawnWhole;
        const size_t start = executed_;
        // The first frame that shares a start with its predecessor pays for a copy, so that the
        // next one can begin from it. The copy has to be taken between the two Make calls, before
        // any op past common touches the buffer.
        if (skipEnabled && lastValid_ && executed_ == 0 && common > 0 && common < n && WorthASnapshot(now, common)) {
            painter.Make(start, common);
            Snapshot(painter, common);
            painter.Make(common, n);
        } else {
            if (executed_ > 0 || !skipEnabled) snapshotAt_ = 0;
            else if (common < snapshotAt_) snapshotAt_ = 0;
            painter.Make(start, n);
        }
    }
    executed_ = 0;
    ++frameSerial_;
    // The frame just made becomes last_ with its texture references intact; the Clear that follows
    // releases those of the frame before it and leaves an empty recording.
    std::swap(last_, recording_);
    recording_.Clear();
    lastValid_ = true;
    return out;
}

void DamageTracker::Snapshot(FramePainter& painter, size_t at) { snapshotAt_ = painter.TakeSnapshot() ? at : 0; }

void DamageTracker::Forget() {
    last_.Clear();
    lastValid_ = false;
    snapshotAt_ = 0;
}

void DamageTracker::ReleaseFrames() {
    recording_.Clear();
    last_.Clear();
}

PixelRect DamageTracker::Bounds(const Frame& f, const Op& op, size_t first, size_t last) const {
    const PixelRect all{0, 0, width_, height_};
    // A position needs three floats, 12 bytes; with a shorter stride there is nothing to project.
    if (op.clear || op.stride < 12) return all;
    const BYTE* v = f.vertices.data() + op.vertexOffset;
    const D3DMATRIX& m = op.wvp;
    float lox = 1e30f, loy = 1e30f, hix = -1e30f, hiy = -1e30f;
    bool ok = true;
    auto take = [&](size_t i) {
        if (i >= op.vertexCount) {
            ok = false;
            return;
        }
        float p[3];
        std::memcpy(p, v + i * op.stride, 12);
        const float w = p[0] * m.m[0][3] + p[1] * m.m[1][3] + p[2] * m.m[2][3] + m.m[3][3];
        // Written as a negation so that NaN fails too. A vertex at or behind the eye has no usable
        // place on the screen, so the whole buffer is assumed.
        if (!(w > 1e-6f)) {
            ok = false;
            return;
        }
        const float cx = p[0] * m.m[0][0] + p[1] * m.m[1][0] + p[2] * m.m[2][0] + m.m[3][0];
        const float cy = p[0] * m.m[0][1] + p[1] * m.m[1][1] + p[2] * m.m[2][1] + m.m[3][1];
        // Clip space -1 to 1 becomes 0 to width: on a buffer 800 wide, cx 0 with w 1 lands at 400.
        // y is not flipped, as rows count from the bottom.
        const float gx = (cx / w + 1.0f) * 0.5f * static_cast<float>(width_);
        const float gy = (cy / w + 1.0f) * 0.5f * static_cast<float>(height_);
        if (!std::isfinite(gx) || !std::isfinite(gy)) {
            ok = false;
            return;
        }
        lox = std::min(lox, gx);
        hix = std::max(hix, gx);
        loy = std::min(loy, gy);
        hiy = std::max(hiy, gy);
    };
    const size_t per = PrimitiveSize(op.type);
    if (op.indexCount) {
        const uint16_t* idx = f.indices.data() + op.indexOffset;
        const size_t from = std::min(op.indexCount, first * per);
        // SIZE_MAX is tested first because multiplying it by per would overflow. Triangle 2 alone,
        // first 2 and last 3, reads entries 6 to 8.
        const size_t to = std::min(op.indexCount, last == SIZE_MAX ? op.indexCount : last * per);
        for (size_t k = from; k < to && ok; ++k) take(idx[k]);
    } else {
        const size_t from = std::min<size_t>(op.vertexCount, first * per);
        const size_t to = std::min<size_t>(op.vertexCount, last == SIZE_MAX ? op.vertexCount : last * per);
        for (size_t k = from; k < to && ok; ++k) take(k);
    }
    if (!ok) return all;
    // No vertex was taken, so the limits still stand at their starting values and the op covers
    // nothing.
    if (lox > hix) return {};
    // A vertex far out of the picture (a particle thrown 1e30 away) has no int of its own:
    // held a little outside the buffer, it still clamps to the same edge below.
    const float marginX = static_cast<float>(all.x1) + 4.0f, marginY = static_cast<float>(all.y1) + 4.0f;
    lox = std::clamp(lox, -4.0f, marginX);
    hix = std::clamp(hix, -4.0f, marginX);
    loy = std::clamp(loy, -4.0f, marginY);
    hiy = std::clamp(hiy, -4.0f, marginY);
    // The shader's half-pixel shift, rounding and a neighbour read by linear filtering.
    PixelRect r{static_cast<int>(std::floor(lox)) - 2, static_cast<int>(std::floor(loy)) - 2,
                static_cast<int>(std::ceil(hix)) + 2, static_cast<int>(std::ceil(hiy)) + 2};
    // The margin of 4 exceeds the widening of 2, so a shape wholly outside stays outside: on a
    // width of 800, x from 900 is held at 804, widened to 802, and both edges clamp to 800, an
    // empty rectangle.
    r.x0 = std::clamp(r.x0, 0, all.x1);
    r.x1 = std::clamp(r.x1, 0, all.x1);
    r.y0 = std::clamp(r.y0, 0, all.y1);
    r.y1 = std::clamp(r.y1, 0, all.y1);
    return r;
}

// The places where this frame differs from the last, when they are few and small enough to
// be worth drawing again on their own. Ops are matched in order (an op may have been added
// or dropped); outside the places of unmatched ops, matched ops draw the same pixels over
// the same pixels, so the back buffer is right there already.
bool DamageTracker::FindChanges(size_t common, std::vector<PixelRect>& out) const {
    const Frame& now = recording_;
    const Frame& was = last_;
    std::vector<PixelRect> rects;
    constexpr size_t LOOK_AHEAD = 8;
    constexpr size_t MAX_RECTS = 128;
    bool many = false;
    auto add = [&](const PixelRect& r) {
        if (r.Empty()) return;
        // Changes come in runs (a quad's two triangles, before and after, its neighbours).
        if (!rects.empty() && rects.back().Near(r, 0)) {
            // Only the latest rectangle is tried, which keeps this cheap; MergeRects later joins
            // the ones that are further apart in the list.
            rects.back() = rects.back().Union(r);
            return;
        }
        if (rects.size() >= MAX_RECTS) many = true;
        rects.push_back(r);
    };
    size_t i = common, j = common;
    while ((i < now.ops.size() || j < was.ops.size()) && !many) {
        if (i >= now.ops.size()) {
            add(was.ops[j++].bounds);
            continue;
        }
        if (j >= was.ops.size()) {
            add(now.ops[i++].bounds);
            continue;
        }
        if (now.SameAs(i, was, j)) {
            ++i, ++j;
            continue;
        }
        const Op& a = now.ops[i];
        const Op& b = was.ops[j];
        if (SameState(a, b) && a.type == b.type && PrimitiveSize(a.type) <= 3) {
            // The same kind of draw with other vertices: only the primitives that differ.
            const size_t per = PrimitiveSize(a.type);
            const size_t count = (a.indexCount ? a.indexCount : a.vertexCount) / per;
            for (size_t k = 0; k < count && !many; ++k)
                if (!SamePrimitive(now, a, was, b, k, per)) {
                    // Both places are needed: the new one to show the primitive, the old one to
                    // uncover what lay behind it.
                    add(Bounds(now, a, k, k + 1));
                    add(Bounds(was, b, k, k + 1));
                }
            ++i, ++j;
            continue;
        }
        // Looks for the nearest point where the two lists line up again. If the last frame was A B
        // C and this one is A X B C, X meets B, and at d = 1 this frame's next op equals B, so
        // only X's bounds are added.
        size_t d = 1;
        while (d <= LOOK_AHEAD && !(j + d < was.ops.size() && now.SameAs(i, was, j + d)) &&
               !(i + d < now.ops.size() && now.SameAs(i + d, was, j)))
            ++d;
        if (d <= LOOK_AHEAD && j + d < was.ops.size() && now.SameAs(i, was, j + d)) {
            for (size_t k = j; k < j + d; ++k) add(was.ops[k].bounds);  // dropped
            j += d;
        } else if (d <= LOOK_AHEAD) {
            for (size_t k = i; k < i + d; ++k) add(now.ops[k].bounds);  // added
            i += d;
        } else {
            // No match within reach: the two ops are taken as one replacing the other, and both
            // places are redrawn.
            add(a.bounds);
            add(b.bounds);
            ++i, ++j;
        }
    }
    if (many) return false;
    MergeRects(rects);
    long long area = 0;
    for (const PixelRect& r : rects) area += r.Area();
    // Each pass costs about its share of a whole redraw, and a little for the draws it
    // looks at: close to the whole picture, a whole redraw costs as much.
    if (area * 5 > static_cast<long long>(width_) * height_ * 4) return false;
    out = std::move(rects);
    // With nothing visible to patch, the frames still differ in their ops, so Present goes on to
    // the snapshot or a whole redraw.
    return !out.empty();
}

void MergeRects(std::vector<PixelRect>& rects) {
    constexpr int SLACK = 8;
    constexpr size_t MAX_PASSES = 6;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < rects.size() && !merged; ++a)
            for (size_t b = a + 1; b < rects.size(); ++b)
                if (rects[a].Near(rects[b], SLACK)) {
                    rects[a] = rects[a].Union(rects[b]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
                    // The search starts over after each join, since the larger rectangle may now
                    // lie near one that was already passed.
                    merged = true;
                    break;
                }
    }
    while (rects.size() > MAX_PASSES) {
        size_t ba = 0, bb = 1;
        long long best = -1;
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b) {
                // Pixels the union would redraw needlessly: two 10 x 10 squares with a gap of 20
                // between them in a row give 400 - 100 - 100 = 200.
                const long long extra = rects[a].Union(rects[b]).Area() - rects[a].Area() - rects[b].Area();
                if (best < 0 || extra < best) {
                    best = extra;
                    ba = a;
                    bb = b;
                }
            }
        rects[ba] = rects[ba].Union(rects[bb]);
        // bb is greater than ba, so erasing it does not move the joined rectangle. Each round
        // removes one, which ends the loop.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bb));
    }
}

}  // namespace platform::gfx::detail
