/*
 * Builds the list of picture jobs, each pairing an output path and a size with a function that
 * draws the picture. Nothing is drawn while the list is built; the work happens when a job's draw
 * function is called. The name and size tables run in parallel, and their row number is also the
 * index handed to the drawing function, so reordering one table alone would put a picture under
 * the wrong name. Sizes are stated here as well as in the drawing functions, and both have to
 * change together.
 */
#include "Catalogue.h"

#include "Art.h"

#include <cstdio>

namespace {

// Pads to two digits by printing tens and units separately: 7 gives "07" and 50 gives "50".
std::string Two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%d%d", n / 10, n % 10);
    return b;
}

// The position in this list is the argument of Button. PlayScreenMockup relies on it too: it asks
// for Button(19) and treats it as the 90 by 40 "small_menu".
const char* const kButtonNames[32] = {
    "m_play", "m_HiScores", "m_Options", "m_help", "m_quaysend", "m_exit", "u_back", "u_next",
    "u_cancel", "u_ok", "u_resume", "u_restart", "u_mainmenu", "u_options", "u_exit", "u_done",
    "u_credits", "small_exit", "small_mini", "small_menu", "clickhere", "s_bonusstore", "s_nextlevel",
    "s_bonusstore_new", "s_apply", "s_cancel", "s_buy", "ask_continue", "ask_new_game", "ask_main_menu",
    "u_help", "s_next_stage"};
// Size of a single button frame, in the order of kButtonNames. The picture itself is three frames
// wide, so the first entry, 260 by 90, is registered as 780 by 90.
const int kButtonSizes[32][2] = {
    {260, 90}, {200, 80}, {190, 80}, {190, 80}, {190, 80}, {120, 70}, {76, 44}, {140, 46},
    {100, 46}, {100, 46}, {196, 56}, {196, 56}, {196, 56}, {196, 56}, {196, 56}, {186, 50},
    {140, 46}, {22, 22}, {22, 22}, {90, 40}, {284, 40}, {180, 50}, {180, 50},
    {180, 50}, {120, 50}, {120, 50}, {120, 50}, {250, 56}, {138, 56}, {200, 56},
    {140, 46}, {180, 50}};
// Same order as kCaptions, because the row number goes straight to Message.
const char* const kMessageNames[26] = {
    "level", "go", "leveldone", "stagedone", "gameover", "fine", "good", "verygood", "great", "excellent",
    "super", "bonus", "combo", "bonuslevel", "congratulations", "bonus_wear", "inrow3", "inrow5", "inrow7",
    "bonusgame_3", "bonusgame_2", "bonusgame_1", "bonusgame_done", "bonusgame_win", "bonusgame_earned",
    "bonusgame_points"};
// Repeats the canvas sizes held in kCaptions; a caption resized there needs the same change here.
const int kMessageSizes[26][2] = {
    {240, 64}, {150, 150}, {480, 110}, {480, 110}, {400, 100}, {300, 70}, {300, 70}, {300, 70}, {300, 70},
    {300, 70}, {300, 70}, {300, 70}, {300, 70}, {360, 64}, {480, 90}, {300, 70}, {320, 70}, {320, 70},
    {320, 70}, {150, 150}, {150, 150}, {150, 150}, {440, 80}, {440, 80}, {220, 56}, {300, 70}};
const char* const kProfileButtons[4] = {"rename", "delete", "ok", "cancel"};
const char* const kAvatarNames[6] = {"p", "s", "z_1", "z_2", "f", "soroka"};

// Sizes of the background objects that are shown; the never-loaded ones are small keepsakes.
void FonSize(int set, int n, int* w, int* h) {
    *w = 40, *h = 40;
    // Set and object numbers count from 0 here, while the file names count from 1. The 40 by 40
    // default stays unless a later line replaces it.
    if (set == 0) *w = *h = (n == 6 ? 80 : 40);
    // The comma keeps both assignments under the one condition; a semicolon in its place would set
    // the height for every set.
    if (set == 1 && n <= 6) *w = 60, *h = 40;
    if (set == 2 && n <= 6) *w = *h = 48;
    if (set == 3 && n == 1) *w = 120, *h = 200;
    if (set == 3 && n == 2) *w = 150, *h = 250;
    // This is the file fon_07/07_object_01, the one object as large as the whole 800 by 600
    // screen.
    if (set == 6 && n == 0) *w = 800, *h = 600;
}

}  // namespace

std::vector<PictureJob> BuildCatalogue() {
    std::vector<PictureJob> jobs;
    // Adds the folder and the extension in one place. ContactSheet cuts exactly these four
    // characters off each end to get its labels, so the two have to stay in step.
    auto add = [&](std::string file, int w, int h, std::function<Canvas()> draw, bool sheet = true) {
        jobs.push_back({"pic/" + std::move(file) + ".png", w, h, std::move(draw), sheet});
    };
    using namespace art;
    // The 56 named pictures.
    add("_cursor", 32, 32, Cursor);
    // AtlasText reads 32 glyphs per row in 8 rows. With 24 by 24 cells that takes 768 by 192, and
    // with the 32 by 36 cells of the second font 1024 by 288; each picture is one pixel row
    // taller.
    add("font1", 768, 193, [] { return Font(0); });
    add("font2", 1024, 289, [] { return Font(1); });
    add("_logo1", 800, 600, [] { return Logo(0); });
    add("_logo2", 800, 600, [] { return Logo(1); });
    add("_logo3", 800, 600, [] { return Logo(2); });
    add("_title", 800, 600, Title);
    add("_pause", 800, 600, Pause);
    add("credits_plate", 800, 600, CreditsPlate);
    add("_mm_bkg", 800, 600, MenuBackground);
    add("store_plate", 800, 600, StorePlate);
    add("scr_lost", 800, 600, ScreenLost);
    add("scr_win_g", 800, 600, ScreenWon);
    add("saved", 800, 600, Saved);
    add("advanced", 800, 600, Advanced);
    add("maska", 800, 600, Maska);
    add("transparent", 32, 32, Transparent);
    // Functions that take an argument are wrapped in a lambda, while those without one are passed
    // as they are.
    add("_mo_galochka", 80, 40, [] { return CheckBox(0); });
    add("_mo_galochka1", 80, 40, [] { return CheckBox(1); });
    add("_mo_galochka2", 80, 40, [] { return CheckBox(2); });
    add("_mo_begunok1", 72, 48, [] { return SliderKnob(0); });
    add("_mo_begunok2", 72, 48, [] { return SliderKnob(1); });
    add("_mo_menu_lb", 84, 28, [] { return SliderArrow(false); });
    add("_mo_menu_rb", 84, 28, [] { return SliderArrow(true); });
    add("_mo_menu_FIELDB", 240, 24, SliderTrack);
    add("zel", 64, 50, Zel);
    // The widths are frame counts times 104: 5 frames make 520 and 6 make 624, as ZelThrow
    // computes them.
    add("zel_up", 520, 86, [] { return ZelThrow(true); });
    add("zel_down", 624, 86, [] { return ZelThrow(false); });
    add("level_no", 400, 56, LevelDigits);
    add("level_line", 40, 56, LevelDash);
    add("panel_info_bar", 230, 16, TimerBar);
    add("panel_info_bar_r", 8, 16, TimerBarCap);
    add("panel_info_life", 40, 32, LivesIcon);
    add("panel_info_glow", 64, 64, LivesGlow);
    add("stats_plate", 800, 600, StatsPlate);
    add("options_plate", 320, 460, OptionsPlate);
    add("ingamemenu_plate", 206, 500, InGameMenuPlate);
    add("frame", 75, 75, [] { return TileFrame(false); });
    add("frame_corners", 75, 75, [] { return TileFrame(true); });
    add("kamen_glow", 64, 64, [] { return Glow(false); });
    add("kamen_glow_hint", 64, 64, [] { return Glow(true); });
    add("_editormarker", 64, 64, EditorMarker);
    add("_bonusgamemarker", 64, 64, BonusGameMarker);
    add("cursor_round", 78, 78, CursorRound);
    add("store_arrow", 110, 60, StoreArrow);
    add("black", 32, 32, Black);
    add("list_users", 360, 540, ListUsers);
    add("profile_click", 720, 40, ProfileClick);
    add("profile_welcome", 140, 22, ProfileWelcome);
    add("hiscores_plate", 440, 520, HiscoresPlate);
    add("small_ramka", 48, 48, SmallFrame);
    add("map", 800, 600, Map);
    add("map_p_red", 32, 48, [] { return MapFlag(0); });
    add("map_p_green", 32, 48, [] { return MapFlag(1); });
    add("map_p_pos", 32, 48, [] { return MapFlag(2); });
    add("bkg/front_border", 800, 600, FrontBorder);

    // The 13 indexed families.
    for (int i = 0; i < 4; ++i)
        add(std::string("menu/profile/button_") + kProfileButtons[i], 420, 44, [i] { return ProfileButton(i); });
    // The index is captured by value because the job runs after the loop has ended, when a
    // reference to the counter would be dangling. The same holds for the loops below.
    for (int i = 0; i < 26; ++i)
        add(std::string("messages/msg_") + kMessageNames[i], kMessageSizes[i][0], kMessageSizes[i][1],
            [i] { return Message(i); });
    for (int i = 0; i < 32; ++i)
        add(std::string("menu/Buttons_") + kButtonNames[i], kButtonSizes[i][0] * 3, kButtonSizes[i][1],
            [i] { return Button(i); });
    // Files are numbered from 01 but the drawing function counts from 0, so back_01_back comes
    // from Background(0).
    for (int s = 0; s < 7; ++s) add("bkg/back_" + Two(s + 1) + "_back", 800, 600, [s] { return Background(s); });
    for (int p = 0; p < 5; ++p) add("bkg/comix_" + std::to_string(p), 800, 600, [p] { return Comic(p); });
    for (int s = 0; s < 7; ++s)
        for (int n = 0; n < 5; ++n)
            add("bkg/eyes/" + Two(s + 1) + "_" + Two(n + 1), 40, 20, [s, n] { return Eyes(s, n); });
    for (int s = 0; s < 7; ++s)
        for (int n = 0; n < 10; ++n) {
            // Left unset because FonSize writes both values before it tests any condition.
            int w, h;
            FonSize(s, n, &w, &h);
            add("bkg/fon_" + Two(s + 1) + "/" + Two(s + 1) + "_object_" + Two(n + 1), w, h,
                [s, n] { return FonObject(s, n); });
        }
    // Here the file number and the argument are the same, with both ends included: object00 to
    // object50.
    for (int v = 0; v <= 50; ++v) add("field_objects/object/object" + Two(v), 64, 64, [v] { return Ball(v); });
    for (int l = 1; l <= 5; ++l) add("field_objects/field_plate" + Two(l), 64, 64, [l] { return Plate(l, false); });
    for (int l = 1; l <= 5; ++l)
        add("field_objects/field_plate" + Two(l) + "_flash", 64, 64, [l] { return Plate(l, true); });
    for (int i = 0; i <= 20; ++i) add("store/bonus_shop_" + Two(i), 80, 80, [i] { return StoreTile(i); });
    // The first six avatars carry names and the rest are numbered from 01, so avatar 7 becomes
    // avatar_01 and avatar 24 becomes avatar_18. Avatar subtracts the same 6 to choose its symbol.
    for (int i = 1; i <= 24; ++i) {
        std::string name = i <= 6 ? kAvatarNames[i - 1] : Two(i - 6);
        // Has to follow the same split at 6 as the side length inside Avatar.
        int side = i <= 6 ? 72 : 56;
        add("avatars/avatar_" + name, side, side, [i] { return Avatar(i); });
    }
    add("title/loading_line00", 330, 16, [] { return LoadingLine(0); });
    add("title/loading_line01", 16, 12, [] { return LoadingLine(1); });
    add("title/loading_line02", 20, 12, [] { return LoadingLine(2); });
    add("title/loading_line03", 8, 12, [] { return LoadingLine(3); });

    // Particle textures named by the effect files, and the window icon.
    const char* particles[][3] = {{"spark", "32", "32"},   {"star4", "32", "32"}, {"glow", "64", "64"},
                                  {"ring", "64", "64"},    {"smoke", "64", "64"}, {"shard", "16", "16"},
                                  {"chip", "16", "16"},    {"streak", "64", "16"}, {"drop", "16", "32"},
                                  {"petal", "32", "32"},   {"bubble", "32", "32"}, {"flake", "32", "32"},
                                  {"confetti", "16", "16"}};
    // The sizes are stored as text so that they can share an array with the name, and atoi turns
    // them back into numbers. Particle receives the bare file name, such as "spark.png", while the
    // job's path gains the particles folder.
    for (auto& p : particles) {
        std::string file = std::string(p[0]) + ".png";
        add("particles/" + std::string(p[0]), std::atoi(p[1]), std::atoi(p[2]), [file] { return Particle(file); });
    }
    add("icon", 32, 32, Icon);
    return jobs;
}
