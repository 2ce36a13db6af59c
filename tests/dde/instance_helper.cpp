// A program start as far as the single-instance check, handing its arguments over
// as files: prints what the check decided and exits (0 first, 10 handed over, 20 no bus).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/instance.h"

int main(int argc, char** argv) {
    const std::vector<std::string> files(argv + 1, argv + argc);
    switch (ClaimSingleInstance("VexlarApp", nullptr, nullptr, files)) {
    case InstanceCheck::First:
        std::puts("first");
        ReleaseSingleInstance();
        return 0;
    case InstanceCheck::HandedOver: std::puts("handed-over"); return 10;
    case InstanceCheck::NoBus: std::puts("no-bus"); return 20;
    }
    return 1;
}
