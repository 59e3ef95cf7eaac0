// Loads an item file, raises its value by one and saves it, through the installed item core.

#include "item/itemdocument.h"
#include "item/itemfile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

int main() {
    const auto path = (std::filesystem::temp_directory_path() / "varnholt-consumer.itm").string();
    {
        std::vector<char> bytes(114, 0);
        std::copy_n("ITM V1  ", 8, bytes.begin()); // the signature of the layout Save writes
        bytes[0x34] = 41;                          // value: 41 gold pieces
        bytes[0x64] = 114;                         // no extended headers, no blocks
        bytes[0x6A] = 114;
        std::ofstream(path, std::ios::binary).write(bytes.data(), 114);
    }

    varnholt::ItemDocument doc;
    if (varnholt::ReadItemFile(path, doc).kind != varnholt::ReadStatus::Loaded)
        return 1;
    ++doc.Cost;
    if (varnholt::WriteItemFile(doc).kind != varnholt::WriteStatus::Saved)
        return 2;

    varnholt::ItemDocument again;
    const bool ok = varnholt::ReadItemFile(path, again).kind == varnholt::ReadStatus::Loaded &&
                    again.Cost == 42 && again.controle == 114;
    std::filesystem::remove(path);
    std::puts(ok ? "consumer: loaded and saved an item" : "consumer: wrong value read back");
    return ok ? 0 : 3;
}
