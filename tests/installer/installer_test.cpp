// Patches made from two items, installed by the real mod installer onto a small game whose
// override folder holds the base: the installed item must be the edited one, and uninstalling
// must give the base back.

#include "installer/installerrun.h"

#include "item/fieldvalues.h"
#include "item/inplace.h"
#include "item/itemdiff.h"
#include "item/itemlayout.h"
#include "item/itempatch.h"
#include "item/itemshape.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace varnholt::item {
namespace {

using test::InstallerGame;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* ItemFile = "VHTEST.ITM";

Bytes sample(const std::string& name) {
    return test::readAll(std::filesystem::path(VARNHOLT_EXAMPLES_DIR) / name);
}

ItemShape shapeOf(const Bytes& bytes) {
    auto shape = readShape(bytes);
    if (!shape.ok())
        throw std::runtime_error(shape.error);
    return shape.value;
}

Block effect(EffectOwner owner, std::vector<std::string> pairs) {
    auto block = effectFromPairs(blankEffect(owner), pairs);
    if (!block.ok())
        throw std::runtime_error(block.error);
    return block.value;
}

void must(const std::string& error) {
    if (!error.empty())
        throw std::runtime_error(error);
}

const EffectOwner Equipped = EffectOwner::equippedEffects();
const EffectOwner First = EffectOwner::ofAbility(1);
const EffectOwner Second = EffectOwner::ofAbility(2);

/// The sample sword with three equipped effects of its own, two effects on its melee ability
/// and a second, magical, ability with one effect.
Bytes base() {
    ItemShape shape = shapeOf(sample("VHSW1H01.itm"));
    shape.equipped.clear();
    for (auto pairs : {std::vector<std::string>{"Opcode=1", "Param1=2"},
                       std::vector<std::string>{"Opcode=12", "Param1=3", "Param2=1"},
                       std::vector<std::string>{"Opcode=21", "Param1=1", "Duration=60"}})
        must(insertEffect(shape, Equipped, effectCount(shape, Equipped) + 1,
                          effect(Equipped, pairs)));
    shape.abilities.resize(1);
    shape.abilities[0].effects.clear();
    must(insertEffect(shape, First, 1, effect(First, {"Opcode=12", "Param1=2", "Param2=4"})));
    must(insertEffect(shape, First, 2,
                      effect(First, {"Opcode=146", "Resource=SPWI103", "Param2=1"})));
    ShapeAbility magical{blankAbility(), {}};
    magical.header[0] = 3;
    magical.header[0x0C] = 1;
    must(insertAbility(magical, shape, 2));
    must(insertEffect(shape, Second, 1, effect(Second, {"Opcode=25", "Param1=5"})));
    return writeShape(shape);
}

Bytes withField(Bytes bytes, const char* address, const char* value) {
    const auto edit = makeEdit(bytes, locateStructures(bytes), address, value);
    if (!edit.ok())
        throw std::runtime_error(edit.error);
    applyEdits(bytes, std::vector<Edit>{edit.value});
    return bytes;
}

Bytes reshaped(const Bytes& bytes, const std::function<void(ItemShape&)>& edit) {
    ItemShape shape = shapeOf(bytes);
    edit(shape);
    return writeShape(shape);
}

/// How the installed item is compared with the edited one: byte for byte, or as the comparison
/// of items reads them, where the installer lays the structures out its own way (a new
/// ability's effects after all others, where a new file of the program puts them in the order
/// of the abilities).
enum class Compared { ByteForByte, AsRead };

std::vector<std::string> fieldChanges(const Bytes& a, const Bytes& b) {
    std::vector<std::string> lines;
    for (const Change& change : diffItems(a, b).changes)
        if (change.kind != ChangeKind::Layout)
            lines.push_back(changeLine(change));
    return lines;
}

/// Installs the patch from `from` to `to` onto a game holding `onto`; the installed item's
/// bytes, or empty after a failure reported through gtest.
Bytes installPatch(const Bytes& from, const Bytes& to, const Bytes& onto,
                   bool uninstallToo = true) {
    const auto patch = makePatch(from, to);
    EXPECT_TRUE(patch.ok()) << patch.error;
    for (const std::string& note : patch.value.notes)
        ADD_FAILURE() << "note: " << note;
    InstallerGame game(ItemFile, onto);
    game.writeMod("vhpatch", tp2Text("vhpatch", "tests", patchText(ItemFile, patch.value)));
    std::string output;
    if (!game.install("vhpatch", output)) {
        ADD_FAILURE() << "not installed:\n" << output << "\n" << patchText(ItemFile, patch.value);
        return {};
    }
    const Bytes installed = game.item();
    if (uninstallToo) {
        EXPECT_TRUE(game.uninstall("vhpatch", output)) << output;
        EXPECT_EQ(game.item(), onto) << "the uninstall did not give the item back";
    }
    return installed;
}

#define SKIP_WITHOUT_INSTALLER()                                                                   \
    do {                                                                                           \
        std::string why;                                                                           \
        if (test::installerProgram(why).empty())                                                   \
            GTEST_SKIP() << why;                                                                   \
    } while (false)

struct Case {
    const char* name;
    std::function<Bytes(const Bytes&)> edit;
    Compared compared;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class InstalledPatch : public testing::TestWithParam<Case> {};

TEST_P(InstalledPatch, GivesTheEditedItemAndUninstallsToTheBase) {
    SKIP_WITHOUT_INSTALLER();
    const Bytes original = base();
    const Bytes edited = GetParam().edit(original);
    ASSERT_NE(edited, original);
    const Bytes installed = installPatch(original, edited, original);
    ASSERT_FALSE(installed.empty());
    if (GetParam().compared == Compared::ByteForByte) {
        EXPECT_EQ(installed, edited);
    }
    EXPECT_EQ(fieldChanges(installed, edited), std::vector<std::string>{});
}

const Case Cases[] = {
    {"HeaderNumber", [](const Bytes& b) { return withField(b, "Price", "4321"); },
     Compared::ByteForByte},
    {"NegativeHeaderNumber",
     [](const Bytes& b) { return withField(b, "UnidentifiedName", "none"); },
     Compared::ByteForByte},
    {"Name", [](const Bytes& b) { return withField(b, "InventoryIcon", "IXYZ09"); },
     Compared::ByteForByte},
    {"NameCleared", [](const Bytes& b) { return withField(b, "GroundIcon", ""); },
     Compared::ByteForByte},
    {"Bits",
     [](const Bytes& b) {
         return withField(withField(b, "Flags", "Magical|Silver"), "Usability", "Paladin|Mage");
     },
     Compared::ByteForByte},
    {"AbilityFields",
     [](const Bytes& b) {
         return withField(
             withField(withField(b, "ability[1].DiceSides", "12"), "ability[1].Thac0Bonus", "-3"),
             "ability[1].UseIcon", "ISW9");
     },
     Compared::ByteForByte},
    {"AbilityFlagsAndUnnamedFields",
     [](const Bytes& b) {
         return withField(withField(withField(b, "ability[1].Flags", "0x40000402"),
                                    "ability[1].AltDiceSides", "4"),
                          "ability[2].DamageBonus", "-2");
     },
     Compared::ByteForByte},
    {"AbilityType",
     [](const Bytes& b) {
         return withField(withField(b, "ability[1].AttackType", "Ranged"),
                          "ability[1].effect[2].Param1", "7");
     },
     Compared::ByteForByte},
    {"EquippedEffectField", [](const Bytes& b) { return withField(b, "effect[2].Param1", "9"); },
     Compared::ByteForByte},
    {"EquippedEffectNegativeValue",
     [](const Bytes& b) { return withField(b, "effect[2].Param1", "-4"); }, Compared::ByteForByte},
    {"EquippedEffectSaveBonus",
     [](const Bytes& b) { return withField(b, "effect[1].SavingThrowBonus", "-5"); },
     Compared::ByteForByte},
    {"EquippedEffectSaveBonusBelowTen",
     [](const Bytes& b) {
         return withField(withField(b, "effect[1].SavingThrowBonus", "-12"), "effect[2].Special",
                          "0xFFFFFFFF");
     },
     Compared::ByteForByte},
    {"EquippedEffectResource",
     [](const Bytes& b) { return withField(b, "effect[3].Resource", "SPWI104"); },
     Compared::ByteForByte},
    {"SecondAbilityEffectField",
     [](const Bytes& b) { return withField(b, "ability[2].effect[1].Param1", "6"); },
     Compared::ByteForByte},
    {"AbilityEffectResourceCleared",
     [](const Bytes& b) { return withField(b, "ability[1].effect[2].Resource", ""); },
     Compared::ByteForByte},
    {"NamesTheAlterFunctionsReadAsNoChange",
     [](const Bytes& b) {
         return withField(withField(b, "ability[1].UseIcon", "Same"), "effect[1].Resource", "SAME");
     },
     Compared::ByteForByte},
    {"EffectAddedAtFront",
     [](const Bytes& b) {
         return reshaped(b, [](ItemShape& s) {
             must(insertEffect(s, Equipped, 1, effect(Equipped, {"Opcode=7", "Param1=-2"})));
         });
     },
     Compared::ByteForByte},
    {"EffectAddedInTheMiddle",
     [](const Bytes& b) {
         return reshaped(b, [](ItemShape& s) {
             must(insertEffect(s, Equipped, 2, effect(Equipped, {"Opcode=7", "Resource=X"})));
         });
     },
     Compared::ByteForByte},
    {"EffectAddedAtTheEnd",
     [](const Bytes& b) {
         return reshaped(b, [](ItemShape& s) {
             must(insertEffect(s, Equipped, 4, effect(Equipped, {"Opcode=7", "Probability1=0"})));
         });
     },
     Compared::ByteForByte},
    {"EffectAddedToAMeleeAbility",
     [](const Bytes& b) {
         return reshaped(b, [](ItemShape& s) {
             must(insertEffect(s, First, 1, effect(First, {"Opcode=12", "Special=3"})));
         });
     },
     Compared::ByteForByte},
    {"EffectAddedToTheSecondAbility",
     [](const Bytes& b) {
         return reshaped(b, [](ItemShape& s) {
             must(insertEffect(s, Second, 2, effect(Second, {"Opcode=17", "Param1=4"})));
         });
     },
     Compared::ByteForByte},
    {"EffectRemoved",
     [](const Bytes& b) {
         return reshaped(b, [](ItemShape& s) { must(removeEffects(s, Equipped, {2})); });
     },
     Compared::ByteForByte},
    {"AbilityEffectRemoved",
     [](const Bytes& b) {
         return reshaped(b, [](ItemShape& s) { must(removeEffects(s, First, {1})); });
     },
     Compared::ByteForByte},
    {"EffectMoved",
     [](const Bytes& b) {
         return reshaped(b, [](ItemShape& s) { must(moveEffect(s, Equipped, 3, 1)); });
     },
     Compared::ByteForByte},
    {"AbilityEffectMoved",
     [](const Bytes& b) {
         return reshaped(b, [](ItemShape& s) { must(moveEffect(s, First, 2, 1)); });
     },
     Compared::ByteForByte},
    {"AbilityAdded",
     [](const Bytes& b) {
         return reshaped(b, [](ItemShape& s) {
             ShapeAbility added = s.abilities[0];
             added.header[0x16] = 20;
             must(insertAbility(added, s, 2));
         });
     },
     Compared::AsRead},
    {"AbilityAddedWithoutEffects",
     [](const Bytes& b) {
         return reshaped(b, [](ItemShape& s) { must(insertAbility({blankAbility(), {}}, s, 3)); });
     },
     Compared::ByteForByte},
    {"AbilityRemoved",
     [](const Bytes& b) { return reshaped(b, [](ItemShape& s) { must(removeAbility(s, 1)); }); },
     Compared::ByteForByte},
    {"AbilityMoved",
     [](const Bytes& b) { return reshaped(b, [](ItemShape& s) { must(moveAbility(s, 2, 1)); }); },
     Compared::AsRead},
    {"SeveralAtOnce",
     [](const Bytes& b) {
         Bytes e = withField(withField(b, "Price", "17"), "ability[1].DiceThrown", "3");
         e = withField(e, "effect[1].Duration", "30");
         return reshaped(e, [](ItemShape& s) {
             must(removeEffects(s, Equipped, {3}));
             must(insertEffect(s, First, 3, effect(First, {"Opcode=12", "Param1=-1"})));
             must(moveEffect(s, First, 1, 2));
             must(removeAbility(s, 2));
         });
     },
     Compared::ByteForByte},
};

INSTANTIATE_TEST_SUITE_P(Changes, InstalledPatch, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

// Another mod changed the item first: an extra effect before the one the patch changes, the
// equipped effects in another order, the melee ability's two effects swapped. The patch changes
// the effects it was made for, wherever they now lie.
TEST(InstalledPatchOnAModdedGame, ChangesTheEffectsItWasMadeFor) {
    SKIP_WITHOUT_INSTALLER();
    const Bytes original = base();
    const auto edit = [](const Bytes& b, int equipped, int ofAbility) {
        return withField(
            withField(b, ("effect[" + std::to_string(equipped) + "].Param1").c_str(), "44"),
            ("ability[1].effect[" + std::to_string(ofAbility) + "].Param2").c_str(), "5");
    };
    const Bytes modded = reshaped(original, [](ItemShape& s) {
        must(moveEffect(s, Equipped, 3, 1));
        must(insertEffect(s, Equipped, 1, effect(Equipped, {"Opcode=12", "Param1=3"})));
        must(moveEffect(s, First, 2, 1));
    });
    // The edit changes equipped effect 2 (Opcode 12, Param1 3, Param2 1) and ability 1's effect
    // 2 (Opcode 146); on the modded item they are equipped effect 4 and ability 1's effect 1.
    const Bytes installed = installPatch(original, edit(original, 2, 2), modded);
    EXPECT_EQ(installed, edit(modded, 4, 1));
}

TEST(InstalledPatchOnAModdedGame, RemovesAndAddsWhereTheEffectsNowLie) {
    SKIP_WITHOUT_INSTALLER();
    const Bytes original = base();
    const auto edited =
        reshaped(original, [](ItemShape& s) { must(removeEffects(s, First, {1})); });
    const Bytes modded = reshaped(original, [](ItemShape& s) {
        must(insertEffect(s, First, 1, effect(First, {"Opcode=12", "Param1=2"})));
        must(moveEffect(s, First, 3, 2));
    });
    // Ability 1 held (12 p1=2 p2=4), (146); the other mod made it (12 p1=2), (146),
    // (12 p1=2 p2=4): the patch removes the third, not the first alike.
    const Bytes installed = installPatch(original, edited, modded);
    EXPECT_EQ(installed,
              reshaped(modded, [](ItemShape& s) { must(removeEffects(s, First, {3})); }));
}

// Another mod put an ability of another attack type where the patch's ability was: the
// installer's ability functions would change nothing without a word; the patch warns, and
// leaves that ability and its effects as they are.
TEST(InstalledPatchOnAModdedGame, WarnsWhereTheAbilityIsNotThere) {
    SKIP_WITHOUT_INSTALLER();
    const Bytes original = base();
    const Bytes edited = withField(withField(original, "ability[1].DiceSides", "12"),
                                   "ability[1].effect[1].Param1", "8");
    const Bytes modded = reshaped(original, [](ItemShape& s) {
        ShapeAbility ranged{blankAbility(), {}};
        ranged.header[0] = 2;
        must(insertAbility(ranged, s, 1));
    });
    const auto patch = makePatch(original, edited);
    ASSERT_TRUE(patch.ok()) << patch.error;
    InstallerGame game(ItemFile, modded);
    game.writeMod("vhpatch", tp2Text("vhpatch", "tests", patchText(ItemFile, patch.value)));
    std::string output;
    game.install("vhpatch", output);
    EXPECT_NE(output.find("ability 1 is not of attack type 1: its changes are not made"),
              std::string::npos)
        << output;
    EXPECT_EQ(game.item(), modded);
}

class SampleItem : public testing::TestWithParam<const char*> {};

TEST_P(SampleItem, PatchAgainstItselfIsEmpty) {
    const Bytes item = sample(GetParam());
    const auto patch = makePatch(item, item);
    ASSERT_TRUE(patch.ok()) << patch.error;
    EXPECT_EQ(patch.value.body, "");
    EXPECT_EQ(patch.value.notes, std::vector<std::string>{});
}

TEST_P(SampleItem, PatchAgainstAnEditedCopyInstallsTheCopy) {
    SKIP_WITHOUT_INSTALLER();
    const Bytes item = sample(GetParam());
    Bytes edited = withField(withField(item, "Price", "1234"), "Flags", "Magical");
    edited = reshaped(edited, [](ItemShape& s) {
        must(insertEffect(s, Equipped, effectCount(s, Equipped) + 1,
                          effect(Equipped, {"Opcode=6", "Param1=1"})));
        if (!s.abilities.empty())
            s.abilities[0].header[0x16] =
                static_cast<std::uint8_t>(s.abilities[0].header[0x16] + 2);
        if (!s.equipped.empty() && s.equipped.size() > 1)
            s.equipped.erase(s.equipped.begin());
    });
    const Bytes installed = installPatch(item, edited, item);
    ASSERT_FALSE(installed.empty());
    EXPECT_EQ(fieldChanges(installed, edited), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleItem,
                         testing::Values("VHAROW01.itm", "VHBLUN01.itm", "VHBOLT01.itm",
                                         "VHBOOT01.itm", "VHDAGG01.itm", "VHHELM01.itm",
                                         "VHLEAT01.itm", "VHMISC01.itm", "VHPLAT01.itm",
                                         "VHSHLD01.itm", "VHSW1H01.itm", "VHSW2H01.itm"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
} // namespace varnholt::item
