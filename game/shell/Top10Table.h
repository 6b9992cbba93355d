#pragma once
// The high-score panel: the plate with the ten names and scores slides in from above the
// screen over the menu background; its done button slides it out again, and once it is out
// the panel reports (0, 0, 0) to its parent, once. The parent kills it.

#include "engine/scene/Actor.h"
#include "engine/scene/PckSprite.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/Group.h"
#include "game/shell/Top10List.h"

#include <array>
#include <cstddef>

class Button;

class Top10Table : public Actor, public Group {
public:
    static constexpr int LAYER_BACKGROUND = 799;
    static constexpr int LAYER_PLATE = 800;
    static constexpr int LAYER_LABELS = 801;
    static constexpr int LAYER_BUTTON = 802;
    static constexpr int BUTTON_DX = 127;
    static constexpr int BUTTON_DY = 450;
    static constexpr int NAME_DX = 90;
    static constexpr int SCORE_DX = 350;
    static constexpr int FIRST_ROW_DY = 100;
    static constexpr int ROW_SPACING = 34;

    Top10Table();
    ~Top10Table() override;

    // The done button's click (code 4) slides the panel out; the end of the slide-out (code 5)
    // is reported to the parent. The end of the slide-in is ignored.
    int OnMessage(int senderTag, int a, int code, int value) override;

    const Top10List& List() const { return list; }
    TextLabel& NameLabel(int row) { return names[static_cast<size_t>(row)]; }
    TextLabel& ScoreLabel(int row) { return scores[static_cast<size_t>(row)]; }
    PckSprite& Plate() { return plate; }
    PckSprite& BackgroundSprite() { return background; }
    Button* DoneButton() const { return done; }

private:
    std::array<TextLabel, Top10List::ROWS> scores;
    std::array<TextLabel, Top10List::ROWS> names;
    PckSprite plate;
    PckSprite background;
    Button* done = nullptr;
    Top10List list;
    bool reported = false;
};
