// The sample game is told as a classic Baldur's Gate by the rules that tell the games apart.
// (Apart from the other sample game checks: the kinds' header and the string table's header
// each declare an encoding type of the same name.)

#include "game/gamedetect.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varnholt {
namespace {

TEST(SampleGame, IsAClassicBaldursGate) {
    EXPECT_EQ(game::detectGameKind(std::filesystem::path(VARNHOLT_SAMPLE_GAME_DIR)),
              game::GameKind::BaldursGate);
}

} // namespace
} // namespace varnholt
