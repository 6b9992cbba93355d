#pragma once
// Every drawing of the data set; each returns the finished picture at its final size.

#include "Canvas.h"

#include <string>

namespace art {

// Fonts.cpp: the glyph grids (0 = "font1", 1 = "font2").
Canvas Font(int which);

// Field.cpp: balls, plates, glows, markers.
Canvas Ball(int variant);
Canvas Plate(int level, bool flash);
Canvas Glow(bool hint);
Canvas LivesGlow();
Canvas EditorMarker();
Canvas BonusGameMarker();
Canvas CursorRound();

// Widgets.cpp: buttons, check boxes, sliders, frames, bars, flags, store tiles.
Canvas Button(int index);
Canvas ProfileButton(int index);
Canvas CheckBox(int which);
Canvas SliderKnob(int which);
Canvas SliderArrow(bool right);
Canvas SliderTrack();
Canvas TileFrame(bool corners);
Canvas SmallFrame();
Canvas Transparent();
Canvas Black();
Canvas Cursor();
Canvas LoadingLine(int index);
Canvas TimerBar();
Canvas TimerBarCap();
Canvas LivesIcon();
Canvas ProfileClick();
Canvas ProfileWelcome();
Canvas StoreTile(int index);
Canvas StoreArrow();
Canvas MapFlag(int which);  // 0 red, 1 green, 2 current

// Captions.cpp: messages and the level digits.
Canvas Message(int index);
Canvas LevelDigits();
Canvas LevelDash();

// Panels.cpp: plates and full-screen pictures of the shell.
Canvas MenuBackground();
Canvas StorePlate();
Canvas StatsPlate();
Canvas OptionsPlate();
Canvas InGameMenuPlate();
Canvas ListUsers();
Canvas HiscoresPlate();
Canvas CreditsPlate();
Canvas Saved();
Canvas Advanced();
Canvas Maska();
Canvas Pause();
Canvas ScreenLost();
Canvas ScreenWon();
Canvas Logo(int which);
Canvas Title();
Canvas Map();

// Scenery.cpp: play backgrounds, eyelids, background objects, front border, comic pages.
Canvas Background(int set);
// The meadow of the first episode; the shell's screens use it without the bush creatures.
Canvas MeadowScene(bool creatures);
Canvas Eyes(int set, int n);
Canvas FonObject(int set, int n);
Canvas FrontBorder();
Canvas Comic(int page);

// Characters.cpp: the thrower, the avatars and the window icon.
Canvas Zel();
Canvas ZelThrow(bool up);
Canvas Avatar(int index);
Canvas Icon();
// A character head for avatars and the comic: 0 Pip, 1 Sorrel, 2 Zell, 3 Zell worried, 4 Fern, 5 magpie.
void DrawCharacter(Canvas& c, int who, float cx, float cy, float size);
// The bonus symbol of kind k (1..18) in a box of the given size centred on (cx, cy).
void DrawBonusSymbol(Canvas& c, int kind, float cx, float cy, float size);

// Particles.cpp: the particle textures by file name ("spark.png"...).
Canvas Particle(const std::string& file);

}  // namespace art
