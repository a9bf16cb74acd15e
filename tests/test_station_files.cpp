#include <gtest/gtest.h>

#include "services/app_state.h"
#include "services/station_files.h"
#include "support/program_folder.h"

TEST(StationFiles, NamesFilesInTheProgramFolder) {
    ProgramFolder folder;
    EXPECT_EQ(modStrings::StationFile(modStrings::kIniFile), folder.file("quillet.INI"));
}
