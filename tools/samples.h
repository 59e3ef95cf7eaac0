#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnholt {

/// One sample item file: its name (an 8-character base name and ".itm") and its whole content.
struct Sample {
    std::string fileName;
    std::vector<std::uint8_t> bytes;
};

/// What the icons of an item show.
enum class IconShape {
    Blade,
    GreatBlade,
    Dagger,
    Mace,
    Axe,
    Bow,
    Arrow,
    Bolt,
    LeatherArmour,
    PlateArmour,
    Boots,
    Helmet,
    Ring,
    Shield,
    Potion,
    Scroll,
    Amulet,
    Wand,
    Girdle,
    Gem,
};

/// The four texts of an item in the string table, as the classic games store them: in
/// Windows-1252.
struct ItemTexts {
    std::string unidentifiedName;
    std::string identifiedName;
    std::string unidentifiedDescription;
    std::string identifiedDescription;
};

/// One item of the sample game with what the rest of the game holds for it.
struct SampleItem {
    std::string fileName;
    /// A loose file in the game's override folder; otherwise the item is only in an archive.
    bool inOverride = true;
    IconShape shape = IconShape::Gem;
    ItemTexts texts;
    /// The string number of the unidentified name; the identified name, the unidentified and
    /// the identified description follow it.
    std::uint32_t firstString = 0;
    std::string inventoryIcon;
    std::string groundIcon;
    std::string descriptionIcon;
    std::string quickSlotIcon; ///< empty when the item has no ability
    std::vector<std::uint8_t> bytes;
};

/// The items of the sample game, those of its override folder first, always in the same order
/// and with the same bytes: nothing in them depends on the time, the machine or chance. Item i
/// names the strings 4i + 1 to 4i + 4.
std::vector<SampleItem> sampleGameItems();

/// The sample item files of the game's override folder, one for each category panel.
std::vector<Sample> makeSamples();

} // namespace varnholt
