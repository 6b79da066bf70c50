// Build tool: writes the program's icon as a Windows icon file, the one the Windows program's
// resources hold (src/win32/flugweg.ico): `flugweg_ico_writer src/win32/flugweg.ico`.
#include "images/icon_file.h"
#include "images/window_images.h"

#include <cstdio>
#include <fstream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
        return 2;
    }
    const std::vector<std::uint8_t> bytes =
        flugweg::images::sixteenColourIconFile(flugweg::images::globeIcon());
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write the icon\n", argv[1]);
        return 1;
    }
    return 0;
}
