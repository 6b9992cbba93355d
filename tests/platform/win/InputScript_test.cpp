// The end-to-end tests' input script: parsing, timing and the SDL events it makes.
#include "platform/win/FrameCapture.h"
#include "platform/win/InputScript.h"
#include "platform/win/InputTranslate.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::InputScript;
using platform::ScriptEvent;
using Kind = ScriptEvent::Kind;

// Runs all events through one translator, so a button press and its release share the same state,
// and collects only the message numbers. One event may give no message or several. The size passed
// here is 800 by 600, so the events must have been made for that size too.
std::vector<UINT> Messages(const std::vector<SDL_Event>& events, uint32_t now = 0) {
    platform::InputTranslator t;
    std::vector<UINT> out;
    for (const SDL_Event& e : events)
        for (const auto& m : t.Translate(e, now, 800, 600)) out.push_back(m.message);
    return out;
}

TEST(InputScript, ParsesEveryActionAndReportsBadLines) {
    const char* text =
        "# a comment\n"
        "\n"
        "0ms move 10 20\r\n"
        "+100ms click 30 40\n"
        "+5ms dblclick right 1 2\n"
        "3t press left 5 6\n"
        "+1t release 5 6\n"
        "  200ms   key Enter\n"
        "200ms keydown LShift\n"
        "200ms keyup lshift\n"
        "200ms repeat a\n"
        "200ms key F11\n"
        "210ms type Hello w\xC3\xB6rld\n"
        "220ms focus lost\n"
        "230ms focus gained\n"
        "240ms minimize\n"
        "250ms restore\n"
        "260ms close\n"
        "5 move 1 1\n"            // no unit
        "5ms jump\n"              // unknown action
        "5ms move 1\n"            // too few
        "5ms click middle 1 2\n"  // no such button
        "5ms key Hyper\n"         // no such key
        "5ms type\n"
        "-5ms close";
    platform::ParsedScript p = platform::ParseInputScript(text);
    // Fatal on a mismatch, because the checks below index events up to 15.
    ASSERT_EQ(p.events.size(), 16u);
    EXPECT_EQ(p.errors.size(), 7u);
    // Comments and blank lines count in the reported number: "5 move 1 1" is the first bad line
    // and stands nineteenth in the text.
    EXPECT_NE(p.errors[0].find("line 19"), std::string::npos) << p.errors[0];

    const ScriptEvent& click = p.events[1];
    EXPECT_EQ(click.kind, Kind::Click);
    EXPECT_TRUE(click.relative);
    // The parser keeps the offset as written and only flags it relative. It cannot add it up,
    // since the base is the moment the previous event is really injected.
    EXPECT_EQ(click.time, 100u);
    EXPECT_EQ(click.x, 30);
    EXPECT_EQ(click.button, SDL_BUTTON_LEFT);
    EXPECT_EQ(p.events[2].button, SDL_BUTTON_RIGHT);
    EXPECT_EQ(p.events[3].unit, ScriptEvent::Unit::Ticks);
    EXPECT_EQ(p.events[3].time, 3u);
    EXPECT_EQ(p.events[5].scancode, SDL_SCANCODE_RETURN);
    EXPECT_EQ(p.events[6].scancode, SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(p.events[9].scancode, SDL_SCANCODE_F11);
    // The text runs to the end of the line, inner space included, and the two UTF-8 bytes stay as
    // they are.
    EXPECT_EQ(p.events[10].text, "Hello w\xC3\xB6rld");
    EXPECT_EQ(p.events[15].kind, Kind::Close);
}

TEST(InputScript, EachEventWaitsForThePreviousOneAndItsOwnTime) {
    InputScript s(platform::ParseInputScript("10ms move 1 1\n"
                                             "+20ms move 2 2\n"
                                             "2t move 3 3\n"
                                             "+2t move 4 4\n"
                                             "5ms move 5 5\n")
                      .events);
    // The first argument is the time in milliseconds, the second the tick count. At 9 the event
    // for 10 ms is still early, and at 12 it goes.
    EXPECT_TRUE(s.Due(9, 0, 1, 800, 600).empty());
    EXPECT_EQ(s.Due(12, 0, 1, 800, 600).size(), 1u);
    EXPECT_TRUE(s.Due(31, 0, 1, 800, 600).empty());  // 20 after the 12 it was injected at
    EXPECT_EQ(s.Due(32, 1, 1, 800, 600).size(), 1u);
    // The third event counts ticks, so more milliseconds do not help while the tick is still 1.
    EXPECT_TRUE(s.Due(40, 1, 1, 800, 600).empty());
    // Tick 2 lets the third go; the fourth waits two ticks more; the last is long due.
    EXPECT_EQ(s.Due(41, 2, 1, 800, 600).size(), 1u);
    EXPECT_TRUE(s.Due(42, 3, 1, 800, 600).empty());
    // The third went at tick 2, so the fourth is due at 2 + 2 = 4. The fifth, set for 5 ms, was
    // held behind it and leaves in the same call, which makes two.
    EXPECT_EQ(s.Due(43, 4, 1, 800, 600).size(), 2u);
    EXPECT_TRUE(s.Finished());
}

TEST(InputScript, EventsTranslateToTheMessagesTheyStandFor) {
    InputScript s(platform::ParseInputScript("0ms dblclick 100 100\n"
                                             "0ms click right 100 100\n"
                                             "0ms key a\n"
                                             "0ms type \xC3\xA9!\n"
                                             "0ms keydown LAlt\n"
                                             "0ms key F4\n"
                                             "0ms keyup LAlt\n")
                      .events);
    // Every line is set for 0 ms, so a single call hands over the whole script in its order.
    std::vector<SDL_Event> events = s.Due(0, 0, 7, 800, 600);
    for (const SDL_Event& e : events) {
        if (e.type == SDL_MOUSEMOTION) {
            EXPECT_EQ(e.motion.windowID, 7u);
        }
    }
    // The right click lands where the pointer already is, so no second WM_MOUSEMOVE appears. The
    // key action for "a" gives no WM_CHAR: both of those come from the typed text, where the two
    // bytes of the accented letter make one character. F4 pressed between Alt down and Alt up
    // arrives as a system key, as Alt itself does.
    EXPECT_EQ(Messages(events), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                                   WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_KEYDOWN, WM_KEYUP,
                                                   WM_CHAR, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP,
                                                   WM_SYSKEYUP}));
}

TEST(InputScript, ButtonsHeldDuringAMoveAndScaledPositions) {
    InputScript s(platform::ParseInputScript("0ms press 10 10\n"
                                             "0ms move 400 300\n"
                                             "0ms release 400 300\n")
                      .events);
    std::vector<SDL_Event> events = s.Due(0, 0, 1, 1920, 1080);
    // The press makes two events, a motion to 10, 10 and the button down. The move makes one. The
    // release makes only the button up, as the pointer is already at 400, 300.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].type, SDL_MOUSEMOTION);
    // The script remembers the button it pressed and puts it in the motion's state, as SDL does in
    // a drag.
    EXPECT_EQ(events[2].motion.state, SDL_BUTTON_LMASK);
    // A fresh translator starts with no button held, so the final check on Buttons() depends on
    // this script alone.
    platform::InputTranslator t;
    std::vector<platform::InputTranslator::Message> all;
    for (const SDL_Event& e : events)
        for (const auto& m : t.Translate(e, 0, 1920, 1080)) all.push_back(m);
    ASSERT_EQ(all.size(), 4u);
    // Due scales script positions up to the 1920 by 1080 window and Translate scales them down
    // again. Both need the same size, or the point would not come back to 400, 300.
    EXPECT_EQ(all[2].lParam, MAKELPARAM(400, 300));  // back in client pixels
    EXPECT_EQ(all[2].wParam, MK_LBUTTON);
    EXPECT_EQ(all[3].message, WM_LBUTTONUP);
    EXPECT_EQ(t.Buttons(), 0u);
}

}  // namespace

TEST(InputScript, CaptureQueuesARequestAndSendsNothing) {
    platform::ParsedScript p = platform::ParseInputScript(
        "0ms capture /tmp/a.png\n"
        "0ms capture\n"                 // no file
        "0ms capture a.png b.png\n"     // one file only
        "0ms capture window\n"          // a file called "window"
        "+1t capture window /tmp/w.png\n"
        "+0t capture /tmp/b.png\n");
    ASSERT_EQ(p.events.size(), 4u);
    EXPECT_EQ(p.errors.size(), 2u);
    EXPECT_EQ(p.events[0].kind, Kind::Capture);
    EXPECT_EQ(p.events[0].text, "/tmp/a.png");
    // With one word after it, "capture" takes that word as the file, even "window". Only a second
    // word turns "window" into the choice of what to capture.
    EXPECT_EQ(p.events[1].text, "window");
    EXPECT_EQ(p.events[2].kind, Kind::CaptureWindow);
    EXPECT_EQ(p.events[2].text, "/tmp/w.png");

    // The request queue belongs to the process, not to a script, so leftovers from earlier are
    // drained first. An empty path means that nothing is waiting.
    while (!platform::TakeFrameCaptureRequest().path.empty()) {
    }
    using platform::CaptureOf;
    InputScript s(std::move(p.events));
    EXPECT_TRUE(s.Due(0, 0, 1, 800, 600).empty());
    EXPECT_EQ(platform::TakeFrameCaptureRequest().path, "/tmp/a.png");
    EXPECT_EQ(platform::TakeFrameCaptureRequest().path, "window");
    // The third capture waits one tick after the second, so at tick 0 only two requests are
    // queued.
    EXPECT_EQ(platform::TakeFrameCaptureRequest().path, "");
    // The time stays at 0 and only the tick moves on. That releases the third capture, and the
    // fourth follows in the same call because it waits zero ticks after it.
    EXPECT_TRUE(s.Due(0, 1, 1, 800, 600).empty());
    const platform::CaptureRequest window = platform::TakeFrameCaptureRequest();
    EXPECT_EQ(window.path, "/tmp/w.png");
    EXPECT_EQ(window.what, CaptureOf::Window);
    const platform::CaptureRequest back = platform::TakeFrameCaptureRequest();
    EXPECT_EQ(back.path, "/tmp/b.png");
    EXPECT_EQ(back.what, CaptureOf::BackBuffer);
    EXPECT_TRUE(s.Finished());
}
