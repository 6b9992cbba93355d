/*
 * Checks how life and colour curves turn timed keys into values as a particle ages. A curve
 * remembers its current segment in a cursor, so one curve is evaluated at growing times, and
 * copying the keys puts the cursor back to the start. The cases cover the edges too: times past
 * the last key, a single key, no keys, and several keys at one time.
 */
#include "engine/particles/ColorCurve.h"
#include "engine/particles/LifeCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

LifeCurve Curve(std::initializer_list<LifeKey> keys, float scale = 1.0f) {
    LifeCurve c;
    // LifeKey holds the time first while AddKey takes the value first: {0.5, 20} becomes value 20
    // at time 0.5.
    for (const LifeKey& k : keys) c.AddKey(k.value, k.time);
    c.scale = scale;
    return c;
}

}  // namespace

TEST(LifeCurveTest, InterpolatesBetweenKeysAndHoldsTheLastValue) {
    struct Case {
        float t, expected;
    };
    // Evaluated in growing order, as a particle's life fraction grows.
    const std::vector<Case> cases = {{0.0f, 10.0f}, {0.25f, 15.0f}, {0.5f, 20.0f},
                                     {0.75f, 10.0f}, {1.0f, 0.0f},  {1.5f, 0.0f}};
    LifeCurve c = Curve({{0.0f, 10.0f}, {0.5f, 20.0f}, {1.0f, 0.0f}});
    // At 0.25 the curve is halfway from 10 to 20, giving 15; at 0.75 it is halfway from 20 to 0,
    // giving 10.
    for (const Case& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.expected) << "t=" << k.t;
}

TEST(LifeCurveTest, OneKeyEmptyCurveScaleAndBackwardExtension) {
    LifeCurve one = Curve({{0.5f, 4.0f}}, 2.0f);
    EXPECT_FLOAT_EQ(one.Evaluate(0.0f), 8.0f);
    EXPECT_FLOAT_EQ(one.Evaluate(1.0f), 8.0f);

    LifeCurve empty;
    EXPECT_EQ(empty.Evaluate(0.3f), 0.0f);

    // A first key after 0 extends the first segment backwards.
    LifeCurve late = Curve({{0.5f, 2.0f}, {1.0f, 4.0f}});
    // The segment rises by 2 over half a unit of time, so going back from 0.5 to 0 takes away 2
    // and leaves 0.
    EXPECT_FLOAT_EQ(late.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(late.Evaluate(0.75f), 3.0f);
}

TEST(LifeCurveTest, KeysAtOneTimeNeverDivideByZero) {
    LifeCurve c = Curve({{0.5f, 1.0f}, {0.5f, 5.0f}, {1.0f, 6.0f}});
    for (float t : {0.0f, 0.2f, 0.5f, 0.75f, 1.0f}) EXPECT_TRUE(std::isfinite(c.Evaluate(t))) << t;
    LifeCurve same = Curve({{0.5f, 1.0f}, {0.5f, 1.0f}});
    EXPECT_FLOAT_EQ(same.Evaluate(0.1f), 1.0f);
}

TEST(LifeCurveTest, CopyKeysFromResetsCursorAndSetsScale) {
    LifeCurve source = Curve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 3.0f}});
    LifeCurve target;
    target.Evaluate(0.9f);
    source.Evaluate(0.9f);  // moves the source's cursor to the last segment
    target.CopyKeysFrom(source, 2.0f);
    EXPECT_EQ(target.cursor, 1);
    // The keys give 0.5 here, doubled by the scale. With the cursor left on the last segment, its
    // line extended backwards would give 0.
    EXPECT_FLOAT_EQ(target.Evaluate(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(target.Evaluate(0.75f), 4.0f);
}

TEST(ColorCurveTest, InterpolatesAllChannelsTogether) {
    ColorCurve c;
    c.AddKey(ColorF{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f);
    c.AddKey(ColorF{1.0f, 0.0f, 0.5f, 0.0f}, 1.0f);
    const ColorF mid = c.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 1.0f);
    EXPECT_FLOAT_EQ(mid.g, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.75f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    const ColorF end = c.Evaluate(2.0f);
    EXPECT_FLOAT_EQ(end.a, 0.0f);

    ColorCurve empty;
    EXPECT_EQ(empty.Evaluate(0.5f).a, 0.0f);

    ColorCurve step;
    step.AddKey(ColorF{0.2f, 0.2f, 0.2f, 0.2f}, 0.5f);
    step.AddKey(ColorF{0.9f, 0.9f, 0.9f, 0.9f}, 0.5f);
    EXPECT_TRUE(std::isfinite(step.Evaluate(0.1f).r));
}
