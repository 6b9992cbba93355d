/*
 * Hands out the game's pictures, loading each on its first request and keeping it in a static
 * slot. Single pictures go through Named, which pairs an enumerator with a row of kNamed; numbered
 * families bound their index, build a file name from it and go through Family. PreloadPictures
 * fills the slots in groups ahead of use by calling the same getters. The functions in namespace
 * pictures answer questions about names and slots by walking kNamed and kFamilies, so those tables
 * must agree with the getters.
 */
#include "game/pictures/Pictures.h"

#include "engine/app/FormattedText.h"
#include "engine/particles/EffectLibrary.h"
#include "engine/scene/FXSprite.h"
#include "engine/scene/Pck.h"
#include "engine/sound/Sound.h"
#include "game/pictures/PicSlot.h"

#include <algorithm>
#include <array>

namespace {

// The fields stand in the order of PicSlot::GetFrames' parameters; perRow is the number of frames
// in one row of the image.
struct NamedPicture {
    const char* name;
    bool colorKey;
    int frames;
    int perRow;
};

// Each enumerator is the index of its row in kNamed and of its slot in namedSlots. A new picture
// must be put at the same place in both lists, or every later one loads its neighbour's file.
// N_COUNT must stay last, since it sizes both arrays.
enum Named {
    N_CURSOR, N_FONT1, N_FONT2, N_LOGO1, N_LOGO2, N_LOGO3, N_TITLE, N_PAUSE, N_CREDITS_PLATE,
    N_MENU_BKG, N_STORE_PLATE, N_SCR_LOST, N_SCR_WIN, N_SAVED, N_ADVANCED, N_MASKA, N_TRANSPARENT,
    N_GALOCHKA, N_GALOCHKA1, N_GALOCHKA2, N_BEGUNOK1, N_BEGUNOK2, N_MENU_LB, N_MENU_RB,
    N_MENU_FIELDB, N_ZEL, N_ZEL_UP, N_ZEL_DOWN, N_LEVEL_NO, N_LEVEL_LINE, N_PANEL_INFO_BAR,
    N_PANEL_INFO_BAR_R, N_PANEL_INFO_LIFE, N_PANEL_INFO_GLOW, N_STATS_PLATE, N_OPTIONS_PLATE,
    N_INGAMEMENU_PLATE, N_FRAME, N_FRAME_CORNERS, N_KAMEN_GLOW, N_KAMEN_GLOW_HINT,
    N_EDITOR_MARKER, N_BONUSGAME_MARKER, N_CURSOR_ROUND, N_STORE_ARROW, N_BLACK, N_LIST_USERS,
    N_PROFILE_CLICK, N_PROFILE_WELCOME, N_HISCORES_PLATE, N_SMALL_RAMKA, N_MAP, N_MAP_P_RED,
    N_MAP_P_GREEN, N_MAP_P_POS, N_FRONT_BORDER, N_COUNT
};

// A row too many does not compile, but a missing one leaves a null name at the end. The sheets
// with several rows are the fonts, 256 frames by 32 giving 8 rows, and the frames of 9 by 3. The
// others fit in one row, as none has more than 15 frames.
constexpr std::array<NamedPicture, N_COUNT> kNamed = {{
    {"_cursor", false, 1, 15},
    {"font1", false, 256, 32},
    {"font2", false, 256, 32},
    {"_logo1", false, 1, 15},
    {"_logo2", false, 1, 15},
    {"_logo3", false, 1, 15},
    {"_title", false, 1, 15},
    {"_pause", false, 1, 15},
    {"credits_plate", false, 1, 15},
    {"_mm_bkg", false, 1, 15},
    {"store_plate", false, 1, 15},
    {"scr_lost", false, 1, 15},
    {"scr_win_g", false, 1, 15},
    {"saved", false, 1, 15},
    {"advanced", false, 1, 15},
    {"maska", false, 1, 15},
    {"transparent", false, 1, 15},
    {"_mo_galochka", false, 2, 15},
    {"_mo_galochka1", false, 2, 15},
    {"_mo_galochka2", false, 2, 15},
    {"_mo_begunok1", false, 3, 15},
    {"_mo_begunok2", false, 3, 15},
    {"_mo_menu_lb", false, 3, 15},
    {"_mo_menu_rb", false, 3, 15},
    {"_mo_menu_FIELDB", false, 1, 15},
    {"zel", false, 1, 15},
    {"zel_up", false, 5, 15},
    {"zel_down", false, 6, 15},
    {"level_no", false, 10, 15},
    {"level_line", false, 1, 15},
    {"panel_info_bar", false, 1, 15},
    {"panel_info_bar_r", false, 1, 15},
    {"panel_info_life", false, 1, 15},
    {"panel_info_glow", false, 1, 15},
    {"stats_plate", false, 1, 15},
    {"options_plate", false, 1, 15},
    {"ingamemenu_plate", false, 1, 15},
    {"frame", false, 9, 3},
    {"frame_corners", false, 9, 3},
    {"kamen_glow", false, 1, 15},
    {"kamen_glow_hint", false, 1, 15},
    {"_editormarker", false, 1, 15},
    {"_bonusgamemarker", false, 1, 15},
    {"cursor_round", false, 1, 15},
    {"store_arrow", false, 1, 15},
    {"black", false, 1, 15},
    {"list_users", false, 1, 15},
    {"profile_click", false, 3, 15},
    {"profile_welcome", false, 1, 15},
    {"hiscores_plate", false, 1, 15},
    {"small_ramka", true, 9, 3},
    {"map", false, 1, 15},
    {"map_p_red", false, 1, 15},
    {"map_p_green", false, 1, 15},
    {"map_p_pos", false, 1, 15},
    {"bkg//front_border", false, 1, 15},
}};

constexpr const char* PROFILE_BUTTON_NAMES[4] = {"rename", "delete", "ok", "cancel"};
// The names count from 1 while the index counts from 0: index 0 is "01".
constexpr const char* BACK_NAMES[7] = {"01", "02", "03", "04", "05", "06", "07"};
// The position is the index given to GetPicMessage. A longer list also needs a larger
// messageSlots, a higher bound in the getter, and new limits in PreloadPictures and kFamilies.
constexpr const char* MESSAGE_NAMES[26] = {
    "level", "go", "leveldone", "stagedone", "gameover", "fine", "good", "verygood", "great",
    "excellent", "super", "bonus", "combo", "bonuslevel", "congratulations", "bonus_wear",
    "inrow3", "inrow5", "inrow7", "bonusgame_3", "bonusgame_2", "bonusgame_1", "bonusgame_done",
    "bonusgame_win", "bonusgame_earned", "bonusgame_points"};
// Must keep the order of the ButtonPictures constants: U_OK is 9 and "u_ok" is entry 9. A name put
// in the middle would give every later button the wrong picture.
constexpr const char* BUTTON_NAMES[32] = {
    "m_play", "m_HiScores", "m_Options", "m_help", "m_quaysend", "m_exit", "u_back", "u_next",
    "u_cancel", "u_ok", "u_resume", "u_restart", "u_mainmenu", "u_options", "u_exit", "u_done",
    "u_credits", "small_exit", "small_mini", "small_menu", "clickhere", "s_bonusstore",
    "s_nextlevel", "s_bonusstore_new", "s_apply", "s_cancel", "s_buy", "ask_continue",
    "ask_new_game", "ask_main_menu", "u_help", "s_next_stage"};
// GetPicAvatar does not reach entry 0, as it returns null below 1. The numbered names start at
// index 7, which is "01", and end at 24, which is "18".
constexpr const char* AVATAR_NAMES[25] = {
    "", "p", "s", "z_1", "z_2", "f", "soroka", "01", "02", "03", "04", "05", "06", "07", "08",
    "09", "10", "11", "12", "13", "14", "15", "16", "17", "18"};

// PicSlot has a constexpr constructor, so these arrays are ready before any start-up code runs,
// and a getter may be called from another file's static initialiser.
PicSlot namedSlots[N_COUNT];
PicSlot profileButtonSlots[4];
PicSlot messageSlots[26];
PicSlot buttonSlots[32];
PicSlot backSlots[7];
PicSlot comixSlots[5];
// Two-part families are stored flat: 7 sets of 5 here, and 7 sets of 10 in the next array.
PicSlot eyesSlots[35];
PicSlot fonObjectSlots[70];
PicSlot fieldObjectSlots[51];
// Plate levels run from 1 to 5, so slot 0 of this and the flash array stays empty.
PicSlot fieldPlateSlots[6];
PicSlot fieldPlateFlashSlots[6];
PicSlot bonusShopSlots[21];
PicSlot avatarSlots[25];
PicSlot loadingLineSlots[4];

// An index out of range gives the nearest valid picture, so a wrong index shows a wrong picture
// but stays inside the slot arrays.
int Bound(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

// k is not bounded here; callers pass enumerators below N_COUNT. If the pack could not be
// allocated the result is null and the slot stays empty, so the next call tries again.
Pck* Named(int k) {
    PicSlot& slot = namedSlots[k];
    if (slot.IsFilled()) return slot.Peek();
    const NamedPicture& p = kNamed[k];
    return slot.GetFrames(p.name, p.colorKey, p.frames, p.perRow);
}

// The name of each family member, built only when its slot is empty.
std::string ProfileButtonName(int i) { return FormattedText("menu//profile//button_%s", PROFILE_BUTTON_NAMES[i]).ToString(); }
std::string MessageName(int i) { return FormattedText("messages//msg_%s", MESSAGE_NAMES[i]).ToString(); }
std::string ButtonName(int i) { return FormattedText("menu//Buttons_%s", BUTTON_NAMES[i]).ToString(); }
std::string BackName(int i) { return FormattedText("bkg//back_%s_back", BACK_NAMES[i]).ToString(); }
// Counts from 0, unlike the backgrounds: page 0 is "bkg//comix_0".
std::string ComixName(int i) { return FormattedText("bkg//comix_%d", i).ToString(); }
// Both parts are written from 1 with two digits: set 0, n 3 gives "bkg//eyes//01_04".
std::string EyesName(int set, int n) {
    return FormattedText("bkg//eyes//%d%d_%d%d", (set + 1) / 10, (set + 1) % 10, (n + 1) / 10, (n + 1) % 10).ToString();
}
// The set appears twice, in the folder and in the file name: set 6, n 9 gives
// "bkg//fon_07//07_object_10".
std::string FonObjectName(int set, int n) {
    return FormattedText("bkg//fon_%d%d//%d%d_object_%d%d", (set + 1) / 10, (set + 1) % 10, (set + 1) / 10,
                         (set + 1) % 10, (n + 1) / 10, (n + 1) % 10).ToString();
}
// The number is used as it is, with two digits: variant 7 gives "object07" and variant 50 gives
// "object50".
std::string FieldObjectName(int v) { return FormattedText("field_objects//object//object%d%d", v / 10, v % 10).ToString(); }
std::string FieldPlateName(int l) { return FormattedText("field_objects//field_plate%d%d", l / 10, l % 10).ToString(); }
std::string FieldPlateFlashName(int l) {
    return FormattedText("field_objects//field_plate%d%d_flash", l / 10, l % 10).ToString();
}
std::string BonusShopName(int i) { return FormattedText("store//bonus_shop_%d%d", i / 10, i % 10).ToString(); }
std::string AvatarName(int i) { return FormattedText("avatars//avatar_%s", AVATAR_NAMES[i]).ToString(); }
std::string LoadingLineName(int i) { return FormattedText("title//loading_line0%d", i).ToString(); }

// Takes a callable instead of a string, so a filled slot costs no formatting. The temporary string
// lives until GetFrames returns, which keeps c_str() valid during the load. The frame count
// matters only for the request that fills the slot.
template <typename MakeName>
Pck* Family(PicSlot& slot, MakeName makeName, int frames = 1) {
    if (slot.IsFilled()) return slot.Peek();
    return slot.GetFrames(makeName().c_str(), false, frames, 15);
}

}  // namespace

// This getter and those below return the same pack on each call while the slot stays filled. The
// slot owns it, so callers must not delete it, and the pointer is null if allocation failed.
Pck* GetPicCursor() { return Named(N_CURSOR); }
Pck* GetFont1() { return Named(N_FONT1); }
Pck* GetFont2() { return Named(N_FONT2); }
Pck* GetPicLogo1() { return Named(N_LOGO1); }
Pck* GetPicLogo2() { return Named(N_LOGO2); }
Pck* GetPicLogo3() { return Named(N_LOGO3); }
Pck* GetPicTitle() { return Named(N_TITLE); }
Pck* GetPicPause() { return Named(N_PAUSE); }
Pck* GetPicCreditsPlate() { return Named(N_CREDITS_PLATE); }
Pck* GetPicMenuBkg() { return Named(N_MENU_BKG); }
Pck* GetPicStorePlate() { return Named(N_STORE_PLATE); }
Pck* GetPicScrLost() { return Named(N_SCR_LOST); }
Pck* GetPicScrWin() { return Named(N_SCR_WIN); }
Pck* GetPicSaved() { return Named(N_SAVED); }
Pck* GetPicAdvanced() { return Named(N_ADVANCED); }
Pck* GetPicMaska() { return Named(N_MASKA); }
Pck* GetPicTransparent() { return Named(N_TRANSPARENT); }
Pck* GetPicGalochka() { return Named(N_GALOCHKA); }
Pck* GetPicGalochka1() { return Named(N_GALOCHKA1); }
Pck* GetPicGalochka2() { return Named(N_GALOCHKA2); }
Pck* GetPicBegunok1() { return Named(N_BEGUNOK1); }
Pck* GetPicBegunok2() { return Named(N_BEGUNOK2); }
Pck* GetPicMenuLb() { return Named(N_MENU_LB); }
Pck* GetPicMenuRb() { return Named(N_MENU_RB); }
Pck* GetPicMenuFieldB() { return Named(N_MENU_FIELDB); }
Pck* GetPicZel() { return Named(N_ZEL); }
Pck* GetPicZelUp() { return Named(N_ZEL_UP); }
Pck* GetPicZelDown() { return Named(N_ZEL_DOWN); }
Pck* GetPicLevelNo() { return Named(N_LEVEL_NO); }
Pck* GetPicLevelLine() { return Named(N_LEVEL_LINE); }
Pck* GetPicPanelInfoBar() { return Named(N_PANEL_INFO_BAR); }
Pck* GetPicPanelInfoBarR() { return Named(N_PANEL_INFO_BAR_R); }
Pck* GetPicPanelInfoLife() { return Named(N_PANEL_INFO_LIFE); }
Pck* GetPicPanelInfoGlow() { return Named(N_PANEL_INFO_GLOW); }
Pck* GetPicStatsPlate() { return Named(N_STATS_PLATE); }
Pck* GetPicOptionsPlate() { return Named(N_OPTIONS_PLATE); }
Pck* GetPicInGameMenuPlate() { return Named(N_INGAMEMENU_PLATE); }
Pck* GetPicFrame() { return Named(N_FRAME); }
Pck* GetPicFrameCorners() { return Named(N_FRAME_CORNERS); }
Pck* GetPicKamenGlow() { return Named(N_KAMEN_GLOW); }
Pck* GetPicKamenGlowHint() { return Named(N_KAMEN_GLOW_HINT); }
Pck* GetPicEditorMarker() { return Named(N_EDITOR_MARKER); }
Pck* GetPicBonusGameMarker() { return Named(N_BONUSGAME_MARKER); }
Pck* GetPicCursorRound() { return Named(N_CURSOR_ROUND); }
Pck* GetPicStoreArrow() { return Named(N_STORE_ARROW); }
Pck* GetPicBlack() { return Named(N_BLACK); }
Pck* GetPicListUsers() { return Named(N_LIST_USERS); }
Pck* GetPicProfileClick() { return Named(N_PROFILE_CLICK); }
Pck* GetPicProfileWelcome() { return Named(N_PROFILE_WELCOME); }
Pck* GetPicHiscoresPlate() { return Named(N_HISCORES_PLATE); }
Pck* GetPicSmallRamka() { return Named(N_SMALL_RAMKA); }
Pck* GetPicMap() { return Named(N_MAP); }
Pck* GetPicMapFlagRed() { return Named(N_MAP_P_RED); }
Pck* GetPicMapFlagGreen() { return Named(N_MAP_P_GREEN); }
Pck* GetPicMapFlagPos() { return Named(N_MAP_P_POS); }
Pck* GetPicFrontBorder() { return Named(N_FRONT_BORDER); }

// The profile-button, button and eyes indices were documented as "callers keep to it"; they
// are bounded like the other families, because an unchecked index would fill a slot outside
// its array.
Pck* GetPicProfileButton(int index) {
    index = Bound(index, 0, 3);
    // Profile buttons and the ordinary buttons are loaded with three frames; the other families
    // use a single frame.
    return Family(profileButtonSlots[index], [&] { return ProfileButtonName(index); }, 3);
}
Pck* GetPicMessage(int index) {
    index = Bound(index, 0, 25);
    return Family(messageSlots[index], [&] { return MessageName(index); });
}
Pck* GetPicButton(int index) {
    // The upper bound is ButtonPictures::COUNT - 1.
    index = Bound(index, 0, 31);
    return Family(buttonSlots[index], [&] { return ButtonName(index); }, 3);
}
Pck* GetPicBack(int index) {
    index = Bound(index, 0, 6);
    return Family(backSlots[index], [&] { return BackName(index); });
}
Pck* GetPicComix(int page) {
    page = Bound(page, 0, 4);
    return Family(comixSlots[page], [&] { return ComixName(page); });
}
Pck* GetPicEyes(int set, int n) {
    set = Bound(set, 0, 6);
    n = Bound(n, 0, 4);
    // The flat index is set * 5 + n: set 2, n 3 is slot 13, and the largest, set 6, n 4, is slot
    // 34. EyesByIndex undoes this sum and must change with it.
    return Family(eyesSlots[set * 5 + n], [&] { return EyesName(set, n); });
}
Pck* GetPicFonObject(int set, int n) {
    set = Bound(set, 0, 6);
    n = Bound(n, 0, 9);
    // The same scheme with ten to a set: set 6, n 9 is slot 69, the last one.
    return Family(fonObjectSlots[set * 10 + n], [&] { return FonObjectName(set, n); });
}
Pck* GetPicFieldObject(int variant) {
    variant = Bound(variant, 0, 50);
    return Family(fieldObjectSlots[variant], [&] { return FieldObjectName(variant); });
}
Pck* GetPicFieldPlate(int level) {
    // Level 0 gives the picture of level 1, so a caller that wants no plate must not ask for one.
    level = Bound(level, 1, 5);
    return Family(fieldPlateSlots[level], [&] { return FieldPlateName(level); });
}
Pck* GetPicFieldPlateFlash(int level) {
    level = Bound(level, 1, 5);
    return Family(fieldPlateFlashSlots[level], [&] { return FieldPlateFlashName(level); });
}
Pck* GetPicBonusShop(int index) {
    index = Bound(index, 0, 20);
    return Family(bonusShopSlots[index], [&] { return BonusShopName(index); });
}
// Unlike the other families, an index below 1 gives null and callers have to expect it; an index
// above 24 gives avatar 24.
Pck* GetPicAvatar(int index) {
    if (index < 1) return nullptr;
    index = std::min(index, 24);
    return Family(avatarSlots[index], [&] { return AvatarName(index); });
}
Pck* GetPicLoadingLine(int index) {
    index = Bound(index, 0, 3);
    return Family(loadingLineSlots[index], [&] { return LoadingLineName(index); });
}

// Loads one group per call, so the work can be spread over several steps. Repeating a picture
// group loads nothing twice, because filled slots are returned as they are. Groups 8 to 10 prepare
// effects and sounds, and an unknown group does nothing.
void PreloadPictures(int group) {
    switch (group) {
    case 0:
        GetPicCursor();
        // Code that fetched a font before this group got the untrimmed pack; it is trimmed in
        // place, so every holder sees the trimmed glyphs.
        if (Pck* f = GetFont1()) f->TrimGlyphs();
        if (Pck* f = GetFont2()) f->TrimGlyphs();
        GetPicPause();
        GetPicMenuBkg();
        GetPicStorePlate();
        GetPicSaved();
        GetPicAdvanced();
        GetPicMaska();
        break;
    case 1:
        for (int k : {N_TRANSPARENT, N_GALOCHKA, N_GALOCHKA1, N_GALOCHKA2, N_BEGUNOK1, N_BEGUNOK2,
                      N_MENU_LB, N_MENU_RB, N_MENU_FIELDB})
            Named(k);
        break;
    case 2:
        for (int k : {N_ZEL, N_ZEL_UP, N_ZEL_DOWN, N_LEVEL_NO, N_LEVEL_LINE, N_PANEL_INFO_BAR,
                      N_PANEL_INFO_BAR_R, N_PANEL_INFO_LIFE, N_PANEL_INFO_GLOW, N_STATS_PLATE,
                      N_OPTIONS_PLATE, N_INGAMEMENU_PLATE, N_FRAME, N_FRAME_CORNERS, N_KAMEN_GLOW,
                      N_PROFILE_CLICK, N_PROFILE_WELCOME, N_KAMEN_GLOW_HINT, N_EDITOR_MARKER,
                      N_BONUSGAME_MARKER, N_CURSOR_ROUND})
            Named(k);
        break;
    case 3:
        GetPicBlack();
        break;
    case 4:
        for (int i = 0; i <= 25; ++i) GetPicMessage(i);
        break;
    case 5:
        GetPicFrontBorder();
        // Only the first background is loaded ahead; the other six wait for their first request,
        // as IsLazy reports.
        GetPicBack(0);
        break;
    case 6:
        for (int i = 0; i <= 50; ++i) GetPicFieldObject(i);
        // Level 0 is raised to 1 and fills that slot, and the pass for level 1 then finds it
        // filled, so six passes load five plates and five flashes.
        for (int i = 0; i <= 5; ++i) {
            GetPicFieldPlate(i);
            GetPicFieldPlateFlash(i);
        }
        break;
    case 7:
        for (int i = 0; i <= 31; ++i) GetPicButton(i);
        // The pass for 0 gets null and loads nothing.
        for (int i = 0; i <= 24; ++i) GetPicAvatar(i);
        break;
    case 8:
        LoadEffectLibrary();
        break;
    case 9:
        WarmUpEffects();
        break;
    case 10:
        PreloadSoundEffects();
        break;
    default:
        break;
    }
}

namespace pictures {

namespace {

// Describes one family for the name searches below. first and last are both inclusive and are flat
// slot indices; name must build the same string as the family's getter, or a name would be matched
// to the wrong slot. lazy means that PreloadPictures does not load the family.
struct FamilyView {
    PicSlot* slots;
    int first, last;
    std::string (*name)(int);
    bool lazy;
};

// Splits a flat eyes index back into its parts: 13 is set 2, n 3.
std::string EyesByIndex(int k) { return EyesName(k / 5, k % 5); }
// Likewise by ten: 47 is set 4, n 7, which gives "bkg//fon_05//05_object_08".
std::string FonByIndex(int k) { return FonObjectName(k / 10, k % 10); }

// The limits repeat the bounds in the getters, and the lazy flags repeat what PreloadPictures
// leaves out, so a change in either place has to be made here too.
const FamilyView kFamilies[] = {
    {profileButtonSlots, 0, 3, ProfileButtonName, true},
    {messageSlots, 0, 25, MessageName, false},
    {buttonSlots, 0, 31, ButtonName, false},
    {backSlots, 0, 6, BackName, false},  // backgrounds 1..6 are lazy: see IsLazy
    {comixSlots, 0, 4, ComixName, true},
    {eyesSlots, 0, 34, EyesByIndex, true},
    {fonObjectSlots, 0, 69, FonByIndex, true},
    {fieldObjectSlots, 0, 50, FieldObjectName, false},
    {fieldPlateSlots, 1, 5, FieldPlateName, false},
    {fieldPlateFlashSlots, 1, 5, FieldPlateFlashName, false},
    {bonusShopSlots, 0, 20, BonusShopName, true},
    {avatarSlots, 1, 24, AvatarName, false},
    {loadingLineSlots, 0, 3, LoadingLineName, true},
};

// The single pictures that no preload group loads: 15 of the 56, the other 41 being spread over
// groups 0, 1, 2, 3 and 5. A picture added to a group must be taken out of this list.
constexpr int kLazyNamed[] = {N_LOGO1,         N_LOGO2,       N_LOGO3,        N_TITLE,   N_CREDITS_PLATE,
                              N_SCR_LOST,      N_SCR_WIN,     N_STORE_ARROW,  N_LIST_USERS,
                              N_HISCORES_PLATE, N_SMALL_RAMKA, N_MAP,          N_MAP_P_RED,
                              N_MAP_P_GREEN,   N_MAP_P_POS};

}  // namespace

// Lists the 56 single names first and then each family in table order, 345 in all. It only builds
// strings and loads nothing.
std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    for (const NamedPicture& p : kNamed) names.emplace_back(p.name);
    for (const FamilyView& f : kFamilies)
        for (int i = f.first; i <= f.last; ++i) names.push_back(f.name(i));
    return names;
}

// True for names that wait for their first request. The comparison is exact, including case and
// the doubled slashes, and an unknown name gives false, just like a preloaded one.
bool IsLazy(const std::string& name) {
    for (int k : kLazyNamed)
        if (name == kNamed[k].name) return true;
    // Backgrounds need their own check because the flag in kFamilies covers a whole family, and
    // index 0 is preloaded while 1 to 6 are not.
    for (int i = 1; i <= 6; ++i)
        if (name == BackName(i)) return true;
    for (const FamilyView& f : kFamilies) {
        if (!f.lazy) continue;
        for (int i = f.first; i <= f.last; ++i)
            if (name == f.name(i)) return true;
    }
    return false;
}

// Asks the slot without filling it. True means that a pack exists, which also holds when its image
// file was missing; an unknown name gives false.
bool IsLoaded(const std::string& name) {
    for (int k = 0; k < N_COUNT; ++k)
        if (name == kNamed[k].name) return namedSlots[k].IsFilled();
    for (const FamilyView& f : kFamilies)
        for (int i = f.first; i <= f.last; ++i)
            if (name == f.name(i)) return f.slots[i].IsFilled();
    return false;
}

// Deletes every pack, so pointers obtained from the getters before this call must not be used
// afterwards. The next request loads the picture again.
void ForgetAll() {
    for (PicSlot& s : namedSlots) s.Forget();
    // Starts at 0 and not at f.first, so that the unused first slots of the plates and avatars are
    // covered as well.
    for (const FamilyView& f : kFamilies)
        for (int i = 0; i <= f.last; ++i) f.slots[i].Forget();
}

}  // namespace pictures
