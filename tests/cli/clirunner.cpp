#include "cli/clirunner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace varnholt::test {

CliRun runCli(const std::vector<std::string>& arguments, const std::filesystem::path& home,
              const std::vector<std::string>& unset) {
    QStringList args;
    for (const std::string& a : arguments)
        args.append(QString::fromStdString(a));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString homeText = QString::fromStdString(arg(home));
    env.insert(QStringLiteral("HOME"), homeText);
    env.insert(QStringLiteral("USERPROFILE"), homeText);
    env.insert(QStringLiteral("XDG_DATA_HOME"), homeText + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("LOCALAPPDATA"), homeText + QStringLiteral("/AppData/Local"));
    env.remove(QStringLiteral("WINEPREFIX"));
    for (const std::string& name : unset)
        env.remove(QString::fromStdString(name));

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram(QStringLiteral(VARNHOLT_CLI));
    process.setArguments(args);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    CliRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        run.err = "varnholt-cli did not finish normally: " + process.errorString().toStdString();
        return run;
    }
    run.exitCode = process.exitCode();
    QByteArray out = process.readAllStandardOutput();
    QByteArray err = process.readAllStandardError();
#ifdef _WIN32
    // A Windows program's text output ends its lines with CR LF; the expectations are written
    // with the LF of the program's own texts.
    out.replace("\r\n", "\n");
    err.replace("\r\n", "\n");
#endif
    run.out = out.toStdString();
    run.err = err.toStdString();
    return run;
}

std::string arg(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string printed(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
#else
    return arg(path);
#endif
}

} // namespace varnholt::test
