// The README's pictures (docs/pictures) are what scripts/make_docs_pictures.sh makes
// with this build: the script paints them afresh into a folder of the test's own and
// every pixel must match the committed picture. The painting is deterministic (offscreen,
// the DejaVu fonts, the C locale), so a difference means the program's look changed
// and the pictures are to be made again with the script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/draw.h"
#include "platform/window.h"
#include "support/temp_dir.h"

namespace {

TEST(DocsPictures, TheCommittedPicturesAreWhatTheScriptMakes) {
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
    TempDir fresh;
    const std::string command = "VEXLAR='" VEXLAR_BINARY_DIR "/vexlar' '" VEXLAR_SOURCE_DIR
                                "/scripts/make_docs_pictures.sh' '" + fresh.path() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    StartPlatform();
    for (const char* name : {"chart.png", "log-scale.png", "printed-page.png"}) {
        Image committed, made;
        ASSERT_TRUE(committed.LoadPng(std::string(VEXLAR_SOURCE_DIR "/docs/pictures/") + name)) << name;
        ASSERT_TRUE(made.LoadPng(fresh.File(name))) << name;
        ASSERT_EQ(made.Width(), committed.Width()) << name;
        ASSERT_EQ(made.Height(), committed.Height()) << name;
        int differing = 0;
        for (int y = 0; y < made.Height(); ++y)
            for (int x = 0; x < made.Width(); ++x) differing += made.Pixel(x, y) != committed.Pixel(x, y);
        EXPECT_EQ(differing, 0) << name << " no longer matches what the program paints: "
                                << "run scripts/make_docs_pictures.sh and commit docs/pictures";
    }
}

}  // namespace
