#pragma once
// One entry of the named-picture catalogue: a pack loaded on its first request and kept until
// the program ends. A pack whose image file was missing still fills the slot (with empty
// frames), so a missing picture is never tried again.

class Pck;

class PicSlot {
public:
    constexpr PicSlot() = default;
    // Runs among the exit-time destructors, after the shutdown callbacks: it frees the pack's
    // frame records only. The texture belongs to the texture bank and is not touched, so no GL
    // call happens after the device is gone.
    ~PicSlot();
    PicSlot(const PicSlot&) = delete;
    PicSlot& operator=(const PicSlot&) = delete;

    Pck* Get(const char* name, bool colorKey);
    Pck* GetFrames(const char* name, bool colorKey, int frameCount, int framesPerRow);

    bool IsFilled() const { return pck_ != nullptr; }
    Pck* Peek() const { return pck_; }
    // Empties the slot without touching GL. Only tests use it: their packs belong to the device
    // of the test that loaded them.
    void Forget();

private:
    Pck* pck_ = nullptr;
};
