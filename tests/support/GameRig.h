#pragma once
// The game's test rig: the real engine on the null device (fast, draws recorded) or the
// offscreen GL device (real pixels), started the way the game starts, over the generated data
// set and a temporary data folder, with the clock, the input and the sound under the test's
// hand.
//
//     test::GameRig rig;                        // or test::GameRig rig{test::GameRig::Device::Gl};
//     rig.WriteLevels("[GameGlobal]\nepisodemax=1\n...");  // optional, before Start
//     ASSERT_TRUE(rig.Start());
//     crt::srand(7);                           // random draws are pinned by the test
//     auto* thing = new SomeActor(...);        // objects are made directly
//     rig.Frames(10);                          // ten engine frames, exactly one tick each
//     rig.Click(400, 300);                     // delivered by the next frame
//     rig.Frames(1);
//     EXPECT_EQ(rig.Sounds(), (std::vector<std::string>{"button"}));
//     rig.ExpectPictureAt(GetPicLevelLine(), 0, 380, 280);   // Gl only
//
// Folders: the current folder is the generated data set (build/run), which the game only
// reads; the data folder (ZELL_DATA_HOME) is a fresh temporary folder, so the data files live
// in <temp>/Kestrelworks/Zell_Game/ as the game's own start-up puts them. "zell_game.ini" gets
// its first-use copy from build/run unless the test wrote its own first.
//
// Start, in the game's order: data folder, main settings file (first-use copy), texts,
// Gfx_Initialise, StartEngine, 68 ticks a second, Profile::Instance().Init(), the sound layer
// on the pulled mixer (nothing reaches a sound card; Frames pulls 15 ms of mix per frame).
//
// Reset: making a rig empties every slot of the picture catalogue (their packs belonged to an
// earlier test's device), sets PlusTextDirection to 0, ends the profile store and runs every
// callback given to AddRigReset, so each test starts from the program's start state. The
// engine's own state is reset before every test by the test main. The rig is meant to live for
// one test (a fixture member or a local); one rig at a time. When it goes, every actor still
// alive is killed and deleted with the engine, as at the program's end: actors must not point
// at the test's locals by then (declare the rig before them, or kill them first).
//
// Time: Frames(n) advances the hand-driven clock by 15 ms before each EngineFrame; at 68 ticks
// a second that is exactly one logic tick per frame. GetTickCounter() counts them from 0.
//
// Input: MoveTo/Press/Release/Click/RightClick/Key/Type send window messages through the
// window's hook list (RunMessageHooks), as the window procedure does; the walks queue the
// events and the next frame delivers them.

#include "ScreenCapture.h"
#include "TestSupport.h"
#include "platform/gfx/GfxDriver.h"

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

class Pck;
class Sprite;
struct SoundEvent;

namespace test {

// Registers a callback that every new rig runs before the test starts: game code whose state
// outlives a test (a static counter, a cached pointer) puts it back here. Returns true, so a
// test file can register at static initialisation:
//     static const bool resetHints = test::AddRigReset([] { HintsShown = 0; });
bool AddRigReset(std::function<void()> reset);

class GameRig {
public:
    enum class Device { Null, Gl };

#ifdef ZELL_BINARY_DIR
    explicit GameRig(Device device = Device::Null, std::string runFolder = ZELL_BINARY_DIR "/run")
        : GameRig(device, std::move(runFolder), 0) {}
#endif
    GameRig(Device device, std::string runFolder, int);
    ~GameRig();
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    // --- Start -------------------------------------------------------------------------------
    // False (with a test failure) when the device or the settings could not start.
    bool Start();
    bool Started() const { return started_; }

    // --- Files -------------------------------------------------------------------------------
    // The data folder ("<temp>/Kestrelworks/Zell_Game/") and a file in it.
    std::string DataFolderPath() const;
    std::string DataPath(const std::string& name) const;
    const std::string& RunFolder() const { return runFolder_; }
    // Writes a file of the data folder (the ini cache forgets it). Before Start a written
    // "zell_game.ini" replaces the first-use copy.
    void WriteData(const std::string& name, const std::string& text);
    std::string ReadData(const std::string& name) const;
    // The levels and users files the main settings file names ("zell_levels.ini",
    // "zell_users.ini"). Before Start, the profile store reads them at Start; after Start call
    // Profile::Instance().Init() (or the operation under test) to read them.
    void WriteLevels(const std::string& text);
    void WriteUsers(const std::string& text);

    // --- Time --------------------------------------------------------------------------------
    void Frames(int count = 1);
    ManualClock& Clock() { return clock_; }

    // --- Input -------------------------------------------------------------------------------
    void MoveTo(int x, int y);
    void Press();
    void Release();
    void Click(int x, int y);
    // A click in the middle of the sprite (a button's, a ball's) where it stands now.
    void ClickMiddleOf(Sprite& sprite);
    void RightClick(int x, int y);
    // WM_KEYDOWN then WM_KEYUP of a virtual key.
    void Key(int virtualKey);
    // One WM_CHAR per byte.
    void Type(const std::string& chars);
    // Any message, through the hook list.
    void Send(UINT msg, WPARAM wParam, LPARAM lParam);

    // --- Look --------------------------------------------------------------------------------
    // The chain's sprites on that layer, in drawing order.
    std::vector<Sprite*> SpritesOnLayer(int layer) const;
    // Null device: the draw calls since the last frame began.
    const platform::gfx::NullRecord& Draws() const { return platform::gfx::Recorded(); }
    // Gl: reads back the last frame (false without a GL device); Pixel reads it (0xAARRGGBB).
    bool Capture();
    uint32_t Pixel(int x, int y) const { return capture_.At(x, y); }
    const ScreenCapture& Captured() const { return capture_; }
    // The capture as "<build>/<name>.png"; the path written, or "" on failure.
    std::string SaveCapture(const std::string& name);
    // Captures, then checks that every opaque pixel (alpha >= 250) of the pack's frame, read
    // from its image file, stands on screen with its top-left corner at (x, y), each channel
    // within `tolerance`. A colour-keyed pack leaves out its opaque black. Fails the test at
    // the caller's line and returns false when more than `allowedMisses` pixels differ, when
    // the frame is empty or lies off screen.
    bool ExpectPictureAt(Pck* pck, int frame, int x, int y, int tolerance = 12, int allowedMisses = 0,
                         bool colorKey = false, std::source_location where = std::source_location::current());

    // --- Sound -------------------------------------------------------------------------------
    // The samples whose playback started since the last call, by name, in order.
    std::vector<std::string> Sounds();
    // The samples asked for since the last call (also while sound is paused or the sample is
    // missing).
    std::vector<std::string> SoundsAsked();
    struct StreamSwitch {
        std::string name;  // "" when the stream stopped
        int id = 0;
        bool operator==(const StreamSwitch&) const = default;
    };
    // The looped-stream switches since the last call.
    std::vector<StreamSwitch> Streams();
    // The music orders jumped to since the last call (a restart is order 0).
    std::vector<int> MusicOrders();

private:
    void Reset();
    void Stop();
    void OnSound(const SoundEvent& event);

    Device device_;
    std::string runFolder_;
    std::string oldCwd_;
    TempFolder dataHome_{TempFolder::Mode::DataHomeOnly};
    ManualClock clock_{1000};
    MessageBoxCatcher boxes_;
    std::unique_ptr<TestApplication> app_;
    ScreenCapture capture_;
    bool started_ = false;
    bool leftDown_ = false;
    bool rightDown_ = false;
    std::vector<std::string> startedSounds_;
    std::vector<std::string> askedSounds_;
    std::vector<StreamSwitch> streams_;
    std::vector<int> orders_;
};

}  // namespace test
