// The DirectInput keyboard's callbacks and KeyboardState.
#include "engine/app/Application.h"
#include "engine/app/CallbackNode.h"
#include "engine/input/DirectInputKeyboard.h"
#include "engine/input/KeyboardState.h"
#include "platform/input/DirectInput.h"
#include "platform/win/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The first node holding the callback decides: the result is false if its priority is wrong, even
// if a later node would match.
bool Holds(CallbackNode* list, CallbackNode::Callback cb) {
    for (CallbackNode* n = list; n; n = n->next)
        if (n->callback == cb) return n->priority == KEYBOARD_CALLBACK_PRIORITY;
    return false;
}

int Nothing() { return 1; }

// Gives each test a main window, because setting a DirectInput cooperative level takes a window
// handle. The app member is constructed before SetUp runs, so CreateMainWindow already has a
// current application.
class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        app.windowClass.lpszClassName = "keyboard test";
        app.windowClass.lpfnWndProc = MainWindowProc;
        ASSERT_EQ(CreateMainWindow(SW_SHOWNORMAL), 1);
    }
    void TearDown() override { ReleaseKeyboard(); }

    void Push(Uint32 type, Uint8 windowEvent, SDL_Scancode key = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_WINDOWEVENT) {
            e.window.event = windowEvent;
            // A window event must carry the id of the application's own window to count as its
            // focus change.
            e.window.windowID = SDL_GetWindowID(platform::SdlWindowOf(app.window));
        } else {
            e.key.keysym.scancode = key;
        }
        // SDL copies the event into its queue, so the local may go away. The tests see its effect
        // only after the next PollKeyboard.
        SDL_PushEvent(&e);
    }

    Application app{nullptr, Nothing, nullptr, nullptr, nullptr};
};

// Uses no fixture and calls no setup: the three callbacks must already be in the lists when the
// test starts.
TEST(KeyboardCallbacks, EnterTheListsAheadOfTheGame) {
    EXPECT_TRUE(DirectInputKeyboardLinked);
    EXPECT_TRUE(Holds(InitList, InitKeyboard));
    EXPECT_TRUE(Holds(FrameList, PollKeyboard));
    EXPECT_TRUE(Holds(ShutdownList, ReleaseKeyboard));
}

TEST_F(Keyboard, EveryFailedStepOfTheStartEndsIt) {
    using platform::DirectInputFailure;
    // Each pass makes one later step of the start fail. Release must still return 1 and leave
    // nothing created, so the next pass begins from the same state.
    for (DirectInputFailure f : {DirectInputFailure::Create, DirectInputFailure::CreateDevice,
                                 DirectInputFailure::SetDataFormat, DirectInputFailure::SetCooperativeLevel}) {
        platform::SetDirectInputFailure(f);
        EXPECT_EQ(InitKeyboard(), 0) << static_cast<int>(f);
        EXPECT_EQ(ReleaseKeyboard(), 1);
        EXPECT_FALSE(IsKeyboardCreated());
    }
    // The same call now succeeds, which shows that the zeros above came from the forced failures.
    platform::SetDirectInputFailure(DirectInputFailure::None);
    EXPECT_EQ(InitKeyboard(), 1);
    EXPECT_TRUE(IsKeyboardCreated());
}

TEST_F(Keyboard, PollReadsAcquiresAgainAndReadsAllUpWithoutFocus) {
    ASSERT_EQ(InitKeyboard(), 1);
    Push(SDL_KEYDOWN, 0, SDL_SCANCODE_RSHIFT);
    EXPECT_EQ(PollKeyboard(), 1);
    // DirectInput marks a held key with the high bit of its byte, hence 0x80.
    EXPECT_EQ(KeyboardState[DIK_RSHIFT], 0x80);

    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    // A stale pressed key is planted by hand, so the zeros below prove that the poll clears the
    // array instead of just skipping the read.
    KeyboardState[DIK_A] = 0x80;
    EXPECT_EQ(PollKeyboard(), 1);
    for (uint8_t b : KeyboardState) ASSERT_EQ(b, 0);

    // Back in front: the next poll acquires again and reads.
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    Push(SDL_KEYDOWN, 0, SDL_SCANCODE_LSHIFT);
    PollKeyboard();
    EXPECT_EQ(KeyboardState[DIK_LSHIFT], 0x80);

    // A read that fails otherwise also reads as all up.
    platform::SetDirectInputFailure(platform::DirectInputFailure::GetDeviceState);
    // Left shift was down at the previous poll and no key-up was pushed, so its zero can only come
    // from the failed read.
    PollKeyboard();
    EXPECT_EQ(KeyboardState[DIK_LSHIFT], 0);
    platform::SetDirectInputFailure(platform::DirectInputFailure::None);

    EXPECT_EQ(ReleaseKeyboard(), 1);
    EXPECT_EQ(ReleaseKeyboard(), 1);  // nothing left to release
    // Polling without a keyboard still returns 1, because a zero from a frame callback would end
    // the main loop.
    EXPECT_EQ(PollKeyboard(), 1);
}

}  // namespace
