#include "installer/installerrun.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace varnholt::test {

namespace {

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::filesystem::path installerProgram(std::string& why) {
    const std::filesystem::path program = VARNHOLT_INSTALLER;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(program, ec)) {
        why = "the mod installer is not in the build folder (" + program.string() +
              "): it is copied there from ../shared/weidu/weidu beside the project when that "
              "exists at configure time";
        return {};
    }
    return program;
}

InstallerGame::InstallerGame(const std::string& itemFile, const std::vector<std::uint8_t>& item)
    : mGame(mDir.path() / "game"), mItemFile(itemFile) {
    std::filesystem::create_directories(mGame / "override");
    // A key of no archives and no resources, a string table of no strings.
    writeAll(mGame / "chitin.key", {'K', 'E', 'Y', ' ', 'V', '1', ' ', ' ', 0,  0, 0, 0,
                                    0,   0,   0,   0,   24,  0,   0,   0,   24, 0, 0, 0});
    writeAll(mGame / "dialog.tlk",
             {'T', 'L', 'K', ' ', 'V', '1', ' ', ' ', 0, 0, 0, 0, 0, 0, 18, 0, 0, 0});
    writeAll(mGame / "override" / itemFile, item);
}

void InstallerGame::writeMod(const std::string& mod, const std::string& script) const {
    std::filesystem::create_directories(mGame / mod);
    const std::string text = script;
    writeAll(mGame / mod / ("setup-" + mod + ".tp2"),
             std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool InstallerGame::run(const std::string& action, const std::string& mod,
                        std::string& output) const {
    std::string why;
    const auto program = installerProgram(why);
    const auto out = mDir.path() / (action + "-" + mod + ".txt");
    // The installer runs from the game folder, as it must.
    const std::string command = "cd \"" + mGame.string() + "\" && \"" + program.string() +
                                "\" --game . --no-exit-pause --noautoupdate --" + action +
                                " 0 --log \"" + (mDir.path() / (action + ".debug")).string() +
                                "\" " + mod + "/setup-" + mod + ".tp2 </dev/null >\"" +
                                out.string() + "\" 2>&1";
    std::system(command.c_str());
    output = readText(out);
    return true;
}

bool InstallerGame::logged(const std::string& mod) const {
    // A line of the log that is no comment lists an installed component; the comments also
    // name the components uninstalled last.
    std::istringstream log(readText(mGame / "WeiDU.log"));
    const std::string script = "~" + upper(mod + "/setup-" + mod + ".tp2") + "~";
    for (std::string line; std::getline(log, line);)
        if (line.rfind("//", 0) != 0 && upper(line).find(script) != std::string::npos)
            return true;
    return false;
}

bool InstallerGame::install(const std::string& mod, std::string& output) const {
    run("force-install", mod, output);
    // Its exit code proves nothing: a script it cannot read installs nothing and ends with 0.
    return output.find("SUCCESSFULLY INSTALLED") != std::string::npos && logged(mod);
}

bool InstallerGame::uninstall(const std::string& mod, std::string& output) const {
    run("force-uninstall", mod, output);
    return output.find("SUCCESSFULLY REMOVED") != std::string::npos && !logged(mod);
}

std::vector<std::uint8_t> InstallerGame::item() const {
    // The installer may give the file back under another spelling of its name.
    for (const auto& entry : std::filesystem::directory_iterator(mGame / "override"))
        if (upper(entry.path().filename().string()) == upper(mItemFile))
            return readAll(entry.path());
    return {};
}

} // namespace varnholt::test
