// Writes the program's icon file for Windows: varnholt_make_icon FILE (src/app/varnholt.ico).

#include "programicon.h"

#include <QGuiApplication>

#include <cstdio>
#include <fstream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnholt_make_icon FILE\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto bytes = varnholt::programIconFile();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "varnholt_make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
