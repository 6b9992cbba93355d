#pragma once
// A first-in, first-out queue of commands: it starts each one when the one before it has
// reported its end, kills each finished one and passes every other report up to its own
// listener. It owns the commands it holds.
//
// Re-entrancy: a command is taken off the queue before it starts, and nothing is current
// while instant commands run, so a listener that adds to the queue from inside an SSC_Msg
// report starts it again at once (behind the commands still waiting), and a Stop from there
// finds nothing current and leaves the waiting commands for the outer call to run.

#include "engine/anim/SlideShowCommand.h"

#include <deque>

class SSC_Complex : public SlideShowCommand {
public:
    SSC_Complex() = default;
    // Kills whatever the queue still holds, running or waiting, so that no command outlives
    // its queue.
    ~SSC_Complex() override;

    int OnMessage(int senderTag, int a, int code, int value) override;
    bool Start() override;
    // Stops and kills the running command and every waiting one; an idle queue is left as it is.
    void Stop() override;

    // Queues the command and starts the queue when it is idle.
    void Add(SlideShowCommand* command);
    // Queues the command without starting anything.
    void Push(SlideShowCommand* command);
    bool IsIdle() const { return current == nullptr; }
    // Starts commands from the front until one keeps running; true when one does.
    bool RunNext();

    SlideShowCommand* GetCurrent() const { return current; }
    int GetQueuedCount() const { return static_cast<int>(queue.size()); }

protected:
    // Called by Start before the queue runs; subclasses fill their queue here.
    virtual void OnRun() {}
    virtual void OnCommandStart(SlideShowCommand* command) {}
    // A command reported its end and nothing is left: a nested queue reports like one command.
    virtual void OnAllDone();

private:
    // Stops and kills the running command; the queue goes on with none.
    void EndCurrent();
    void KillQueued();

    std::deque<SlideShowCommand*> queue;
    SlideShowCommand* current = nullptr;
};
