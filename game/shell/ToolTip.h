#pragma once
// A framed pop-up: text lines, an optional avatar, none, one or two buttons, a fade-in and a
// fade-out, and one result reported to its owner as (0, result, 0) once it has gone: 1 for
// the first button or a right click on the frame, 2 for the second button, 0 otherwise.
//
// Two forms: a tip from its [Tip%d] description, centred at the tip's own place or beside a
// point; and the level-start message from the current level's description.

#include "engine/scene/Actor.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/ActorHolder.h"

#include <memory>
#include <vector>

class Button;
class SlideShow;
class TextLabelEx;
class TileFrame;

class ToolTip : public Actor {
public:
    enum State { FADING_IN = 0, SHOWN = 1, FADING_OUT = 2 };
    static constexpr int FADE_IN_TICKS = 40;
    static constexpr int FADE_OUT_STEP = 10;

    // Beside (x, y), or centred at the tip's own place when x is -1.
    ToolTip(int layer, int tip, int x, int y);
    // The level-start message, centred on the screen.
    explicit ToolTip(int layer);
    ~ToolTip() override;

    int OnMouse(int eventCode, int zoneValue) override;
    void Tick() override;
    int OnMessage(int senderTag, int a, int code, int value) override;

    void PlaceBeside(int x, int y);
    void SetAlpha(int alpha);

    // Where a w x h pop-up goes beside (x, y): its top-left corner and the pointer corner.
    struct Placement {
        int left, top, corner;
        bool operator==(const Placement&) const = default;
    };
    static Placement Beside(int x, int y, int w, int h);

    int GetState() const { return state; }
    int GetAlpha() const { return alpha; }
    int GetResult() const { return result; }
    int GetLeft() const { return left; }
    int GetTop() const { return top; }
    int GetCentreX() const { return centreX; }
    int GetCentreY() const { return centreY; }
    int GetWidth() const;
    int GetHeight() const;
    int GetTextOffset() const { return textOffset; }
    int GetLayer() const { return layer; }
    int GetTip() const { return tip; }
    TileFrame* Frame() const { return frame.get(); }
    Button* FirstButton() const { return firstButton; }
    Button* SecondButton() const { return secondButton; }
    SlideShow* Avatar() const { return avatar.As<SlideShow>(); }
    const std::vector<TextLabelEx*>& Lines() const { return lines; }
    bool HasReported() const { return reported; }

private:
    // Frame, zone, avatar and lines common to both forms.
    void Build(int x, int y, bool answersRightClick, int avatarLayer);
    void AddLine(const char* text, int lineLayer, int r, int g, int b);
    Button* MakeButton(int pictureIndex, int tag, int buttonLayer);
    void PlaceButtons();
    void PlaceParts();
    void Close();
    void Report();

    int centreX = 0, centreY = 0;
    int columns = 0, rows = 0;
    int state = FADING_IN;
    int alpha = 0;
    int fadeTicks = 0;
    int lineCount = 0;
    int avatarIndex = 0;
    int left = 0, top = 0;
    int textOffset = 0;
    int buttonType = 0;
    int layer = 0;
    int tip = 0;
    std::unique_ptr<TileFrame> frame;
    Button* firstButton = nullptr;
    Button* secondButton = nullptr;
    ActorHolder avatar;
    std::vector<TextLabelEx*> lines;
    int result = 0;
    // Once reported, later clicks of the same frame (queued before the kill) do nothing.
    bool reported = false;
};
