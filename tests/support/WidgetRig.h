#pragma once
// What the widget tests share: the null renderer, packs made on the spot, the sound layer on
// the pulled mixer with two distinguishable samples, the input hook fed with window messages
// and delivered as the engine frame delivers it, and ticks driven by hand.

#include "AudioFixtures.h"
#include "HandDrivenRig.h"
#include "engine/app/Settings.h"
#include "engine/render/TextureBank.h"
#include "engine/scene/Pck.h"
#include "engine/sound/Sound.h"
#include "platform/audio/Bass.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace widgets_test {

using Owner = test::ReactingOwner;

using Msg = test::RecordingActor::Message;

// Which of the two samples a step made audible.
struct Heard {
    int hover = 0;
    int click = 0;
    bool operator==(const Heard&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << "{hover " << h.hover << ", click " << h.click << "}";
}

class WidgetRig : public test::HandDrivenRig {
public:
    static constexpr int SAMPLE_FRAMES = 64;

    void SetUp() override {
        owner = new Owner;
        platform::gfx::SelectDriver(platform::gfx::Driver::Null);
        ASSERT_NO_FATAL_FAILURE(StartDevice());

        // Two short samples of different loudness: what is heard tells which one played.
        std::filesystem::create_directories("sound");
        test::audio::WriteFile("sound/point.wav", Flat(0.1f));
        test::audio::WriteFile("sound/click.wav", Flat(0.4f));
        folder.Write("zell_game.ini", "[Sound]\npath=sound\n");
        CurrentIniFile = folder / "zell_game.ini";
        platform::audio::UsePullOutput(true);
        InitSound();
        SetEffectsVolume(100);
        hoverLevel = Calibrate("point");
        clickLevel = Calibrate("click");
        ASSERT_GT(hoverLevel, 0.0);
        ASSERT_GT(clickLevel, hoverLevel * 2.5);
    }

    void TearDown() override {
        EndActors();
        ShutdownSound();
        platform::audio::UsePullOutput(false);
        packs.clear();
        Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
    }

    // A pack of `frames` frames of w x h.
    Pck* MakePack(const std::string& name, int w, int h, int frames) {
        auto pack = Pck::CreateBlank(name, w, h);
        for (int i = 1; i < frames; ++i) pack->AddFrame(0, 0, w, h);
        packs.push_back(std::move(pack));
        return packs.back().get();
    }
    // A font of 256 glyphs, 12 high: letters and digits 8 wide, the space 4, '|' 2, glyph 0
    // (the empty glyph) 6.
    Pck* MakeFont() {
        auto pack = Pck::CreateBlank("font", 6, 12);
        for (int c = 1; c < 256; ++c) pack->AddFrame(0, 0, c == ' ' ? 4 : c == '|' ? 2 : 8, 12);
        packs.push_back(std::move(pack));
        return packs.back().get();
    }

    // --- Input, as the window procedure's hook and the engine frame deliver it ---------------
    void MoveTo(int x, int y) {
        Send(WM_MOUSEMOVE, leftDown ? MK_LBUTTON : 0, MAKELPARAM(x, y));
        DispatchInputEvents();
    }
    void Press() {
        leftDown = true;
        Send(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        DispatchInputEvents();
    }
    void Release() {
        leftDown = false;
        Send(WM_LBUTTONUP, 0, 0);
        DispatchInputEvents();
    }
    void Click(int x, int y) {
        MoveTo(x, y);
        Press();
        Release();
    }
    void Key(int virtualKey) {
        Send(WM_KEYDOWN, virtualKey, 0);
        Send(WM_KEYUP, virtualKey, 0);
        DispatchInputEvents();
    }
    void Type(const std::string& chars) {
        for (unsigned char c : chars) Send(WM_CHAR, c, 0);
        DispatchInputEvents();
    }

    // --- Time -------------------------------------------------------------------------------
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(TickActors());
            DeleteDeadActors();
        }
    }

    // --- Sound ------------------------------------------------------------------------------
    // Everything started since the last call, counted by sample.
    Heard Listen() {
        std::vector<float> out(SAMPLE_FRAMES * 4 * 2);
        platform::audio::PullMix(out.data(), SAMPLE_FRAMES * 4);
        float peak = 0;
        for (size_t i = 0; i < out.size(); i += 2) peak = std::max(peak, std::fabs(out[i]));
        Heard h;
        double rest = peak;
        // At most two of one sample play at once; the loud one is found first.
        while (rest > clickLevel * 0.75 && h.click < 4) {
            rest -= clickLevel;
            ++h.click;
        }
        while (rest > hoverLevel * 0.5 && h.hover < 4) {
            rest -= hoverLevel;
            ++h.hover;
        }
        return h;
    }

    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
    bool leftDown = false;

private:
    static std::string Flat(float level) {
        return test::audio::WavBytes(std::vector<float>(SAMPLE_FRAMES, level), 1, 44100);
    }
    double Calibrate(const char* name) {
        PlaySoundEffect(name);
        std::vector<float> out(SAMPLE_FRAMES * 4 * 2);
        platform::audio::PullMix(out.data(), SAMPLE_FRAMES * 4);
        float peak = 0;
        for (size_t i = 0; i < out.size(); i += 2) peak = std::max(peak, std::fabs(out[i]));
        return peak;
    }

    double hoverLevel = 0;
    double clickLevel = 0;
    std::vector<std::unique_ptr<Pck>> packs;
};

}  // namespace widgets_test
