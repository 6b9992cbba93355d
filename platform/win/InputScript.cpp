/*
 * Reads a text script of timed input and feeds it to the program as SDL events. ParseInputScript
 * turns the lines into a list of events plus error texts, and StartInputScriptFromEnvironment
 * wraps that list in the running InputScript and installs two pump hooks. On a pump, PumpScript
 * asks Due for what the clock and the tick count have released and pushes it to SDL's queue;
 * ScriptDeadline tells a waiting pump when to wake. Events fire strictly in file order, and the
 * mouse position, held buttons and modifiers carry over from one event to the next.
 */
#include "platform/win/InputScript.h"

#include "platform/win/Clock.h"
#include "platform/win/FrameCapture.h"
#include "platform/win/InputTranslate.h"
#include "platform/win/Window.h"

#include <SDL.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform {

namespace {

using Kind = ScriptEvent::Kind;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The words are views into s, not copies: they must not outlive it, and ParseInputScript relies on
// their addresses to find where a word ends in its line. No word is ever empty.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number: "12x", "+5" and an empty word fail, while "-5" passes, so
// callers that need a non-negative value check for it themselves.
bool ParseInt(std::string_view s, int& value) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// "250ms", "+100ms", "12t", "+1t".
bool ParseTime(std::string_view s, ScriptEvent& e) {
    if (!s.empty() && s[0] == '+') {
        e.relative = true;
        s.remove_prefix(1);
    }
    // The size checks demand at least one character before the unit, so a bare "ms" or "t" is
    // refused. "+100ms" arrives here as "100ms" and leaves 100 to parse.
    if (s.size() > 2 && s.substr(s.size() - 2) == "ms") {
        e.unit = ScriptEvent::Unit::Milliseconds;
        s.remove_suffix(2);
    } else if (s.size() > 1 && s.back() == 't') {
        e.unit = ScriptEvent::Unit::Ticks;
        s.remove_suffix(1);
    } else {
        return false;
    }
    int n = 0;
    if (!ParseInt(s, n) || n < 0) return false;
    e.time = static_cast<uint32_t>(n);
    return true;
}

// Names match in any case. The scancode and the keycode are both filled in, because SDL key events
// carry the two side by side; e.scancode is set only once a key was found.
bool ParseKey(std::string_view name, ScriptEvent& e) {
    std::string n = Lower(name);
    SDL_Scancode sc = SDL_SCANCODE_UNKNOWN;
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') {
        sc = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (n[0] - 'a'));
        e.keycode = n[0];
    } else if (n.size() == 1 && n[0] >= '1' && n[0] <= '9') {
        sc = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (n[0] - '1'));
        e.keycode = n[0];
    } else if (n == "0") {
        // SDL places the scancode of 0 after that of 9, so it cannot be reached by counting from
        // SDL_SCANCODE_1.
        sc = SDL_SCANCODE_0;
        e.keycode = '0';
    } else {
        static const struct {
            const char* name;
            SDL_Scancode sc;
            SDL_Keycode sym;
        } named[] = {
            {"enter", SDL_SCANCODE_RETURN, SDLK_RETURN},       {"return", SDL_SCANCODE_RETURN, SDLK_RETURN},
            {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},      {"esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
            {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE}, {"tab", SDL_SCANCODE_TAB, SDLK_TAB},
            {"space", SDL_SCANCODE_SPACE, SDLK_SPACE},         {"delete", SDL_SCANCODE_DELETE, SDLK_DELETE},
            {"insert", SDL_SCANCODE_INSERT, SDLK_INSERT},      {"home", SDL_SCANCODE_HOME, SDLK_HOME},
            {"end", SDL_SCANCODE_END, SDLK_END},               {"pageup", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP},
            {"pagedown", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN}, {"left", SDL_SCANCODE_LEFT, SDLK_LEFT},
            {"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT},         {"up", SDL_SCANCODE_UP, SDLK_UP},
            {"down", SDL_SCANCODE_DOWN, SDLK_DOWN},            {"lshift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT},
            {"rshift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT},      {"lctrl", SDL_SCANCODE_LCTRL, SDLK_LCTRL},
            {"rctrl", SDL_SCANCODE_RCTRL, SDLK_RCTRL},         {"lalt", SDL_SCANCODE_LALT, SDLK_LALT},
            {"ralt", SDL_SCANCODE_RALT, SDLK_RALT},
        };
        for (const auto& k : named)
            if (n == k.name) {
                sc = k.sc;
                e.keycode = k.sym;
            }
        // A lone "f" was already taken as a letter above. "f12" parses 12 and gives
        // SDL_SCANCODE_F11 + 1; "f13" and "f0" stay unknown.
        if (sc == SDL_SCANCODE_UNKNOWN && n.size() >= 2 && n[0] == 'f') {
            int f = 0;
            if (ParseInt(std::string_view(n).substr(1), f) && f >= 1 && f <= 12) {
                sc = f <= 10 ? static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + f - 1)
                             : static_cast<SDL_Scancode>(SDL_SCANCODE_F11 + f - 11);
                e.keycode = SDL_SCANCODE_TO_KEYCODE(sc);
            }
        }
    }
    if (sc == SDL_SCANCODE_UNKNOWN) return false;
    e.scancode = sc;
    return true;
}

// [left|right] x y
bool ParseMouse(const std::vector<std::string_view>& w, size_t at, bool buttonAllowed, ScriptEvent& e) {
    // The button word may be left out, and e.button then keeps the value it came with.
    if (buttonAllowed && at < w.size() && (Lower(w[at]) == "left" || Lower(w[at]) == "right")) {
        e.button = Lower(w[at]) == "left" ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
        ++at;
    }
    // Exactly two words must remain, which also guards the two index accesses. For "5ms click
    // right 10 20" there are five words and at has moved from 2 to 3, so 10 and 20 are read.
    return w.size() == at + 2 && ParseInt(w[at], e.x) && ParseInt(w[at + 1], e.y);
}

SDL_Event WindowEvent(Uint8 what, uint32_t windowId) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = what;
    ev.window.windowID = windowId;
    return ev;
}

// Left and right modifiers have separate bits, so releasing one shift key leaves the other held.
// An ordinary key gives 0 and changes nothing in mods_.
uint16_t ModifierOf(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LSHIFT: return KMOD_LSHIFT;
        case SDL_SCANCODE_RSHIFT: return KMOD_RSHIFT;
        case SDL_SCANCODE_LCTRL: return KMOD_LCTRL;
        case SDL_SCANCODE_RCTRL: return KMOD_RCTRL;
        case SDL_SCANCODE_LALT: return KMOD_LALT;
        case SDL_SCANCODE_RALT: return KMOD_RALT;
        default: return 0;
    }
}

}  // namespace

// A bad line adds an error and no event; parsing goes on, so one call reports every bad line and
// still returns the good ones.
ParsedScript ParseInputScript(std::string_view text) {
    ParsedScript out;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++lineNumber;
        // Words would skip the carriage return as white space, but "type" takes the rest of the
        // line as it stands and would type it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> w = Words(line);
        if (w.empty() || w[0][0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const char* why) {
            out.errors.push_back("input script line " + std::to_string(lineNumber) + ": " + why + ": " +
                                 std::string(line));
        };
        ScriptEvent e;
        e.line = lineNumber;
        if (!ParseTime(w[0], e)) {
            fail("bad time (250ms, +100ms, 12t or +1t)");
        } else if (w.size() < 2) {
            fail("no action");
        } else {
            std::string action = Lower(w[1]);
            bool ok = true;
            if (action == "move") {
                e.kind = Kind::Move;
                ok = ParseMouse(w, 2, false, e);
            } else if (action == "press" || action == "release" || action == "click" || action == "dblclick") {
                e.kind = action == "press"     ? Kind::Press
                         : action == "release" ? Kind::Release
                         : action == "click"   ? Kind::Click
                                               : Kind::DoubleClick;
                ok = ParseMouse(w, 2, true, e);
            } else if (action == "keydown" || action == "keyup" || action == "key" || action == "repeat") {
                e.kind = action == "keydown" ? Kind::KeyDown
                         : action == "keyup" ? Kind::KeyUp
                         : action == "key"   ? Kind::Key
                                             : Kind::Repeat;
                ok = w.size() == 3 && ParseKey(w[2], e);
            } else if (action == "type") {
                e.kind = Kind::Type;
                // Everything after the one space that follows the action, as written.
                size_t at = static_cast<size_t>(w[1].data() + w[1].size() - line.data());
                // at is the offset just past the word "type". In "5ms type  hi" it is 8, so the
                // text starts at 9 and keeps the second space. With nothing after the word, at + 1
                // lies beyond the line, where substr would throw; the empty text then makes the
                // line an error.
                e.text = std::string(at + 1 <= line.size() ? line.substr(at + 1) : std::string_view());
                ok = !e.text.empty();
            } else if (action == "focus" && w.size() == 3 && (Lower(w[2]) == "lost" || Lower(w[2]) == "gained")) {
                e.kind = Lower(w[2]) == "lost" ? Kind::FocusLost : Kind::FocusGained;
            } else if (action == "minimize" && w.size() == 2) {
                e.kind = Kind::Minimize;
            } else if (action == "restore" && w.size() == 2) {
                e.kind = Kind::Restore;
            } else if (action == "close" && w.size() == 2) {
                e.kind = Kind::Close;
            } else if (action == "capture" && w.size() == 3) {
                // The name is a single word, so it cannot hold a space. "capture window" has only
                // three words and lands here, with "window" as the name.
                e.kind = Kind::Capture;
                e.text = std::string(w[2]);
            } else if (action == "capture" && w.size() == 4 && Lower(w[2]) == "window") {
                e.kind = Kind::CaptureWindow;
                e.text = std::string(w[3]);
            } else {
                ok = false;
            }
            if (ok)
                out.events.push_back(std::move(e));
            else
                fail("unknown action or bad arguments");
        }
        if (end == text.size()) break;
    }
    return out;
}

// Takes client coordinates but remembers the converted window ones. A move to the remembered place
// sends nothing, so a click where the pointer already is produces no motion; the first move is
// always sent, with zero relative motion as there is no earlier place to measure from.
void InputScript::MoveTo(int x, int y, uint32_t windowId, int ww, int wh, std::vector<SDL_Event>& out) {
    POINT p = WindowFromClient(x, y, ww, wh);
    if (moved_ && p.x == x_ && p.y == y_) return;
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.windowID = windowId;
    // Buttons still held go along with the motion, which makes a press followed by moves look like
    // a drag.
    ev.motion.state = buttons_;
    ev.motion.xrel = moved_ ? p.x - x_ : 0;
    ev.motion.yrel = moved_ ? p.y - y_ : 0;
    ev.motion.x = p.x;
    ev.motion.y = p.y;
    x_ = p.x;
    y_ = p.y;
    moved_ = true;
    out.push_back(ev);
}

// The event takes its position from x_ and y_, so MoveTo has to run first. buttons_ is a bit mask
// that later motion events report.
void InputScript::AddButton(bool down, int button, uint32_t windowId, std::vector<SDL_Event>& out) {
    if (down)
        buttons_ |= SDL_BUTTON(button);
    else
        buttons_ &= ~SDL_BUTTON(button);
    SDL_Event ev{};
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.windowID = windowId;
    ev.button.button = static_cast<Uint8>(button);
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // This stays 1 for the second press of a double click as well.
    ev.button.clicks = 1;
    ev.button.x = x_;
    ev.button.y = y_;
    out.push_back(ev);
}

void InputScript::AddKey(bool down, bool repeat, const ScriptEvent& e, uint32_t windowId,
                         std::vector<SDL_Event>& out) {
    // SDL reports a modifier key's own press with its modifier already set.
    if (down)
        mods_ |= ModifierOf(e.scancode);
    else
        mods_ &= static_cast<uint16_t>(~ModifierOf(e.scancode));
    // mods_ is updated before it is copied into the event, so the release of a modifier key no
    // longer shows that modifier, while ordinary keys pressed in between do.
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.windowID = windowId;
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.repeat = repeat ? 1 : 0;
    ev.key.keysym.scancode = static_cast<SDL_Scancode>(e.scancode);
    ev.key.keysym.sym = e.keycode;
    ev.key.keysym.mod = mods_;
    out.push_back(ev);
}

void InputScript::Expand(const ScriptEvent& e, uint32_t windowId, int ww, int wh, std::vector<SDL_Event>& out) {
    switch (e.kind) {
        case Kind::Move:
            MoveTo(e.x, e.y, windowId, ww, wh, out);
            break;
        case Kind::Press:
        case Kind::Release:
            MoveTo(e.x, e.y, windowId, ww, wh, out);
            AddButton(e.kind == Kind::Press, e.button, windowId, out);
            break;
        case Kind::Click:
        case Kind::DoubleClick:
            MoveTo(e.x, e.y, windowId, ww, wh, out);
            // A double click is two complete press and release pairs, all delivered in the same
            // call.
            for (int i = 0; i < (e.kind == Kind::Click ? 1 : 2); ++i) {
                AddButton(true, e.button, windowId, out);
                AddButton(false, e.button, windowId, out);
            }
            break;
        case Kind::KeyDown: AddKey(true, false, e, windowId, out); break;
        case Kind::KeyUp: AddKey(false, false, e, windowId, out); break;
        case Kind::Repeat: AddKey(true, true, e, windowId, out); break;
        case Kind::Key:
            AddKey(true, false, e, windowId, out);
            AddKey(false, false, e, windowId, out);
            break;
        case Kind::Type: {
            // One text event per character: SDL's text events are short.
            size_t i = 0;
            while (i < e.text.size()) {
                size_t n = 1;
                // Bytes of the form 10xxxxxx continue a UTF-8 character, so a two-byte letter
                // gives n = 2 and is not split. The limit of 4 bounds the copy, and the zeroed
                // event supplies the ending zero.
                while (i + n < e.text.size() && (static_cast<unsigned char>(e.text[i + n]) & 0xC0) == 0x80 && n < 4)
                    ++n;
                SDL_Event ev{};
                ev.type = SDL_TEXTINPUT;
                ev.text.windowID = windowId;
                std::memcpy(ev.text.text, e.text.data() + i, n);
                out.push_back(ev);
                i += n;
            }
            break;
        }
        case Kind::FocusLost: out.push_back(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, windowId)); break;
        case Kind::FocusGained: out.push_back(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, windowId)); break;
        case Kind::Minimize: out.push_back(WindowEvent(SDL_WINDOWEVENT_MINIMIZED, windowId)); break;
        case Kind::Restore: out.push_back(WindowEvent(SDL_WINDOWEVENT_RESTORED, windowId)); break;
        case Kind::Close: out.push_back(WindowEvent(SDL_WINDOWEVENT_CLOSE, windowId)); break;
        // Captures add nothing to out: the request is made at once, before PumpScript pushes the
        // events collected in the same call.
        case Kind::Capture: RequestFrameCapture(e.text); break;
        case Kind::CaptureWindow: RequestFrameCapture(e.text, CaptureOf::Window); break;
    }
}

std::vector<SDL_Event> InputScript::Due(uint32_t elapsedMs, int tick, uint32_t windowId, int ww, int wh) {
    std::vector<SDL_Event> out;
    // The loop stops at the first event that is not due, even if a later one would be: "200ms"
    // written after "500ms" waits for it and then fires in the same call.
    while (next_ < events_.size()) {
        const ScriptEvent& e = events_[next_];
        bool due;
        if (e.unit == ScriptEvent::Unit::Milliseconds)
            due = elapsedMs >= (e.relative ? lastMs_ : 0) + e.time;
        else
            due = static_cast<long long>(tick) >= (e.relative ? lastTick_ : 0) + static_cast<long long>(e.time);
        if (!due) break;
        Expand(e, windowId, ww, wh, out);
        // A relative time counts from when the previous event really fired, not from when it was
        // planned. If "100ms" fires at a pump at 116, a following "+50ms" is due at 166. Both
        // clocks are noted, so a "+1t" may follow an event timed in milliseconds.
        lastMs_ = elapsedMs;
        lastTick_ = tick;
        ++next_;
    }
    return out;
}

// Must compute the time as Due does, or the pump would wake at the wrong moment. Returns false at
// the end of the script and for an event counted in ticks, which has no time in milliseconds.
bool InputScript::NextTimedEvent(uint32_t& elapsedMs) const {
    if (next_ >= events_.size()) return false;
    const ScriptEvent& e = events_[next_];
    if (e.unit != ScriptEvent::Unit::Milliseconds) return false;
    elapsedMs = (e.relative ? lastMs_ : 0) + e.time;
    return true;
}

namespace {

// Without a source PumpScript passes tick 0, so an event such as "12t" holds up the script until
// one is set.
ScriptTickSource tickSource = nullptr;
std::unique_ptr<InputScript> running;
bool started = false;
uint32_t startMs = 0;

// SDL numbers its windows from 1, which leaves 0 free to mean none. An id counts only when both
// SDL and WindowFromSdlId know it.
uint32_t FindOurWindowId() {
    for (uint32_t id = 1; id < 256; ++id)
        if (SDL_GetWindowFromID(id) && WindowFromSdlId(id)) return id;
    return 0;
}

void PumpScript() {
    if (!running || running->Finished()) return;
    // The script's clock starts with the first pump that has a window to send to.
    uint32_t id = FindOurWindowId();
    if (id == 0) return;
    uint32_t now = timeGetTime();
    if (!started) {
        started = true;
        startMs = now;
    }
    int ww = CLIENT_WIDTH, wh = CLIENT_HEIGHT;
    SDL_GetWindowSize(SDL_GetWindowFromID(id), &ww, &wh);
    // The unsigned subtraction stays right when the millisecond clock wraps around to zero. Due
    // has already moved past these events, so one that SDL refuses is reported and not tried
    // again.
    for (SDL_Event& ev : running->Due(now - startMs, tickSource ? tickSource() : 0, id, ww, wh))
        if (SDL_PushEvent(&ev) < 0) std::fprintf(stderr, "input script: cannot inject an event: %s\n", SDL_GetError());
}

// A waiting message pump wakes for the script's next timed event; events counted in ticks
// come with the tick that the pump wakes for anyway.
bool ScriptDeadline(DWORD& due) {
    constexpr DWORD FAR_AHEAD_MS = 60000;
    if (!running || running->Finished()) {
        due = timeGetTime() + FAR_AHEAD_MS;
        return true;
    }
    // Until the first pump that finds a window, startMs is not set and no script time can be
    // turned into a clock time.
    if (!started) return false;
    uint32_t elapsed = 0;
    // With startMs at 5000 and the next event at 250, due is 5250.
    due = running->NextTimedEvent(elapsed) ? startMs + elapsed : timeGetTime() + FAR_AHEAD_MS;
    return true;
}

}  // namespace

void SetInputScriptTickSource(ScriptTickSource source) { tickSource = source; }

ScriptTickSource GetInputScriptTickSource() { return tickSource; }

// An unset or empty variable, or an unreadable file, starts nothing. Lines with errors are printed
// but do not stop the rest from running, so true means only that a script was loaded.
bool StartInputScriptFromEnvironment() {
    const char* path = std::getenv(INPUT_SCRIPT_VARIABLE);
    if (!path || !*path) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "input script: cannot read %s\n", path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    ParsedScript parsed = ParseInputScript(text.str());
    for (const std::string& error : parsed.errors) std::fprintf(stderr, "%s\n", error.c_str());
    running = std::make_unique<InputScript>(std::move(parsed.events));
    // Makes the next pump that finds a window set the start time afresh for this script.
    started = false;
    SetPumpHook(PumpScript);
    SetPumpHookDeadline(ScriptDeadline);
    return true;
}

// Also true when no script was started.
bool IsInputScriptFinished() { return !running || running->Finished(); }

}  // namespace platform
