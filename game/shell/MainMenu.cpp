/*
 * Runs the main menu as a fade in, a wait for a click and a fade out, with running counting the
 * picture fades still to report. Appear starts one fade for each row, and the last one to finish
 * makes the real buttons. The pictures stay behind them with alpha 0, so that Disappear can show
 * them again and fade them out. A click on a row's button stores its command and sets leaving; the
 * command is sent when running drops back to 0.
 */
#include "game/shell/MainMenu.h"

#include "engine/anim/SSC_Appear.h"
#include "engine/anim/SSC_Dissapear.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SSC_SetAlpha.h"
#include "engine/anim/SlideShow.h"
#include "engine/app/FormattedText.h"
#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/Button.h"
#include "game/pictures/Pictures.h"
#include "game/play/GameMessages.h"
#include "game/profile/Profile.h"

// A button's tag is its index here, which differs from the picture number: exit has tag 3 but
// picture 5. Moving a row therefore changes its tag, and OnMessage lists the tags 0 to 3 one by
// one.
const std::array<MainMenu::Row, MainMenu::BUTTONS> MainMenu::ROWS{{
    {0, 418, 316, MSG_PLAY},
    {1, 207, 345, MSG_HISCORES},
    {2, 80, 424, MSG_OPTIONS},
    {5, 667, 520, MSG_EXIT},
}};

namespace {

// The welcome line's colour.
constexpr float NAME_R = 34 / 255.0f, NAME_G = 70 / 255.0f, NAME_B = 253 / 255.0f;

template <class Fade>
SlideShowCommand* Timed(int ticks) {
    auto* fade = new Fade();
    fade->SetDuration(ticks);
    return fade;
}

void GiveSamples(Button* button) {
    button->SetHoverSound("button_point");
    button->SetClickSound("button_click");
}

// A missing picture counts as zero wide, so the centring sums still work.
int FrameWidth(Pck* pack) { return pack ? pack->GetFrameWidth(0) : 0; }

}  // namespace

MainMenu::MainMenu() {
    background = new PckSprite;
    background->SetPck(GetPicMenuBkg(), 0);
    background->SetLayer(BACKGROUND_LAYER);
    background->SetPos(0, 0);
    Appear();
}

MainMenu::~MainMenu() {
    // The fades report to this object, so they are released before the rest is torn down.
    for (ActorHolder& picture : pictures) picture.Release();
    // Killed without Close: nothing of it may stay on screen or report to a gone menu.
    SetButtons(false);
    delete background;
}

void MainMenu::Appear() {
    for (size_t i = 0; i < ROWS.size(); ++i) {
        // Counted before the fade is queued; after the loop running stands at 4, one for each
        // message to come.
        ++running;
        SlideShow* show = pictures[i].CreateSlideShow(this, TAG_FADED_IN);
        PckSprite* sprite = show->GetPckSprite();
        sprite->SetPck(GetPicButton(ROWS[i].picture), 0);
        sprite->SetLayer(LAYER);
        sprite->SetAlpha(0);
        sprite->SetPos(ROWS[i].x, ROWS[i].y);
        show->Add(Timed<SSC_Appear>(FADE_TICKS));
        // The real button takes the picture's place at once.
        show->Add(new SSC_SetAlpha(0));
        // The receiver looks only at the tag, not at this code.
        show->Add(new SSC_Msg(1, 0));
    }
}

void MainMenu::Disappear() {
    leaving = true;
    SetButtons(false);
    for (ActorHolder& picture : pictures) {
        SlideShow* show = picture.As<SlideShow>();
        // A picture without a show sends no message, so it must not be counted, or running would
        // never reach 0.
        if (!show) continue;
        ++running;
        // The same shows served the fade in. The new tag sends their next message to the other
        // branch of OnMessage.
        show->SetListener(this, TAG_FADED_OUT);
        // Appear left the picture at alpha 0; it must be opaque again as the real button vanishes,
        // or there would be nothing to fade.
        show->Add(new SSC_SetAlpha(255));
        show->Add(Timed<SSC_Dissapear>(FADE_TICKS));
        show->Add(new SSC_Msg(1, 0));
    }
}

void MainMenu::Close() {
    // Its picture fades end with it: a fade-out cut short by a key must not finish later.
    for (ActorHolder& picture : pictures) picture.Release();
    SetButtons(false);
    if (background) background->SetPck(nullptr, 0);
    delete background;
    // Cleared because the destructor deletes background as well.
    background = nullptr;
    Kill();
}

// Switching off may be repeated, as Disappear, Close and the destructor all do it: each pointer is
// null afterwards. Switching on first switches off, so there is never a second set.
void MainMenu::SetButtons(bool on) {
    if (!on) {
        for (Button*& button : buttons) {
            if (button) button->Kill();
            button = nullptr;
        }
        if (profileButton) profileButton->Kill();
        profileButton = nullptr;
        delete nameLabel;
        nameLabel = nullptr;
        delete welcome;
        welcome = nullptr;
        return;
    }
    SetButtons(false);
    for (size_t i = 0; i < ROWS.size(); ++i) {
        auto* button = new Button(GetPicButton(ROWS[i].picture), LAYER);
        button->SetListener(this, static_cast<int>(i));
        button->GetSprite()->SetPos(ROWS[i].x, ROWS[i].y);
        GiveSamples(button);
        buttons[i] = button;
    }
    CreateProfileButton(TAG_PROFILE);
}

void MainMenu::CreateProfileButton(int tag) {
    Pck* click = GetPicProfileClick();
    // Centres the button on column 400: a frame 200 wide starts at 300.
    profileButton = new Button(click, CENTRE_X - FrameWidth(click) / 2, PROFILE_Y, LAYER);
    profileButton->SetListener(this, tag);
    GiveSamples(profileButton);

    Pck* welcomePack = GetPicProfileWelcome();
    welcome = new PckSprite;
    welcome->SetPck(welcomePack, 0);
    welcome->SetLayer(LAYER);

    nameLabel = new TextLabel;
    nameLabel->SetFont(GetFont2());
    nameLabel->SetColorF(NAME_R, NAME_G, NAME_B, 1.0f);
    nameLabel->SetLayer(LAYER);
    nameLabel->SetText(FormattedText("%s,", Profile::Instance().Name.c_str()).Text());
    // A label starts centred; the placement below takes its left edge.
    nameLabel->SetAlign(TextLabel::ALIGN_LEFT);

    // Places picture and name as one pair around the centre. With ww = 100 and wl = 60, half is
    // 80: the picture starts at 320 and ends at 420, and the name starts at 400 + 9 - 80 + 100 =
    // 429, nine pixels after it.
    const int ww = FrameWidth(welcomePack);
    const int wl = nameLabel->GetWidth();
    const int half = (ww + wl) / 2;
    welcome->SetPos(CENTRE_X - half, WELCOME_Y);
    nameLabel->SetPos(CENTRE_X + NAME_GAP - half + ww, NAME_Y);
}

int MainMenu::OnMessage(int senderTag, int, int code, int) {
    switch (senderTag) {
    case 0:
    case 1:
    case 2:
    case 3:
        // Keeps the first choice: a later click must neither replace pendingCommand nor start a
        // second set of fades.
        if (leaving) break;
        pendingCommand = ROWS[static_cast<size_t>(senderTag)].command;
        Disappear();
        break;
    case TAG_PROFILE:
        // Reports without a fade and leaves the menu as it is, but not once another choice is on
        // its way out.
        if (code == 4 && !leaving) Notify(MSG_PROFILES, 0, 0);
        break;
    case TAG_FADED_IN:
        // Four messages arrive, and only the one that takes running from 1 to 0 makes the buttons.
        if (--running == 0) SetButtons(true);
        break;
    case TAG_FADED_OUT:
        if (--running == 0) Notify(pendingCommand, 0, 0);
        break;
    default:
        break;
    }
    return 0;
}
