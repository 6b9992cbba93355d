// Random field texts (the first byte picks 1 to 18 rows in use) through the field-text reader,
// a level layout and a saved field read back from the users file, then a few ticks of the balls
// they placed, and the field written out again.
#include "FuzzData.h"
#include "engine/app/Settings.h"
#include "engine/scene/Actor.h"
#include "engine/scene/LogicTick.h"
#include "game/field/FieldGrid.h"
#include "game/field/Platform.h"
#include "game/profile/IniNumbers.h"
#include "game/profile/Profile.h"
#include "platform/crt/CrtRandom.h"
#include "platform/win/IniFile.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using fuzz::Check;
using fuzz::WriteFile;



void CheckField(const FieldGrid& grid, int rows, int placed) {
    Check(placed >= 0 && placed <= rows * FIELD_COLUMNS);
    for (int i = rows * FIELD_COLUMNS; i < FIELD_CELLS; ++i) Check(grid.CellAt(i).platform == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MakeDataFolder("fuzz_field_text");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int rows = 1 + data[0] % FIELD_ROWS;
    const bool bonusLevel = (data[0] / FIELD_ROWS) & 1;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<SchemeCell> cells = ReadFieldText(text, rows);
    Check(cells.size() == static_cast<size_t>(rows) * FIELD_COLUMNS);

    Profile& profile = Profile::Instance();
    profile.LevelDesc.rows = static_cast<uint8_t>(rows);
    profile.LevelDesc.isbonuslvl = bonusLevel ? 1 : 0;
    profile.LevelDesc.LevelScheme = text;
    profile.LastActiveUser = 0;
    profile.UserRecord.UserBonusSelected = {static_cast<int32_t>(size % 21), 0, static_cast<int32_t>(size % 7)};
    crt::srand(static_cast<uint32_t>(size));

    {
        FieldGrid grid;
        grid.ClearPlatesAndStates();
        CheckField(grid, rows, grid.LoadLevelScheme());
        TickActors();
        DeleteDeadActors();

        // The same text as a saved field, through the users file.
        WriteFile("fuzz_users.ini", "[User0]\nGame_Field=" + text + "\n");
        platform::ForgetIniCache();
        Check(SelectIniFile("fuzz_users.ini", false));
        CheckField(grid, rows, grid.ReadSavedField());
        for (int i = 0; i < 3; ++i) {
            TickActors();
            DeleteDeadActors();
        }

        // Written out, the field reads back as rows × 88 numbers.
        grid.SerializeField();
        Check(ExtractIntegers(grid.GetSerializedField(), FIELD_CELLS * 4 + 1).size() ==
              static_cast<size_t>(rows) * FIELD_COLUMNS * 4);
        grid.FallOutAll();
        grid.Clear();
        // The fly-away's commands were made after the last tick and killed before the next:
        // they wait in the registry's list of new actors, which a frame merges before its sweep.
        MergePendingActors();
        DeleteDeadActors();
        Check(grid.Platforms().empty());
    }
    MergePendingActors();
    DeleteDeadActors();
    return 0;
}
