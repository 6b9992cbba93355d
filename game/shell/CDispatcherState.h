#pragma once
// One state of the application state machine. The states live inside the Dispatcher for its
// whole life; only the screens they attach come and go.

class Dispatcher;

class CDispatcherState {
public:
    explicit CDispatcherState(const char* name) : name_(name) {}
    virtual ~CDispatcherState() = default;
    CDispatcherState(const CDispatcherState&) = delete;
    CDispatcherState& operator=(const CDispatcherState&) = delete;

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnMessage(int senderTag, int a, int code, int value) {}
    virtual void OnMouse(int event, int value) {}
    virtual void Tick() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual bool CanPause() const { return true; }

    void SetState(CDispatcherState& next);
    void Pause() { OnPause(); }
    void Resume() { OnResume(); }

    // The state's name as the state trace prints it ("DS_Menu").
    const char* Name() const { return name_; }

protected:
    Dispatcher& Owner();

private:
    const char* name_;
};
