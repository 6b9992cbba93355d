#pragma once
// One state of the level flow. The game object embeds every state and forwards to the current
// one its mouse events on ball zones, its ticks and its children's messages; a state that
// overrides nothing does nothing and pauses nothing.

class GameState {
public:
    GameState() = default;
    virtual ~GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnMessage(int tag, int a, int code, int value) {}
    virtual void OnMouse(int event, int value) {}
    virtual void Tick() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual bool CanPause() const { return false; }
};
