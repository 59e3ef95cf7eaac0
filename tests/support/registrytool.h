#pragma once

// Writing the game's key into the real registry, as a user or an installer would, with the
// system's reg.exe: only inside the throwaway Wine prefix the Windows tests run in
// (scripts/test-windows names it in VARNHOLT_TEST_WINEPREFIX). Windows only.

#ifdef _WIN32

#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace varnholt::test {

/// The game's key as reg.exe names it, and the view the game (a 32-bit program) writes to.
inline const QString GameKeyForReg =
    QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\DirectPlay\\Applications\\Baldur's Gate");
inline const QString GameKeyView = QStringLiteral("/reg:32");

/// Why the registry must not be written here; empty inside the throwaway Wine prefix.
inline std::string whyNoRegistryWrites() {
    const char* throwaway = std::getenv("VARNHOLT_TEST_WINEPREFIX");
    if (!throwaway || !*throwaway)
        return "writes to the registry: run inside a throwaway Wine prefix named by "
               "VARNHOLT_TEST_WINEPREFIX (scripts/test-windows)";
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    if (!ntdll || !GetProcAddress(ntdll, "wine_get_version"))
        return "VARNHOLT_TEST_WINEPREFIX is set but this is not Wine";
    const char* prefix = std::getenv("WINEPREFIX");
    if (!prefix || std::string(prefix) != throwaway)
        return std::string("Wine runs in another prefix than ") + throwaway;
    return {};
}

/// Runs the system's reg.exe and gives its exit code (-1 when it did not finish).
inline int reg(const QStringList& arguments) {
    QProcess process;
    process.setProgram(QStringLiteral("reg"));
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

/// Writes the game's folder as its "Path", as the game's installer records it.
inline int addGameKey(const QString& folder) {
    return reg({QStringLiteral("add"), GameKeyForReg, QStringLiteral("/v"), QStringLiteral("Path"),
                QStringLiteral("/t"), QStringLiteral("REG_SZ"), QStringLiteral("/d"), folder,
                QStringLiteral("/f"), GameKeyView});
}
inline bool gameKeyExists() {
    return reg({QStringLiteral("query"), GameKeyForReg, GameKeyView}) == 0;
}
inline int deleteGameKey() {
    return reg({QStringLiteral("delete"), GameKeyForReg, QStringLiteral("/f"), GameKeyView});
}

} // namespace varnholt::test

#endif // _WIN32
