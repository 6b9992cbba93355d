#pragma once
// Rectangular mouse zones in priority order, the handle through which sprites own one, and the
// queued input events that the engine frame delivers to the zones' owners.
// (The zone list, ring and walks are written in engine/input; this header is the contract the
// scene layer codes against.)

#include <cstdint>

class Actor;

// The low bits are also the event codes of mouse events.
namespace InputZoneFlags {
inline constexpr int MOVE = 0x1;
inline constexpr int ENTER = 0x2;
inline constexpr int LEAVE = 0x4;
inline constexpr int LEFT_DOWN = 0x8;
inline constexpr int LEFT_UP = 0x10;
inline constexpr int RIGHT_DOWN = 0x20;
inline constexpr int RIGHT_UP = 0x40;
inline constexpr int LEFT_DOUBLE = 0x80;
inline constexpr int RIGHT_DOUBLE = 0x100;
inline constexpr int DISABLED = 0x200;
inline constexpr int OPAQUE = 0x400;
inline constexpr int INSIDE = 0x4000;
inline constexpr int OWNED_BY_LIST = 0x8000;
}  // namespace InputZoneFlags

struct InputZone {
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int flags = 0;
    int priority = 0;
    InputZone* next = nullptr;
    // Counts every zone ever made: tells a zone from a later one that got its id.
    uint32_t serial = 0;

    void SetRect(int x, int y, int width, int height);
    // Keeps the list's state bits (inside, owned). A zone disabled while the pointer is inside
    // it gets its leave at once, so no hover look stays behind.
    void SetFlags(int flags);
    // Re-inserted after the zones of equal priority.
    void SetPriority(int priority);
    bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

class InputZoneHandle {
public:
    InputZoneHandle() = default;
    ~InputZoneHandle() { Release(); }
    InputZoneHandle(const InputZoneHandle&) = delete;
    InputZoneHandle& operator=(const InputZoneHandle&) = delete;

    void Attach(int flags, Actor* owner, int priority, int value);
    void Release();
    void SetPriority(int priority);
    // Inclusive edges.
    void SetBounds(int left, int top, int right, int bottom);

    InputZone* zone = nullptr;
    Actor* owner = nullptr;
    int value = 0;

private:
    // The zone while it is still the one this handle made, else null.
    InputZone* Live() const;
    // Kept apart from the zone: a zone removed behind the handle's back is not read again.
    int zoneId_ = 0;
    uint32_t zoneSerial_ = 0;
};

// id 0 asks for the first free automatic id (from 0x4FFFFFFF up); 0 comes back only when
// every automatic id is taken. A zone's queued events are dropped when it is removed, so an id
// handed out again never receives events meant for the zone that had it before.
inline constexpr int FIRST_AUTOMATIC_ZONE_ID = 0x4FFFFFFF;
int AddInputZone(int x, int y, int width, int height, int flags, int id, int priority);
bool RemoveInputZone(int id);
InputZone* FindInputZone(int id);

// Every zone in descending priority, older zones first among equal priorities.
extern InputZone* InputZoneList;
int GetInputZoneCount();

// ZoneListenerMap: zone id -> the handle that owns the zone.
void RegisterZoneListener(int id, InputZoneHandle* handle);
void UnregisterZoneListener(int id);
InputZoneHandle* FindZoneListener(int id);

// Test-only: empties the zone list and the listener map. The zones are kept, not freed: a
// sprite a finished test left behind may still read its handle's zone. Serials keep counting,
// so such a handle never takes a later zone for its own.
void ForgetAllInputZonesForTests();
