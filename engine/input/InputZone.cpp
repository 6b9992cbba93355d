/*
 * Keeps the mouse zones and ties them to their owners. A map by id owns the zones, a linked list
 * threads the same objects in priority order for the pointer walks, and a second map leads from an
 * id to the handle that receives its events. Zones must enter and leave the map and the list
 * together. Handles recognise their zone by id and serial, because an id can be used again.
 */
#include "engine/input/InputZone.h"

#include "engine/input/InputEventRing.h"
#include "engine/input/InputMessageHook.h"
#include "engine/input/ZoneOwners.h"

#include <climits>
#include <map>
#include <memory>
#include <vector>

InputZone* InputZoneList = nullptr;

namespace {

// Never destroyed: sprites with zones may outlive every other static at program exit.
std::map<int, std::unique_ptr<InputZone>>& ZonesById() {
    static auto* zones = new std::map<int, std::unique_ptr<InputZone>>;
    return *zones;
}

std::map<int, InputZoneHandle*>& ZoneListenerMap() {
    static auto* listeners = new std::map<int, InputZoneHandle*>;
    return *listeners;
}

// Incremented before use, so the first zone gets 1 and a handle's cleared serial of 0 does not
// match it.
uint32_t zoneSerial = 0;

constexpr int STATE_BITS = InputZoneFlags::INSIDE | InputZoneFlags::OWNED_BY_LIST;

void Unlink(InputZone* zone) {
    for (InputZone** link = &InputZoneList; *link; link = &(*link)->next)
        if (*link == zone) {
            *link = zone->next;
            zone->next = nullptr;
            return;
        }
}

// After every zone of higher or equal priority.
void InsertSorted(InputZone* zone) {
    InputZone** link = &InputZoneList;
    while (*link && (*link)->priority >= zone->priority) link = &(*link)->next;
    // Stopping at the first lower priority puts a new zone of priority 5 behind the existing fives
    // and before a 4.
    zone->next = *link;
    *link = zone;
}

int FirstFreeAutomaticId() {
    const auto& zones = ZonesById();
    // Wider than int, so counting past the largest id cannot overflow. With 0x4FFFFFFF and
    // 0x50000000 taken, the result is 0x50000001.
    long long candidate = FIRST_AUTOMATIC_ZONE_ID;
    for (auto it = zones.lower_bound(FIRST_AUTOMATIC_ZONE_ID); it != zones.end() && it->first == candidate; ++it)
        ++candidate;
    return candidate < INT_MAX ? static_cast<int>(candidate) : 0;
}

}  // namespace

void InputZone::SetRect(int newX, int newY, int newWidth, int newHeight) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

void InputZone::SetFlags(int newFlags) {
    // Callers can neither set nor clear the state bits; those two come from the old flags.
    flags = (newFlags & ~STATE_BITS) | (flags & STATE_BITS);
    if ((flags & InputZoneFlags::DISABLED) && (flags & InputZoneFlags::INSIDE)) {
        flags &= ~InputZoneFlags::INSIDE;
        if (flags & InputZoneFlags::LEAVE)
            PushInputEvent(id, InputZoneFlags::LEAVE, MousePosition.x - x, MousePosition.y - y);
    }
}

void InputZone::SetPriority(int newPriority) {
    // The zone leaves the list before its priority changes, since InsertSorted expects the
    // remaining list to be in order.
    Unlink(this);
    priority = newPriority;
    InsertSorted(this);
}

int AddInputZone(int x, int y, int width, int height, int flags, int id, int priority) {
    if (id == 0) {
        id = FirstFreeAutomaticId();
        if (id == 0) return 0;
    } else {
        // A zone that already has this id is replaced, and its queued events go with it.
        RemoveInputZone(id);
    }
    auto zone = std::make_unique<InputZone>();
    zone->id = id;
    zone->SetRect(x, y, width, height);
    // A new zone starts with the pointer outside, so the next move over it can produce an enter
    // event.
    zone->flags = (flags & ~InputZoneFlags::INSIDE) | InputZoneFlags::OWNED_BY_LIST;
    zone->priority = priority;
    zone->serial = ++zoneSerial;
    InsertSorted(zone.get());
    ZonesById()[id] = std::move(zone);
    return id;
}

bool RemoveInputZone(int id) {
    auto& zones = ZonesById();
    auto it = zones.find(id);
    if (it == zones.end()) return false;
    // Unlinking comes first because erasing the map entry frees the zone, which the list would
    // otherwise still point to.
    Unlink(it->second.get());
    zones.erase(it);
    TheInputEventRing().DropTarget(id);
    return true;
}

InputZone* FindInputZone(int id) {
    auto& zones = ZonesById();
    auto it = zones.find(id);
    return it == zones.end() ? nullptr : it->second.get();
}

int GetInputZoneCount() { return static_cast<int>(ZonesById().size()); }

void RegisterZoneListener(int id, InputZoneHandle* handle) { ZoneListenerMap()[id] = handle; }

void UnregisterZoneListener(int id) { ZoneListenerMap().erase(id); }

void ForgetAllInputZonesForTests() {
    static auto* forgotten = new std::vector<std::unique_ptr<InputZone>>;
    for (auto& entry : ZonesById()) {
        entry.second->next = nullptr;
        // Moving leaves empty pointers in the map, so the clear below frees no zone.
        forgotten->push_back(std::move(entry.second));
    }
    ZonesById().clear();
    ZoneListenerMap().clear();
    InputZoneList = nullptr;
}

InputZoneHandle* FindZoneListener(int id) {
    auto& listeners = ZoneListenerMap();
    auto it = listeners.find(id);
    return it == listeners.end() ? nullptr : it->second;
}

void InputZoneHandle::Attach(int flags, Actor* newOwner, int priority, int newValue) {
    Release();
    // The zone starts with no area and so contains no point until SetBounds gives it one.
    int id = AddInputZone(0, 0, 0, 0, flags, 0, priority);
    owner = newOwner;
    value = newValue;
    if (id == 0) return;
    zone = FindInputZone(id);
    zoneId_ = id;
    zoneSerial_ = zone->serial;
    RegisterZoneListener(id, this);
}

void InputZoneHandle::Release() {
    if (!zone) return;
    // Only what is still ours: the id may have gone to another handle meanwhile.
    if (FindZoneListener(zoneId_) == this) UnregisterZoneListener(zoneId_);
    // The serial check protects a newer zone under the same id from being removed by an old
    // handle.
    if (Live()) RemoveInputZone(zoneId_);
    zone = nullptr;
    zoneId_ = 0;
    zoneSerial_ = 0;
    owner = nullptr;
    value = 0;
}

InputZone* InputZoneHandle::Live() const {
    // The stored pointer is only compared with null, not followed, as its zone may already be
    // freed.
    if (!zone) return nullptr;
    InputZone* live = FindInputZone(zoneId_);
    return live && live->serial == zoneSerial_ ? live : nullptr;
}

void InputZoneHandle::SetPriority(int priority) {
    InputZone* live = Live();
    // Setting an equal priority would move the zone behind its peers, so it is skipped.
    if (live && live->priority != priority) live->SetPriority(priority);
}

void InputZoneHandle::SetBounds(int left, int top, int right, int bottom) {
    // The edges are inclusive: left 10 and right 19 give a width of 10, and Contains accepts x
    // from 10 to 19.
    if (InputZone* live = Live()) live->SetRect(left, top, right - left + 1, bottom - top + 1);
}

// The handles stay registered and keep their zones; with a null owner, DispatchInputEvents drops
// their events. This must happen before the actor's memory goes away.
void DetachZoneOwner(Actor* owner) {
    if (!owner) return;
    for (auto& entry : ZoneListenerMap())
        if (entry.second && entry.second->owner == owner) entry.second->owner = nullptr;
}
