#pragma once
// The game's one music module: thirty orders, one tune per screen, every section looping on
// itself with a position jump and every jingle ending in a jump to the loop that follows it.

#include "XmModule.h"

namespace soundgen {

XmModule MakeMusic();

}  // namespace soundgen
