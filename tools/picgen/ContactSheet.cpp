#include "ContactSheet.h"

#include "TextRenderer.h"

namespace {
constexpr int kThumbW = 120, kThumbH = 90, kCellW = 128, kCellH = 112, kColumns = 16;
}

Canvas Thumbnail(const Canvas& picture) {
    float k = std::min({1.0f, static_cast<float>(kThumbW) / picture.W(), static_cast<float>(kThumbH) / picture.H()});
    int w = std::max(1, static_cast<int>(picture.W() * k + 0.5f)), h = std::max(1, static_cast<int>(picture.H() * k + 0.5f));
    return k < 1 ? picture.Resized(w, h) : picture;
}

Canvas ContactSheet(const std::vector<SheetEntry>& entries) {
    int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    Canvas sheet(kColumns * kCellW, rows * kCellH + 40, Hex(0x2b2f3a));
    TextStyle title;
    title.size = 20;
    title.outlineWidth = 0;
    DrawText(sheet, "Zell - generated pictures (" + std::to_string(entries.size()) + ")", title, 8, 27, Align::Left);
    TextStyle label;
    label.font = kFontCondensed;
    label.size = 9;
    label.outlineWidth = 0;
    label.top = label.bottom = Hex(0xd8dce6);
    for (size_t i = 0; i < entries.size(); ++i) {
        int cx = static_cast<int>(i % kColumns) * kCellW, cy = 40 + static_cast<int>(i / kColumns) * kCellH;
        const Canvas& t = *entries[i].thumb;
        int tx = cx + (kCellW - t.W()) / 2, ty = cy + 4 + (kThumbH - t.H()) / 2;
        // A checkerboard shows where the picture is transparent.
        for (int y = 0; y < t.H(); ++y)
            for (int x = 0; x < t.W(); ++x)
                sheet.At(tx + x, ty + y) = ((x / 6 + y / 6) % 2) ? Hex(0x9a9ea8) : Hex(0x747884);
        sheet.Draw(t, tx, ty);
        std::string name = entries[i].file.substr(4);  // without "pic/"
        name = name.substr(0, name.size() - 4);
        size_t slash = name.rfind('/');
        if (slash != std::string::npos) name = name.substr(slash + 1);
        DrawTextFit(sheet, name, label, cx + kCellW / 2.0f, cy + kThumbH + 14.0f, Align::Center, kCellW - 4.0f);
    }
    return sheet;
}

#include "Art.h"

Canvas PlayScreenMockup() {
    // The play screen as the game lays it out: background, plates and balls at full scale,
    // thrower perches, front border and top-bar items.
    Canvas c = art::Background(0);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 10; ++col) {
            int x = 41 + col * 64, y = 41 + row * 64;
            int level = 1 + ((row * 3 + col * 7) % 11 == 0 ? 1 : 0) + ((row + col) % 5 == 0 ? 2 : 0) + (row > 5 ? 1 : 0);
            c.Draw(art::Plate(std::min(level, 4), false), x, y);
            int variant = ((row * 5 + col * 3 + row * col) % 6);
            if (row == 2 && col == 4) variant = 8;
            c.Draw(art::Ball(variant), x, y);
        }
    c.Draw(art::FrontBorder(), 0, 0);
    for (int i = 0; i < 9; ++i)
        if (i != 3) c.Draw(art::Zel(), 699, 77 + 50 * i);
    Canvas up = art::ZelThrow(true), frame(104, 86);
    frame.Copy(up, -104 * 2, 0);
    c.Draw(frame, 679, 59 + 50 * 3);
    c.Draw(art::LivesIcon(), 195, 3);
    c.Draw(art::TimerBar(), 275, 9);
    Canvas menu = art::Button(19), menuFrame(90, 40);
    menuFrame.Copy(menu, 0, 0);
    c.Draw(menuFrame, 513, -5);
    // A tip pop-up of 12 x 3 inner tiles pointing at its bottom-left corner.
    const int cols = 12, rows = 3, fx = 140, fy = 300;
    Canvas bg = art::Transparent();
    c.DrawScaled(bg, fx + 14.0f, fy + 12.0f, cols * 25 + 22.0f, rows * 25 + 26.0f);
    Canvas tiles = art::TileFrame(false), pointers = art::TileFrame(true);
    auto tile = [&](const Canvas& from, int n, int x, int y) {
        Canvas t(25, 25);
        t.Copy(from, -(n % 3) * 25, -(n / 3) * 25);
        c.Draw(t, x, y);
    };
    int right = fx + cols * 25 + 25, bottom = fy + rows * 25 + 25;
    tile(tiles, 0, fx, fy);
    tile(tiles, 2, right, fy);
    tile(pointers, 6, fx, bottom);
    tile(tiles, 8, right, bottom);
    for (int i = 0; i < rows; ++i) tile(tiles, 3, fx, fy + 25 + 25 * i), tile(tiles, 5, right, fy + 25 + 25 * i);
    for (int j = 0; j < cols; ++j) tile(tiles, 1, fx + 25 + 25 * j, fy), tile(tiles, 7, fx + 25 + 25 * j, bottom);
    c.Draw(art::Avatar(3), fx + 29, fy + 28);
    TextStyle st;
    st.size = 15;
    st.outlineWidth = 1;
    st.outline = {0, 0, 0, 1};
    st.top = st.bottom = Hex(0xffffbf);
    DrawText(c, "Click a stone to give it", st, fx + 29 + 84.0f, fy + 46.0f, Align::Left);
    DrawText(c, "the thrower's colour!", st, fx + 29 + 84.0f, fy + 71.0f, Align::Left);
    return c;
}
