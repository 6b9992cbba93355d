#include "game/shell/Dispatcher.h"

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/input/KeyboardFocus.h"
#include "engine/scene/LogicTick.h"
#include "game/pictures/Pictures.h"
#include "game/play/GameMessages.h"
#include "game/shell/CAbstractScreen.h"
#include "platform/win/Window.h"

#include <cstdio>
#include <cstdlib>

namespace {

Dispatcher* instance = nullptr;

constexpr int TAG_PAUSE = 11;
constexpr int PAUSE_LAYER = 9000;
constexpr int KEY_ESCAPE = 0x11B;
constexpr int KEY_C = 0x143;

}  // namespace

Dispatcher& Dispatcher::Instance() {
    if (!instance) instance = new Dispatcher();
    return *instance;
}

Dispatcher* Dispatcher::Existing() { return instance; }

void Dispatcher::Destroy() {
    if (!instance) return;
    instance->Kill();
    instance = nullptr;
}

Dispatcher::Dispatcher() { SetKeyboardHandler(this); }

Dispatcher::~Dispatcher() {
    if (instance == this) instance = nullptr;
}

void CDispatcherState::SetState(CDispatcherState& next) { Dispatcher::Instance().SetState(next); }

Dispatcher& CDispatcherState::Owner() { return Dispatcher::Instance(); }

void Dispatcher::SetState(CDispatcherState& next) {
    if (current) current->OnExit();
    current = &next;
    Trace(next);
    // OnEnter may switch again (a state that answers itself): whatever it did stands, so
    // nothing of this call runs after it.
    next.OnEnter();
}

void Dispatcher::Quit() {
    if (current != &quit) SetState(quit);
}

void Dispatcher::Trace(const CDispatcherState& state) {
    // The trace names each state change with the tick it happened in, for tests of the real
    // program (ZELL_STATE_TRACE=<file>).
    const char* path = std::getenv("ZELL_STATE_TRACE");
    if (!path || !*path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%d %s\n", GetTickCounter(), state.Name());
        std::fclose(f);
    }
}

int Dispatcher::OnKey(int key) {
    if (current == &title) {
        title.OnAnyKey(key);
        return 0;
    }
    if (key == KEY_ESCAPE) {
        // Under the pause screen no key acts: Escape would open the in-game menu beneath it.
        if (!paused && current == &game) game.OnEscape();
        return 1;
    }
    if (key == KEY_C) {
        if (!paused && current == &menu && menu.HasMainMenu()) menu.OnMessage(9, MSG_CREDITS, 0, 0);
        return 1;
    }
    return 0;
}

void Dispatcher::Tick() {
    if (IsAppActive()) return;
    if (!paused && !frozen && current && current->CanPause()) {
        paused = true;
        current->Pause();
        auto* screen = new PauseScreen(GetPicPause(), PAUSE_LAYER);
        screen->SetListener(this, TAG_PAUSE);
        return;
    }
    if (frozen) SetSuspended(true);
}

int Dispatcher::OnMessage(int senderTag, int a, int code, int value) {
    if (senderTag == TAG_PAUSE) {
        if (a == MSG_PAUSE_SHOWN) {
            frozen = true;
        } else if (a == MSG_PAUSE_CLOSED) {
            paused = false;
            frozen = false;
            if (current) current->Resume();
        }
        return 1;
    }
    if (current) current->OnMessage(senderTag, a, code, value);
    return 1;
}
