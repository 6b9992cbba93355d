#pragma once
// A timed input script for end-to-end tests: a text file of mouse, key, text and window events
// that the message pump injects into SDL's queue as if the system had delivered them. The file
// is named by the environment variable ZELL_INPUT_SCRIPT; the format is in the README
// ("Testing").

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace platform {

inline constexpr const char* INPUT_SCRIPT_VARIABLE = "ZELL_INPUT_SCRIPT";

struct ScriptEvent {
    enum class Kind {
        Move, Press, Release, Click, DoubleClick,
        KeyDown, KeyUp, Key, Repeat, Type,
        FocusLost, FocusGained, Minimize, Restore, Close, Capture, CaptureWindow,
    };
    enum class Unit { Milliseconds, Ticks };

    Unit unit = Unit::Milliseconds;
    bool relative = false;  // counted from the moment the previous event was injected
    uint32_t time = 0;
    Kind kind = Kind::Move;
    int x = 0, y = 0;   // client pixels
    int button = 1;     // SDL button number: 1 left, 3 right
    int scancode = 0;   // SDL scancode
    int keycode = 0;    // SDL keycode
    std::string text;   // UTF-8, for Type; the file name for Capture and CaptureWindow
    int line = 0;
};

struct ParsedScript {
    std::vector<ScriptEvent> events;
    std::vector<std::string> errors;  // one per line that was skipped
};

ParsedScript ParseInputScript(std::string_view text);

// Plays a parsed script: each event waits for the one before it, then for its own time.
class InputScript {
public:
    explicit InputScript(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

    // The SDL events due at this moment (milliseconds since the script started, the logic
    // tick count), for the window with that SDL id and size.
    std::vector<SDL_Event> Due(uint32_t elapsedMs, int tick, uint32_t windowId, int windowWidth, int windowHeight);
    bool Finished() const { return next_ >= events_.size(); }
    // When the next event waits for a time in milliseconds: that time (since the script
    // started). False when it waits for a tick, or nothing is left.
    bool NextTimedEvent(uint32_t& elapsedMs) const;

private:
    void Expand(const ScriptEvent& e, uint32_t windowId, int ww, int wh, std::vector<SDL_Event>& out);
    void MoveTo(int x, int y, uint32_t windowId, int ww, int wh, std::vector<SDL_Event>& out);
    void AddButton(bool down, int button, uint32_t windowId, std::vector<SDL_Event>& out);
    void AddKey(bool down, bool repeat, const ScriptEvent& e, uint32_t windowId, std::vector<SDL_Event>& out);

    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    uint32_t lastMs_ = 0;
    int lastTick_ = 0;
    bool moved_ = false;
    int x_ = 0, y_ = 0;  // window pixels of the pointer
    uint32_t buttons_ = 0;
    uint16_t mods_ = 0;
};

// Where script tick times are counted: the engine installs its logic tick counter.
using ScriptTickSource = int (*)();
void SetInputScriptTickSource(ScriptTickSource source);
ScriptTickSource GetInputScriptTickSource();

// Reads the file named by ZELL_INPUT_SCRIPT and plays it through the pump hook; problems are
// reported on stderr. False when there is no script.
bool StartInputScriptFromEnvironment();
bool IsInputScriptFinished();

}  // namespace platform
