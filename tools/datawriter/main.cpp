// vexlar-datawriter DIR: writes sample MetaStock, CSI, TC2000 and Technical Tools
// directories under DIR, for trying the readers (vexlar --dump) on known data.
#include <cstdio>
#include <cstring>

#include "tools/datawriter/data_writer.h"

namespace {

const char kUsage[] =
    "Usage: vexlar-datawriter DIR\n"
    "\n"
    "Writes sample MetaStock, CSI, TC2000 and Technical Tools data directories under DIR\n"
    "(created when missing), for trying the readers on known data.\n"
    "\n"
    "Options:\n"
    "  --help   show this text\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // A name starting with '-' is an option we do not know, never a folder to write into.
    if (argc != 2 || argv[1][0] == '-') {
        if (argc == 2) std::fprintf(stderr, "vexlar-datawriter: unknown option %s\n", argv[1]);
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!datawriter::WriteSamples(argv[1])) {
        std::fprintf(stderr, "vexlar-datawriter: cannot write the samples under %s\n", argv[1]);
        return 1;
    }
    std::printf("%s/metastock: ACME, BETA CORP\n%s/csi: CORN, BONDS\n%s/tc2000: IBM\n"
                "%s/techtools: SP___98H.TTD, SP___98H.TTT\n", argv[1], argv[1], argv[1], argv[1]);
    return 0;
}
