// varnholt-cli: the editor's companion on the command line. Reads and writes item files
// through the same core as the editor, and reads the game's archives, strings and pictures.

#include "commandline.h"
#include "commands.h"
#include "output.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#ifdef _WIN32
#include <QCoreApplication>
#include <QStringList>
#endif

namespace varnholt::cli {

namespace {

/// One command: its name, its usage line, what it does, the function that runs it, the
/// options it shares with others (or nullptr), and the exit codes of a command whose codes are
/// its own.
struct Command {
    const char* name;
    const char* usage;
    const char* summary;
    int (*run)(std::span<const std::string> arguments);
    const char* shared;
    const char* exitCodes = nullptr;
};

/// What the commands that change an item's structure have in common.
constexpr const char* StructuralEdit =
    "The item is written anew in the layout of the game's own items, whole or not at all, after\n"
    "a backup of the file as it was: in $XDG_DATA_HOME/varnholt/backups (by default\n"
    "~/.local/share/varnholt/backups; %LOCALAPPDATA%\\varnholt\\backups on Windows), in one\n"
    "folder per item named after its file and a short hash of its folder, with origin.txt\n"
    "naming the item; the newest 20 are kept. Positions are counted from 1.\n"
    "  --dry-run         check everything and say what would be written; write nothing\n"
    "  --no-backup       keep no backup\n"
    "  --backup-dir DIR  keep the backup in DIR\n"
    "  --drop-unowned    write a file that has bytes no structure owns without them\n"
    "                    (without it such a file is refused)\n"
    "\n"
    "With --where QUERY instead of FILE, the edit is made of every item of the game that the\n"
    "query keeps (as find reads it); see set --help.\n";

/// What the editing commands take to edit many items of a game at once.
constexpr const char* BatchEdit =
    "With --where QUERY instead of FILE, every item of the game (--game DIR) that the query\n"
    "keeps, in the language of find, is edited at once as one batch: each item is read where\n"
    "the game takes it from and edited in memory first, and when any item refuses the edit\n"
    "nothing is written. An item only in the archives is copied into override first. Before\n"
    "the first item is written, one backup set keeps every item as it was (under the backups'\n"
    "folder, in batches/ID); restore-batch ID puts them all back. When writing an item fails,\n"
    "the batch stops and puts back what it wrote. Each change prints as a diff line,\n"
    "\"NAME.ITM: Price: 100 -> 250\", and a last line names the batch.\n"
    "  --where QUERY     the items to edit\n"
    "  --game DIR        the game (the first found unless given); --lang LOCALE its language\n"
    "  --dry-run         print the changes; write nothing\n"
    "  --patch           print the changes as one installer patch (a COPY_EXISTING of each\n"
    "                    item that changes); write nothing\n"
    "  --backup-dir DIR  keep the batch's backups in DIR/batches\n"
    "Example: varnholt-cli set --where 'Price>1000 and usable by: Paladin' Price=900\n";

constexpr Command Commands[] = {
    {"show", "show FILE... [--game DIR] [--lang LOCALE] [--as KIND]",
     "Print the fields the editor reads from item files, one JSON object per line, with\n"
     "every field of the whole item under \"header\", \"abilities\" and \"effects\" and its\n"
     "\"problems\". Each effect has its \"sentence\" and its \"parameters\" by what they mean\n"
     "in the game kind \"meanings\" names: the game's with --game (whose names the sentences\n"
     "take), else the one the item's layout tells, else KIND (bg1, bg2, bgee, bg2ee, iwd, pst,\n"
     "...), else bg2ee.",
     runShow, nullptr},
    {"set", "set FILE FIELD=VALUE...",
     "Write fields into an item file in place, with the editor's checks. A field is a header\n"
     "field (Enchantment=3), ability[N].NAME, effect[K].NAME (equipped effects) or\n"
     "ability[N].effect[K].NAME, counted from 1; or one of the editor's names: Cost,\n"
     "LoreNeeded, Weight, Dice, dicesides, Damage, Speed, Thaco, offset76, sheildAc,\n"
     "armorclass, InvenPic, StorPic, RCPic, QuickSPic, usable1 to usable6, ItemAttributes.\n"
     "An effect's Param1, Param2 and Special also take the names of their values as the\n"
     "effect's code means them (effect[2].Param2=fire|set-to-value), in the game kind the\n"
     "item's layout tells, else the one --as KIND names, else bg2ee.\n"
     "Nothing but the named fields changes, and nothing is written when any value is refused.",
     runSet, BatchEdit},
    {"check", "check [--game DIR] [--lang LOCALE] [--fix [--no-backup | --backup-dir DIR]] FILE...",
     "List what the game would choke on in item files, one \"FILE: FIELD: problem\" line\n"
     "each: irregular structures, the engine's rules, and with --game the names and string\n"
     "numbers the game does not have. Exit code 1 when any problem is found.\n"
     "  --fix  fix in place, as set writes, every problem that has a sound fix (an equipped\n"
     "         effect's timing, an ignored duration, a probability range upside down, a\n"
     "         recharge flag without charges), print each as \"FILE: fixed FIELD: problem\n"
     "         (what was done)\", then list the problems left; exit code 1 when any is left.\n"
     "         A file is kept as it was in the backups first, as the structural commands\n"
     "         keep it (\"FILE: backup: PATH\"); --no-backup keeps none, --backup-dir DIR\n"
     "         keeps it in DIR",
     runCheck, nullptr},
    {"add-effect", "add-effect FILE [--ability N] [--at K] FIELD=VALUE...",
     "Add an effect to the equipped effects or, with --ability N, to ability N, at position K\n"
     "(at the end unless given). The new effect (the wearer, while equipped, for the equipped\n"
     "effects; the ability's target, at once, for an ability's; a probability of 100) takes\n"
     "the pairs as the set command takes values, with the names show gives an effect's fields.\n"
     "Example: varnholt-cli add-effect SW1H01.ITM --ability 1 Opcode=12 Param1=2",
     runAddEffect, StructuralEdit},
    {"delete-effect", "delete-effect FILE (--ability N | --equipped) K...",
     "Delete effects K... of ability N or of the equipped effects.\n"
     "Example: varnholt-cli delete-effect SW1H01.ITM --equipped 1 3",
     runDeleteEffect, StructuralEdit},
    {"copy-effect",
     "copy-effect FILE (--ability N | --equipped) K [--to-ability M | --to-equipped] [--at J] "
     "[--from OTHER.ITM]",
     "Copy effect K of ability N or of the equipped effects of FILE (of OTHER.ITM with --from,\n"
     "which is only read) to ability M or the equipped effects, at position J (the same owner\n"
     "and the end unless given).\n"
     "Example: varnholt-cli copy-effect SW1H02.ITM --ability 1 2 --from SW1H01.ITM --at 1",
     runCopyEffect, StructuralEdit},
    {"move-effect", "move-effect FILE (--ability N | --equipped) K --to J",
     "Move effect K to position J; the others keep their order, the order the game applies\n"
     "them in.\n"
     "Example: varnholt-cli move-effect SW1H01.ITM --ability 1 2 --to 1",
     runMoveEffect, StructuralEdit},
    {"add-ability", "add-ability FILE [--at N] [--copy M [--with-effects]]",
     "Add an ability at position N (at the end unless given): a melee attack from the weapon\n"
     "slots at one living target, or with --copy a copy of ability M, with its effects when\n"
     "--with-effects is given.\n"
     "Example: varnholt-cli add-ability SW1H01.ITM --copy 1 --with-effects",
     runAddAbility, StructuralEdit},
    {"delete-ability", "delete-ability FILE N",
     "Delete ability N and its effects.\n"
     "Example: varnholt-cli delete-ability SW1H01.ITM 2",
     runDeleteAbility, StructuralEdit},
    {"move-ability", "move-ability FILE N --to M",
     "Move ability N, with its effects, to position M.\n"
     "Example: varnholt-cli move-ability SW1H01.ITM 2 --to 1",
     runMoveAbility, StructuralEdit},
    {"diff",
     "diff (A B | NAME.ITM --original | NAME.ITM --history) [--game DIR] [--json] [--as KIND]",
     "Compare two items field by field, one line per difference:\n"
     "  Price: 100 -> 250                       a field: the first item's value -> the second's\n"
     "  effect[2] damage type: fire -> cold     after an effect's changed parameter: each part\n"
     "                                          of it that differs, by its meaning\n"
     "  + ability[2].effect[3] (Opcode=12 ...)  an ability or effect only the second item has\n"
     "  - effect[1] (Opcode=0 ...)              one only the first item has\n"
     "  ~ ability[1].effect[2] moved to 1       the same bytes at another position of its owner\n"
     "  * bytes after the last structure: none -> 12 bytes\n"
     "or \"identical\". Abilities and effects are matched within their owner by position, a\n"
     "moved one by its bytes. A and B are item files; a NAME.ITM that is no file is the game's\n"
     "item (override first). --original compares the game's original of NAME.ITM in its\n"
     "archives with its override file; --history steps from the original through each installed\n"
     "mod component whose records (weidu.log, the mods' backup folders) say it changed the item,\n"
     "to the override file. --json prints one JSON object. Parameters are read in the game's\n"
     "kind, else the one the first item's layout tells, else KIND, else bg2ee.",
     runDiff, nullptr,
     "Exit codes: 0 the items are the same, 1 they differ, 2 wrong command line or an item that\n"
     "cannot be read.\n"},
    {"patch",
     "patch (BASE EDITED [--item NAME.ITM] | NAME.ITM --original) [--game DIR] [--tp2 MODNAME "
     "[--author NAME]]",
     "Print the changes from BASE to EDITED as a patch of the mod installer (WeiDU): a\n"
     "COPY_EXISTING of the item (named as EDITED is, or by --item) and, per change, the function a "
     "modder would write, each line\n"
     "commented. Header fields are written at their offsets; an ability is found by its\n"
     "number and attack type, an effect by its fields, so that the patch holds on a game where\n"
     "other mods changed the item before. --original patches the game's original of NAME.ITM\n"
     "into its override file. With --game the comments name strings and resources. --tp2\n"
     "writes a mod folder MODNAME with setup-MODNAME.tp2 (BACKUP, AUTHOR, one component)\n"
     "ready to install, and refuses to write over a folder that exists. What the patch cannot\n"
     "say is printed as notes on standard error.\n"
     "Example: varnholt-cli patch SW1H01.ITM --original --game ~/bg2 --tp2 sharper",
     runPatch, nullptr},
    {"restore-batch", "restore-batch ID [--backup-dir DIR]",
     "Put back every file a batch (an editing command with --where) wrote, as it was before:\n"
     "a file it changed gets its old bytes again, a copy it made in override is removed. Every\n"
     "file is checked first: when one was changed since by another program, nothing is\n"
     "restored and the file is named. varnholt-cli batches lists the batches.",
     runRestoreBatch, nullptr},
    {"batches", "batches [--backup-dir DIR]",
     "List the batches kept, the newest first: id, when, how many files, whether they were put\n"
     "back, and the command that made each (tab-separated).",
     runBatches, nullptr},
    {"games", "games", "List the games found on this system: kind, name, where found, folder.",
     runGames, nullptr},
    {"list", "list [--game DIR] [--type ITM] [--lang LOCALE]",
     "List every resource of a type (ITM unless given): name, where it lives (override and\n"
     "its file, or biff and the archive); names that cannot be file names are marked.",
     runList, nullptr},
    {"extract", "extract NAME.EXT -o FILE [--game DIR] [--lang LOCALE]",
     "Write the bytes of a resource into FILE, which must not exist.", runExtract, nullptr},
    {"string", "string STRREF [--game DIR] [--lang LOCALE] [--encoding NAME]",
     "Print the text of a string number from the game's dialog.tlk (Enhanced Editions:\n"
     "lang/LOCALE/dialog.tlk, en_US unless given). Encoding: UTF-8 in the Enhanced Editions;\n"
     "in the classic games the code page of --lang when given, else Windows-1252; --encoding\n"
     "(utf-8, windows-1250, windows-1251, windows-1252) chooses one.",
     runString, nullptr},
    {"find", "find [--game DIR] [--lang LOCALE] QUERY",
     "Print the game's items that match a query, one \"NAME.ITM<tab>name<tab>where\" line\n"
     "each (where: override, or the archive). A refused query's error names the column where\n"
     "it goes wrong.\n"
     "\n"
     "A query is terms joined by and, or, grouped with parentheses, turned round with not.\n"
     "A term is FIELD OP VALUE, OP one of = != < > <= >= contains, or \"usable by: NAME\"\n"
     "with a class, race, alignment or kit (true when the item's bit of that name is clear:\n"
     "the file's bits say who may not use the item). FIELD is a header field (Price,\n"
     "Enchantment, Type for ItemType, InventoryIcon, ...), ability.FIELD (any ability),\n"
     "effect.FIELD (any effect, equipped or of an ability; effect.code is Opcode),\n"
     "equipped.FIELD, ability.effect.FIELD, or the item's name, file or where. Terms of one\n"
     "of these joined by and ask about one and the same ability or effect; a term after not,\n"
     "and a group in parentheses, asks about the item on its own.\n"
     "Values: numbers (12, 0x1F, -3); names of values, bits and effects from the item tables\n"
     "(Type=Large swords, effect.code=Damage, Flags=Two-handed|Magical: every bit named is\n"
     "set); resource names and texts in any case; \"double quotes\" around a value holding\n"
     "and, or, a closing parenthesis or spaces at its ends. contains looks in names and texts,\n"
     "in the names of values, bits and effects, and in the game's text of a string number\n"
     "(IdentifiedName contains sword).\n"
     "An effect's parameter is also asked by the key of its part, its meaning in lower case\n"
     "without spaces, as the effect's code means it in the game's kind (effect.damagetype,\n"
     "equipped.mode, ability.effect.damagetype): a number, or names of its values in any case\n"
     "with -, _ and space alike (effect.damagetype=fire); an effect without that part matches\n"
     "nothing.\n"
     "\n"
     "Examples:\n"
     "  varnholt-cli find 'effect.code=146 and effect.resource=SPWI103'\n"
     "  varnholt-cli find 'effect.code=12 and effect.damagetype=fire'\n"
     "  varnholt-cli find 'Type=Large swords and usable by: Paladin'\n"
     "  varnholt-cli find 'Type contains sword and not usable by: Paladin'\n"
     "  varnholt-cli find 'Price>1000'\n"
     "  varnholt-cli find 'InventoryIcon contains SW1H'",
     runFind, nullptr,
     "Exit codes: 0 items match, 1 none does (or the game cannot be read), 2 wrong command line\n"
     "or a query that is refused.\n"},
    {"icon", "icon (FILE.BAM | NAME [--game DIR]) -o OUT.png [--cycle C] [--frame F]",
     "Write one frame of a picture (frame 0 of cycle 0 unless given) as a PNG file, which\n"
     "must not exist. NAME is looked up in the game when no such file exists.",
     runIcon, nullptr},
};

constexpr const char* GameLine =
    "Commands that need a game use the first game found unless --game DIR names one.\n";
constexpr const char* ExitLine =
    "Exit codes: 0 done, 1 failed (the reason on standard error), 2 wrong command line;\n"
    "diff: 0 the same, 1 different, 2 wrong command line or an item that cannot be read;\n"
    "find: 0 items match, 1 none does, 2 wrong command line or a query that is refused.\n";

void printUsage(std::FILE* to) {
    std::fprintf(to, "Usage: varnholt-cli COMMAND [ARGUMENTS]\n"
                     "The command-line companion of the Varnholt item editor.\n\nCommands:\n");
    for (const Command& c : Commands)
        std::fprintf(to, "  varnholt-cli %s\n", c.usage);
    std::fprintf(
        to,
        "\n  The commands that add, delete, copy and move effects and abilities also take\n"
        "  --dry-run, --no-backup, --backup-dir DIR and --drop-unowned. With --where QUERY\n"
        "  instead of FILE, set and they edit every item of the game the query keeps.\n"
        "\n  --help     show this text (COMMAND --help: that command's)\n"
        "  --version  show the version\n\n%s%s",
        GameLine, ExitLine);
}

void printCommandHelp(const Command& c) {
    std::printf("Usage: varnholt-cli %s\n%s\n\n%s%s%s%s", c.usage, c.summary,
                c.shared ? c.shared : "", c.shared ? "\n" : "", GameLine,
                c.exitCodes ? c.exitCodes
                            : "Exit codes: 0 done, 1 failed (the reason on standard error), 2 "
                              "wrong command line.\n");
}

bool asksForHelp(std::span<const std::string> arguments) {
    for (const std::string& arg : arguments) {
        if (arg == "--")
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

int run(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        printUsage(stderr);
        return ExitUsage;
    }
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h") {
        printUsage(stdout);
        return ExitSuccess;
    }
    if (first == "--version") {
        std::printf("varnholt-cli %s\n", VARNHOLT_VERSION);
        return ExitSuccess;
    }
    for (const Command& c : Commands) {
        if (first != c.name)
            continue;
        const auto rest = std::span(arguments).subspan(1);
        if (asksForHelp(rest)) {
            printCommandHelp(c);
            return ExitSuccess;
        }
        try {
            return c.run(rest);
        } catch (const UsageError& e) {
            std::fprintf(stderr, "varnholt-cli %s: %s\nUsage: varnholt-cli %s\n", c.name, e.what(),
                         c.usage);
            return ExitUsage;
        }
    }
    printError((first.starts_with("-") ? "unknown option " : "unknown command ") + first);
    printUsage(stderr);
    return ExitUsage;
}

} // namespace

} // namespace varnholt::cli

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments;
#ifdef _WIN32
    // Windows hands argv over in the ANSI code page, where names with other characters have
    // lost them; the wide command line, as UTF-8, keeps them.
    QCoreApplication app(argc, argv);
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i)
        arguments.push_back(all.at(i).toUtf8().toStdString());
#else
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
#endif
    int exitCode = varnholt::cli::ExitFailure;
    try {
        exitCode = varnholt::cli::run(arguments);
    } catch (const std::exception& e) {
        varnholt::cli::printError(std::string("unexpected failure: ") + e.what());
    }
    // Output that did not reach its reader (a full disk, a closed pipe) is a failure too.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        varnholt::cli::printError("writing to standard output failed");
        return varnholt::cli::ExitFailure;
    }
    return exitCode;
}
