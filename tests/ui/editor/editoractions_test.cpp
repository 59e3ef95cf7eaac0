// The main window's commands follow the state of the open item and the game: Save and the key
// that says why nothing is saved are never both enabled, and nothing that acts on an item is
// enabled without one.

#include "editor/editoractions.h"

#include <QAction>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Turns an EditorState into the enabled flags of seven actions and compares them with the flags
// expected. enabledFor builds its window and actions anew for each state, so no result depends on
// the state tried before. One test checks named situations against a full row of flags; the other
// runs through combinations of six state flags and checks rules that must hold in each.
struct Enabled {
    bool save, saveRefused, close, restoreBackup, copyToOverride, compareOriginal, openFromGame;
    friend bool operator==(const Enabled&, const Enabled&) = default;
};

Enabled enabledFor(const EditorState& state) {
    QMainWindow window;
    EditorActions actions;
    actions.setupActions(window);
    actions.enableFor(state);
    // The values are matched to the fields of Enabled by position, so this order must follow the
    // declaration there.
    return {actions.mnuSave->isEnabled(),           actions.mnuSaveRefused->isEnabled(),
            actions.MNUclose->isEnabled(),          actions.mnuRestoreBackup->isEnabled(),
            actions.mnuCopyToOverride->isEnabled(), actions.mnuCompareOriginal->isEnabled(),
            actions.mnuOpenFromGame->isEnabled()};
}

TEST(EditorActions, FollowTheOpenItemAndTheGame) {
    struct Case {
        const char* name;
        EditorState state;
        Enabled expected;
    };
    // Expected flags are positional too: the archived item's row leaves saveRefused, close,
    // copyToOverride and openFromGame on, the other three off.
    const Case cases[] = {
        {"no item, no game", {}, {false, false, false, false, false, false, false}},
        {"no item, a game", {.hasGame = true}, {false, false, false, false, false, false, true}},
        {"a file that can be saved",
         {.itemOpen = true, .writable = true},
         {true, false, true, true, false, false, false}},
        {"a file that cannot be saved",
         {.itemOpen = true},
         {false, true, true, false, false, false, false}},
        {"a shield whose save has begun",
         {.itemOpen = true, .writable = true, .saveHeld = true},
         {false, false, true, true, false, false, false}},
        {"an item of an archive",
         {.itemOpen = true, .archived = true, .comparable = true, .hasGame = true},
         {false, true, true, false, true, false, true}},
        {"an override file of an archived item",
         {.itemOpen = true, .writable = true, .comparable = true, .hasGame = true},
         {true, false, true, true, false, true, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(enabledFor(c.state), c.expected) << c.name;
}

TEST(EditorActions, SaveKeysAreNeverAmbiguousAndNothingActsWithoutAnItem) {
    // Six flags give 2^6 = 64 states, including combinations the table above leaves out; bits = 5
    // sets the first and third.
    for (int bits = 0; bits < 64; ++bits) {
        const EditorState state{(bits & 1) != 0, (bits & 2) != 0,  (bits & 4) != 0,
                                (bits & 8) != 0, (bits & 16) != 0, (bits & 32) != 0};
        const Enabled enabled = enabledFor(state);
        // Both may be off at once, as for the shield whose save has begun.
        EXPECT_FALSE(enabled.save && enabled.saveRefused) << bits;
        // Without an item the other state flags may still be set, yet only openFromGame may be on,
        // following hasGame.
        if (!state.itemOpen) {
            EXPECT_EQ(enabled, (Enabled{false, false, false, false, false, false, state.hasGame}))
                << bits;
        }
    }
}

} // namespace
} // namespace varnholt
