#pragma once
// The particle curves' colour is the engine's one ColorF (four floats r, g, b, a in 0..1).

#include "engine/render/ColorF.h"
