// Loads any bytes as an item into the real main window (headless), presents it, saves it, and
// checks that the file kept its length and changed only in the fields Save writes. The file
// lies in memory: a write past its end or a read outside it fails there, and fails the run.

#include "editor/filepath.h"
#include "editor/fonts.h"
#include "editor/frmmain.h"
#include "item/fieldvalues.h"
#include "item/itemlayout.h"
#include "itemview/frmitemview.h"
#include "itemview/itemtreemodel.h"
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

/// Sets one field in the whole-item view and puts its new bytes into `expected`, when the field
/// lies inside the file and clear of the fields Save writes from the window's boxes (those are
/// the boxes' own, and checked by the save's rule).
void editInView(Editor& editor, std::span<const std::uint8_t> input,
                std::vector<std::uint8_t>& expected) {
    namespace item = varnholt::item;
    static constexpr const char* Fields[] = {"Enchantment", "MinLevel", "effect[1].Duration",
                                             "ability[1].Range", "ability[1].effect[1].Param1"};
    const std::uint8_t choice = input.back();
    const char* field = Fields[choice % std::size(Fields)];
    const item::ItemLayout layout = item::locateStructures(input);
    const auto address = item::parseAddress(field, layout.format);
    if (!address.ok())
        return;
    const auto offset = item::fieldOffset(layout, address.value);
    if (!offset.ok() || !item::fieldInside(input, offset.value, *address.value.row))
        return;
    const auto at = static_cast<std::size_t>(offset.value);
    const auto width = static_cast<std::size_t>(address.value.row->width);
    for (std::size_t k = at; k < at + width; ++k)
        if (varnholt::test::isSavedFieldByte(k))
            return;
    editor.window->mnuWholeItem_Click();
    varnholt::frmItemView& view = *editor.window->findChild<varnholt::frmItemView*>();
    const QModelIndex index = view.model()
                                  .indexOf(QString::fromLatin1(field))
                                  .siblingAtColumn(varnholt::ItemTreeModel::ValueColumn);
    if (!view.model().setData(index, QString::number(choice)))
        std::abort(); // a value of 0..255 fits every one of these fields
    for (std::size_t k = 0; k < width; ++k)
        expected[at + k] = k == 0 ? choice : 0;
}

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
    // One field of the whole item edited in its view, at the place the game finds it: the
    // input's last byte chooses the field and is its new value.
    std::vector<std::uint8_t> expected(data, data + size);
    if (writable && !refusable && size > 0)
        editInView(editor, std::span(data, size), expected);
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
    if (writable ? !varnholt::test::onlySavedFieldsDiffer(expected, *after) : !unchanged)
        std::abort();
    return 0;
}
