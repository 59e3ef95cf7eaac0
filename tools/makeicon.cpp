// Writes the program's icon file for Windows from the committed icon pictures:
//   varnholt_make_icon PICTURES ICO     (src/ui/editor/pictures src/app/varnholt.ico)

#include "programicon.h"

#include <QFile>

#include <cstdio>
#include <fstream>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: varnholt_make_icon PICTURES_FOLDER ICO_FILE\n");
        return 2;
    }
    const auto bytes = varnholt::programIconFile(QFile::decodeName(argv[1]));
    // Testing for the empty result before the output is opened keeps an existing icon file from
    // being truncated when the pictures cannot be read.
    if (bytes.empty()) {
        std::fprintf(stderr, "varnholt_make_icon: cannot read the icon pictures in %s\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test after it also sees an error that shows up only in
    // the last write.
    out.close();
    if (!out) {
        std::fprintf(stderr, "varnholt_make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
