// The generated pictures in the program folder (build/run), read with the engine's own picture
// packs and text labels on the null device: every name of the inventory, its size and frame
// grid, the sizes the layouts depend on, the fonts after glyph trimming, and a second
// generation giving the same bytes.
#include "engine/render/Gfx.h"
#include "engine/render/Picture.h"
#include "engine/render/TextureBank.h"
#include "engine/scene/Pck.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/TextLabelEx.h"
#include "platform/gfx/GfxDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace platform::gfx;

namespace {

// Holds the pictures to tables of expected values in two ways: through Pck, which shows what the
// engine makes of a file, and through a direct libpng read where single pixels matter. Inventory
// feeds only the first test; the later ones carry short tables of their own. The PictureSet
// fixture starts the null renderer and points Pck's shared pictures folder at the run folder
// before each of its tests, then puts the folder back. The last test needs no renderer, so it
// stands outside the fixture and compares files byte by byte.
const fs::path kRun = fs::path(ZELL_BINARY_DIR) / "run";

// The size is that of the whole image, not of one frame: "zel_up" is 520 x 86 with 5 frames, so a
// frame is 104 x 86. A width or height of 0 means that it is not checked.
struct Entry {
    std::string name;  // catalogue name, "//" between folders
    int w, h;          // image size
    int frames = 1, perRow = 15;
};

// Pads to two digits, as the file names need: 7 gives "07" and 50 gives "50".
std::string Two(int n) { return std::to_string(n / 10) + std::to_string(n % 10); }

// The inventory: every catalogue name with its image size and frame layout.
std::vector<Entry> Inventory() {
    // Fields left out take the defaults, one frame and 15 per row. "frame" is 9 frames, 3 per row,
    // so 75 x 75 makes tiles of 25 x 25.
    std::vector<Entry> e = {
        {"_cursor", 32, 32},          {"font1", 768, 193, 256, 32},   {"font2", 1024, 289, 256, 32},
        {"_logo1", 800, 600},         {"_logo2", 800, 600},           {"_logo3", 800, 600},
        {"_title", 800, 600},         {"_pause", 800, 600},           {"credits_plate", 800, 600},
        {"_mm_bkg", 800, 600},        {"store_plate", 800, 600},      {"scr_lost", 800, 600},
        {"scr_win_g", 800, 600},      {"saved", 800, 600},            {"advanced", 800, 600},
        {"maska", 800, 600},          {"transparent", 32, 32},        {"_mo_galochka", 80, 40, 2},
        {"_mo_galochka1", 80, 40, 2}, {"_mo_galochka2", 80, 40, 2},   {"_mo_begunok1", 72, 48, 3},
        {"_mo_begunok2", 72, 48, 3},  {"_mo_menu_lb", 84, 28, 3},     {"_mo_menu_rb", 84, 28, 3},
        {"_mo_menu_FIELDB", 240, 24}, {"zel", 64, 50},                {"zel_up", 520, 86, 5},
        {"zel_down", 624, 86, 6},     {"level_no", 400, 56, 10},      {"level_line", 40, 56},
        {"panel_info_bar", 230, 16},  {"panel_info_bar_r", 8, 16},    {"panel_info_life", 40, 32},
        {"panel_info_glow", 64, 64},  {"stats_plate", 800, 600},      {"options_plate", 320, 460},
        {"ingamemenu_plate", 206, 500}, {"frame", 75, 75, 9, 3},      {"frame_corners", 75, 75, 9, 3},
        {"kamen_glow", 64, 64},       {"kamen_glow_hint", 64, 64},    {"_editormarker", 64, 64},
        {"_bonusgamemarker", 64, 64}, {"cursor_round", 78, 78},       {"store_arrow", 110, 60},
        {"black", 32, 32},            {"list_users", 360, 540},       {"profile_click", 720, 40, 3},
        {"profile_welcome", 140, 22}, {"hiscores_plate", 440, 520},   {"small_ramka", 48, 48, 9, 3},
        {"map", 800, 600},            {"map_p_red", 32, 48},          {"map_p_green", 32, 48},
        {"map_p_pos", 32, 48},        {"bkg//front_border", 800, 600}};
    for (const char* b : {"rename", "delete", "ok", "cancel"}) e.push_back({std::string("menu//profile//button_") + b, 420, 44, 3});
    // The bound must match the number of rows. One row too few would still compile but leave a
    // null name, which the string concatenation below cannot take.
    const std::pair<const char*, std::pair<int, int>> messages[26] = {
        {"level", {240, 64}}, {"go", {150, 150}}, {"leveldone", {480, 110}}, {"stagedone", {480, 110}},
        {"gameover", {400, 100}}, {"fine", {300, 70}}, {"good", {300, 70}}, {"verygood", {300, 70}},
        {"great", {300, 70}}, {"excellent", {300, 70}}, {"super", {300, 70}}, {"bonus", {300, 70}},
        {"combo", {300, 70}}, {"bonuslevel", {360, 64}}, {"congratulations", {480, 90}}, {"bonus_wear", {300, 70}},
        {"inrow3", {320, 70}}, {"inrow5", {320, 70}}, {"inrow7", {320, 70}}, {"bonusgame_3", {150, 150}},
        {"bonusgame_2", {150, 150}}, {"bonusgame_1", {150, 150}}, {"bonusgame_done", {440, 80}},
        {"bonusgame_win", {440, 80}}, {"bonusgame_earned", {220, 56}}, {"bonusgame_points", {300, 70}}};
    for (auto& [name, size] : messages) e.push_back({std::string("messages//msg_") + name, size.first, size.second});
    const std::pair<const char*, std::pair<int, int>> buttons[32] = {
        {"m_play", {260, 90}}, {"m_HiScores", {200, 80}}, {"m_Options", {190, 80}}, {"m_help", {190, 80}},
        {"m_quaysend", {190, 80}}, {"m_exit", {120, 70}}, {"u_back", {76, 44}}, {"u_next", {140, 46}},
        {"u_cancel", {100, 46}}, {"u_ok", {100, 46}}, {"u_resume", {196, 56}}, {"u_restart", {196, 56}},
        {"u_mainmenu", {196, 56}}, {"u_options", {196, 56}}, {"u_exit", {196, 56}}, {"u_done", {186, 50}},
        {"u_credits", {140, 46}}, {"small_exit", {22, 22}}, {"small_mini", {22, 22}}, {"small_menu", {90, 40}},
        {"clickhere", {284, 40}}, {"s_bonusstore", {180, 50}}, {"s_nextlevel", {180, 50}},
        {"s_bonusstore_new", {180, 50}}, {"s_apply", {120, 50}}, {"s_cancel", {120, 50}}, {"s_buy", {120, 50}},
        {"ask_continue", {250, 56}}, {"ask_new_game", {138, 56}}, {"ask_main_menu", {200, 56}},
        {"u_help", {140, 46}}, {"s_next_stage", {180, 50}}};
    // The table gives the size of one frame, unlike the tables above. Three frames lie side by
    // side, so "m_play" at 260 x 90 becomes an image of 780 x 90.
    for (auto& [name, size] : buttons) e.push_back({std::string("menu//Buttons_") + name, size.first * 3, size.second, 3});
    for (int s = 1; s <= 7; ++s) e.push_back({"bkg//back_" + Two(s) + "_back", 800, 600});
    for (int p = 0; p < 5; ++p) e.push_back({"bkg//comix_" + std::to_string(p), 800, 600});
    for (int s = 1; s <= 7; ++s)
        for (int n = 1; n <= 5; ++n) e.push_back({"bkg//eyes//" + Two(s) + "_" + Two(n), 40, 20});
    for (int s = 1; s <= 7; ++s)
        for (int n = 1; n <= 10; ++n) {
            // Sizes of the objects the decorations show; the rest only have to exist (0 = any).
            int w = 0, h = 0;
            if (s == 1 && n <= 6) w = h = 40;
            if (s == 1 && n == 7) w = h = 80;
            // The comma keeps both assignments under the condition; a semicolon in its place would
            // set h for every object.
            if (s == 2 && n <= 7) w = 60, h = 40;
            if (s == 3 && n <= 7) w = h = 48;
            if (s == 4 && n == 2) w = 120, h = 200;
            if (s == 4 && n == 3) w = 150, h = 250;
            if (s == 7 && n == 1) w = 800, h = 600;
            // An entry is added even when no case above matched, so its file must still exist and
            // load; object 1 of set 4, for one, goes in as 0 x 0.
            e.push_back({"bkg//fon_" + Two(s) + "//" + Two(s) + "_object_" + Two(n), w, h});
        }
    for (int v = 0; v <= 50; ++v) e.push_back({"field_objects//object//object" + Two(v), 64, 64});
    for (int l = 1; l <= 5; ++l) {
        e.push_back({"field_objects//field_plate" + Two(l), 64, 64});
        e.push_back({"field_objects//field_plate" + Two(l) + "_flash", 64, 64});
    }
    for (int i = 0; i <= 20; ++i) e.push_back({"store//bonus_shop_" + Two(i), 80, 80});
    for (const char* a : {"p", "s", "z_1", "z_2", "f", "soroka"}) e.push_back({std::string("avatars//avatar_") + a, 72, 72});
    for (int i = 1; i <= 18; ++i) e.push_back({"avatars//avatar_" + Two(i), 56, 56});
    e.push_back({"title//loading_line00", 330, 16});
    e.push_back({"title//loading_line01", 16, 12});
    e.push_back({"title//loading_line02", 20, 12});
    e.push_back({"title//loading_line03", 8, 12});
    return e;
}

// Maps a catalogue name to its file: "bkg//eyes//01_02" becomes pic/bkg/eyes/01_02.png under the
// run folder.
std::string FileOf(const std::string& name) {
    std::string f = name;
    // Each pass shortens the string by one slash, so the search from the start comes to an end.
    for (size_t at; (at = f.find("//")) != std::string::npos;) f.replace(at, 2, "/");
    return (kRun / "pic" / (f + ".png")).string();
}

// RGBA pixels of a PNG file, read with libpng directly.
struct Image {
    // Rows are packed with no padding, four bytes to a pixel. At returns the pixel's red byte, so
    // [3] is its alpha; it checks no bounds, and the caller must keep x below w and y below h.
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    const uint8_t* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};
// Returns false when the file is missing or cannot be decoded. If only the second stage fails, out
// already has its size and buffer, so its contents count only after true.
bool ReadPng(const std::string& path, Image& out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    // Must come after the header is read and before the buffer is sized: it asks libpng to convert
    // whatever the file stores to 8-bit RGBA, and PNG_IMAGE_SIZE depends on it. A picture stored
    // without alpha comes out fully opaque.
    img.format = PNG_FORMAT_RGBA;
    out.w = static_cast<int>(img.width);
    out.h = static_cast<int>(img.height);
    out.px.resize(PNG_IMAGE_SIZE(img));
    return png_image_finish_read(&img, nullptr, out.px.data(), 0, nullptr) != 0;
}

class PictureSet : public ::testing::Test {
protected:
    void SetUp() override {
        // Checked first so that an unbuilt tree gives this one message; a fatal failure in SetUp
        // also keeps the test body from running.
        ASSERT_TRUE(fs::is_directory(kRun / "pic")) << "the build lays out " << kRun << " (target gamedata)";
        SelectDriver(Driver::Null);
        ClearFaults();
        ASSERT_TRUE(Gfx_Initialise());
        Pck::SetPicturesFolder((kRun / "pic").string() + "/");
    }
    void TearDown() override {
        Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
        // The folder is static state of Pck and would otherwise still point at the run folder in
        // later tests of the same process.
        Pck::SetPicturesFolder("./pic/");
    }
    // A member, so it is in place before SetUp and lasts until after TearDown.
    test::MessageBoxCatcher boxes;
};

}  // namespace

TEST_F(PictureSet, EveryCatalogueNameLoadsWithItsSizeAndDividesIntoItsFrameGrid) {
    std::vector<Entry> all = Inventory();
    // Guards the table itself against a lost or doubled row. The generator test at the end counts
    // on the same number, so a new picture means changing both.
    ASSERT_EQ(all.size(), 345u);
    for (const Entry& e : all) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(fs::exists(FileOf(e.name)));
        Pck p(e.name, false, e.frames, e.perRow);
        // The pack's name keeps the "//" of the catalogue name; only FileOf reduces it to a single
        // slash.
        ASSERT_EQ(p.GetName(), Pck::PicturesFolder() + "/" + e.name + ".png");
        int w = static_cast<int>(p.GetImageWidth()), h = static_cast<int>(p.GetImageHeight());
        if (e.w) {
            EXPECT_EQ(w, e.w);
        }
        if (e.h) {
            EXPECT_EQ(h, e.h);
        }
        EXPECT_LE(w, 2048);
        EXPECT_LE(h, 2048);
        // A picture with fewer frames than perRow has only as many columns as frames: 3 frames at
        // 15 per row make 3 columns and 1 row. Rows are rounded up: font1 has 32 columns and (256
        // + 31) / 32 = 8 rows, and its height of 193 leaves 1.
        int cols = e.frames > e.perRow ? e.perRow : e.frames, rows = (e.frames + cols - 1) / cols;
        EXPECT_EQ(w % cols, 0);
        // The fonts carry one spare row below the grid; everything else divides exactly.
        EXPECT_EQ(h % rows, e.frames == 256 ? 1 : 0);
        ASSERT_EQ(p.GetFrameCount(), e.frames);
        for (int f = 0; f < e.frames; ++f) EXPECT_GT(p.GetFrameWidth(f), 0);
    }
}

TEST_F(PictureSet, ParticleTexturesAndTheWindowIconExist) {
    // These are not in Inventory, so this test and the byte comparison are where they are covered.
    for (const char* t : {"spark", "star4", "glow", "ring", "smoke", "shard", "chip", "streak", "drop", "petal", "bubble",
                          "flake", "confetti"}) {
        Image img;
        EXPECT_TRUE(ReadPng((kRun / "pic/particles" / (std::string(t) + ".png")).string(), img)) << t;
        EXPECT_GT(img.w, 0) << t;
    }
    Image icon;
    ASSERT_TRUE(ReadPng((kRun / "pic/icon.png").string(), icon));
    EXPECT_EQ(icon.w, 32);
    EXPECT_EQ(icon.h, 32);
}

TEST_F(PictureSet, TheSizesTheLayoutsDependOn) {
    // These sizes also stand in Inventory; a change to one has to be made in both places.
    struct Must {
        const char* name;
        int w, h;
    };
    // The tile frame scales "transparent" by (c x 25 + 22) / 32; the frames are 25-px tiles; the
    // glows are offset by (1 - s) x 32; these plates carry whole-screen zones or roles.
    const Must musts[] = {{"transparent", 32, 32},   {"frame", 75, 75},           {"frame_corners", 75, 75},
                          {"kamen_glow", 64, 64},    {"kamen_glow_hint", 64, 64}, {"panel_info_glow", 64, 64},
                          {"store_plate", 800, 600}, {"bkg//front_border", 800, 600}, {"_mm_bkg", 800, 600},
                          {"maska", 800, 600},       {"map", 800, 600},           {"saved", 800, 600},
                          {"advanced", 800, 600},    {"bkg//back_01_back", 800, 600}};
    for (const Must& m : musts) {
        Pck p(m.name, false, 1, 15);
        EXPECT_EQ(p.GetImageWidth(), static_cast<uint32_t>(m.w)) << m.name;
        EXPECT_EQ(p.GetImageHeight(), static_cast<uint32_t>(m.h)) << m.name;
    }
    // The slider's range is track - knob - 64 after AdjustTrack(32, 32); 0 divides by zero.
    Pck track("_mo_menu_FIELDB", false, 1, 15);
    // The track is 240 wide and a knob frame 72 / 3 = 24, which leaves 216, well over 64. Exactly
    // 64 would make the range 0, hence the strict comparison.
    for (const char* knob : {"_mo_begunok1", "_mo_begunok2"}) {
        Pck k(knob, false, 3, 15);
        EXPECT_GT(track.GetFrameWidth(0) - k.GetFrameWidth(0), 64) << knob;
    }
    // Opaque where the picture must hide what lies beneath.
    for (const char* name : {"_mm_bkg", "store_plate", "saved", "advanced", "map", "bkg/back_01_back", "bkg/back_07_back"}) {
        // The names go straight into a path here, not through FileOf, so folders are written with
        // a single slash.
        Image img;
        ASSERT_TRUE(ReadPng((kRun / "pic" / (std::string(name) + ".png")).string(), img));
        bool opaque = true;
        // Starts at the first alpha byte and steps one pixel at a time; a single value below 255
        // fails the picture.
        for (int i = 3; i < static_cast<int>(img.px.size()); i += 4) opaque = opaque && img.px[i] == 255;
        EXPECT_TRUE(opaque) << name;
    }
}

TEST_F(PictureSet, AreasTheGameDrawsIntoStayTransparent) {
    // Coordinates are relative to the frame, and x1 and y1 are exclusive: 18 to 24 covers columns
    // 18 to 23.
    struct Clear {
        const char* file;
        int frameW;  // the rectangle repeats in every frame of this width
        int x0, y0, x1, y1;
        const char* why;
    };
    // The knob frames are 24 wide, so the two strips leave the middle 12 columns free to be drawn.
    // Tile 4, counted from 0 in the 3 x 3 grid, is the centre one, at 25 to 49 both ways.
    const Clear cases[] = {
        {"_mo_begunok1", 24, 0, 0, 6, 48, "the slider arrows overlap the knob's left end"},
        {"_mo_begunok1", 24, 18, 0, 24, 48, "... and its right end"},
        {"_mo_begunok2", 24, 0, 0, 6, 48, "the slider arrows overlap the knob's left end"},
        {"_mo_begunok2", 24, 18, 0, 24, 48, "... and its right end"},
        {"profile_click", 240, 0, 0, 240, 8, "the welcome line shows through the button's top"},
        {"bkg/front_border", 800, 40, 40, 690, 588, "the field, the eyes and the in-game menu show through"},
        {"frame", 75, 25, 25, 50, 50, "tile 4 is never drawn"},
        {"frame_corners", 75, 25, 25, 50, 50, "tile 4 is never drawn"},
    };
    for (const Clear& k : cases) {
        Image img;
        ASSERT_TRUE(ReadPng((kRun / "pic" / (std::string(k.file) + ".png")).string(), img)) << k.file;
        int visible = 0;
        // The number of frames follows from the image width, 72 / 24 = 3 for a knob. A pixel of
        // even the faintest alpha counts as visible.
        for (int f = 0; f * k.frameW < img.w; ++f)
            for (int y = k.y0; y < k.y1; ++y)
                for (int x = k.x0; x < k.x1; ++x) visible += img.At(f * k.frameW + x, y)[3] != 0;
        EXPECT_EQ(visible, 0) << k.file << ": " << k.why;
    }
}

TEST_F(PictureSet, FontsPassTheEnginesGlyphTrimming) {
    struct FontCase {
        const char* name;
        int cellW, cellH;
    };
    // The cells follow from the image sizes: 768 / 32 = 24 and (193 - 1) / 8 = 24 for font1, 1024
    // / 32 = 32 and (289 - 1) / 8 = 36 for font2.
    for (FontCase fc : {FontCase{"font1", 24, 24}, FontCase{"font2", 32, 36}}) {
        SCOPED_TRACE(fc.name);
        Pck font(fc.name, false, 256, 32);
        ASSERT_EQ(font.GetImageHeight(), static_cast<uint32_t>(8 * fc.cellH + 1));
        // From here on the frames hold trimmed widths, while the image read below is the untouched
        // file, so its cells are worked out from the grid and not from the frames.
        font.TrimGlyphs();
        Image img;
        ASSERT_TRUE(ReadPng(FileOf(fc.name), img));
        // Glyph 0 keeps its cell and has no visible pixel: the empty label's height, the hidden caret.
        EXPECT_EQ(font.Frame(0), (PckFrame{0, 0, fc.cellW, fc.cellH}));
        // Starting at -1 shows that the call really wrote the span, since 0 is the expected
        // answer.
        int left = -1, span = -1;
        ASSERT_TRUE(SUCCEEDED(Gfx_FindOpaqueSpan(font.GetName(), 0, 0, fc.cellW, fc.cellH, &left, &span)));
        EXPECT_EQ(span, 0);
        for (int byte = 1; byte < 256; ++byte) {
            SCOPED_TRACE(byte);
            // Control characters, DEL and the five bytes that Windows-1252 leaves unassigned have
            // no glyph.
            bool undefined = byte < 32 || byte == 127 || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 ||
                             byte == 0x9D;
            const PckFrame& f = font.Frame(byte);
            // Byte 65, 'A', is in column 1 of row 2, so in font1 its cell starts at (24, 48).
            int cellX = (byte % 32) * fc.cellW, cellY = (byte / 32) * fc.cellH;
            if (undefined) {
                // Zero width means such a byte takes no room in a line; the ink checks below would
                // fail on its empty cell, so they are skipped.
                EXPECT_EQ(f.w, 0);
                continue;
            }
            // A width, the space included, and the glyph starts at its cell's left edge.
            EXPECT_GT(f.w, 0);
            EXPECT_LE(f.w, fc.cellW);
            EXPECT_EQ(f.x, cellX);
            EXPECT_EQ(f.h, fc.cellH);
            // Row 0 stays empty (the pre-rendered label copies one row into the next cell), and
            // every pixel is grey (white glyph, dark outline) so that tints give the colour.
            for (int x = 0; x < fc.cellW; ++x) EXPECT_EQ(img.At(cellX + x, cellY)[3], 0);
            bool grey = true, ink = false;
            for (int y = 0; y < fc.cellH; ++y)
                for (int x = 0; x < fc.cellW; ++x) {
                    const uint8_t* p = img.At(cellX + x, cellY + y);
                    // The colour of a fully transparent pixel never shows, so it may be anything.
                    if (p[3] == 0) continue;
                    grey = grey && p[0] == p[1] && p[1] == p[2];
                    // Testing red alone is enough, because the grey check requires the other two
                    // channels to equal it.
                    ink = ink || (p[3] > 200 && p[0] > 240);
                }
            EXPECT_TRUE(grey);
            // The space and the no-break space need a width but have nothing to draw.
            if (byte != 32 && byte != 160) {
                EXPECT_TRUE(ink) << "glyph without white ink";
            }
        }
        // The caret is a bar most of the text's height.
        int caretRows = 0;
        // Byte 124 is '|', in column 28 of row 3. A row counts when one of its pixels is more than
        // half opaque, and at least 16 of 24 rows must count in font1, 24 of 36 in font2.
        for (int y = 0; y < fc.cellH; ++y) {
            bool any = false;
            for (int x = 0; x < fc.cellW; ++x) any = any || img.At((124 % 32) * fc.cellW + x, (124 / 32) * fc.cellH + y)[3] > 128;
            caretRows += any;
        }
        EXPECT_GE(caretRows, fc.cellH * 2 / 3);
        // Letters of a word do not touch, and words keep their spaces.
        TextLabel label;
        label.SetFont(&font);
        // The width must be the plain sum of the trimmed frames, so any gap between letters has to
        // be part of the glyphs themselves.
        EXPECT_EQ(label.MeasureText("A B"), font.Frame('A').w + font.Frame(' ').w + font.Frame('B').w);
        EXPECT_GE(font.Frame(' ').w, fc.cellW / 5);
        // The bottom row of glyphs (bytes 224..255) pre-renders, glyph height + 1 rows and all.
        TextLabelEx ex(&font, "\xe9\xe8\xff");
        ASSERT_NE(ex.GetOwnPck(), nullptr);
        // This is where the spare row is needed: the last glyph row of font1 starts at 7 x 24 =
        // 168, and 25 rows from there end exactly at the image height of 193.
        EXPECT_EQ(ex.GetOwnPck()->Frame(0),
                  (PckFrame{0, 0, font.Frame(0xe9).w + font.Frame(0xe8).w + font.Frame(0xff).w, fc.cellH + 1}));
    }
}

TEST(PictureGenerator, SecondGenerationGivesTheSameBytes) {
    // This also becomes the current folder, so the generator and the run folder are found only if
    // ZELL_BINARY_DIR is an absolute path.
    test::TempFolder out;
    std::string exe = std::string(ZELL_BINARY_DIR) + "/tools/picgen/picgen";
    ASSERT_TRUE(fs::exists(exe));
    // The quotes keep paths with spaces whole when the shell splits the command.
    std::string cmd = "\"" + exe + "\" \"" + out.Path() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int files = 0;
    // Walks the fresh output, so each new file must have a twin in the run folder; a file the
    // generator failed to write shows up only in the count at the end.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(out.Path()) / "pic")) {
        if (!entry.is_regular_file()) continue;
        // The relative path still begins with "pic", so it can be joined to the run folder as it
        // is.
        fs::path rel = fs::relative(entry.path(), fs::path(out.Path()));
        SCOPED_TRACE(rel.string());
        std::ifstream a(entry.path(), std::ios::binary), b(kRun / rel, std::ios::binary);
        ASSERT_TRUE(b.good());
        std::string da((std::istreambuf_iterator<char>(a)), {}), db((std::istreambuf_iterator<char>(b)), {});
        // Comparing inside EXPECT_TRUE keeps the raw bytes of two pictures out of the failure
        // message.
        EXPECT_TRUE(da == db);
        ++files;
    }
    // The inventory, the 13 particle textures and the window icon, 359 files in all.
    EXPECT_EQ(files, 345 + 13 + 1);
}
