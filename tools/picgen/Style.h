#pragma once
// The house style shared by every picture: one ink colour for outlines, warm wood and
// parchment panels, glossy pill buttons, and lettering in DejaVu Sans Bold with a dark outline.

#include "Canvas.h"
#include "Shapes.h"
#include "TextRenderer.h"

#include <string>

namespace style {

inline const Rgba kInk = Hex(0x3b2414);
inline const Rgba kWoodLight = Hex(0xc68a4e);
inline const Rgba kWoodDark = Hex(0x7a4a22);
inline const Rgba kParchment = Hex(0xf7ebc8);
inline const Rgba kParchmentDark = Hex(0xe4c98d);
inline const Rgba kGold = Hex(0xffd54a);
inline const Rgba kGoldDark = Hex(0xf08a12);

// The eight ball hues and the symbol each carries (so colours read without colour vision).
Rgba BallHue(int colour);

// Caption lettering: yellow to orange with a thick ink outline and a shadow.
TextStyle Caption(float size);
// Labels on panels: ink-coloured text without outline.
TextStyle PanelText(float size);
// Labels on buttons: white with an ink outline.
TextStyle ButtonText(float size);

// Lit-from-the-top-left shading of a disc: a 3D normal at (px, py).
struct Normal {
    float x, y, z;
};
Normal SphereNormal(float px, float py, float cx, float cy, float r);
// Lambert + Blinn highlight of `base` for normal n.
Rgba LitColour(Rgba base, Normal n, float shininess = 40, float specular = 0.8f, float ambient = 0.45f);

// A rounded plate: wooden rim with parchment inside, drawn into the box.
void WoodPanel(Canvas& c, float x0, float y0, float x1, float y1, float radius, uint32_t seed);
// A flat parchment card with an ink outline.
void ParchmentCard(Canvas& c, float x0, float y0, float x1, float y1, float radius, uint32_t seed);
// A recessed well where a button or a value sits.
void Well(Canvas& c, float x0, float y0, float x1, float y1, float radius);
// A title ribbon centred at (cx, cy).
void Ribbon(Canvas& c, float cx, float cy, float w, float h, const std::string& text);

// Button looks: 0 normal, 1 hover, 2 pressed.
enum class Tint { Green, Orange, Blue, Red, Purple, Wood };
void ButtonFace(Canvas& c, float x0, float y0, float x1, float y1, Tint tint, int look, float radius);
// Three looks side by side with the label, frame size (w, h).
Canvas ButtonStrip(int w, int h, const std::string& label, Tint tint, float textSize = 0);

}  // namespace style
