// The thrower, the characters of the tips and the comic, and the window icon.

#include "Art.h"
#include "Style.h"

using namespace style;

namespace {

// Paints an eye in layers from back to front: ink rim, white, pupil, glint and optional lid. r is
// half the width, and the height is 1.2 times that. A positive look moves the pupil to the right,
// a negative one to the left.
void Eye(Canvas& c, float x, float y, float r, float look = 0, bool lid = false) {
    c.Solid(x - r - 3, y - r * 1.3f - 3, x + r + 3, y + r * 1.3f + 3,
            [&](float px, float py) { return SdEllipse(px, py, x, y, r, r * 1.2f) - 1.4f; }, kInk);
    c.Solid(x - r - 3, y - r * 1.3f - 3, x + r + 3, y + r * 1.3f + 3,
            [&](float px, float py) { return SdEllipse(px, py, x, y, r, r * 1.2f); }, {1, 1, 1, 1});
    // A look of 1 shifts the pupil by 0.35r, so its side reaches 0.35r + 0.58r = 0.93r and stays
    // within the white.
    float pr = r * 0.58f, pxx = x + look * r * 0.35f, pyy = y + r * 0.15f;
    c.Solid(pxx - pr - 1, pyy - pr - 1, pxx + pr + 1, pyy + pr + 1, [&](float px, float py) { return SdCircle(px, py, pxx, pyy, pr); }, Hex(0x1a1008));
    // The glint is placed relative to the pupil, up and to the left, so it follows the gaze.
    c.Solid(pxx - pr, pyy - pr, pxx + pr, pyy + pr, [&](float px, float py) { return SdCircle(px, py, pxx - pr * 0.35f, pyy - pr * 0.4f, pr * 0.32f); }, {1, 1, 1, 1});
    // Taking the larger of two distances keeps just the overlap of both shapes. Here that is the
    // part of a slightly enlarged eye above y - 0.25r, which also covers the top of the ink rim.
    if (lid)
        c.Solid(x - r - 3, y - r * 1.3f - 3, x + r + 3, y + 1,
                [&](float px, float py) { return std::max(SdEllipse(px, py, x, y, r + 0.8f, r * 1.2f + 0.8f), py - (y - r * 0.25f)); }, Hex(0xd8b890));
}

// The mouth is a piece of a ring of radius 0.9w, cut off by a horizontal line. With w = 10 a smile
// has its circle centre at y - 4 and is kept below y, so it dips to y + 5. A frown has its centre
// at y + 9 and is kept above y + 2, so it arches up to y.
void Smile(Canvas& c, float x, float y, float w, bool frown = false) {
    c.Solid(x - w - 3, y - w - 3, x + w + 3, y + w + 3, [&](float px, float py) {
        float cy = frown ? y + w * 0.9f : y - w * 0.4f;
        float d = std::fabs(Len(px - x, py - cy) - w * 0.9f) - 1.3f;
        return std::max(d, frown ? (py - (y + w * 0.2f)) : ((y + w * 0.0f) - py));
    }, kInk);
}

// Fills the shape sd with a lit colour over an ink outline 1.8 pixels wide. The box does more than
// bound the drawing: the light is computed as if a sphere filled it, so a larger box around the
// same shape gives flatter shading.
void Blob(Canvas& c, float x0, float y0, float x1, float y1, auto sd, Rgba col, float light = 0.45f) {
    c.Solid(x0, y0, x1, y1, [&](float px, float py) { return sd(px, py) - 1.8f; }, kInk);
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, r = std::max(x1 - x0, y1 - y0) / 2;
    c.Shape(x0, y0, x1, y1, sd, [&](float px, float py, float) {
        return LitColour(col, SphereNormal(px, py, cx, cy, r * 1.1f), 14, 0.25f, light);
    });
}

// The hedgehog's spiky back as a distance function around (cx, cy).
float Spikes(float px, float py, float cx, float cy, float r, float from, float to) {
    // With y growing downwards, angles increase clockwise on the screen, and 1.5 * kPi points
    // straight up.
    float a = std::atan2(py - cy, px - cx);
    // How far the point lies past the start of the spiky arc. fmod keeps the sign of its first
    // argument, so 4 * kPi is added to make that positive before wrapping.
    float t = std::fmod(a - from + 4 * kPi, 2 * kPi);
    // From 0.85 to 2.15 times kPi gives a span of 1.3 * kPi. A full circle would wrap to 0 and
    // leave hardly any spikes.
    float span = std::fmod(to - from + 4 * kPi, 2 * kPi);
    float base = Len(px - cx, py - cy) - r;
    // Outside the arc the outline is a plain circle of radius 0.9r, which the face is meant to
    // overlap.
    if (t > span) return base + r * 0.1f;
    // The arc is divided into 11 equal teeth. Halfway through a tooth the value is 0, and at both
    // of its ends it is 1.
    float spike = std::fabs(std::fmod(t / span * 11.0f, 1.0f) - 0.5f) * 2;  // 0 at a tip, 1 between
    // A tip therefore reaches 1.28r and the valleys lie at r. This measures along the radius and
    // not squarely to the slanted sides, so it approximates the distance.
    return base - r * 0.28f * (1 - spike);
}

}  // namespace

namespace art {

// Draws one head centred near (cx, cy), back to front, so the order of the calls in each case
// decides what overlaps what. Features scale with r, but several outlines have fixed pixel widths
// and look heavier on small figures. Numbers outside 0 to 4 give the magpie.
void DrawCharacter(Canvas& c, int who, float cx, float cy, float size) {
    float r = size * 0.42f;
    // The box reaches a full size in each direction, about 2.4r. That leaves room for parts that
    // stick out, such as the squirrel's tail, which ends 1.45r to the right.
    float x0 = cx - size, y0 = cy - size, x1 = cx + size, y1 = cy + size;
    switch (who) {
    case 0: {  // Pip the field mouse
        Rgba fur = Hex(0xb09070);
        // The loop over -1 and 1 mirrors a feature about the vertical axis. The ears come before
        // the head so that it covers their lower parts.
        for (int s = -1; s <= 1; s += 2) {
            float ex = cx + s * r * 0.82f, ey = cy - r * 0.8f;
            // The tight box gives each ear a light of its own. It leaves 0.08r around the ear for
            // the ink: at the avatar's r of 26 that is 2.08 pixels, enough for the 1.8 of the
            // outline.
            Blob(c, ex - r * 0.6f, ey - r * 0.6f, ex + r * 0.6f, ey + r * 0.6f, [&](float px, float py) { return SdCircle(px, py, ex, ey, r * 0.52f); }, fur);
            c.Solid(ex - r, ey - r, ex + r, ey + r, [&](float px, float py) { return SdCircle(px, py, ex, ey, r * 0.32f); }, Hex(0xf5a8b8));
        }
        Blob(c, x0, y0, x1, y1, [&](float px, float py) { return SdEllipse(px, py, cx, cy + r * 0.1f, r, r * 0.9f); }, fur);
        c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdEllipse(px, py, cx, cy + r * 0.45f, r * 0.55f, r * 0.4f); }, Hex(0xf0dcc0));
        Eye(c, cx - r * 0.36f, cy - r * 0.05f, r * 0.18f, 0.3f);
        Eye(c, cx + r * 0.36f, cy - r * 0.05f, r * 0.18f, 0.3f);
        c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdCircle(px, py, cx, cy + r * 0.3f, r * 0.12f); }, Hex(0xe05a78));
        // Two whiskers a side fan out: the upper one rises from 0.35r to 0.25r below the centre,
        // the lower one drops from 0.47r to 0.5r.
        for (int s = -1; s <= 1; s += 2)
            for (int k = 0; k < 2; ++k)
                c.Solid(x0, y0, x1, y1, [&](float px, float py) {
                    return SdSegment(px, py, cx + s * r * 0.25f, cy + r * (0.35f + k * 0.12f), cx + s * r * 0.95f, cy + r * (0.25f + k * 0.25f), 0.5f);
                }, WithAlpha(kInk, 0.7f));
        Smile(c, cx, cy + r * 0.5f, r * 0.2f);
        break;
    }
    case 1: {  // Sorrel the squirrel
        Rgba fur = Hex(0xe07a2a);
        // The tail goes first so that the head hides its inner side.
        Blob(c, x0, y0, x1, y1, [&](float px, float py) {
            return SdEllipse(px, py, cx + r * 0.9f, cy - r * 0.2f, r * 0.55f, r * 1.1f);
        }, Lighter(fur, 0.1f));
        for (int s = -1; s <= 1; s += 2) {
            std::vector<Pt> ear = {{cx + s * r * 0.3f, cy - r * 0.7f}, {cx + s * r * 0.85f, cy - r * 1.35f}, {cx + s * r * 0.9f, cy - r * 0.45f}};
            // The distance to the same triangle is grown by 2.5 for ink and 0.8 for fur, which
            // leaves a rim of 1.7 pixels and rounds the corners.
            c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdPolygon(px, py, ear) - 2.5f; }, kInk);
            c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdPolygon(px, py, ear) - 0.8f; }, fur);
        }
        Blob(c, x0, y0, x1, y1, [&](float px, float py) { return SdEllipse(px, py, cx, cy, r * 0.95f, r * 0.85f); }, fur);
        c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdEllipse(px, py, cx, cy + r * 0.4f, r * 0.6f, r * 0.42f); }, Hex(0xfff0d8));
        Eye(c, cx - r * 0.35f, cy - r * 0.12f, r * 0.18f, -0.2f);
        Eye(c, cx + r * 0.35f, cy - r * 0.12f, r * 0.18f, -0.2f);
        c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdEllipse(px, py, cx, cy + r * 0.22f, r * 0.12f, r * 0.08f); }, Hex(0x3a2414));
        Smile(c, cx, cy + r * 0.45f, r * 0.2f);
        // The tooth follows the mouth because it has to cover the middle of the mouth line.
        c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdRect(px, py, cx - r * 0.09f, cy + r * 0.45f, cx + r * 0.09f, cy + r * 0.6f, 1); }, {1, 1, 1, 1});
        break;
    }
    case 2:
    case 3: {  // Zell the hedgehog
        // Both hedgehogs share the quills and the face; this flag changes the gaze, the mouth and
        // the extras.
        bool worried = who == 3;
        Rgba quills = Hex(0x7a4a22), face = Hex(0xf2d2a0);
        // The arc starts a little below the middle on the left, runs over the top and ends at the
        // same height on the right. The chin side stays smooth.
        c.Solid(x0, y0, x1, y1, [&](float px, float py) { return Spikes(px, py, cx, cy, r * 1.02f, kPi * 0.85f, kPi * 2.15f) - 1.8f; }, kInk);
        c.Shape(x0, y0, x1, y1, [&](float px, float py) { return Spikes(px, py, cx, cy, r * 1.02f, kPi * 0.85f, kPi * 2.15f); },
                [&](float px, float py, float) { return LitColour(quills, SphereNormal(px, py, cx, cy, r * 1.3f), 10, 0.2f, 0.5f); });
        // Painted over the quills, so they show just as a fringe around the face.
        Blob(c, x0, y0, x1, y1, [&](float px, float py) { return SdEllipse(px, py, cx, cy + r * 0.2f, r * 0.78f, r * 0.7f); }, face, 0.6f);
        Eye(c, cx - r * 0.3f, cy + r * 0.02f, r * 0.19f, worried ? 0.5f : 0.0f);
        Eye(c, cx + r * 0.3f, cy + r * 0.02f, r * 0.19f, worried ? 0.5f : 0.0f);
        c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdEllipse(px, py, cx, cy + r * 0.38f, r * 0.14f, r * 0.1f); }, Hex(0x1a1008));
        if (worried) {
            // The inner ends of the brows sit at 0.3r above the centre and the outer ends at 0.2r,
            // so they slope down outwards and look anxious.
            for (int s = -1; s <= 1; s += 2)
                c.Solid(x0, y0, x1, y1, [&](float px, float py) {
                    return SdSegment(px, py, cx + s * r * 0.15f, cy - r * 0.3f, cx + s * r * 0.48f, cy - r * 0.2f, r * 0.05f);
                }, kInk);
            Smile(c, cx, cy + r * 0.62f, r * 0.16f, true);
            // The smaller of two distances joins the shapes: a circle for the round bottom of the
            // sweat drop and a triangle for its point.
            auto drop = [&](float px, float py) {
                return std::min(SdCircle(px, py, cx + r * 0.72f, cy - r * 0.12f, r * 0.1f),
                                SdPolygon(px, py, {{cx + r * 0.63f, cy - r * 0.15f}, {cx + r * 0.72f, cy - r * 0.4f}, {cx + r * 0.81f, cy - r * 0.15f}}));
            };
            c.Solid(x0, y0, x1, y1, [&](float px, float py) { return drop(px, py) - 1.2f; }, kInk);
            c.Solid(x0, y0, x1, y1, drop, Hex(0x8fd8ff));
        } else {
            Smile(c, cx, cy + r * 0.5f, r * 0.25f);
            c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdCircle(px, py, cx - r * 0.55f, cy + r * 0.4f, r * 0.11f); }, WithAlpha(Hex(0xff8a8a), 0.7f));
            c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdCircle(px, py, cx + r * 0.55f, cy + r * 0.4f, r * 0.11f); }, WithAlpha(Hex(0xff8a8a), 0.7f));
        }
        break;
    }
    case 4: {  // Fern the frog
        Rgba skin = Hex(0x6cc83a);
        Blob(c, x0, y0, x1, y1, [&](float px, float py) { return SdEllipse(px, py, cx, cy + r * 0.2f, r * 1.05f, r * 0.72f); }, skin);
        // Each eye bump is drawn over the body and gets its eye straight away, so the ink of the
        // bump cannot cover the eye.
        for (int s = -1; s <= 1; s += 2) {
            float ex = cx + s * r * 0.5f, ey = cy - r * 0.42f;
            Blob(c, x0, y0, x1, y1, [&](float px, float py) { return SdCircle(px, py, ex, ey, r * 0.34f); }, skin);
            Eye(c, ex, ey, r * 0.22f, 0);
        }
        Smile(c, cx, cy + r * 0.15f, r * 0.55f);
        c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdCircle(px, py, cx - r * 0.7f, cy + r * 0.35f, r * 0.12f); }, WithAlpha(Hex(0xff8a8a), 0.7f));
        c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdCircle(px, py, cx + r * 0.7f, cy + r * 0.35f, r * 0.12f); }, WithAlpha(Hex(0xff8a8a), 0.7f));
        break;
    }
    default: {  // the magpie
        Rgba black = Hex(0x23252e);
        Blob(c, x0, y0, x1, y1, [&](float px, float py) { return SdEllipse(px, py, cx, cy, r * 0.9f, r * 0.95f); }, black, 0.5f);
        // A bluish patch at 35 percent opacity, which tints the black plumage without hiding its
        // shading.
        c.Shape(x0, y0, x1, y1, [&](float px, float py) { return SdEllipse(px, py, cx - r * 0.2f, cy - r * 0.45f, r * 0.5f, r * 0.3f); },
                [](float, float, float) { return Rgba{0.4f, 0.5f, 1.0f, 0.35f}; });
        c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdEllipse(px, py, cx + r * 0.15f, cy + r * 0.45f, r * 0.55f, r * 0.38f); }, Hex(0xf4f4f4));
        Eye(c, cx - r * 0.28f, cy - r * 0.1f, r * 0.17f, -0.5f, true);
        Eye(c, cx + r * 0.28f, cy - r * 0.1f, r * 0.17f, -0.5f, true);
        // The beak points left, the same way as the half-lidded eyes look.
        std::vector<Pt> beak = {{cx - r * 0.2f, cy + r * 0.12f}, {cx - r * 1.05f, cy + r * 0.3f}, {cx - r * 0.1f, cy + r * 0.38f}};
        c.Solid(x0, y0, x1, y1, [&](float px, float py) { return SdPolygon(px, py, beak) - 1.8f; }, kInk);
        c.Shape(x0, y0, x1, y1, [&](float px, float py) { return SdPolygon(px, py, beak); }, [&](float, float py, float) {
            // Two flat tones split at 0.28r below the centre make an upper and a lower half of the
            // beak.
            return py < cy + r * 0.28f ? Hex(0x8a8f9a) : Hex(0x5a5f6a);
        });
        for (int s = -1; s <= 1; s += 2)
            c.Solid(x0, y0, x1, y1, [&](float px, float py) {
                return SdSegment(px, py, cx + s * r * 0.1f, cy - r * 0.3f, cx + s * r * 0.5f, cy - r * 0.42f, r * 0.05f);
            }, Hex(0xf4f4f4));
        break;
    }
    }
}

Canvas Zel() {
    // The perch at each of the nine slots: a stub of branch with a leaf and a cup for the ball.
    Canvas c(64, 50);
    // The right end of the branch is at 62 with a radius of 5.5, so it runs 3.5 pixels past the
    // canvas and is cut off flat there.
    auto branch = [](float x, float y) { return SdSegment(x, y, 8, 30, 62, 36, 5.5f); };
    c.Solid(0, 0, 64, 50, [&](float x, float y) { return branch(x, y) - 1.8f; }, kInk);
    c.Shape(0, 0, 64, 50, branch, [](float x, float y, float) {
        // The noise changes slowly along x and quickly along y, which stretches it into grain
        // running along the branch.
        float grain = Fbm(x * 0.15f, y * 0.8f, 31, 2);
        return Mix(kWoodDark, kWoodLight, 0.3f + 0.5f * grain + (y < 32 ? 0.2f : 0.0f));
    });
    auto leaf = [](float x, float y) {
        float ux = x - 18, uy = y - 20, a = 0.6f;
        // Turns the point by 0.6 radians about (18, 20), so that the tilted leaf can be tested as
        // an upright 11 by 5 ellipse.
        float lx = ux * std::cos(a) + uy * std::sin(a), ly = -ux * std::sin(a) + uy * std::cos(a);
        return SdEllipse(lx, ly, 0, 0, 11, 5);
    };
    c.Solid(0, 0, 64, 50, [&](float x, float y) { return leaf(x, y) - 1.6f; }, kInk);
    c.Shape(0, 0, 64, 50, leaf, [](float, float y, float) { return y < 20 ? Hex(0x8fd84a) : Hex(0x4aa82a); });
    c.Solid(0, 0, 64, 50, [](float x, float y) { return SdSegment(x, y, 11, 25, 25, 15, 0.6f); }, WithAlpha(Hex(0x2a6a1a), 0.8f));
    // The cup (a walnut shell) where the figure stands.
    auto cup = [](float x, float y) { return std::max(SdEllipse(x, y, 40, 26, 12, 9), y - 33.0f); };
    // The radii and the flat cut at the bottom all grow by 1.5, which gives the cup a rim on its
    // underside as well.
    c.Solid(0, 0, 64, 50, [&](float x, float y) { return std::max(SdEllipse(x, y, 40, 26, 13.5f, 10.5f), y - 34.5f); }, kInk);
    c.Shape(0, 0, 64, 50, cup, [](float x, float y, float) {
        return LitColour(Hex(0xb07a45), SphereNormal(x, y, 40, 30, 14), 10, 0.2f, 0.6f);
    });
    return c;
}

// Returns the frames of one throw side by side, each 104 pixels wide. The frame counts here fix
// the widths listed in the catalogue, and PlayScreenMockup cuts out frame 2 by the same step.
Canvas ZelThrow(bool up) {
    int frames = up ? 5 : 6;
    Canvas c(104 * frames, 86);
    for (int f = 0; f < frames; ++f) {
        Canvas fr(104, 86);
        // The perch sits at (20, 18) of the frame: the figure stands in its cup.
        fr.Draw(Zel(), 20, 18);
        // Dividing by frames - 1 makes the last frame reach exactly 1: five frames give 0, 0.25,
        // 0.5, 0.75 and 1.
        float t = static_cast<float>(f) / (frames - 1);
        // The sine is zero at both ends, so the body starts and finishes at rest and moves by up
        // to 3 pixels in between, upwards or downwards with the throw.
        float lean = (up ? -1.0f : 1.0f) * 3 * std::sin(t * kPi);
        float bx = 64, by = 34 + lean, r = 21;
        // Quills on the back (right), face turned to the field (left).
        auto quills = [&](float x, float y) { return Spikes(x, y, bx + 3, by - 1, r * 1.05f, -kPi * 0.8f, kPi * 0.55f); };
        fr.Solid(0, 0, 104, 86, [&](float x, float y) { return quills(x, y) - 1.8f; }, kInk);
        fr.Shape(0, 0, 104, 86, quills, [&](float x, float y, float) {
            return LitColour(Hex(0x7a4a22), SphereNormal(x, y, bx, by, r * 1.4f), 10, 0.2f, 0.5f);
        });
        auto face = [&](float x, float y) { return SdEllipse(x, y, bx - 6, by + 4, r * 0.8f, r * 0.72f); };
        fr.Solid(0, 0, 104, 86, [&](float x, float y) { return face(x, y) - 1.8f; }, kInk);
        fr.Shape(0, 0, 104, 86, face, [&](float x, float y, float) {
            return LitColour(Hex(0xf2d2a0), SphereNormal(x, y, bx - 6, by + 2, r), 10, 0.2f, 0.6f);
        });
        auto snout = [&](float x, float y) { return SdEllipse(x, y, bx - 22, by + 6, 8, 5.5f); };
        fr.Solid(0, 0, 104, 86, [&](float x, float y) { return snout(x, y) - 1.6f; }, kInk);
        fr.Solid(0, 0, 104, 86, snout, Hex(0xf2d2a0));
        fr.Solid(0, 0, 104, 86, [&](float x, float y) { return SdCircle(x, y, bx - 29, by + 5, 3); }, Hex(0x1a1008));
        Eye(fr, bx - 13, by - 3, 4.2f, -0.8f);
        Smile(fr, bx - 20, by + 11, 3.5f);
        fr.Solid(0, 0, 104, 86, [&](float x, float y) { return SdCircle(x, y, bx - 4, by + 12, 2.6f); }, WithAlpha(Hex(0xff8a8a), 0.7f));
        // The arm sweeps from behind the body over to the field, fast in the middle frames.
        float a0 = up ? 0.7f : -0.9f, a1 = up ? -2.6f : 2.7f;
        // The cosine slows both ends of the sweep. In five frames the progress is 0, 0.15, 0.5,
        // 0.85 and 1, so the upward arm stands at 0.7 - 3.3 * 0.5 = -0.95 in the middle frame.
        float ease = 0.5f - 0.5f * std::cos(t * kPi);
        float ang = a0 + (a1 - a0) * ease;
        float sx = bx - 6, sy = by + 14, L = 19;
        float hx = sx + L * std::cos(ang), hy = sy + L * std::sin(ang);
        // The first and last frames show the arm at rest and get no motion trail.
        if (f > 0 && f < frames - 1)
            for (int k = 1; k <= 4; ++k) {
                // Each dot lies another 7 percent of the whole sweep behind the hand. From the
                // first to the fourth the radius falls from 2.7 to 1.2 and the opacity from 0.7 to
                // 0.25.
                float ta = ang - (a1 - a0) * 0.07f * k;
                float mx = sx + (L + 2) * std::cos(ta), my = sy + (L + 2) * std::sin(ta);
                fr.Solid(0, 0, 104, 86, [&](float x, float y) { return SdCircle(x, y, mx, my, 3.2f - 0.5f * k); }, {1, 1, 1, 0.85f - 0.15f * k});
            }
        // The ink of the hand is drawn after the arm, so the hand stays outlined where the two
        // meet.
        fr.Solid(0, 0, 104, 86, [&](float x, float y) { return SdSegment(x, y, sx, sy, hx, hy, 4.8f); }, kInk);
        fr.Solid(0, 0, 104, 86, [&](float x, float y) { return SdSegment(x, y, sx, sy, hx, hy, 3.0f); }, Hex(0xe8c08a));
        fr.Solid(0, 0, 104, 86, [&](float x, float y) { return SdCircle(x, y, hx, hy, 6.0f); }, kInk);
        fr.Solid(0, 0, 104, 86, [&](float x, float y) { return SdCircle(x, y, hx, hy, 4.4f); }, Hex(0xe8c08a));
        c.Draw(fr, f * 104, 0);
    }
    return c;
}

// Numbers start at 1, and 0 would read before the start of the colour table. Avatars 1 to 6 show a
// character on a 72 pixel badge; higher numbers show a bonus symbol on a 56 pixel one.
Canvas Avatar(int index) {
    int side = index <= 6 ? 72 : 56;
    Canvas c(side, side);
    float m = side / 2.0f, r = m - 3;
    c.Solid(0, 0, side, side, [&](float x, float y) { return SdCircle(x, y, m, m, r + 1.8f); }, kInk);
    static const uint32_t backs[6] = {0xd8f0c0, 0xffe0b0, 0xfff2b0, 0xffd8c8, 0xc8f0e0, 0xd8d8f0};
    Rgba back = index <= 6 ? Hex(backs[index - 1]) : Hex(0xfff0c8);
    c.Shape(0, 0, side, side, [&](float x, float y) { return SdCircle(x, y, m, m, r); },
            [&](float, float y, float) { return Mix(Lighter(back, 0.4f), back, Clamp01(y / side)); });
    if (index <= 6) {
        static const int who[6] = {0, 1, 2, 3, 4, 5};
        // A layer of its own lets the mask below trim the character without touching the badge.
        Canvas inner(side, side);
        DrawCharacter(inner, who[index - 1], m, m + 5, side * 0.86f);
        // Kept inside the round badge.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Measured at the pixel centre. The coverage 0.5 - d is 1 from half a pixel inside
                // the edge, 0.5 on it and 0 from half a pixel outside, which keeps the cut smooth.
                float d = SdCircle(x + 0.5f, y + 0.5f, m, m, r);
                if (y + 0.5f < m) continue;  // ears and quills may rise above the badge
                inner.At(x, y).a *= Clamp01(0.5f - d);
            }
        c.Draw(inner, 0, 0);
    } else {
        // Avatar 7 shows symbol 1, and avatar 24 shows symbol 18.
        DrawBonusSymbol(c, index - 6, m, m, side * 0.72f);
    }
    return c;
}

Canvas Icon() {
    Canvas c(32, 32);
    c.Solid(0, 0, 32, 32, [](float x, float y) { return SdCircle(x, y, 16, 16, 15.5f); }, kInk);
    c.Shape(0, 0, 32, 32, [](float x, float y) { return SdCircle(x, y, 16, 16, 14); },
            [](float x, float y, float) { return LitColour(Hex(0x3fb53a), SphereNormal(x, y, 16, 16, 14), 20, 0.7f); });
    // At size 15 the head radius is 6.3 pixels, so the quill tips reach about 8 and stay within
    // the green disc.
    DrawCharacter(c, 2, 16, 18, 15);
    return c;
}

}  // namespace art
