// Loads any bytes as an item into the real main window (headless), presents it, saves it, and
// checks that the file kept its length and changed only in the fields Save writes. The file
// lies in memory: a write past its end or a read outside it fails there, and fails the run.

#include "editor/filepath.h"
#include "editor/fonts.h"
#include "editor/frmmain.h"
#include "support/memoryfiles.h"
#include "support/savedfields.h"

#include <QApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

class SilentMessages final : public varnholt::Messages {
public:
    varnholt::Message::Answer show(QWidget*, const varnholt::Message& message) override {
        last = message.prompt;
        // A question (unsaved edits of the last input) is answered Yes, so that every input
        // is loaded.
        return message.buttons == varnholt::Message::Buttons::YesNo ? varnholt::Message::Answer::Yes
                                                                    : varnholt::Message::Answer::Ok;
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
        window->setFileAccess(files);
    }

    int argc = 1;
    char name[16] = "fuzz_window";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    SilentMessages messages;
    varnholt::test::MemoryFiles files;
    std::unique_ptr<varnholt::frmMain> window;
    const std::filesystem::path path = "FUZZ.ITM";
    const QString pathText = varnholt::fromFilePath(path);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Editor editor;
    editor.files.put(editor.path, std::span(data, size));
    if (!editor.window->loadFile(editor.pathText, QStringLiteral("FUZZ")))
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

    const std::vector<std::uint8_t>* after = editor.files.find(editor.path);
    if (after == nullptr)
        std::abort();
    const bool unchanged = std::equal(data, data + size, after->begin(), after->end());
    if (writable ? !varnholt::test::onlySavedFieldsDiffer(std::span(data, size), *after)
                 : !unchanged)
        std::abort();
    return 0;
}
