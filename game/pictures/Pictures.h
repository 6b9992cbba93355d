#pragma once
// The named-picture catalogue: every picture the game draws, by name, loaded once on its first
// request (or by a preload group of the title screen's loading bar) and kept until the program
// ends. A filled slot costs a bound and one pointer test, so callers ask freely.

#include <string>
#include <vector>

class Pck;

// Named pictures.
Pck* GetPicCursor();
Pck* GetFont1();
Pck* GetFont2();
Pck* GetPicLogo1();
Pck* GetPicLogo2();
Pck* GetPicLogo3();
Pck* GetPicTitle();
Pck* GetPicPause();
Pck* GetPicCreditsPlate();
Pck* GetPicMenuBkg();
Pck* GetPicStorePlate();
Pck* GetPicScrLost();
Pck* GetPicScrWin();
Pck* GetPicSaved();
Pck* GetPicAdvanced();
Pck* GetPicMaska();
Pck* GetPicTransparent();
Pck* GetPicGalochka();
Pck* GetPicGalochka1();
Pck* GetPicGalochka2();
Pck* GetPicBegunok1();
Pck* GetPicBegunok2();
Pck* GetPicMenuLb();
Pck* GetPicMenuRb();
Pck* GetPicMenuFieldB();
Pck* GetPicZel();
Pck* GetPicZelUp();
Pck* GetPicZelDown();
Pck* GetPicLevelNo();
Pck* GetPicLevelLine();
Pck* GetPicPanelInfoBar();
Pck* GetPicPanelInfoBarR();
Pck* GetPicPanelInfoLife();
Pck* GetPicPanelInfoGlow();
Pck* GetPicStatsPlate();
Pck* GetPicOptionsPlate();
Pck* GetPicInGameMenuPlate();
Pck* GetPicFrame();
Pck* GetPicFrameCorners();
Pck* GetPicKamenGlow();
Pck* GetPicKamenGlowHint();
Pck* GetPicEditorMarker();
Pck* GetPicBonusGameMarker();
Pck* GetPicCursorRound();
Pck* GetPicStoreArrow();
Pck* GetPicBlack();
Pck* GetPicListUsers();
Pck* GetPicProfileClick();
Pck* GetPicProfileWelcome();
Pck* GetPicHiscoresPlate();
Pck* GetPicSmallRamka();
Pck* GetPicMap();
Pck* GetPicMapFlagRed();
Pck* GetPicMapFlagGreen();
Pck* GetPicMapFlagPos();
Pck* GetPicFrontBorder();

// Indexed families. Every argument is bounded to its family's range (below the range the
// lowest, above it the highest value) before it picks the slot and the name.
Pck* GetPicProfileButton(int index);         // 0..3: rename, delete, ok, cancel
Pck* GetPicMessage(int index);               // 0..25
Pck* GetPicButton(int index);                // 0..31, named in ButtonPictures.h
Pck* GetPicBack(int index);                  // 0..6
Pck* GetPicComix(int page);                  // 0..4
Pck* GetPicEyes(int set, int n);             // set 0..6, n 0..4
Pck* GetPicFonObject(int set, int n);        // set 0..6, n 0..9
Pck* GetPicFieldObject(int variant);         // 0..50
Pck* GetPicFieldPlate(int level);            // 1..5
Pck* GetPicFieldPlateFlash(int level);       // 1..5
Pck* GetPicBonusShop(int index);             // 0..20
Pck* GetPicAvatar(int index);                // 1..24; below 1 null, nothing loaded
Pck* GetPicLoadingLine(int index);           // 0..3

// One group of the loading bar, 0..10; any other number does nothing.
void PreloadPictures(int group);

// For tests and tools: every name the catalogue can ask for (345), and the emptying of every
// slot (a test's packs belong to that test's device; nothing else may call it).
namespace pictures {
std::vector<std::string> AllNames();
// The name a lazily loaded picture has; the loading bar's groups never load these.
bool IsLazy(const std::string& name);
void ForgetAll();
// True when the named slot already holds a pack (by the catalogue name, "menu//Buttons_m_play").
bool IsLoaded(const std::string& name);
}  // namespace pictures
