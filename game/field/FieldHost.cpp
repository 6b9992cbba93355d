/*
 * Holds the most recently constructed host; only that host's own destructor clears it.
 */
#include "game/field/FieldHost.h"

namespace {
FieldHost* current = nullptr;
}

FieldHost* FieldHost::Current() { return current; }

FieldHost::FieldHost() { current = this; }

FieldHost::~FieldHost() {
    if (current == this) current = nullptr;
}
