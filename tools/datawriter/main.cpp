// vexlar-datawriter DIR: writes sample MetaStock, CSI, TC2000 and Technical Tools
// directories under DIR, for trying the readers (vexlar --dump) on known data.
#include <cstdio>

#include "tools/datawriter/data_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexlar-datawriter DIR\n");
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
