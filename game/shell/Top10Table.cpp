/*
 * Builds the high-score panel as one group of sprites, then runs it by messages. The constructor
 * fills the group from the score list, centres its area and starts the slide-in. After that
 * OnMessage drives it: a click starts the slide-out, whose end leads to Notify.
 */
#include "game/shell/Top10Table.h"

#include "engine/anim/SlideShow.h"
#include "engine/app/FormattedText.h"
#include "engine/scene/GroupSprite.h"
#include "engine/scene/Pck.h"
#include "engine/ui/Button.h"
#include "game/pictures/ButtonPictures.h"
#include "game/pictures/Pictures.h"

namespace {
constexpr int CLICKED = 4;
}  // namespace

Top10Table::Top10Table() {
    // The menu background stays where it is while the plate slides over it.
    background.SetLayer(LAYER_BACKGROUND);
    background.SetPck(GetPicMenuBkg(), 0);
    plate.SetLayer(LAYER_PLATE);
    plate.SetPck(GetPicHiscoresPlate(), 0);
    sprite->AddChild(&plate, 0, 0);

    done = new Button(GetPicButton(ButtonPictures::U_DONE), LAYER_BUTTON);
    done->SetClickSound("button_click");
    done->SetHoverSound("button_point");
    done->SetListener(this, 0);
    sprite->AddChild(done->GetSprite(), BUTTON_DX, BUTTON_DY);

    Pck* font = GetFont1();
    // Stops at the first zero score, so three scores give three pairs of labels and the other
    // labels never join the group. Row 2 sits at 100 + 34 * 2 = 168.
    for (int row = 0; row < Top10List::ROWS && list.Row(row).score != 0; ++row) {
        const int dy = FIRST_ROW_DY + ROW_SPACING * row;
        TextLabel& name = names[static_cast<size_t>(row)];
        name.SetLayer(LAYER_LABELS);
        name.SetFont(font);
        name.SetAlign(TextLabel::ALIGN_LEFT);
        name.SetText(list.Row(row).name);
        sprite->AddChild(&name, NAME_DX, dy);
        TextLabel& score = scores[static_cast<size_t>(row)];
        score.SetLayer(LAYER_LABELS);
        score.SetFont(font);
        score.SetAlign(TextLabel::ALIGN_RIGHT);
        score.SetText(FormattedText("%d", list.Row(row).score).Text());
        sprite->AddChild(&score, SCORE_DX, dy);
    }

    // Without a picture the area shrinks to the point (400, 300); a 500 by 400 plate gives (150,
    // 100, 650, 500).
    const int width = plate.GetPck() ? plate.GetPck()->GetFrameWidth(0) : 0;
    const int height = plate.GetPck() ? plate.GetPck()->GetFrameHeight(0) : 0;
    const int left = 400 - width / 2;
    const int top = 300 - height / 2;
    area = Rect(left, top, left + width, top + height);
    GetGroupSlideShow()->SetListener(this, 0);
    SlideIn();
}

Top10Table::~Top10Table() {
    // The labels and the plate go before the group's sprite: it must not place them any more.
    sprite->ClearChildren();
    if (done) {
        // Detached first, so the button can't report to a panel that is being destroyed.
        done->SetListener(nullptr, 0);
        done->Kill();
        done = nullptr;
    }
}

// Button and slide show both report with tag 0, so only the code tells them apart.
int Top10Table::OnMessage(int, int, int code, int) {
    if (code == CLICKED) {
        // One slide-out: clicks while it runs would queue more and report more than once.
        if (state != 2) SlideOut(0);
    } else if (code == GROUP_SLID_OUT) {
        if (!reported) {
            // Set before Notify, so a message arriving during that call can't report again.
            reported = true;
            Notify(0, 0, 0);
        }
    }
    return 1;
}
