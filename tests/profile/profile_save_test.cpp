// How the profile store replaces files: batches of writes, links, size limit and the
// temporaries of interrupted saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "support/temp_dir.h"

namespace {

ino_t Inode(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class ProfileSaveTest : public ::testing::Test {
protected:
    void SetUp() override { ProfileFlushCache(); }
    TempDir dir;
    std::string file = dir.File("VEXLAR.INI");
};

TEST_F(ProfileSaveTest, ABatchReplacesEachFileOnceAtItsEnd) {
    dir.Write("VEXLAR.INI", "[Keep]\nk=1\n[Chart]\nold=1\n");
    const std::string group = dir.File("GROUP1.GRP");
    const std::string before = dir.Read("VEXLAR.INI");
    const ino_t inode = Inode(file);
    {
        ProfileBatch batch;
        ASSERT_TRUE(ProfileDeleteSection("Chart", file));
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(ProfileWriteText("Chart", ("Key" + std::to_string(i)).c_str(), std::to_string(i).c_str(), file));
        ASSERT_TRUE(ProfileWriteText("Charts", "Chart1", "IBM.CSV,CSV,/data", group));
        {
            ProfileBatch inner;  // joins the outer batch: nothing is written at its end
            ASSERT_TRUE(ProfileWriteText("Chart", "Inner", "yes", file));
            EXPECT_TRUE(inner.Commit());
        }
        // Reads see the batch; the disk does not yet, and no new file exists yet.
        EXPECT_EQ(ProfileReadText("Chart", "Key29", "", file), "29");
        EXPECT_EQ(ProfileReadText("Chart", "old", "<absent>", file), "<absent>");
        EXPECT_EQ(ProfileReadText("Charts", "Chart1", "", group), "IBM.CSV,CSV,/data");
        ProfileFlushCache();  // keeps what the batch changed
        EXPECT_EQ(ProfileReadText("Chart", "Inner", "", file), "yes");
        EXPECT_EQ(dir.Read("VEXLAR.INI"), before);
        EXPECT_EQ(Inode(file), inode);
        EXPECT_FALSE(FileExists(group));
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_NE(Inode(file), inode);
    std::string expected = "[Keep]\nk=1\n\n[Chart]\n";
    for (int i = 0; i < 30; ++i) expected += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    expected += "Inner=yes\n";
    EXPECT_EQ(dir.Read("VEXLAR.INI"), expected);
    EXPECT_EQ(dir.Read("GROUP1.GRP"), "[Charts]\nChart1=IBM.CSV,CSV,/data\n");
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("Chart", "Key7", "", file), "7");
}

// A save with a refused write is not whole: it writes nothing, and reads see the files
// as they are on disk. A file that cannot be written fails the batch too.
TEST_F(ProfileSaveTest, ABatchWithARefusedWriteWritesNothing) {
    dir.Write("VEXLAR.INI", "[Main]\nold=1\n");
    const std::string other = dir.File("OTHER.INI");
    ProfileBeginBatch();
    EXPECT_TRUE(ProfileDeleteSection("Main", file));
    EXPECT_TRUE(ProfileWriteText("Main", "a", "1", file));
    EXPECT_TRUE(ProfileWriteText("Main", "x", "3", other));
    EXPECT_FALSE(ProfileWriteText("Chart [1]", "GrfCount", "2", file));
    EXPECT_EQ(ProfileReadText("Main", "a", "<absent>", file), "1") << "reads see the batch until its end";
    EXPECT_FALSE(ProfileCommitBatch());
    EXPECT_EQ(dir.Read("VEXLAR.INI"), "[Main]\nold=1\n");
    EXPECT_FALSE(FileExists(other));
    EXPECT_EQ(ProfileReadText("Main", "old", "<absent>", file), "1");
    EXPECT_EQ(ProfileReadText("Main", "a", "<absent>", file), "<absent>");
    EXPECT_FALSE(ProfileCommitBatch());  // no batch is open

    ProfileBeginBatch();
    EXPECT_TRUE(ProfileWriteText("Main", "b", "2", file));
    EXPECT_TRUE(ProfileWriteText("Main", "x", "3", dir.File("missing/OTHER.INI")));
    EXPECT_FALSE(ProfileCommitBatch());
    EXPECT_EQ(dir.Read("VEXLAR.INI"), "[Main]\nold=1\nb=2\n");
    EXPECT_EQ(ProfileReadText("Main", "x", "<absent>", dir.File("missing/OTHER.INI")), "<absent>");
}

// Settings kept in a dot-file repository: the link stays, its target gets the save and
// keeps its permissions, and no temporary is left beside either.
TEST_F(ProfileSaveTest, WritesThroughASymbolicLinkToItsTarget) {
    mkdir(dir.File("dotfiles").c_str(), 0755);
    dir.Write("dotfiles/vexlar.ini", "[Main]\nMaxData=100\n");
    chmod(dir.File("dotfiles/vexlar.ini").c_str(), 0600);
    ASSERT_EQ(symlink("dotfiles/vexlar.ini", dir.File("middle.ini").c_str()), 0);  // relative, two hops
    ASSERT_EQ(symlink(dir.File("middle.ini").c_str(), file.c_str()), 0);
    ASSERT_TRUE(ProfileWriteText("Main", "MaxData", "200", file));
    ASSERT_TRUE(ProfileWriteText("Main", "Other", "x", file));
    struct stat st;
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(lstat(dir.File("dotfiles/vexlar.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(dir.Read("dotfiles/vexlar.ini"), "[Main]\nMaxData=200\nOther=x\n");
    EXPECT_EQ(ProfileReadInt("Main", "MaxData", -1, file), 200);
    EXPECT_EQ(dir.Entries().size(), 3u);  // the link, the middle link, dotfiles/
    EXPECT_EQ(ListFiles(dir.File("dotfiles"), "*").size(), 1u);
    // A link whose target does not exist yet: the target is created.
    ASSERT_EQ(symlink("dotfiles/new.ini", dir.File("NEW.INI").c_str()), 0);
    ASSERT_TRUE(ProfileWriteText("Main", "k", "1", dir.File("NEW.INI")));
    EXPECT_EQ(dir.Read("dotfiles/new.ini"), "[Main]\nk=1\n");
}

int g_messages = 0;
std::string g_lastMessage;
int CountMessage(WindowHandle, const char* text, const char*, unsigned) {
    ++g_messages;
    g_lastMessage = text;
    return IdOk;
}

TEST_F(ProfileSaveTest, AFileOverTheLimitIsReportedOnceReadsAsDefaultsAndIsNeverWritten) {
    std::string big = "[Main]\nMaxData=100\n;" + std::string(ProfileMaxFileSize, 'x') + "\n";
    dir.Write("VEXLAR.INI", big);
    g_messages = 0;
    SetMessageBoxImpl(CountMessage);
    EXPECT_EQ(ProfileReadInt("Main", "MaxData", -1, file), -1);
    EXPECT_EQ(ProfileReadText("Main", "MaxData", "dflt", file), "dflt");
    EXPECT_FALSE(ProfileWriteText("Main", "MaxData", "5", file));
    EXPECT_FALSE(ProfileDeleteSection("Main", file));
    SetMessageBoxImpl(nullptr);
    EXPECT_EQ(g_messages, 1);
    EXPECT_NE(g_lastMessage.find("VEXLAR.INI"), std::string::npos);
    EXPECT_EQ(dir.Read("VEXLAR.INI"), big);
    // A write that would take a file over the limit is refused too.
    const std::string other = dir.File("OTHER.INI");
    ASSERT_TRUE(ProfileWriteText("Main", "k", "1", other));
    EXPECT_FALSE(ProfileWriteText("Main", "Huge", std::string(ProfileMaxFileSize, 'y').c_str(), other));
    EXPECT_EQ(dir.Read("OTHER.INI"), "[Main]\nk=1\n");
}

TEST(RemoveStaleTemporaries, RemovesOnlyOldTemporariesOfTheNamedFiles) {
    TempDir dir;
    const char* names[] = {"VEXLAR.INI.tmpAb12Cd", "12171025.54S.tmpQwErTy", "vexlar.ini.tmpzzzzzz",  // stale, ours
                           "VEXLAR.INI.tmpYoung1",                                                 // too young
                           "OTHER.TXT.tmpAb12Cd", "VEXLAR.INI.tmpToolong", "VEXLAR.INI", "NOTES.tmp"};
    for (const char* n : names) dir.Write(n, "x");
    const time_t old = time(nullptr) - 3600;
    struct utimbuf times{old, old};
    for (int i : {0, 1, 2, 4, 5, 6, 7}) utime(dir.File(names[i]).c_str(), &times);
    EXPECT_EQ(RemoveStaleTemporaries(dir.path(), {"VEXLAR.INI", "????????.??S"}, 60), 3);
    std::vector<std::string> left = dir.Entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"NOTES.tmp", "OTHER.TXT.tmpAb12Cd", "VEXLAR.INI", "VEXLAR.INI.tmpToolong",
                                              "VEXLAR.INI.tmpYoung1"}));
}

// Files kept elsewhere: through a link the temporaries lie beside its target; a PDF's
// ".part" beside the PDF. Only stale ones of the named files go.
TEST(RemoveStaleTemporaries, RemovesThoseOfKnownFilesWhereverTheyLie) {
    TempDir dir;
    mkdir(dir.File("dotfiles").c_str(), 0755);
    mkdir(dir.File("Documents").c_str(), 0755);
    dir.Write("dotfiles/vexlar.ini", "[Main]\n");
    ASSERT_EQ(symlink("dotfiles/vexlar.ini", dir.File("VEXLAR.INI").c_str()), 0);
    const char* stale[] = {"dotfiles/vexlar.ini.tmpAb12Cd", "Documents/vexlar.pdf.part", "Documents/vexlar.pdf.tmpQwErTy"};
    const char* kept[] = {"dotfiles/vexlar.ini.tmpYoung1", "dotfiles/other.ini.tmpAb12Cd", "Documents/notes.pdf.part",
                          "Documents/VEXLAR.PDF.part", "dotfiles/vexlar.ini"};
    const time_t old = time(nullptr) - 3600;
    struct utimbuf times{old, old};
    for (const char* n : stale) dir.Write(n, "x");
    for (const char* n : kept) dir.Write(n, "x");
    for (const char* n : stale) utime(dir.File(n).c_str(), &times);
    for (const char* n : {kept[1], kept[2], kept[3]}) utime(dir.File(n).c_str(), &times);
    EXPECT_EQ(RemoveStaleTemporariesOf({dir.File("VEXLAR.INI"), dir.File("Documents/vexlar.pdf"), dir.File("none/x")}, 60),
              3);
    for (const char* n : stale) EXPECT_FALSE(FileExists(dir.File(n))) << n;
    for (const char* n : kept) EXPECT_TRUE(FileExists(dir.File(n))) << n;
}

}  // namespace
