/*
 * A command moves from the queue into current and stays there until its code 0 report reaches
 * OnMessage, which kills it and runs the next. One whose Start returns true never becomes current
 * and is killed at once. Stop and the destructor clear both places.
 */
#include "engine/anim/SSC_Complex.h"

SSC_Complex::~SSC_Complex() {
    EndCurrent();
    KillQueued();
}

void SSC_Complex::Add(SlideShowCommand* command) {
    Push(command);
    if (IsIdle()) Start();
}

void SSC_Complex::Push(SlideShowCommand* command) {
    if (command) queue.push_back(command);
}

bool SSC_Complex::RunNext() {
    while (current == nullptr) {
        if (queue.empty()) return false;
        SlideShowCommand* command = queue.front();
        queue.pop_front();
        command->SetListener(this, 0);
        command->SetTarget(target);
        OnCommandStart(command);
        if (command->Start()) {
            command->Kill();
            continue;
        }
        current = command;
    }
    return true;
}

bool SSC_Complex::Start() {
    OnRun();
    // Inverted, because RunNext is true while something still runs and Start is true when all is
    // over: an empty queue finishes at once.
    return !RunNext();
}

int SSC_Complex::OnMessage(int, int a, int code, int value) {
    if (code != 0) {
        Notify(a, code, value);
        return 1;
    }
    // An end report with nothing running (an SSC_Msg misused with code 0) has nothing to end.
    if (current == nullptr) return 1;
    current->Kill();
    current = nullptr;
    // Reached only when a running command ends; a queue that drains inside Start tells its caller
    // by the return value instead.
    if (!RunNext()) OnAllDone();
    return 1;
}

void SSC_Complex::OnAllDone() { Notify(0, 0, 0); }

void SSC_Complex::Stop() {
    if (current == nullptr) return;
    EndCurrent();
    KillQueued();
}

void SSC_Complex::EndCurrent() {
    if (current == nullptr) return;
    // Cleared first: a report the stopping command sends back finds nothing running.
    SlideShowCommand* running = current;
    current = nullptr;
    running->Stop();
    running->Kill();
}

void SSC_Complex::KillQueued() {
    while (!queue.empty()) {
        SlideShowCommand* command = queue.front();
        queue.pop_front();
        command->Kill();
    }
}
