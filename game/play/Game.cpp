#include "game/play/Game.h"

#include "engine/app/FormattedText.h"
#include "engine/app/IniBatch.h"
#include "engine/app/Settings.h"
#include "engine/text/LocalizedTexts.h"
#include "engine/sound/Sound.h"
#include "game/effects/BonusSpoiler.h"
#include "game/effects/Decorations.h"
#include "game/field/FieldObject.h"
#include "game/field/PlatformShoot.h"
#include "game/pictures/Pictures.h"
#include "game/play/GameMenu.h"
#include "game/play/GameMessages.h"
#include "game/play/LevelTimer.h"
#include "game/play/LifeCounter.h"
#include "game/play/Scoring.h"
#include "game/profile/Profile.h"
#include "game/shell/Top10List.h"
#include "platform/crt/CrtRandom.h"
#include "platform/win/Clock.h"
#include "platform/win/ReportOnce.h"

#include <string>

uint8_t GamePaused = 0;
Game* GameInstance = nullptr;

namespace {

constexpr int SCORE_X = 156;
constexpr int SCORE_Y = 1;
constexpr int DEBUG_LABEL_Y1 = 560;
constexpr int DEBUG_LABEL_Y2 = 580;
// A timer tick is an 80th of a second of level time.
constexpr int TIMER_TICKS_PER_SECOND = 80;
constexpr size_t KEPT_LOST_MESSAGES = 32;

TextLabel* MakeDebugLabel(int y) {
    auto* label = new TextLabel;
    label->SetFont(GetFont1());
    label->SetAlign(TextLabel::ALIGN_LEFT);
    label->SetLayer(DEBUG_LABEL_LAYER);
    label->SetPos(0, y);
    return label;
}

FormattedText UserSection() { return FormattedText("User%d", Profile::Instance().LastActiveUser); }

}  // namespace

Game& Game::Instance() {
    if (!GameInstance) GameInstance = new Game;
    return *GameInstance;
}

void Game::Destroy() {
    Game* game = GameInstance;
    GameInstance = nullptr;
    if (!game) return;
    game->EndPopUps();
    game->Kill();
}

Game::Game()
    : load(*this),
      levelStart(*this),
      selecting(*this),
      splashLevel(*this),
      gameover(*this),
      gameLostLife(*this),
      gamewin(*this),
      showMap(*this),
      statsScreen(*this),
      storeScreen(*this),
      bonusGame(*this) {
    decorations_.Reset(new Decorations);
    scoring_.Reset(new Scoring);
    lives_.Reset(new LifeCounter);
    shooter_.Reset(new PlatformShoot);
    timer_.Reset(new LevelTimer);
    Decor().SetFrontBorderOwner(&Shooter());
    title_.SetFont(GetFont1());
    title_.SetAlign(TextLabel::ALIGN_CENTER);
    title_.SetLayer(TITLE_LAYER);
    title_.SetPos(TITLE_X, TITLE_Y);
    if (ReadIniInt("Debug", "dbgstr1", 0) != 0) debug1_ = MakeDebugLabel(DEBUG_LABEL_Y1);
    if (ReadIniInt("Debug", "dbgstr2", 0) != 0) debug2_ = MakeDebugLabel(DEBUG_LABEL_Y2);
    GamePaused = 0;
    Profile::Instance().SetSavedGame(this);
}

Game::~Game() {
    if (Profile::Instance().GetSavedGame() == this) Profile::Instance().SetSavedGame(nullptr);
    if (GameInstance == this) GameInstance = nullptr;
    EndPopUps();
    delete debug1_;
    delete debug2_;
    // The children die with the holders; the platforms still standing are the grid's to end.
}

// --- Forwarding ---------------------------------------------------------------------------

int Game::OnMouse(int event, int value) {
    if (state_ && !GamePaused && value < FIRST_NON_CELL_VALUE) state_->OnMouse(event, value);
    return 1;
}

void Game::Tick() {
    if (state_ && !GamePaused) state_->Tick();
}

int Game::OnMessage(int tag, int a, int code, int value) {
    if (state_) state_->OnMessage(tag, a, code, value);
    return 1;
}

void Game::SetState(GameState* state) {
    if (state_) state_->OnExit();
    state_ = state;
    if (stateObserver_ && state) stateObserver_(state);
    // OnEnter may switch to another state at once (a level that does not exist, a wait with
    // nothing to wait for): that inner switch runs to its end in there, so nothing may touch
    // the state after this call.
    if (state) state->OnEnter();
}

void SetGameState(GameState* state) {
    if (GameInstance) GameInstance->SetState(state);
}

void Game::AdoptPopUp(Actor* popUp, int tag) {
    // Those that have reported and gone leave empty handles behind.
    std::erase_if(popUps_, [](const ActorHandle& h) { return !h; });
    popUp->SetListener(this, tag);
    popUps_.emplace_back(popUp);
}

void Game::EndPopUps() {
    for (ActorHandle& popUp : popUps_)
        if (Actor* alive = popUp.Get()) alive->Kill();
    popUps_.clear();
}

// --- Pausing ------------------------------------------------------------------------------

void Game::Pause() {
    Timer().Pause();
    if (state_ && state_->CanPause()) {
        GamePaused = 1;
        state_->OnPause();
    }
}

void Game::Resume() {
    // Only play runs the level time: a pause screen closed during a level start, a pop-up or
    // the statistics, or the resume that follows a restart, must not let it drain.
    if (state_ && state_->CanPause()) Timer().Resume();
    if (GamePaused) {
        GamePaused = 0;
        if (state_) state_->OnResume();
    }
}

void Game::HaltPlay() {
    Timer().Pause();
    Notify(MSG_PLAY_HALTED, 0, 0);
}

void Game::ResumePlay() {
    Timer().Resume();
    Notify(MSG_PLAY_RESUMED, 0, 0);
}

// --- Starting and ending games ------------------------------------------------------------

void Game::NewGame() {
    Profile& profile = Profile::Instance();
    profile.ResetProgress();
    profile.UserRecord.GameSession = 1;
    crt::srand(timeGetTime());
    profile.LoadEpisode();
    StartLevel();
    Decor().Setup();
    Shooter().Init();
    GetScoring().Reset();
    LifeCounter& lives = Lives();
    lives.SetShown(0);
    lives.SetPending(0);
    lives.Add(START_LIVES);
    profile.UserRecord.Lifes = lives.GetValue();
    if (state_) {
        GamePaused = 0;
        state_->OnResume();
    }
    SetState(&levelStart);
}

void Game::ContinueGame() {
    Profile& profile = Profile::Instance();
    crt::srand(GetTickCount());
    profile.LoadEpisode();
    StartLevel();
    Decor().Setup();
    Shooter().Init();
    Scoring& scoring = GetScoring();
    scoring.ResetLevel();
    scoring.SetShown(profile.UserRecord.LastScore);
    Lives().SetShown(profile.UserRecord.Lifes);
    if (state_) {
        GamePaused = 0;
        state_->OnResume();
    }
    SetState(&load);
}

void Game::RestartLevel() {
    grid_.Clear();
    Timer().Pause();
    // The level starts again from the score it started with. What was still counting in at
    // the level start is already part of that score, and the rest belongs to the level being
    // abandoned, so nothing may go on counting in on top of it.
    Profile& profile = Profile::Instance();
    const int resetScore = profile.UserRecord.LastResetScore;
    Scoring& scoring = GetScoring();
    scoring.SetPending(0);
    scoring.SetShown(resetScore);
    profile.UserRecord.LastScore = resetScore;
    StartLevel();
    if (menu_) menu_->EnableMenuButton();
    SetState(&levelStart);
}

void Game::StartLevel() {
    moneyDropped_ = 0;
    livesDropped_ = 0;
    iceDropped_ = 0;
    bonusDropCounter_ = 0;
    fieldRecord_ = FieldRecord{};
    Profile& profile = Profile::Instance();
    profile.LoadLevel();
    Timer().Start(profile.UserRecord.TimerEnabled ? profile.LevelDesc.timer : 0);
    title_.SetText(FormattedText("%s %d-%d", GetLocalizedText("TOKEN_LEVEL").c_str(),
                                 static_cast<int>(profile.LastEpisode), static_cast<int>(profile.LastLevel))
                       .Text());
    if (debug1_) debug1_->SetText("RELEASE_1_0");
    if (debug2_) debug2_->SetText("");
}

void Game::NextLevel(int k) {
    Profile& profile = Profile::Instance();
    profile.LastLevel = static_cast<uint8_t>(profile.LastLevel + k);
    StartLevel();
}

void Game::NextEpisode(int k) {
    Profile& profile = Profile::Instance();
    profile.LastEpisode = static_cast<uint8_t>(profile.LastEpisode + k);
    profile.LastLevel = 1;
    profile.LoadEpisode();
    StartLevel();
    Decor().Setup();
}

bool Game::HasLevel(int k) const {
    const Profile& profile = Profile::Instance();
    const int level = profile.LastLevel + k;
    return level >= 1 && level <= profile.EpisodeDesc.levelmax;
}

bool Game::HasEpisode(int k) const {
    const Profile& profile = Profile::Instance();
    const int episode = profile.LastEpisode + k;
    return episode >= 1 && episode <= profile.episodemax;
}

void Game::ResetPanel() {
    Lives().GetLabel().SetVisible(true);
    title_.SetVisible(true);
    Scoring& scoring = GetScoring();
    scoring.SetPosition(SCORE_X, SCORE_Y);
    scoring.GetLabel().SetFont(GetFont1());
    if (menu_) menu_->ShowMenuButton();
    Decor().EnableAmbience(true);
}

void Game::FinishGame() {
    Profile& profile = Profile::Instance();
    {
        Top10List top10;
        top10.Insert(GetScoring().GetValue(), profile.Name);
    }
    profile.UserRecord.GameSession = 0;
    Notify(MSG_MAIN_MENU, 0, 0);
}

void Game::SkipLevelSplash() {
    if (state_ != &splashLevel || splashLevel.falling != 0) return;
    if (splashLevel.popup) {
        splashLevel.popup->Hide();
        // It kills itself once it has shrunk away.
        splashLevel.popup = nullptr;
    }
    SetState(&statsScreen);
}

void Game::JumpToMusic(const char* key) { JumpToMusicOrder(ReadIniInt("Sound", key, 0)); }

void Game::NoteLostMessage(int tag) {
    if (lostMessages_.size() >= KEPT_LOST_MESSAGES) lostMessages_.erase(lostMessages_.begin());
    lostMessages_.push_back(FormattedText("LOST MESSAGE from:%d", tag).ToString());
    platform::ReportOnce("zell: " + lostMessages_.back());
}

// --- Random choices -----------------------------------------------------------------------

int Game::PickRandomColor() {
    const int colors = Profile::Instance().LevelDesc.colors;
    // No colour to draw from: no draw either, so the sequence of later draws is kept.
    if (colors < 1) return 0;
    return crt::rand() % colors;
}

int Game::RollBonus() {
    if (++bonusDropCounter_ >= BONUS_DROP_PERIOD) bonusDropCounter_ = 0;
    if (crt::rand() % (BONUS_DROP_PERIOD - bonusDropCounter_) != 0) return 0;
    const auto& slots = Profile::Instance().UserRecord.UserBonusSelected;
    return slots[static_cast<size_t>(crt::rand() % BONUS_SLOTS)];
}

// --- Tips ---------------------------------------------------------------------------------

void Game::RequestTip(int tip, int x, int y) {
    if (pendingTip_ != 0) return;
    // The low-time tip is taken even when seen: it then holds the place, and is dropped
    // unshown, every tick it is asked for.
    if (tip != 2 && Profile::Instance().IsTipShown(tip)) return;
    pendingTip_ = tip;
    tipX_ = x;
    tipY_ = y;
}

void Game::ShowPendingTip() {
    if (pendingTip_ == 0) return;
    const int tip = pendingTip_;
    pendingTip_ = 0;
    Profile& profile = Profile::Instance();
    if (!profile.UserRecord.ShowHints || profile.IsTipShown(tip)) return;
    profile.UserRecord.TipsStatus[static_cast<size_t>(tip)] = 1;
    Notify(MSG_SHOW_TIP, tip, 0);
}

// --- The game in progress -----------------------------------------------------------------

void Game::RecordField() {
    grid_.SerializeField();
    const FieldObject& ball = Shooter().GetBall();
    fieldRecord_ = FieldRecord{true, GetScoring().GetValue(), ball.GetColor(), ball.GetBonus()};
}

bool Game::SaveGame() {
    Profile& profile = Profile::Instance();
    // Joins the user's save when there is one: the keys reach the file with it.
    IniBatch batch;
    const FormattedText section = UserSection();
    const int levelSession = profile.UserRecord.LevelSession;
    // In play the field text is that of the last rest, so the thrower and the score saved
    // with it are those of that moment too: a move half done is neither scored twice nor its
    // bonus doubled when the game is continued.
    const bool fromRecord = levelSession == 1 && fieldRecord_.valid;
    GetScoring().Save();
    bool ok = WriteIniInt(section, "Game_MoneyDropped", moneyDropped_);
    ok = WriteIniInt(section, "Game_LifesDropped", livesDropped_) && ok;
    ok = WriteIniInt(section, "Game_IceDropped", iceDropped_) && ok;
    ok = WriteIniInt(section, "Game_TipToShow", pendingTip_) && ok;
    ok = WriteIniInt(section, "Game_lvTimer", levelSession == 3 ? 0 : Timer().GetRemaining()) && ok;
    if (fromRecord) {
        ok = WriteIniInt(section, "Game_balltoshoot_c", fieldRecord_.colour) && ok;
        ok = WriteIniInt(section, "Game_balltoshoot_b", fieldRecord_.bonus) && ok;
    } else {
        Shooter().Save();
    }
    grid_.WriteSavedField();
    if (fromRecord) {
        profile.UserRecord.LastScore = fieldRecord_.score;
        ok = WriteIniInt(section, "LastScore", fieldRecord_.score) && ok;
    }
    // The scoring, thrower and field writers report nothing themselves; a write of theirs
    // that was refused fails the batch.
    return batch.Commit() && ok;
}

// A disk that is slow to flush must not hold up the level-end pop-up: the file is written off
// the game thread (the next access to it waits for that write).
void Game::SaveAtLevelEnd() { Profile::Instance().SaveUserInBackground(); }

int Game::LoadGame() {
    Profile& profile = Profile::Instance();
    const FormattedText section = UserSection();
    GetScoring().Load();
    Decor().StartMusic();
    int started = 0;
    if (profile.UserRecord.LevelSession == 1) {
        started = grid_.ReadSavedField();
        Shooter().Load();
        fieldRecord_ = FieldRecord{true, profile.UserRecord.LastScore, ReadIniInt(section, "Game_balltoshoot_c", 0),
                                   ReadIniInt(section, "Game_balltoshoot_b", 0)};
    }
    Timer().SetRemaining(ReadIniInt(section, "Game_lvTimer", profile.LevelDesc.timer * TIMER_TICKS_PER_SECOND));
    moneyDropped_ = ReadIniInt(section, "Game_MoneyDropped", 0);
    livesDropped_ = ReadIniInt(section, "Game_LifesDropped", 0);
    iceDropped_ = ReadIniInt(section, "Game_IceDropped", 0);
    return started;
}

// --- Field host ---------------------------------------------------------------------------

void Game::ReportPlateHit() {
    Scoring& scoring = GetScoring();
    scoring.SetPlateHit(1);
    scoring.PlayPlateSound();
}

void Game::PlayBonusFinalSound(int kind) {
    if (state_ == &selecting) selecting.PlayBonusFinalSound(kind);
}

bool Game::ShakesAllowed() const { return state_ == &selecting && !selecting.IsFinaleDone(); }

Scoring& Game::GetScoring() { return *scoring_.As<Scoring>(); }
Decorations& Game::Decor() const { return *decorations_.As<Decorations>(); }
LifeCounter& Game::Lives() const { return *lives_.As<LifeCounter>(); }
PlatformShoot& Game::Shooter() const { return *shooter_.As<PlatformShoot>(); }
LevelTimer& Game::Timer() const { return *timer_.As<LevelTimer>(); }
