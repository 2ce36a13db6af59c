#include <cstdio>

int main(int argc, char** argv) {
    std::puts("vexlar: under construction");
    return 0;
}
