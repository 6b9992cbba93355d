/*
 * Lays out a pop-up from a description in the profile, fades it in, and turns the player's answer
 * into one report to the owner. Both constructors call Build first, because it fixes left, top and
 * textOffset, from which the lines and buttons are then placed. Clicks only record a result and
 * start the fade-out through Close; Tick moves the fade, and Report notifies the owner and kills
 * the object. The parts hold absolute screen positions, so a move has to place them all again.
 */
#include "game/shell/ToolTip.h"

#include "engine/anim/SlideShow.h"
#include "engine/input/InputZone.h"
#include "engine/scene/Pck.h"
#include "engine/scene/TextLabelEx.h"
#include "engine/ui/Button.h"
#include "game/pictures/ButtonPictures.h"
#include "game/pictures/Pictures.h"
#include "game/profile/Profile.h"
#include "game/shell/TileFrame.h"

#include <algorithm>

namespace {
constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;
// Right release, opaque: a right click on the frame answers like the first button, and left
// clicks pass through to what lies beneath.
constexpr int TIP_ZONE_FLAGS = 0x440;
constexpr int AVATAR_DX = 29, AVATAR_DY = 28;
constexpr int AVATAR_GAP = 12;
constexpr int TEXT_DX = 28, TEXT_DY = 20, LINE_STEP = 25;
constexpr int BUTTON_BOTTOM_GAP = 5;
constexpr int BUTTON_SIDE_GAP = 10;
constexpr int LEVEL_START_COLUMNS = 20;
constexpr int HEADLINE_R = 255, HEADLINE_G = 39, HEADLINE_B = 3;

int FrameW(Button* b) { return b && b->GetPack() ? b->GetPack()->GetFrameWidth(0) : 0; }
int FrameH(Button* b) { return b && b->GetPack() ? b->GetPack()->GetFrameHeight(0) : 0; }
}  // namespace

// Prefers the right of the point and above it, and gives up each side separately when the pop-up
// would cross that screen edge. The corner returned is the one that touches the point. For a 300 x
// 200 pop-up at (600, 100), 900 is past 800 and 100 - 200 is negative, so it goes to the left and
// below: (300, 100) with corner 2, top-right.
ToolTip::Placement ToolTip::Beside(int x, int y, int w, int h) {
    bool fitsRight = x + w <= SCREEN_W;
    bool fitsAbove = y - h >= 0;
    if (fitsRight) return fitsAbove ? Placement{x, y - h, 3} : Placement{x, y, 1};
    return fitsAbove ? Placement{x - w, y - h, 4} : Placement{x - w, y, 2};
}

int ToolTip::GetWidth() const { return TileFrame::WidthFor(columns); }
int ToolTip::GetHeight() const { return TileFrame::HeightFor(rows); }

ToolTip::ToolTip(int layer, int tip, int x, int y) : layer(layer), tip(tip) {
    TipDesc& desc = Profile::Instance().TipDesc;
    desc.Load(tip);
    centreX = desc.x;
    centreY = desc.y;
    columns = desc.w;
    rows = desc.h;
    avatarIndex = desc.avatar;
    buttonType = desc.buttontype;
    Build(x, y, buttonType != 0, layer + 2);
    for (size_t i = 0; i < desc.lines.size(); ++i) {
        // A line without a colour of its own takes the default TipColor, so the colour list may be
        // shorter than the text.
        TipColor c = i < desc.colours.size() ? desc.colours[i] : TipColor{};
        AddLine(desc.lines[i].c_str(), layer + 2, c.r, c.g, c.b);
    }
    if (buttonType == 1) {
        firstButton = MakeButton(ButtonPictures::U_RESUME, 1, layer + 2);
    } else if (buttonType == 2) {
        firstButton = MakeButton(ButtonPictures::U_OK, 1, layer + 2);
        secondButton = MakeButton(ButtonPictures::U_CANCEL, 2, layer + 2);
    }
    PlaceButtons();
    // Comes last because it reaches only parts that already exist; they stay invisible until the
    // first fade-in tick.
    SetAlpha(0);
}

ToolTip::ToolTip(int layer) : layer(layer), tip(0) {
    const LevelDesc& level = Profile::Instance().LevelDesc;
    int count = std::min<int>(level.tiplines, MAX_TIP_LINES);
    centreX = SCREEN_W / 2;
    centreY = SCREEN_H / 2;
    columns = LEVEL_START_COLUMNS;
    // Two rows more than the text leave room for the button. Three lines give 5 rows, so a frame
    // of 5 * 25 + 50 = 175 pixels.
    rows = count + 2;
    avatarIndex = level.tipavatar;
    buttonType = 0;
    // The level-start message always answers a right click.
    Build(-1, -1, true, layer + 1);
    for (int i = 0; i < count; ++i) {
        if (i == 0) AddLine(level.tipstring[i].c_str(), layer + 2, HEADLINE_R, HEADLINE_G, HEADLINE_B);
        else AddLine(level.tipstring[i].c_str(), layer + 2, 255, 255, 255);
    }
    // Button type 0 and yet one button: it closes the message with result 0.
    firstButton = MakeButton(ButtonPictures::U_RESUME, 0, layer + 1);
    PlaceButtons();
    SetAlpha(0);
}

void ToolTip::Build(int x, int y, bool answersRightClick, int avatarLayer) {
    const int w = GetWidth();
    const int h = GetHeight();
    frame = std::make_unique<TileFrame>(0, 0, rows, columns);
    left = centreX - w / 2;
    top = centreY - h / 2;
    // Only x is tested: -1 keeps the centred position and shows no pointer, whatever y is.
    if (x != -1) {
        Placement p = Beside(x, y, w, h);
        left = p.left;
        top = p.top;
        frame->SetPointerCorner(p.corner);
        // The buttons are placed around centreX, so the centre must follow the frame to its new
        // place.
        centreX = left + w / 2;
        centreY = top + h / 2;
    }
    frame->MoveBy(left, top);
    frame->SetLayer(layer);
    if (answersRightClick) frame->Background()->SetInputZone(TIP_ZONE_FLAGS, this, 0);

    // A missing avatar (an index below 1, or no picture) shows nothing and moves no text.
    SlideShow* show = avatar.CreateSlideShow();
    Pck* pic = avatarIndex >= 1 ? GetPicAvatar(avatarIndex) : nullptr;
    if (pic) {
        show->GetPckSprite()->SetPck(pic, 0);
        textOffset = pic->GetFrameWidth(0) + AVATAR_GAP;
    }
    show->GetSprite()->SetLayer(avatarLayer);
    show->GetSprite()->SetPos(left + AVATAR_DX, top + AVATAR_DY);
}

void ToolTip::AddLine(const char* text, int lineLayer, int r, int g, int b) {
    auto* label = new TextLabelEx(GetFont1(), text);
    label->SetLayer(lineLayer);
    // The list does not hold the new label yet, so its size is the index of this line: the third
    // line sits 20 + 50 = 70 pixels below the top.
    label->SetPos(left + textOffset + TEXT_DX, top + TEXT_DY + LINE_STEP * static_cast<int>(lines.size()));
    label->SetColor(r, g, b);
    lines.push_back(label);
    lineCount = static_cast<int>(lines.size());
}

Button* ToolTip::MakeButton(int pictureIndex, int tag, int buttonLayer) {
    auto* button = new Button(GetPicButton(pictureIndex), buttonLayer);
    button->SetListener(this, tag);
    button->SetHoverSound("button_point");
    button->SetClickSound("button_click");
    return button;
}

// Two buttons stand 10 pixels either side of the centre; one alone is centred. With the centre at
// 400 and pictures 100 wide, a pair starts at 290 and 410, a single button at 350.
void ToolTip::PlaceButtons() {
    const int h = GetHeight();
    if (secondButton) {
        firstButton->GetSprite()->SetPos(centreX - FrameW(firstButton) - BUTTON_SIDE_GAP,
                                         top + h - FrameH(firstButton) - BUTTON_BOTTOM_GAP);
        secondButton->GetSprite()->SetPos(centreX + BUTTON_SIDE_GAP, top + h - FrameH(secondButton) - BUTTON_BOTTOM_GAP);
    } else if (firstButton) {
        firstButton->GetSprite()->SetPos(centreX - FrameW(firstButton) / 2, top + h - FrameH(firstButton) - BUTTON_BOTTOM_GAP);
    }
}

void ToolTip::PlaceParts() {
    if (SlideShow* show = Avatar()) show->GetSprite()->SetPos(left + AVATAR_DX, top + AVATAR_DY);
    PlaceButtons();
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i]->SetPos(left + textOffset + TEXT_DX, top + TEXT_DY + LINE_STEP * static_cast<int>(i));
}

void ToolTip::PlaceBeside(int x, int y) {
    const int w = GetWidth();
    const int h = GetHeight();
    Placement p = Beside(x, y, w, h);
    frame->SetPointerCorner(p.corner);
    // The frame moves by a difference, so this must run while left and top still hold the old
    // place.
    frame->MoveBy(p.left - left, p.top - top);
    left = p.left;
    top = p.top;
    centreX = left + w / 2;
    centreY = top + h / 2;
    PlaceParts();
}

// Paints the parts without touching the alpha member, so the next tick of a fade overrides a value
// set from outside.
void ToolTip::SetAlpha(int value) {
    if (frame) frame->SetAlpha(value);
    if (SlideShow* show = Avatar()) show->GetSprite()->SetAlpha(value);
    if (firstButton) firstButton->GetSprite()->SetAlpha(value);
    if (secondButton) secondButton->GetSprite()->SetAlpha(value);
    for (TextLabelEx* line : lines) line->SetAlpha(value);
}

ToolTip::~ToolTip() {
    if (frame) frame->Clear();
    for (TextLabelEx* line : lines) delete line;
    lines.clear();
    if (firstButton) firstButton->Kill();
    if (secondButton) secondButton->Kill();
    avatar.Release();
}

void ToolTip::Tick() {
    if (reported) return;
    if (state == FADING_IN) {
        // With no text there is nothing to show, so the owner gets its report on the first tick
        // instead of waiting for an answer.
        if (lines.empty()) {
            Report();
            return;
        }
        ++fadeTicks;
        // Computed from the tick count, so rounding does not add up: tick 1 gives 6, tick 20 gives
        // 127 and tick 40 exactly 255.
        alpha = fadeTicks * 255 / FADE_IN_TICKS;
        if (alpha >= 255) {
            alpha = 255;
            state = SHOWN;
        }
        SetAlpha(alpha);
    } else if (state == FADING_OUT) {
        // Starts from the alpha reached so far. From 255 the report comes on the 26th tick; a
        // pop-up closed at 63, after 10 ticks of fade-in, is gone on the 7th.
        alpha -= FADE_OUT_STEP;
        if (alpha < 0) {
            alpha = 0;
            SetAlpha(alpha);
            Report();
            return;
        }
        SetAlpha(alpha);
    }
}

int ToolTip::OnMessage(int senderTag, int, int, int) {
    if (reported) return 1;
    // The level-start button has tag 0 and leaves the result as it is. During the fade-out a click
    // on the other button still replaces the earlier answer.
    if (senderTag == 1 || senderTag == 2) result = senderTag;
    Close();
    return 1;
}

int ToolTip::OnMouse(int eventCode, int) {
    if (reported || eventCode != InputZoneFlags::RIGHT_UP) return 1;
    result = 1;
    Close();
    return 1;
}

// The first call starts the fade-out, even in the middle of the fade-in; a second one while fading
// skips the rest and reports at once.
void ToolTip::Close() {
    if (state == FADING_OUT) Report();
    else state = FADING_OUT;
}

void ToolTip::Report() {
    // Set before the owner is told, so that a click or tick arriving from then on cannot report
    // twice.
    reported = true;
    Notify(0, result, 0);
    Kill();
}
