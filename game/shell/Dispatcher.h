#pragma once
// The application state machine: which screen the program shows, the parent of every screen
// and menu outside play, the pause cycle when the window loses focus, and the fallback
// receiver of keys that no focused widget takes.

#include "engine/scene/Actor.h"
#include "game/shell/DispatcherStates.h"

#include <string>
#include <vector>

class Dispatcher : public Actor {
public:
    // The one instance, made on first use.
    static Dispatcher& Instance();
    // The instance, or null (never makes one).
    static Dispatcher* Existing();
    // Kills the instance (the registry deletes it) and forgets it.
    static void Destroy();

    ~Dispatcher() override;

    int OnKey(int key) override;
    void Tick() override;
    int OnMessage(int senderTag, int a, int code, int value) override;

    // Exit of the current state, then enter of the new one, also when they are the same.
    // An OnEnter may change the state again: nothing runs after it here.
    void SetState(CDispatcherState& next);
    // DS_Quit, unless it is current already.
    void Quit();

    CDispatcherState* Current() const { return current; }
    bool IsPaused() const { return paused; }
    bool IsFrozen() const { return frozen; }

    DS_Logo_First logoFirst;
    DS_Logo_Second logoSecond;
    DS_Logo_Third logoThird;
    DS_Title title;
    DS_Menu menu;
    DS_Game game;
    DS_Quit quit;
    DS_Comix comix;
    DS_Profile profile;
    DS_Top10 top10;
    DS_Ask ask;
    DS_Advanced advanced;

private:
    Dispatcher();
    void Trace(const CDispatcherState& state);

    CDispatcherState* current = nullptr;
    bool paused = false;
    bool frozen = false;
};
