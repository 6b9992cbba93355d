#pragma once
// A picture pack: one texture of the texture bank cut into numbered frames, either by the
// frame table beside the image ("<name>.map": records "texture X Y W H") or by a regular grid.
// Bitmap fonts are packs of 256 frames indexed by character byte.

#include "engine/scene/PckFrame.h"
#include "engine/scene/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SpriteProperties;
struct TextureEntry;

class Pck {
public:
    // Looks for "<folder>/<name>.dds", ".png", ".jpg", ".tga" in the picture folder, in that
    // order. The pack always has at least frameCount frames (empty ones when the image or the
    // frame table lacks them), so callers can index every frame they asked for.
    Pck(const std::string& name, bool colorKey, int frameCount, int framesPerRow);
    // A pack of one frame over a new blank texture "<folder>/<name>.png" (no file is read).
    static std::unique_ptr<Pck> CreateBlank(const std::string& name, int width, int height);
    ~Pck();
    Pck(const Pck&) = delete;
    Pck& operator=(const Pck&) = delete;

    // Values outside 0..2047 are reported (and kept).
    void AddFrame(int x, int y, int w, int h);
    int GetFrameCount() const { return static_cast<int>(frames_.size()); }
    // Indices outside the frames give 0.
    int GetFrameWidth(int n) const { return Valid(n) ? frames_[n].w : 0; }
    int GetFrameHeight(int n) const { return Valid(n) ? frames_[n].h : 0; }
    int GetFrameX(int n) const { return Valid(n) ? frames_[n].x : 0; }
    int GetFrameY(int n) const { return Valid(n) ? frames_[n].y : 0; }
    const PckFrame& Frame(int n) const { return Valid(n) ? frames_[n] : kEmpty; }
    // (x, y, x + trunc(w * scale x), y + trunc(h * scale y)); the right and bottom edges are
    // x + w and y + h. Rotation and centred scaling are not counted.
    Rect GetFrameRect(int n, int x, int y, const SpriteProperties* props) const;
    void DrawFrameF(int n, float x, float y, const SpriteProperties* props);
    void DrawFrame(int n, int x, int y, const SpriteProperties* props);
    // Cuts every glyph but frame 0 down to its widest run of opaque columns.
    void TrimGlyphs();
    // Removes the pack's texture from the texture bank.
    void ReleaseTexture();

    const std::string& GetName() const { return name_; }
    uint32_t GetImageWidth() const { return width_; }
    uint32_t GetImageHeight() const { return height_; }

    // The frame records of a ".map" text; false when a record's four numbers could not all
    // be read (reading ends there). Other tokens are skipped and counted in badTokens.
    static bool ParseMap(std::string_view text, std::vector<PckFrame>& frames, int* badTokens = nullptr);
    // A frame of a table cut to the image; one with nothing left inside is empty (0, 0, 0, 0).
    static PckFrame ClampToImage(const PckFrame& frame, uint32_t width, uint32_t height);
    // Where packs look for pictures: [Game] PicturesPath, "./pic/" until the engine sets it.
    static void SetPicturesFolder(const std::string& folder);
    static const std::string& PicturesFolder();

private:
    Pck() = default;
    bool Valid(int n) const { return n >= 0 && static_cast<size_t>(n) < frames_.size(); }
    const TextureEntry* Entry();

    static const PckFrame kEmpty;
    std::string name_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    std::vector<PckFrame> frames_;
    const TextureEntry* entry_ = nullptr;
    uint64_t entryGeneration_ = 0;
};

void DeletePck(Pck* pck);
