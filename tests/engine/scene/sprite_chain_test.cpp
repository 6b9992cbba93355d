// The sprite chain's order rules, its limit and its check; the base setters.
#include "engine/scene/PckSprite.h"
#include "engine/scene/Rect.h"
#include "engine/scene/SpriteChain.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A plain sprite with a fixed 10 x 10 box, counting its bounds queries.
class Box : public Sprite {
public:
    // Counts rather than paints, so a test can see whether the chain called it.
    void Draw(Rect) override { ++draws; }
    // Corners are inclusive, so adding 9 gives width 10: at x 10 the box spans 10 to 19.
    Rect GetBounds() override {
        ++boundsQueries;
        return Rect(GetX(), GetY(), GetX() + 9, GetY() + 9);
    }
    int draws = 0;
    int boundsQueries = 0;
};

// Walks from the first sprite along the Next links, so it gives the order from bottom to top of
// the chain. It ends only at a null link.
std::vector<Sprite*> Order() {
    std::vector<Sprite*> out;
    for (Sprite* s = SpriteChain::First(); s; s = s->Next()) out.push_back(s);
    return out;
}

// The sprite enters the chain on layer 0 when it is constructed, and SetLayer then moves it. The
// caller owns it, and destroying it takes it out of the chain.
std::unique_ptr<Box> On(int layer) {
    auto b = std::make_unique<Box>();
    b->SetLayer(layer);
    return b;
}

}  // namespace

TEST(SpriteChain, NewSpritesGoBeneathOlderOnesOfTheirLayer) {
    auto other = On(9);
    // Declarators are initialised from left to right, so C is the newest and comes first within
    // layer 5.
    auto A = On(5), B = On(5), C = On(5);
    EXPECT_EQ(Order(), (std::vector<Sprite*>{C.get(), B.get(), A.get(), other.get()}));
    EXPECT_NO_THROW(CheckSpriteChain());
}

TEST(SpriteChain, ConstructionOrderOnOneLayer) {
    Box a, b, c;  // all on layer 0
    EXPECT_EQ(Order(), (std::vector<Sprite*>{&c, &b, &a}));
    EXPECT_EQ(GetSpriteCount(), 3);
}

TEST(SpriteChain, LayerChangeSearchesFromTheFormerNeighbour) {
    auto s = On(30);
    auto c = On(20);
    auto b = On(10);
    auto a = On(10);  // chain: a, b (10), c (20), s (30)
    ASSERT_EQ(Order(), (std::vector<Sprite*>{a.get(), b.get(), c.get(), s.get()}));
    // s lands directly before its former neighbour c, behind the older sprites of layer 10. A
    // newly made sprite of that layer goes to the front instead, as fresh shows below.
    s->SetLayer(10);
    EXPECT_EQ(Order(), (std::vector<Sprite*>{a.get(), b.get(), s.get(), c.get()}));
    auto fresh = On(10);
    EXPECT_EQ(Order().front(), fresh.get());
    EXPECT_NO_THROW(CheckSpriteChain());
}

TEST(SpriteChain, LayerChangeBelowTheHintsPredecessorStartsAtTheFirst) {
    auto s = On(30);
    auto b = On(20);
    auto a = On(10);
    // The neighbour b is preceded by a on layer 10, and 5 is lower still, so a place just before b
    // would break the order. As s was also the last sprite, the end of the chain must move to b.
    s->SetLayer(5);
    EXPECT_EQ(Order(), (std::vector<Sprite*>{s.get(), a.get(), b.get()}));
    EXPECT_EQ(SpriteChain::Last(), b.get());
    EXPECT_NO_THROW(CheckSpriteChain());
}

TEST(SpriteChain, FourThousandSpritesAndNoMore) {
    std::vector<std::unique_ptr<Box>> sprites;
    for (int i = 0; i < MAX_SPRITES; ++i) sprites.push_back(std::make_unique<Box>());
    try {
        Box extra;
        FAIL() << "the 4001st sprite was made";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "Too many sprites! Possibly error!");
    }
    // The constructor that threw must not leave a sprite counted or linked.
    EXPECT_EQ(GetSpriteCount(), MAX_SPRITES);
    EXPECT_THROW(Box(), std::overflow_error);
    // Giving up one sprite frees exactly one place.
    sprites.pop_back();
    EXPECT_NO_THROW(sprites.push_back(std::make_unique<Box>()));
    EXPECT_EQ(GetSpriteCount(), MAX_SPRITES);
    EXPECT_NO_THROW(CheckSpriteChain());
    sprites.clear();
    EXPECT_EQ(GetSpriteCount(), 0);
    EXPECT_EQ(SpriteChain::First(), nullptr);
    EXPECT_EQ(SpriteChain::Last(), nullptr);
}

// The check takes its links and layers through callables, so plain nodes can stand in for sprites
// and be put in an order that sprites would not keep.
TEST(SpriteChain, CheckPassesOrderedChainsAndNamesBrokenOnes) {
    struct Node {
        int layer;
        Node* next = nullptr;
        Node* prev = nullptr;
    };
    auto check = [](std::vector<int> layers, int count) -> std::string {
        std::vector<Node> nodes;
        for (int l : layers) nodes.push_back(Node{l});
        // Link only after the last push_back, because growing the vector moves the nodes and would
        // leave earlier pointers dangling.
        for (size_t i = 0; i < nodes.size(); ++i) {
            nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
            nodes[i].prev = i > 0 ? &nodes[i - 1] : nullptr;
        }
        try {
            CheckChain(nodes.empty() ? nullptr : &nodes.front(), nodes.empty() ? nullptr : &nodes.back(), count,
                       [](Node* n) { return n->next; }, [](Node* n) { return n->prev; },
                       [](Node* n) { return n->layer; });
        } catch (const std::out_of_range& e) {
            return e.what();
        }
        // An empty text means that the check passed.
        return "";
    };
    EXPECT_EQ(check({0, 0, 3, 7}, 4), "");
    EXPECT_EQ(check({5, 2, 9}, 3), "The chain of sprites is not ordered!");
    EXPECT_EQ(check({0, 7, 3}, 3), "The chain of sprites is not ordered!");
    // The layers are in order here, but two nodes are met where three are claimed.
    EXPECT_EQ(check({0, 7}, 3), "Number of sprites mismatches to the count of them!");
    EXPECT_EQ(check({}, 0), "");
    auto d = On(7), c = On(3), b = On(0), a = On(0);
    EXPECT_NO_THROW(CheckSpriteChain());
}

TEST(SpriteBase, SettersCompareFirstAndRefreshTheZoneTwice) {
    Box s;
    s.SetInputZone(InputZoneFlags::LEFT_UP, nullptr, 3);
    ASSERT_TRUE(s.HasInputZone());
    // Forget the queries made while the zone was set up, so that just the next setter is counted.
    s.boundsQueries = 0;
    // The sprite is already at 0, 0, so the setter returns before it asks for the bounds.
    s.SetPos(0, 0);
    EXPECT_EQ(s.boundsQueries, 0);
    s.SetPos(10, 20);
    EXPECT_EQ(s.boundsQueries, 2);
    EXPECT_EQ(s.Zone().zone->x, 10);
    EXPECT_EQ(s.Zone().zone->width, 10);
    s.boundsQueries = 0;
    // Sprites start visible, yet setting the same value still refreshes the zone once, unlike
    // SetPos.
    s.SetVisible(true);
    EXPECT_EQ(s.boundsQueries, 1);
    s.boundsQueries = 0;
    s.SetScale(2, 2);
    s.SetAngle(1);
    EXPECT_EQ(s.boundsQueries, 0);
    s.SetAlpha(255);
    s.SetColor(255, 255, 255);
    EXPECT_EQ(s.boundsQueries, 0);
    // The layer replaces the priority 3 that was given with the zone.
    s.SetLayer(40);
    EXPECT_EQ(s.Zone().zone->priority, 40);
    s.RemoveInputZone();
    EXPECT_FALSE(s.IsMouseOver());
    // A second removal finds no zone and must do nothing.
    s.RemoveInputZone();
}

TEST(SpriteBase, ColorFTruncatesAndLeavesAlpha) {
    Box s;
    s.SetAlpha(17);
    // 0.5 * 255 = 127.5 becomes 127, and the fourth argument is ignored, so alpha stays 17.
    s.SetColorF(1.0f, 0.5f, 0.0f, 0.2f);
    EXPECT_EQ(s.GetProperties().r, 255);
    EXPECT_EQ(s.GetProperties().g, 127);
    EXPECT_EQ(s.GetProperties().b, 0);
    EXPECT_EQ(s.GetProperties().a, 17);
    // Conversion is toward zero: -3.7 gives -3, where rounding down would give -4.
    s.SetPosF(-3.7f, 2.9f);
    EXPECT_EQ(s.GetX(), -3);
    EXPECT_EQ(s.GetY(), 2);
}

TEST(SpriteBase, DrawAllSkipsInvisibleSprites) {
    Box a, b;
    b.SetVisible(false);
    SpriteChain::DrawAll(Rect(0, 0, 799, 599));
    EXPECT_EQ(a.draws, 1);
    EXPECT_EQ(b.draws, 0);
}

TEST(RectValue, WidthsAndEmptiness) {
    Rect r(10, 20, 19, 29);
    // Both edges count: 19 - 10 + 1 = 10.
    EXPECT_EQ(r.GetWidth(), 10);
    EXPECT_EQ(r.GetHeight(), 10);
    EXPECT_EQ(Rect().GetWidth(), 0);
    EXPECT_EQ(Rect().GetHeight(), 0);
    r.Offset(-10, 5);
    EXPECT_EQ(r, Rect(0, 25, 9, 34));
}
