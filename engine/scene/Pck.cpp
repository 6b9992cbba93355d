/*
 * Builds picture packs and draws their frames through the texture bank. The constructor loads the
 * texture first, because both ways of making frames need the image size: a frame table is cut to
 * it, and a regular grid divides it. Drawing then goes from frame number to frame record to the
 * bank's entry, which is looked up by the pack's name and kept between draws. The picture folder
 * is shared by all packs and read when a pack is made, so a later change of folder does not touch
 * existing packs.
 */
#include "engine/scene/Pck.h"

#include "engine/app/FormattedText.h"
#include "engine/render/Gfx.h"
#include "engine/render/Picture.h"
#include "engine/render/SpriteProperties.h"
#include "engine/render/TextureBank.h"
#include "platform/win/FileSystem.h"
#include "platform/win/ReportOnce.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

std::string picturesFolder = "./pic/";

// The engine's debug channel: reports are formatted and discarded.
template <class... Args>
void Report(const char* format, Args... args) {
    FormattedText discarded(format, args...);
}

// A missing picture or a malformed frame table is said once per file and fault on standard
// error; the pack goes on as it can (empty frames, the frames that could be read).
void ReportFile(const char* format, const std::string& file) {
    platform::ReportOnce(std::string(format) + "|" + file, "zell: " + FormattedText(format, file.c_str()).ToString());
}

// Serves the error message only. "./pic/" and "face" give "./pic/face", without the extension,
// since several were tried.
std::string PicturePath(const std::string& folder, const std::string& name) {
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return separated ? folder + name : folder + "/" + name;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Returns a view into text and leaves pos just behind the token. A token has at least one
// character, so an empty view means the text has ended.
std::string_view NextToken(std::string_view text, size_t& pos) {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    size_t start = pos;
    while (pos < text.size() && !IsSpace(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

// The whole token must be a number: "12px" fails because reading stops before the end, and a value
// too large for int fails through ec. from_chars takes no leading plus, so it is stepped over by
// hand.
bool ParseInt(std::string_view token, int& value) {
    if (token.empty()) return false;
    const char* begin = token.data();
    const char* end = token.data() + token.size();
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// One shared empty frame, so that Frame can return a reference for an index outside the pack too.
const PckFrame Pck::kEmpty{};

void Pck::SetPicturesFolder(const std::string& folder) { picturesFolder = folder; }
const std::string& Pck::PicturesFolder() { return picturesFolder; }

// Unknown words between records are skipped, but one inside a record ends the reading; frames read
// before that stay in the list. "texture 0 0 16 16 foo texture 16 0 16" gives one frame, one bad
// token and false.
bool Pck::ParseMap(std::string_view text, std::vector<PckFrame>& frames, int* badTokens) {
    size_t pos = 0;
    for (;;) {
        std::string_view token = NextToken(text, pos);
        if (token.empty()) return true;
        if (token != "texture") {
            if (badTokens) ++*badTokens;
            continue;
        }
        int v[4];
        for (int& value : v)
            if (!ParseInt(NextToken(text, pos), value)) return false;
        frames.push_back(PckFrame{v[0], v[1], v[2], v[3]});
    }
}

// Both edges are clamped, not the size, so a cut on the left also shrinks the width: x -4 and w 10
// become x 0 and w 6. The sums are made in 64 bits because x + w may exceed int.
PckFrame Pck::ClampToImage(const PckFrame& f, uint32_t width, uint32_t height) {
    int64_t iw = width, ih = height;
    int64_t x0 = std::clamp<int64_t>(f.x, 0, iw), y0 = std::clamp<int64_t>(f.y, 0, ih);
    int64_t x1 = std::clamp<int64_t>(static_cast<int64_t>(f.x) + std::max(f.w, 0), 0, iw);
    int64_t y1 = std::clamp<int64_t>(static_cast<int64_t>(f.y) + std::max(f.h, 0), 0, ih);
    if (x1 <= x0 || y1 <= y0) return PckFrame{};
    return PckFrame{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

Pck::Pck(const std::string& name, bool colorKey, int frameCount, int framesPerRow) {
    frameCount = std::max(frameCount, 0);
    const std::string& folder = picturesFolder;
    static const char* const formats[] = {"%s/%s.dds", "%s/%s.png", "%s/%s.jpg", "%s/%s.tga"};
    bool loaded = false;
    int w = 0, h = 0;
    for (const char* format : formats) {
        // The path that loads stays in name_ and is the pack's key in the texture bank from then
        // on, for drawing, trimming and release.
        name_ = FormattedText(format, folder.c_str(), name.c_str()).ToString();
        if (Gfx_LoadTexture(name_, &w, &h, colorKey, false)) {
            loaded = true;
            break;
        }
    }
    if (!loaded) {
        ReportFile("PCK: ERROR PIC: %s", PicturePath(folder, name));
        // Every index asked for still exists. Width 0 makes DrawFrameF return before it looks for
        // a texture.
        frames_.assign(static_cast<size_t>(frameCount), PckFrame{});
        return;
    }
    // The bank reports no size for a name it already held; the texture knows it.
    if (w == 0 && h == 0)
        if (TextureEntry* e = Gfx_GetTextureBank()->FindEntry(name_)) {
            w = e->imageWidth;
            h = e->imageHeight;
        }
    width_ = static_cast<uint32_t>(std::max(w, 0));
    height_ = static_cast<uint32_t>(std::max(h, 0));

    std::string mapText;
    std::string mapPath = FormattedText("%s/%s.map", folder.c_str(), name.c_str()).ToString();
    // A table that can be read decides alone, and framesPerRow is ignored. Surplus records are
    // kept as extra frames; missing ones are filled up with empty frames.
    if (platform::ReadWholeFile(mapPath, mapText)) {
        std::vector<PckFrame> read;
        int bad = 0;
        ParseMap(mapText, read, &bad);
        if (bad > 0) ReportFile("BAD MAP FILE: %s", mapPath);
        if (static_cast<int>(read.size()) != frameCount) ReportFile("CORRUPT MAP FILE: %s", mapPath);
        for (PckFrame f : read) {
            PckFrame c = ClampToImage(f, width_, height_);
            AddFrame(c.x, c.y, c.w, c.h);
        }
        while (static_cast<int>(frames_.size()) < frameCount) frames_.push_back(PckFrame{});
        return;
    }

    // Must come before the grid arithmetic: with no frames, columns would be 0 and the divisions
    // below would fail.
    if (frameCount == 0) return;
    uint32_t columns = static_cast<uint32_t>(frameCount), rows = 1;
    if (framesPerRow >= 1 && frameCount > framesPerRow) {
        columns = static_cast<uint32_t>(framesPerRow);
        // Rounds up so that a partly filled last row counts: 10 frames at 4 per row give (10 + 3)
        // / 4 = 3 rows.
        rows = (static_cast<uint32_t>(frameCount) + columns - 1) / columns;
    }
    // The remainder is dropped: an image 130 wide in 4 columns gives frames 32 wide, and the last
    // 2 pixel columns belong to no frame.
    uint32_t fw = width_ / columns, fh = height_ / rows;
    for (int i = 0; i < frameCount; ++i) {
        uint32_t n = static_cast<uint32_t>(i);
        AddFrame(static_cast<int>((n % columns) * fw), static_cast<int>((n / columns) * fh), static_cast<int>(fw),
                 static_cast<int>(fh));
    }
}

std::unique_ptr<Pck> Pck::CreateBlank(const std::string& name, int width, int height) {
    std::unique_ptr<Pck> pck(new Pck());
    pck->name_ = FormattedText("%s/%s.png", picturesFolder.c_str(), name.c_str()).ToString();
    // The loader gets copies, so the pack's size and its frame keep the requested values whatever
    // is written back.
    int w = width, h = height;
    if (Gfx_LoadTexture(pck->name_, &w, &h, false, true)) {
        pck->width_ = static_cast<uint32_t>(std::max(width, 0));
        pck->height_ = static_cast<uint32_t>(std::max(height, 0));
        pck->AddFrame(0, 0, width, height);
    } else {
        Report("pic: %s\n", name.c_str());
        pck->AddFrame(0, 0, 0, 0);
    }
    return pck;
}

// Deleting a pack leaves its texture in the bank. An owner that wants it gone calls ReleaseTexture
// first, as TextLabelEx does.
Pck::~Pck() = default;

void DeletePck(Pck* pck) { delete pck; }

void Pck::AddFrame(int x, int y, int w, int h) {
    auto bad = [](int v) { return v < 0 || v > 2047; };
    if (bad(h)) Report("BAD RESOURCE: H : %s\n", name_.c_str());
    if (bad(w)) Report("BAD RESOURCE: W : %s\n", name_.c_str());
    if (bad(x)) Report("BAD RESOURCE: X : %s\n", name_.c_str());
    if (bad(y)) Report("BAD RESOURCE: Y : %s\n", name_.c_str());
    frames_.push_back(PckFrame{x, y, w, h});
}

Rect Pck::GetFrameRect(int n, int x, int y, const SpriteProperties* props) const {
    const PckFrame& f = Frame(n);
    if (props)
        return Rect(x, y, x + static_cast<int>(static_cast<float>(f.w) * props->scaleX),
                    y + static_cast<int>(static_cast<float>(f.h) * props->scaleY));
    return Rect(x, y, x + f.w, y + f.h);
}

// The generation is compared before the kept pointer is used, since the entry may be the one that
// left. A name that was not found leaves entry_ null, so the next call searches again.
const TextureEntry* Pck::Entry() {
    CTextureBank* bank = Gfx_GetTextureBank();
    // The bank's lookup by name, done again only after an entry left the bank.
    if (entryGeneration_ != bank->Generation() || !entry_) {
        entry_ = bank->FindEntry(name_);
        entryGeneration_ = entry_ ? bank->Generation() : 0;
    }
    return entry_;
}

void Pck::DrawFrameF(int n, float x, float y, const SpriteProperties* props) {
    const PckFrame& f = Frame(n);
    if (f.w <= 0) return;
    Gfx_DrawPictureEntry(x, y, Entry(), f.x, f.y, f.w, f.h, props);
}

void Pck::DrawFrame(int n, int x, int y, const SpriteProperties* props) {
    DrawFrameF(n, static_cast<float>(x), static_cast<float>(y), props);
}

void Pck::TrimGlyphs() {
    for (size_t n = 1; n < frames_.size(); ++n) {
        PckFrame& f = frames_[n];
        int left = 0, span = 0;
        // A glyph whose span cannot be found keeps its full frame.
        if (FAILED(Gfx_FindOpaqueSpan(name_, f.x, f.y, f.w, f.h, &left, &span))) continue;
        f.w = span;
        // The span's start counts from the frame's left edge: x 32 with left 3 and span 9 becomes
        // x 35, width 9. Top and height stay, so the glyphs remain aligned with each other.
        f.x += left;
        if (f.w < 0 || f.w > 2047) Report("BAD RESOURCE: W : %s\n", name_.c_str());
        if (f.x < 0 || f.x > 2047) Report("BAD RESOURCE: X : %s\n", name_.c_str());
    }
}

void Pck::ReleaseTexture() {
    Gfx_ReleaseTexture(name_);
    // The kept pointer must not outlive the entry; a later draw searches by name again.
    entry_ = nullptr;
}
