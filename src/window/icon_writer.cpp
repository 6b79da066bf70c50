// Build tool: writes the program's icon as an image file for installation.
#include "window/glyphs.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    if (!flugweg::globeIconImage().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "%s: cannot write the icon\n", argv[1]);
        return 1;
    }
    return 0;
}
