/*
 * Builds and switches the scenery around the playing field. The constructor makes the long-lived
 * parts: flare, leaves, eyes and two slide shows. Setup dresses them for the profile's background
 * set and ends in StartMusic, while fireworks and flicker exist only from StartFireworks to
 * StopFireworks. Methods that start or stop sound share ambienceStream, the id that
 * EnableAmbience(true) plays again, so each must record it at the right moment relative to its
 * stream call.
 */
#include "game/effects/Decorations.h"

#include "engine/anim/SSC_AlphaFromTo.h"
#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/scene/FXSprite.h"
#include "engine/sound/Sound.h"
#include "game/effects/CFireWorks.h"
// The lives panel's glow is a flare; until the flares are in this tree the panel shows none.
#include "game/effects/CFlare.h"
#include "game/effects/CFlasyZellEyes.h"
#include "game/effects/CLeaf.h"
#include "game/pictures/Pictures.h"
#include "game/profile/Profile.h"

namespace {

constexpr int LIVES_PANEL_X = 195;
constexpr int LIVES_PANEL_Y = 3;
constexpr int GLOW_COPIES = 2;
constexpr int GLOW_X = 184;
constexpr int GLOW_Y = -10;
constexpr int DROPS_X = 10;
constexpr int DROPS_Y = 24;
constexpr int FLICKER_X = 400;
constexpr int FLICKER_Y = 300;
constexpr const char* DROPS_EFFECT = "fx_drops.fx";
constexpr const char* FLICKER_EFFECT = "flicker_01_big.fx";
constexpr const char* FIREWORKS_STREAM = "fireworks.ogg";
// Fireworks 0..2 fire salutes of kinds 2, 3 and 4, fireworks 3..5 sparklers.
constexpr std::array<int, Decorations::FIREWORKS> FIREWORK_KINDS = {2, 3, 4, 1, 1, 1};

// The leaves' periods and ranges, by background set.
constexpr int CROSSING_PERIOD = 1480;
constexpr int POP_IN_PERIOD = 80;

// Stops the looped stream; the stream id current afterwards (0).
int StopLoopedStream() {
    PlayLoopedStream("");
    return GetCurrentStreamId();
}

}  // namespace

Decorations::Decorations() {
    flare.Reset(new CFlare);
    for (ActorHolder& leaf : leaves) leaf.Reset(new CLeaf);
    levelEffect.CreateSlideShowFX();
    overlay.CreateSlideShow();
    for (CFlasyZellEyes*& eye : eyes) eye = new CFlasyZellEyes;
    ambienceStream = StopLoopedStream();
}

// Ownership differs by part: eyes and fireworks are ended through Kill, flicker and drops are
// deleted here, and the rest sits in holders that are released.
Decorations::~Decorations() {
    PlayLoopedStream("");
    if (SlideShowFX* effect = GetLevelEffect()) effect->GetFXSprite()->Clear();
    for (CFlasyZellEyes*& eye : eyes) {
        if (eye) eye->Kill();
        eye = nullptr;
    }
    for (CFireWorks*& firework : fireworks) {
        if (firework) {
            firework->Stop();
            firework->Kill();
        }
        firework = nullptr;
    }
    delete flicker;
    flicker = nullptr;
    delete drops;
    drops = nullptr;
    if (SlideShow* show = GetOverlay()) show->Stop();
    overlay.Release();
    if (SlideShowFX* effect = GetLevelEffect()) effect->Stop();
    levelEffect.Release();
    for (ActorHolder& leaf : leaves) leaf.Release();
    flare.Release();
}

CFlare* Decorations::GetFlare() const { return flare.As<CFlare>(); }

// There is no range check: i must be in 0..6.
CLeaf* Decorations::GetLeaf(int i) const { return leaves[static_cast<size_t>(i)].As<CLeaf>(); }

SlideShowFX* Decorations::GetLevelEffect() const { return levelEffect.As<SlideShowFX>(); }

SlideShow* Decorations::GetOverlay() const { return overlay.As<SlideShow>(); }

// May run again for each new episode: the sprites are reused, the flare's Create replaces its old
// copies, and the drops object is made only the first time.
void Decorations::Setup() {
    const int set = Profile::Instance().EpisodeDesc.fonno;

    frontBorder.SetLayer(LAYER_FRONT_BORDER);
    frontBorder.SetPck(GetPicFrontBorder(), 0);
    background.SetLayer(LAYER_BACKGROUND);
    background.SetPck(GetPicBack(set), 0);
    // The zone is assigned only here, so SetFrontBorderOwner has to come before Setup to take
    // effect.
    if (frontBorderOwner)
        frontBorder.SetInputZone(FRONT_BORDER_ZONE_FLAGS, frontBorderOwner, FRONT_BORDER_ZONE_VALUE);
    else
        frontBorder.RemoveInputZone();

    livesPanel.SetLayer(LAYER_LIVES_PANEL);
    livesPanel.SetPck(GetPicPanelInfoLife(), 0);
    livesPanel.SetPos(LIVES_PANEL_X, LIVES_PANEL_Y);

    PckSprite* mask = GetOverlay()->GetPckSprite();
    mask->SetLayer(LAYER_OVERLAY);
    mask->SetPck(GetPicMaska(), 0);
    // The mask is in place but fully transparent until the fireworks fade it in.
    mask->SetAlpha(0);

    CFlare* glow = GetFlare();
    glow->Create(GLOW_COPIES, GetPicPanelInfoGlow(), LAYER_GLOW);
    // Create takes no position: the copies are placed once they exist.
    glow->SetPosition(GLOW_X, GLOW_Y);
    glow->Start();

    SetupLeaves(set);
    SetupEyes(set);

    if (!drops) drops = new FXSprite;
    drops->SetLayer(LAYER_GLOW);
    // Loading adds to the emitters already there: without the clear every new episode would
    // add one more set of drops.
    drops->Clear();
    drops->Load(DROPS_EFFECT);
    drops->SetPos(DROPS_X, DROPS_Y);
    drops->SetEnabled(true);

    StartMusic();
}

void Decorations::SetupLeaves(int set) {
    // All leaves are stopped first because a set may use fewer than the last one did: set 3 starts
    // two, and the other five must not keep the old set's motion.
    for (size_t i = 0; i < leaves.size(); ++i) GetLeaf(static_cast<int>(i))->StopAndHide();
    // Object k of the set's table is background object n = k - 1.
    auto object = [set](int k) { return GetPicFonObject(set, k - 1); };
    switch (set) {
    case 0:
        // Leaf i takes table object i + 1, which the lambda turns back into picture number i. The
        // rows lie in 0..99 here and in 0..249 for set 1.
        for (int i = 0; i <= 5; ++i) GetLeaf(i)->StartCrossing(object(i + 1), 100, CROSSING_PERIOD);
        GetLeaf(6)->StartPulse(object(7), 56, 221, 128, 255, 80);
        break;
    case 1:
        for (int i = 0; i <= 6; ++i) GetLeaf(i)->StartCrossing(object(i + 1), 250, CROSSING_PERIOD);
        break;
    case 2:
        for (int i = 0; i <= 6; ++i) GetLeaf(i)->StartPopIn(object(i + 1), i, POP_IN_PERIOD);
        break;
    case 3:
        // This set starts at table object 2, so leaves 0 and 1 show pictures 1 and 2.
        GetLeaf(0)->StartSwing(object(2), 121, 207, 0.01f, 150);
        GetLeaf(1)->StartSwing(object(3), 3, 116, 0.03f, 200);
        break;
    case 6:
        GetLeaf(0)->StartPulse(object(1), 0, 0, 0, 196, 180);
        break;
    default:
        // Sets 4 and 5 have no leaves; neither has a set the tables do not know.
        break;
    }
}

// Goes through all five eyes for every set, so that those the new set does not use lose their old
// picture. In set 2, eyes 0 and 1 get pictures and places; eyes 2 to 4 get no picture and (0, 0).
void Decorations::SetupEyes(int set) {
    const bool known = set >= 0 && set < decorations::SETS;
    for (int n = 0; n < decorations::EYES; ++n) {
        PckSprite* sprite = eyes[static_cast<size_t>(n)]->GetSprite();
        // Hidden at the start; the eye's own blink makes it visible.
        sprite->SetVisible(false);
        sprite->SetLayer(LAYER_EYES);
        // A set the tables do not know shows no eyes.
        const bool shown = known && n < decorations::EYES_PER_SET[static_cast<size_t>(set)];
        sprite->SetPck(shown ? GetPicEyes(set, n) : nullptr, 0);
        const decorations::Place place =
            known ? decorations::EYE_PLACES[static_cast<size_t>(set)][static_cast<size_t>(n)] : decorations::Place{0, 0};
        sprite->SetPos(place.x, place.y);
    }
}

void Decorations::StartMusic() {
    const Profile& profile = Profile::Instance();
    JumpToMusicOrder(profile.EpisodeDesc.music);
    FXSprite* effect = GetLevelEffect()->GetFXSprite();
    // Cleared even when the new level has no effect, otherwise the previous level's emitters would
    // stay.
    effect->Clear();
    effect->SetLayer(LAYER_LEVEL_EFFECT);
    if (profile.LevelDesc.fxenabled) effect->Load(profile.LevelDesc.fxname);
    PlayLoopedStream(profile.LevelDesc.ambientsound.c_str());
    // Read after the stream has started, so that the id belongs to this level's sound.
    ambienceStream = GetCurrentStreamId();
}

void Decorations::EnableAmbience(bool on) {
    // The effect is only switched off, not cleared, so resuming needs no new load.
    GetLevelEffect()->GetFXSprite()->SetEnabled(on);
    if (on) {
        PlayStreamId(ambienceStream);
        ambiencePaused = false;
        return;
    }
    // A second pause keeps what the first one recorded, which is the stream to come back to.
    if (!ambiencePaused) {
        ambiencePaused = true;
        // The id must be read before the stream is replaced below; afterwards the one to resume
        // would be lost.
        ambienceStream = GetCurrentStreamId();
    }
    PlayLoopedStream("");
}

void Decorations::StopAmbience() {
    // Unlike a pause, this records the id left after the stop, so EnableAmbience(true) does not
    // bring the level's sound back. The cleared effect also returns only through StartMusic.
    ambienceStream = StopLoopedStream();
    GetLevelEffect()->GetFXSprite()->Clear();
}

void Decorations::StartFireworks() {
    PlayLoopedStream(FIREWORKS_STREAM);
    ambienceStream = GetCurrentStreamId();

    for (size_t i = 0; i < fireworks.size(); ++i) {
        CFireWorks*& firework = fireworks[i];
        if (firework) {
            // A running chain would go on beside the new one, with twice the emitters.
            firework->Stop();
        } else {
            firework = new CFireWorks;
        }
        // Layer and kind have to be set before Start, because the first burst comes within that
        // call and picks its table by kind.
        firework->GetSprite()->SetLayer(LAYER_FIREWORKS);
        firework->SetKind(FIREWORK_KINDS[i]);
        firework->Start();
    }

    if (!flicker) flicker = new FXSprite;
    flicker->SetLayer(LAYER_FIREWORKS);
    flicker->SetPos(FLICKER_X, FLICKER_Y);
    // The flicker may still exist from an earlier start; loading again without the clear would
    // double its emitters.
    flicker->Clear();
    flicker->Load(FLICKER_EFFECT);
    flicker->SetEnabled(true);

    auto* fadeIn = new SSC_AlphaFromTo(0.0f, 255.0f);
    fadeIn->SetDuration(OVERLAY_FADE_TICKS);
    GetOverlay()->Add(fadeIn);
}

// Can be called with no show running: empty firework slots and a missing flicker are passed over,
// and a mask at alpha 0 needs no fade.
void Decorations::StopFireworks() {
    ambienceStream = StopLoopedStream();

    for (CFireWorks*& firework : fireworks) {
        if (!firework) continue;
        firework->Stop();
        firework->Kill();
        firework = nullptr;
    }

    if (flicker) {
        flicker->Clear();
        delete flicker;
        flicker = nullptr;
    }

    SlideShow* show = GetOverlay();
    // Stops a fade-in that may still be running, so that the alpha read next is where the fade-out
    // begins.
    show->Stop();
    PckSprite* mask = show->GetPckSprite();
    const int alpha = mask->GetAlpha();
    // The same speed as the fade-in: 255 per 80 ticks.
    const int ticks = alpha * OVERLAY_FADE_TICKS / 255;
    // An alpha of 128 gives 128 * 80 / 255 = 40 ticks. Alphas up to 6 give fewer than 2 ticks and
    // go straight to 0; 7 is the first that fades.
    if (ticks < 2) {
        mask->SetAlpha(0);
        return;
    }
    auto* fadeOut = new SSC_AlphaFromTo(static_cast<float>(alpha), 0.0f);
    fadeOut->SetDuration(ticks);
    show->Add(fadeOut);
}
