#include "platform/program_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "support/temp_dir.h"

namespace {

class ProgramDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* h = std::getenv("VEXLAR_HOME")) saved_ = h;
    }
    void TearDown() override {
        if (saved_.empty())
            unsetenv("VEXLAR_HOME");
        else
            setenv("VEXLAR_HOME", saved_.c_str(), 1);
    }
    std::string saved_;
};

TEST_F(ProgramDirTest, VexlarHomeSelectsTheDirectory) {
    TempDir dir;
    setenv("VEXLAR_HOME", (dir.path() + "/").c_str(), 1);
    EXPECT_EQ(ProgramDirectory(), dir.path());
    EXPECT_EQ(SettingsFile(), dir.path() + "/VEXLAR.INI");
    // A settings file copied with another case is found.
    dir.Write("vexlar.ini", "[Main]\n");
    EXPECT_EQ(SettingsFile(), dir.path() + "/vexlar.ini");
}

TEST_F(ProgramDirTest, WithoutVexlarHomeUsesTheExecutableDirectoryOrTheConfigDirectory) {
    unsetenv("VEXLAR_HOME");
    std::string dir = ProgramDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_NE(dir.back(), '/');
    // The test executable lives in a writable build directory.
    EXPECT_EQ(dir, std::string(VEXLAR_BINARY_DIR) + "/tests");
}

TEST_F(ProgramDirTest, TheProgramsOwnFilesAreFoundBesideItWhateverVexlarHomeSays) {
    // A file that comes with the program, beside this test executable.
    char exe[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::string exeDir = exe;
    exeDir.resize(exeDir.rfind('/'));
    const std::string shipped = exeDir + "/VXSHIPPED.TXT";
    std::FILE* f = std::fopen(shipped.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    TempDir home;
    setenv("VEXLAR_HOME", home.path().c_str(), 1);
    EXPECT_EQ(ProgramDataFile("VXSHIPPED.TXT"), shipped);
    EXPECT_EQ(ProgramDataFile("vxshipped.txt"), shipped) << "found as the files of the program directory are";
    std::remove(shipped.c_str());
    // Where the program has none, the program directory's is used.
    home.Write("VXSHIPPED.TXT", "");
    EXPECT_EQ(ProgramDataFile("VXSHIPPED.TXT"), home.path() + "/VXSHIPPED.TXT");
}

}  // namespace
