// Loads any bytes as an item into the real main window (headless), presents it, saves it, and
// checks that the file kept its length and changed only in the fields Save writes.

#include "editor/fonts.h"
#include "editor/frmmain.h"
#include "support/savedfields.h"

#include <QApplication>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class SilentMessages final : public varnholt::Messages {
public:
    varnholt::Message::Answer show(QWidget*, const varnholt::Message& message) override {
        last = message.prompt;
        return varnholt::Message::Answer::Ok;
    }
    QString last;
};

struct Editor {
    Editor() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        varnholt::installFontSubstitutes();
        varnholt::applyProgramFont();
        window = std::make_unique<varnholt::frmMain>(messages, [] { return std::string(); });
        path = (std::filesystem::temp_directory_path() /
                ("varnholt-fuzz-window-" + std::to_string(::getpid()) + ".itm"))
                   .string();
    }

    int argc = 1;
    char name[16] = "fuzz_window";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    SilentMessages messages;
    std::unique_ptr<varnholt::frmMain> window;
    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Editor editor;
    {
        std::ofstream out(editor.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (!editor.window->loadFile(QFile::decodeName(editor.path.c_str()), QStringLiteral("FUZZ")))
        std::abort();
    // Save is offered only for the layout it knows; any other file must stay as it was.
    const varnholt::ItemDocument& doc = editor.window->document();
    const bool writable = doc.Format == varnholt::ItemFormat::V1;
    if (editor.window->mnuSave->isEnabled() != writable)
        std::abort();
    // A value or weight the boxes cannot take (above 2147483647) is refused, nothing written.
    const bool refusable = doc.Cost > 0x7FFFFFFFu || doc.Weight > 0x7FFFFFFFu;
    if (writable) {
        editor.messages.last.clear();
        editor.window->mnuSave_Click();
        const QString& said = editor.messages.last;
        const bool saved = said == QStringLiteral("Save completed successfully!") ||
                           said.startsWith(QStringLiteral("Saved, except "));
        const bool refused = refusable && said.contains(QStringLiteral("Nothing was saved."));
        if (!saved && !refused)
            std::abort();
    }

    std::ifstream in(editor.path, std::ios::binary);
    const std::vector<std::uint8_t> after{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (after.size() != size)
        std::abort();
    for (std::size_t k = 0; k < size; ++k)
        if (after[k] != data[k] && (!writable || !varnholt::test::isSavedFieldByte(k)))
            std::abort();
    return 0;
}
