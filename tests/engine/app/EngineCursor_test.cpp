// The custom cursor as the engine frame and window hook drive it.
#include "EngineFixture.h"

#include "engine/input/InputMessageHook.h"
#include "engine/scene/Cursor.h"
#include "engine/scene/Layers.h"

#include <memory>

using enginetest::Box;
using enginetest::EngineTest;

namespace {

void Hook(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = msg;
    EXPECT_NE(InputMessageHook(nullptr, msg, wParam, lParam, &result), 0);
    EXPECT_NE(EngineWindowHook(nullptr, msg, wParam, lParam, &result), 0);
}

void MoveTo(int x, int y) { Hook(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

class CustomCursorTest : public EngineTest {
protected:
    void SetUp() override {
        folder.Write("zell_game.ini", "[Game]\nCustomCursor=1\n");
        EngineTest::SetUp();
    }
};

}  // namespace

TEST_F(CustomCursorTest, TheSpriteFollowsThePointerAndComesBackAfterTheFrame) {
    Box cursor;
    SetCustomCursor(&cursor, 3, 4);
    EXPECT_EQ(cursor.GetLayer(), LAYER_TOP);
    EXPECT_FALSE(cursor.IsVisible());  // until the pointer is over the client area

    MoveTo(100, 50);
    EXPECT_TRUE(cursor.IsVisible());
    EXPECT_TRUE(IsSystemCursorHidden());
    clock.Advance(1);
    EngineFrame();
    EXPECT_EQ(cursor.GetX(), 97);
    EXPECT_EQ(cursor.GetY(), 46);

    // Over the window frame the system cursor is back and the sprite hidden...
    Hook(WM_NCMOUSEMOVE);
    EXPECT_FALSE(cursor.IsVisible());
    EXPECT_FALSE(IsSystemCursorHidden());
    EXPECT_TRUE(IsCursorShown());
    // ...and back over the client area the sprite returns.
    MoveTo(120, 60);
    EXPECT_TRUE(cursor.IsVisible());
    EXPECT_TRUE(IsSystemCursorHidden());
    for (int i = 0; i < 3; ++i) {
        Hook(WM_NCMOUSEMOVE);
        MoveTo(10 + i, 10);
    }
    EXPECT_TRUE(cursor.IsVisible());
    SetCustomCursor(nullptr, 0, 0);
    EXPECT_FALSE(IsSystemCursorHidden());
}

TEST_F(CustomCursorTest, ADeletedCursorSpriteIsForgottenBeforeAnyLateMessage) {
    auto cursor = std::make_unique<Box>();
    SetCustomCursor(cursor.get(), 0, 0);
    MoveTo(5, 5);
    ASSERT_TRUE(IsSystemCursorHidden());
    cursor.reset();  // the game deletes its cursor sprite at shutdown
    EXPECT_EQ(GetCursorSprite(), nullptr);
    EXPECT_FALSE(IsSystemCursorHidden());
    MoveTo(6, 6);
    Hook(WM_NCMOUSEMOVE);
    clock.Advance(20);
    EngineFrame();  // moves no cursor
}

TEST_F(EngineTest, WithTheSettingOffTheSystemCursorStays) {
    Box cursor;
    SetCustomCursor(&cursor, 0, 0);
    MoveTo(100, 100);
    EXPECT_FALSE(cursor.IsVisible());
    EXPECT_FALSE(IsSystemCursorHidden());
    SetCustomCursor(nullptr, 0, 0);
}
