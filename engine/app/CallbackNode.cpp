#include "engine/app/CallbackNode.h"

#include <initializer_list>

CallbackNode* PreInitList = nullptr;
CallbackNode* InitList = nullptr;
CallbackNode* FrameList = nullptr;
CallbackNode* ShutdownList = nullptr;
CallbackNode* MessageHookList = nullptr;

namespace {

// Every running walk has its own cursor, so a hook walk started from inside another walk (a
// message sent to the window during a callback) cannot end the outer one, and Unlink of the
// node a walk stands on moves that walk on instead of leaving it on a removed node.
struct WalkCursor {
    CallbackNode* node = nullptr;
    bool moved = false;  // Unlink already moved the cursor to the successor
    WalkCursor* outer = nullptr;
};

WalkCursor* activeWalks = nullptr;

class WalkScope {
public:
    explicit WalkScope(CallbackNode* head) {
        cursor.node = head;
        cursor.outer = activeWalks;
        activeWalks = &cursor;
    }
    ~WalkScope() { activeWalks = cursor.outer; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

    // The node to run, or null at the end.
    CallbackNode* Current() const { return cursor.node; }
    void Advance(CallbackNode* ran) {
        if (cursor.moved)
            cursor.moved = false;
        else if (cursor.node == ran)
            cursor.node = ran->next;
    }

private:
    WalkCursor cursor;
};

}  // namespace

void CallbackNode::Insert(CallbackNode*& head) {
    const bool descending = &head == &ShutdownList;
    CallbackNode* last = nullptr;
    for (CallbackNode* n = head; n; n = n->next) {
        bool pass = descending ? n->priority >= priority : n->priority <= priority;
        if (!pass) break;
        last = n;
    }
    if (last) {
        next = last->next;
        last->next = this;
    } else {
        next = head;
        head = this;
    }
}

void CallbackNode::Link(CallbackNode*& head, int32_t newPriority, Callback newCallback) {
    callback = newCallback;
    hook = nullptr;
    priority = newPriority;
    Insert(head);
}

void CallbackNode::Link(CallbackNode*& head, int32_t newPriority, Hook newHook) {
    hook = newHook;
    callback = nullptr;
    priority = newPriority;
    Insert(head);
}

bool CallbackNode::IsInList(const CallbackNode* first) const {
    for (const CallbackNode* n = first; n; n = n->next)
        if (n == this) return true;
    return false;
}

void CallbackNode::Unlink() {
    for (WalkCursor* w = activeWalks; w; w = w->outer) {
        if (w->node == this) {
            w->node = next;
            w->moved = true;
        }
    }
    for (CallbackNode** head : {&PreInitList, &InitList, &FrameList, &ShutdownList, &MessageHookList}) {
        for (CallbackNode** link = head; *link; link = &(*link)->next) {
            if (*link == this) {
                *link = next;
                next = nullptr;
                return;
            }
        }
    }
}

int RunCallbackList(CallbackNode* head, bool stopOnZero) {
    WalkScope walk(head);
    while (CallbackNode* node = walk.Current()) {
        int result = node->callback ? node->callback() : 1;
        if (stopOnZero && result == 0) return 0;
        walk.Advance(node);
    }
    return 1;
}

bool RunMessageHooks(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    WalkScope walk(MessageHookList);
    while (CallbackNode* node = walk.Current()) {
        if (node->hook && node->hook(hwnd, msg, wParam, lParam, result) == 0) return false;
        walk.Advance(node);
    }
    return true;
}

void AddMessageHook(int32_t priority, CallbackNode::Hook hook) {
    if (!hook) return;
    auto* node = new CallbackNode;
    node->Link(MessageHookList, priority, hook);
}

void RemoveMessageHook(CallbackNode::Hook hook) {
    for (CallbackNode* n = MessageHookList; n; n = n->next) {
        if (n->hook == hook) {
            n->Unlink();
            delete n;
            return;
        }
    }
}
