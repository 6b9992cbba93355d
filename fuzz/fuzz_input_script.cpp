// Arbitrary bytes as an input script: parsed, played at growing times and ticks, translated
// into window messages and fed to the input hook over a few zones.
#include "engine/input/InputEventRing.h"
#include "engine/input/InputMessageHook.h"
#include "engine/input/InputZone.h"
#include "platform/win/InputScript.h"
#include "platform/win/InputTranslate.h"

#include <SDL.h>

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool zones = [] {
        SetInputMode(INPUT_MODE_MOUSE | INPUT_MODE_KEYBOARD);
        AddInputZone(0, 0, 800, 600, 0x1FF, 0, 0);
        AddInputZone(100, 100, 50, 50, 0x41E, 0, 10);
        return true;
    }();
    (void)zones;
    platform::ParsedScript parsed = platform::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const platform::ScriptEvent& e : parsed.events)
        if (e.line <= 0) __builtin_trap();
    platform::InputScript script(std::move(parsed.events));
    platform::InputTranslator translator;
    // A window of another size on odd steps: the full-screen mapping both ways.
    for (uint32_t step = 0; step < 64 && !script.Finished(); ++step) {
        const int ww = step % 2 ? 1920 : 800, wh = step % 2 ? 1080 : 600;
        for (const SDL_Event& ev : script.Due(step * 250, static_cast<int>(step * 4), 1, ww, wh))
            for (const auto& m : translator.Translate(ev, step * 250, ww, wh)) {
                if (m.message == WM_MOUSEMOVE) {
                    const int x = LOWORD(static_cast<uintptr_t>(m.lParam)), y = HIWORD(static_cast<uintptr_t>(m.lParam));
                    if (x >= 800 || y >= 600) __builtin_trap();  // always inside the client area
                }
                LRESULT result = m.message;
                InputMessageHook(nullptr, m.message, m.wParam, m.lParam, &result);
            }
    }
    while (PeekInputEvent(true)) {
    }
    return 0;
}
