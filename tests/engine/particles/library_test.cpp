/*
 * Checks that loading the effect folder fills the shared EffectLibrary with one entry per .fx
 * file, and that CopyEffectTemplates hands out pointers to the stored emitters. The library is one
 * instance for the whole process, so the fixture clears it before and after a test. The files are
 * written first, LoadEffectLibrary then reads the folder named by the settings, and the lookups
 * follow.
 */
#include "engine/app/Engine.h"
#include "engine/app/Settings.h"
#include "engine/particles/EffectLibrary.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The effect folder of the tests: "./fx/" in the scratch program folder, with the main
// settings file selected there so the folder setting is read from it.
class EffectLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.Path() + "/fx");
        folder.Write("fx/sparks.fx", "Emitter Velocity 1 Emitter Velocity 2");
        folder.Write("fx/glow.fx", "Emitter Radius 5");
        folder.Write("fx/notes.txt", "Emitter");
        folder.Write("fx/broken.fx", "Emitter Velocity x Emitter");
        EffectLibrary::Instance().Clear();
    }
    void TearDown() override { EffectLibrary::Instance().Clear(); }
    test::TempFolder folder;
};

}  // namespace

TEST_F(EffectLibraryTest, LoadsEveryEffectFileUnderItsBareName) {
    LoadEffectLibrary();
    const auto& entries = EffectLibrary::Instance().Entries();
    // Four files lie in the folder, but notes.txt lacks the .fx extension and gets no entry.
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_NE(EffectLibrary::Instance().Find("sparks.fx"), nullptr);
    EXPECT_EQ(EffectLibrary::Instance().Find("sparks.fx")->size(), 2u);
    EXPECT_FLOAT_EQ((*EffectLibrary::Instance().Find("sparks.fx"))[1]->Velocity, 2.0f);
    // Reading broken.fx stops at the operand x, which keeps the first emitter and loses the
    // second.
    EXPECT_EQ(EffectLibrary::Instance().Find("broken.fx")->size(), 1u);
    EXPECT_EQ(EffectLibrary::Instance().Find("./fx/sparks.fx"), nullptr);
    EXPECT_EQ(EffectLibrary::Instance().Find("notes.txt"), nullptr);
}

TEST_F(EffectLibraryTest, CopyEffectTemplatesGivesTheTemplatesOnlyIntoAnEmptySequence) {
    LoadEffectLibrary();
    std::vector<const Emitter*> sequence;
    CopyEffectTemplates("sparks.fx", sequence);
    ASSERT_EQ(sequence.size(), 2u);
    // The pointers are equal, so the sequence borrows the library's emitters and must not outlive
    // them.
    EXPECT_EQ(sequence[0], (*EffectLibrary::Instance().Find("sparks.fx"))[0].get());

    // glow.fx holds one emitter; a sequence that already has two is neither replaced nor extended.
    CopyEffectTemplates("glow.fx", sequence);
    EXPECT_EQ(sequence.size(), 2u);

    std::vector<const Emitter*> none;
    CopyEffectTemplates("missing.fx", none);
    EXPECT_TRUE(none.empty());
}

TEST_F(EffectLibraryTest, TheFolderSettingIsUsedAsItStands) {
    std::filesystem::create_directories(folder.Path() + "/effects");
    folder.Write("effects/other.fx", "Emitter");
    folder.Write("zell_game.ini", "[Game]\nFXSystemPath=./effects/\n");
    const std::string saved = CurrentIniFile;
    ASSERT_TRUE(SelectIniFile((folder.Path() + "/zell_game.ini").c_str(), false));
    StartEngine();
    LoadEffectLibrary();
    EXPECT_NE(EffectLibrary::Instance().Find("other.fx"), nullptr);
    EXPECT_EQ(EffectLibrary::Instance().Find("sparks.fx"), nullptr);
    // Back to the default folder for whatever runs next in this process.
    folder.Write("zell_game.ini", "");
    // The emptied settings file is read again here, before the old file name is put back.
    StartEngine();
    StopEngine();
    CurrentIniFile = saved;
}
