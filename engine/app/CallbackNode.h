#pragma once
// Prioritised callback lists: the engine's services and the game plug their start-up,
// per-frame, shutdown and window-message work into these.

#include "platform/win/WinTypes.h"

#include <cstdint>

struct CallbackNode {
    // Pre-init, init, frame and shutdown callbacks.
    using Callback = int (*)();
    // Message hooks: non-zero lets the message go on; 0 ends the walk and the window
    // procedure returns what the hook stored through the result pointer.
    using Hook = int (*)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

    Callback callback = nullptr;
    Hook hook = nullptr;
    int32_t priority = 0;
    CallbackNode* next = nullptr;

    // Inserts the node: ascending priority, except ShutdownList which runs descending;
    // nodes of equal priority keep the order in which they were linked.
    void Link(CallbackNode*& head, int32_t priority, Callback callback);
    void Link(CallbackNode*& head, int32_t priority, Hook hook);
    bool IsInList(const CallbackNode* first) const;
    // Removes the node from whichever list holds it; every running walk stays valid.
    void Unlink();

private:
    void Insert(CallbackNode*& head);
};

extern CallbackNode* PreInitList;
extern CallbackNode* InitList;
extern CallbackNode* FrameList;
extern CallbackNode* ShutdownList;
extern CallbackNode* MessageHookList;

// Walks one of the four callback lists. With stopOnZero, a callback that returns 0 ends the
// walk and the result is 0; otherwise every callback runs and the result is 1.
int RunCallbackList(CallbackNode* head, bool stopOnZero);

// Walks MessageHookList; false when a hook ended the walk (its result is then in *result).
bool RunMessageHooks(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

// A null hook is ignored.
void AddMessageHook(int32_t priority, CallbackNode::Hook hook);
// Unlinks and frees the first node of MessageHookList with this hook.
void RemoveMessageHook(CallbackNode::Hook hook);
