/*
 * Runs the game inside a test: a clock moved by hand, input handed straight to the message hooks,
 * and sound pulled rather than played. The constructor enters the run folder and clears state left
 * in globals, so settings files can be written before Start brings up settings, device, engine,
 * profile and sound in that order. After that a test alternates input calls with Frames, then
 * looks at recorded sounds, sprites or a screen capture. Stop takes the parts down again, and the
 * destructor calls it before restoring the old working folder.
 */
#include "GameRig.h"

#include "engine/app/CallbackNode.h"
#include "engine/app/Engine.h"
#include "engine/app/Settings.h"
#include "engine/input/InputEventRing.h"
#include "engine/input/InputMessageHook.h"
#include "engine/render/Gfx.h"
#include "engine/render/TextureBank.h"
#include "engine/scene/Actor.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Pck.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteChain.h"
#include "engine/sound/Sound.h"
#include "engine/text/LocalizedTexts.h"
#include "game/effects/BonusPlusTextSpoiler.h"
#include "game/pictures/Pictures.h"
#include "game/profile/MainSettings.h"
#include "game/profile/Profile.h"
#include "platform/audio/Bass.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/win/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace test {

namespace {

// The game's own sub-path of the application-data folder.
constexpr const char* DATA_SUB_PATH = "\\Kestrelworks\\Zell_Game\\";
// One tick at 68 per second lasts about 14.7 ms, so a 15 ms step is just longer than a tick.
constexpr uint32_t FRAME_MS = 15;
constexpr int TICKS_PER_SECOND = 68;
constexpr int MIX_RATE = 44100;

// The list is made on first use, so static initialisers in other source files can add to it in any
// order. It is not deleted, so it stays usable while static objects are destroyed at exit.
std::vector<std::function<void()>>& RigResets() {
    static auto* resets = new std::vector<std::function<void()>>;
    return *resets;
}

GameRig* liveRig = nullptr;

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xff); }

}  // namespace

// The constant result lets a call initialise a static variable, which registers the reset before
// main. Resets stay for the life of the process and run in the order added; one added twice runs
// twice.
bool AddRigReset(std::function<void()> reset) {
    RigResets().push_back(std::move(reset));
    return true;
}

// ADD_FAILURE does not leave the constructor, so the rig is still built after a failure here. The
// folder change uses an error code, which turns a missing folder into a test failure instead of an
// exception.
GameRig::GameRig(Device device, std::string runFolder, int) : device_(device), runFolder_(std::move(runFolder)) {
    if (liveRig) ADD_FAILURE() << "two game rigs at once";
    liveRig = this;
    oldCwd_ = std::filesystem::current_path().string();
    std::error_code ec;
    std::filesystem::current_path(runFolder_, ec);
    if (ec) ADD_FAILURE() << "no data set at " << runFolder_ << " (build the gamedata target)";
    Reset();
    // The data folder as the game's start-up makes it, so files can be written before Start.
    SetDataFolder(DATA_SUB_PATH);
}

// Stop must come first, since it still uses the engine and the device. When Start was not called
// or failed, Stop drops just the application object, and Reset still clears the globals.
GameRig::~GameRig() {
    Stop();
    Reset();
    CurrentIniFile.clear();
    DataFolder.clear();
    std::error_code ec;
    std::filesystem::current_path(oldCwd_, ec);
    liveRig = nullptr;
}

void GameRig::Reset() {
    // The catalogue's packs belong to the device of the test that loaded them.
    pictures::ForgetAll();
    Profile::Destroy();
    // The bonus captions' turn is never reset by the game itself.
    PlusTextDirection = 0;
    for (const auto& reset : RigResets()) reset();
    platform::ForgetIniCache();
}

// A second call while running changes nothing and returns true. On failure started_ stays false,
// so a later Stop skips the engine and sound shutdown.
bool GameRig::Start() {
    if (started_) return true;
    // The main settings file with its first-use copy from the program folder (build/run).
    SelectIniFile(MAIN_INI_FILE, true);
    if (CurrentIniFile.empty()) {
        ADD_FAILURE() << "no main settings file";
        return false;
    }
    LoadLocalizedTexts(ReadIniString("Game", "Localization", "zell_texts.loc").c_str());

    if (device_ == Device::Gl) {
        UseOffscreenGl();
        app_ = std::make_unique<TestApplication>("game rig");
        if (!app_->Window()) {
            ADD_FAILURE() << "no window";
            return false;
        }
    } else {
        platform::gfx::SelectDriver(platform::gfx::Driver::Null);
        platform::gfx::ClearFaults();
    }
    if (!Gfx_Initialise()) {
        ADD_FAILURE() << "the device did not start";
        return false;
    }
    TheInputEventRing().Clear();
    StartEngine();
    SetTicksPerSecond(TICKS_PER_SECOND);
    // The first tick only takes the time: start from a tick just run, so frame 1 ticks.
    LastTickTime = clock_.Now();
    TickCounter = 0;

    Profile::Instance().Init();

    // Pull mode and the observer are set before InitSound, so sound events raised during
    // initialisation are recorded too.
    platform::audio::UsePullOutput(true);
    SetSoundObserver([this](const SoundEvent& event) { OnSound(event); });
    InitSound();
    // Drops what start-up drew, so the first recorded calls a test sees are from its own frames.
    platform::gfx::ClearRecorded();
    started_ = true;
    return true;
}

void GameRig::Stop() {
    if (!started_) {
        app_.reset();
        return;
    }
    started_ = false;
    // Every actor still alive goes with the engine, as at the program's end.
    EndAllActors();
    StopEngine();
    // The engine keeps its input hook past the stop; the reset between tests only unlinks
    // nodes, so the rig frees this one while the list is still its own.
    SetInputMode(0);
    TheInputEventRing().Clear();
    ShutdownSound();
    // The observer holds a pointer to this rig, so it has to be removed before the rig goes. Doing
    // it after ShutdownSound keeps events from the shutdown in the lists.
    SetSoundObserver(nullptr);
    platform::audio::UsePullOutput(false);
    // Packs and textures are let go while the device is still up, and the window outlives the
    // device.
    pictures::ForgetAll();
    if (Gfx_GetTextureBank()) Gfx_GetTextureBank()->ReleaseAll();
    Gfx_Shutdown();
    SetTicksPerSecond(0);
    LastTickTime = 0;
    app_.reset();
}

std::string GameRig::DataFolderPath() const {
    // The game spells it with backslashes; the file system here wants slashes.
    std::string path;
    MakeDataPath(path);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string GameRig::DataPath(const std::string& name) const { return DataFolderPath() + name; }

// The file is closed before the cached ini text is dropped, so the next read finds the whole new
// text. Missing subfolders in the name are created.
void GameRig::WriteData(const std::string& name, const std::string& text) {
    std::filesystem::path p = DataPath(name);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
    out.close();
    platform::ForgetIniCache();
}

// A missing file reads as an empty string, the same as an empty file.
std::string GameRig::ReadData(const std::string& name) const {
    std::ifstream in(DataPath(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void GameRig::WriteLevels(const std::string& text) { WriteData("zell_levels.ini", text); }
void GameRig::WriteUsers(const std::string& text) { WriteData("zell_users.ini", text); }

// Each frame pulls the sound for its own 15 ms, so audio moves along with the clock: 44100 * 15 /
// 1000 rounds down to 661 stereo frames, or 1322 floats. The mix itself is thrown away. Recorded
// drawing is cleared before every frame, so after Frames(3) it holds the third one alone.
void GameRig::Frames(int count) {
    std::vector<float> mix(static_cast<size_t>(MIX_RATE * FRAME_MS / 1000) * 2);
    for (int i = 0; i < count; ++i) {
        platform::gfx::ClearRecorded();
        clock_.Advance(FRAME_MS);
        EngineFrame();
        platform::audio::PullMix(mix.data(), mix.size() / 2);
    }
}

// Hooks run before this returns, with no message queue between. On the null device the window
// handle is null. The hooks' result is dropped.
void GameRig::Send(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    RunMessageHooks(app_ ? app_->Window() : nullptr, msg, wParam, lParam, &result);
}

// Held buttons go along in the flags, so Press, MoveTo, Release makes a drag. The position is
// packed with x in the low word: (100, 50) becomes 0x00320064.
void GameRig::MoveTo(int x, int y) {
    Send(WM_MOUSEMOVE, (leftDown_ ? MK_LBUTTON : 0) | (rightDown_ ? MK_RBUTTON : 0), MAKELPARAM(x, y));
}

void GameRig::Press() {
    leftDown_ = true;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 0);
}

void GameRig::Release() {
    leftDown_ = false;
    Send(WM_LBUTTONUP, 0, 0);
}

void GameRig::Click(int x, int y) {
    MoveTo(x, y);
    Press();
    Release();
}

// The coordinates are worked out before the first message goes out, so the sprite may be destroyed
// by the click's own handling.
void GameRig::ClickMiddleOf(Sprite& sprite) {
    Click(sprite.GetX() + sprite.GetWidth() / 2, sprite.GetY() + sprite.GetHeight() / 2);
}

void GameRig::RightClick(int x, int y) {
    MoveTo(x, y);
    rightDown_ = true;
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 0);
    rightDown_ = false;
    Send(WM_RBUTTONUP, 0, 0);
}

// No WM_CHAR is sent here; text entry goes through Type.
void GameRig::Key(int virtualKey) {
    Send(WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 0);
    Send(WM_KEYUP, static_cast<WPARAM>(virtualKey), 0);
}

// Reading the bytes as unsigned keeps codes above 127 positive: 0xE9 is sent as 233, not
// sign-extended.
void GameRig::Type(const std::string& chars) {
    for (unsigned char c : chars) Send(WM_CHAR, c, 0);
}

// The pointers keep the chain's order and own nothing, so they are good just until a sprite is
// destroyed.
std::vector<Sprite*> GameRig::SpritesOnLayer(int layer) const {
    std::vector<Sprite*> out;
    for (Sprite* s = SpriteChain::First(); s; s = s->Next())
        if (s->GetLayer() == layer) out.push_back(s);
    return out;
}

bool GameRig::Capture() {
    if (device_ != Device::Gl) {
        ADD_FAILURE() << "Capture needs the Gl device";
        return false;
    }
    if (!capture_.Take()) {
        ADD_FAILURE() << "no frame to read back";
        return false;
    }
    return true;
}

// An earlier capture is reused if there is one, so call Capture first to save the present screen.
// The picture lands beside the run folder: /b/run and "menu" give /b/menu.png. An empty result
// means that nothing was saved.
std::string GameRig::SaveCapture(const std::string& name) {
    if (capture_.Empty() && !Capture()) return {};
    std::string path = (std::filesystem::path(runFolder_).parent_path() / (name + ".png")).string();
    return capture_.Save(path) ? path : std::string();
}

// Compares the screen with the picture file itself, decoded afresh, rather than with the loaded
// texture. The frame's top left corner is expected at (x, y), and parts outside the picture or the
// screen are skipped.
bool GameRig::ExpectPictureAt(Pck* pck, int frame, int x, int y, int tolerance, int allowedMisses, bool colorKey,
                              std::source_location where) {
    // Reports the failure at the caller's file and line instead of this one; assigning the Message
    // is what records it.
    auto fail = [&](const std::string& why) {
        ::testing::internal::AssertHelper(::testing::TestPartResult::kNonFatalFailure, where.file_name(),
                                          static_cast<int>(where.line()), why.c_str()) = ::testing::Message();
        return false;
    };
    if (!pck) return fail("no pack");
    if (!Capture()) return false;
    const int fx = pck->GetFrameX(frame), fy = pck->GetFrameY(frame);
    const int fw = pck->GetFrameWidth(frame), fh = pck->GetFrameHeight(frame);
    if (fw <= 0 || fh <= 0) return fail("frame " + std::to_string(frame) + " of " + pck->GetName() + " is empty");

    std::ifstream in(pck->GetName(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::gfx::DecodedImage image;
    if (bytes.empty() ||
        !platform::gfx::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pck->GetName(), image))
        return fail("cannot read " + pck->GetName());

    int compared = 0, misses = 0;
    std::ostringstream first;
    for (int row = 0; row < fh; ++row)
        for (int col = 0; col < fw; ++col) {
            const int ix = fx + col, iy = fy + row;
            if (ix < 0 || iy < 0 || ix >= static_cast<int>(image.width) || iy >= static_cast<int>(image.height)) continue;
            const uint32_t want = image.pixels[static_cast<size_t>(iy) * image.width + static_cast<size_t>(ix)];
            // Pixels that are not nearly opaque blend with whatever lies behind them, so their
            // screen colour can't be foretold from the picture.
            if (Channel(want, 24) < 250) continue;
            // With colorKey, pure black in the picture counts as see-through and is not compared.
            if (colorKey && (want & 0xffffffu) == 0) continue;
            const int sx = x + col, sy = y + row;
            if (sx < 0 || sy < 0 || sx >= capture_.width || sy >= capture_.height) continue;
            ++compared;
            const uint32_t got = capture_.At(sx, sy);
            bool same = true;
            // Red, green and blue are checked one by one and the limit is inclusive: with
            // tolerance 2, a wanted 100 accepts 102 but not 103. Screen alpha is ignored.
            for (int shift : {16, 8, 0})
                if (std::abs(Channel(want, shift) - Channel(got, shift)) > tolerance) same = false;
            if (!same) {
                if (misses == 0)
                    first << std::hex << "first at (" << std::dec << sx << ", " << sy << "): screen 0x" << std::hex
                          << got << ", picture 0x" << want;
                ++misses;
            }
        }
    // Without this, a frame wholly off screen or transparent would pass with nothing checked.
    if (compared == 0) return fail("no opaque pixel of " + pck->GetName() + " on screen at that place");
    if (misses > allowedMisses)
        return fail(pck->GetName() + " frame " + std::to_string(frame) + " at (" + std::to_string(x) + ", " +
                    std::to_string(y) + "): " + std::to_string(misses) + " of " + std::to_string(compared) +
                    " opaque pixels differ; " + first.str());
    return true;
}

void GameRig::OnSound(const SoundEvent& event) {
    switch (event.kind) {
        case SoundEventKind::SampleAsked: askedSounds_.push_back(event.name); break;
        case SoundEventKind::SampleStarted: startedSounds_.push_back(event.name); break;
        case SoundEventKind::StreamSwitched: streams_.push_back({event.name, event.id}); break;
        case SoundEventKind::MusicOrderJumped: orders_.push_back(event.order); break;
        default: break;
    }
}

// Each of these four hands over its list and leaves it empty, so a call returns what happened
// since the previous one.
std::vector<std::string> GameRig::Sounds() { return std::exchange(startedSounds_, {}); }
std::vector<std::string> GameRig::SoundsAsked() { return std::exchange(askedSounds_, {}); }
std::vector<GameRig::StreamSwitch> GameRig::Streams() { return std::exchange(streams_, {}); }
std::vector<int> GameRig::MusicOrders() { return std::exchange(orders_, {}); }

}  // namespace test
