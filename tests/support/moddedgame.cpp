#include "support/moddedgame.h"

#include "game/gameresources.h"
#include "game/restype.h"
#include "item/fieldvalues.h"
#include "item/itemlayout.h"
#include "item/itemshape.h"
#include "samplegame.h"
#include "support/tempdir.h"

#include <stdexcept>

namespace varnholt::test {

namespace {

void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    writeAll(file, bytes);
}

} // namespace

void writeText(const std::filesystem::path& file, const std::string& text) {
    writeBytes(file, {text.begin(), text.end()});
}

std::vector<std::uint8_t> withField(std::vector<std::uint8_t> bytes, const char* address,
                                    const char* value) {
    const auto edit = item::makeEdit(bytes, item::locateStructures(bytes), address, value);
    if (!edit.ok())
        throw std::runtime_error(edit.error);
    item::applyEdits(bytes, std::vector<item::Edit>{edit.value});
    return bytes;
}

ModdedAxe writeModdedGame(const std::filesystem::path& folder) {
    writeSampleGame(folder);
    auto game = game::GameResources::open(folder, {folder / "override"});
    if (!game.ok())
        throw std::runtime_error(game.error);
    ModdedAxe axe;
    auto original = game.value.readFromArchive("VHAXE01", game::restype::Itm);
    if (!original.ok())
        throw std::runtime_error(original.error);
    axe.original = original.value;
    axe.afterAxemod = withField(axe.original, "Weight", "12");
    auto shape = item::readShape(withField(axe.afterAxemod, "ability[1].DiceSides", "10"));
    if (!shape.ok())
        throw std::runtime_error(shape.error);
    item::Block damage = item::blankEffect(item::EffectOwner::ofAbility(1));
    damage[0] = 12;
    damage[4] = 3;
    item::insertEffect(shape.value, item::EffectOwner::ofAbility(1), 1, damage);
    axe.afterSharp = item::writeShape(shape.value);

    writeText(folder / "WEIDU.LOG", "// The installed components\n"
                                    "// oldest first\n"
                                    "~AXEMOD/SETUP-AXEMOD.TP2~ #0 #0 // Heavier axes\n"
                                    "~OTHER/OTHER.TP2~ #0 #10 // Unrelated tweak\n"
                                    "~SHARP\\SETUP-SHARP.TP2~ #0 #3 // Sharper blades: v2\n");
    writeText(folder / "axemod" / "setup-axemod.tp2",
              "BACKUP ~axemod/backup~\nAUTHOR ~someone~\n\nBEGIN ~Heavier axes~\n"
              "COPY_EXISTING ~vhaxe01.itm~ ~override~\n");
    writeText(folder / "axemod" / "backup" / "0" / "UNINSTALL.0", "override/vhaxe01.itm\n");
    writeText(folder / "axemod" / "backup" / "0" / "MAPPINGS.0", "");
    writeText(folder / "other" / "other.tp2", "/* BACKUP ~other/backup~ */ BACKUP ~other/bak~\n");
    writeText(folder / "other" / "bak" / "10" / "MAPPINGS.10",
              "override/VHAXE01.ITMX other/bak/10/VHAXE01.ITMX\n");
    writeText(folder / "other" / "bak" / "10" / "UNINSTALL.10", "override\\VHBOW01.ITM\n");
    // No script: the backup folder is the one beside where it was.
    writeBytes(folder / "sharp" / "backup" / "3" / "vhaxe01.itm", axe.afterAxemod);
    writeText(folder / "sharp" / "backup" / "3" / "mappings.3",
              "override\\VHAXE01.ITM sharp\\backup\\3\\vhaxe01.itm\n");
    writeBytes(folder / "override" / "VHAXE01.ITM", axe.afterSharp);
    return axe;
}

} // namespace varnholt::test
