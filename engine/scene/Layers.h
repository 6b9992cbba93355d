#pragma once
// The sprite layers the engine itself uses. Layers order drawing (ascending) and are the mouse
// priority of the sprites' zones.

inline constexpr int LAYER_DEFAULT = 0;
// The top of the chain: the cursor sprite, and effect sprites loaded without a layer.
inline constexpr int LAYER_TOP = 1000000;
