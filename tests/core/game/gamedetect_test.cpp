#include "game/gamedetect.h"
#include "game/restype.h"

#include "gamefolderwriter.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace varnholt::game {
namespace {

using fixtures::bytesOf;

struct Layout {
    const char* what;
    std::vector<std::string> files;    // beside chitin.key; "x/" makes a folder
    std::vector<std::string> areas;    // areas the key lists
    std::vector<std::string> archives; // archive names the key lists
    GameKind kind;
};

void writeLayout(const std::filesystem::path& folder, const Layout& layout) {
    fixtures::GameFolderLayout game;
    fixtures::GameArchiveLayout archive{"data\\Default.bif", "", fixtures::BiffForm::Plain, 1, {}};
    for (const std::string& area : layout.areas)
        archive.resources.push_back({area, restype::Are, {}});
    game.archives.push_back(archive);
    for (const std::string& name : layout.archives)
        game.archives.push_back({name, "", fixtures::BiffForm::Plain, 1, {}});
    for (const std::string& file : layout.files)
        if (file.ends_with('/'))
            std::filesystem::create_directories(folder / file);
        else
            game.files.push_back({file, bytesOf(file == "engine.lua" ? "" : "x")});
    fixtures::writeGameFolder(folder, game);
}

TEST(GameDetect, TellsTheGamesApartByTheirFiles) {
    const Layout layouts[] = {
        {"BGEE", {"lang/", "movies/", "Baldur.exe"}, {}, {}, GameKind::BaldursGateEE},
        {"BGEE by engine.lua", {"Lang/", "engine.lua"}, {}, {}, GameKind::BaldursGateEE},
        {"SoD by its archive",
         {"lang/", "movies/", "DLC/SoD-DLC.zip"},
         {},
         {},
         GameKind::SiegeOfDragonspear},
        {"SoD merged", {"lang/", "Movies/SODCIN01.WBM"}, {}, {}, GameKind::SiegeOfDragonspear},
        {"BG2EE by its throne",
         {"lang/", "movies/", "Baldur.exe"},
         {"AR6200"},
         {},
         GameKind::BaldursGate2EE},
        {"BG2EE on Linux", {"lang/", "movies/", "BaldursGateII"}, {}, {}, GameKind::BaldursGate2EE},
        {"IWDEE", {"lang/", "movies/", "Icewind.exe"}, {}, {}, GameKind::IcewindDaleEE},
        {"PSTEE", {"lang/", "engine.lua", "Torment.exe"}, {}, {}, GameKind::PlanescapeTormentEE},
        {"PST", {"Torment.exe"}, {}, {}, GameKind::PlanescapeTorment},
        {"IWD", {"IDMain.exe"}, {}, {}, GameKind::IcewindDale},
        {"IWD2", {"IWD2.exe"}, {}, {}, GameKind::IcewindDale2},
        {"BG2", {"BGMain.exe"}, {"AR0500"}, {}, GameKind::BaldursGate2},
        {"ToB by its throne", {"BGMain.exe"}, {"AR6200"}, {}, GameKind::ThroneOfBhaal},
        {"ToB by its archives",
         {"bgmain.exe"},
         {},
         {"data\\25Dialog.bif"},
         GameKind::ThroneOfBhaal},
        {"ToB without its program", {}, {"AR6200"}, {}, GameKind::ThroneOfBhaal},
        {"BG1", {"BGMain2.exe"}, {"AR2600"}, {}, GameKind::BaldursGate},
        {"TotSC", {"BGMain2.exe"}, {"AR0500"}, {}, GameKind::TalesOfTheSwordCoast},
        {"lang without movies or engine.lua is classic",
         {"lang/", "bgmain.exe"},
         {},
         {},
         GameKind::BaldursGate2},
        {"nothing known", {"game.exe"}, {"AR0500"}, {}, GameKind::Unknown},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        test::TempDir dir;
        writeLayout(dir.path(), layout);
        EXPECT_EQ(detectGameKind(dir.path()), layout.kind);
    }
}

TEST(GameDetect, ReadsTheEnginesNameAndFindsTheKeyInAnyCase) {
    test::TempDir dir;
    EXPECT_FALSE(findKeyFile(dir.path()));
    EXPECT_EQ(engineName(dir.path()), std::nullopt);
    fixtures::writeFile(dir.path() / "Chitin.KEY", bytesOf("x"));
    EXPECT_EQ(findKeyFile(dir.path()), dir.path() / "Chitin.KEY");

    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"engine_name = \"Baldur's Gate - Enhanced Edition\"\n",
         "Baldur's Gate - Enhanced Edition"},
        {"-- engine_name\nengine_name='Icewind Dale - Enhanced Edition'",
         "Icewind Dale - Enhanced Edition"},
        {"engine_name = \"not closed\nx = \"y\"", std::nullopt},
        {"engine_name_other = \"A\"", std::nullopt},
    };
    for (const auto& [text, name] : cases) {
        fixtures::writeFile(dir.path() / "engine.lua", bytesOf(text));
        EXPECT_EQ(engineName(dir.path()), name) << text;
    }
}

} // namespace
} // namespace varnholt::game
