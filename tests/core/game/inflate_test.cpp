#include "game/inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace varnholt::game {
namespace {

std::vector<std::uint8_t> deflated(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<std::uint8_t> out(size);
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
             static_cast<uLong>(text.size()));
    out.resize(size);
    return out;
}

TEST(Inflate, GivesTheDeclaredBytes) {
    const std::string text(5000, 'x');
    const auto result = inflateZlib(deflated(text), text.size());
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(std::string(result.bytes.begin(), result.bytes.end()), text);
}

TEST(Inflate, RefusesWhatDoesNotMatchItsDeclaredSize) {
    const std::string text(5000, 'x');
    const auto stream = deflated(text);
    struct Case {
        std::vector<std::uint8_t> stream;
        std::size_t declared;
        const char* error;
    };
    const Case cases[] = {
        {stream, 4999, "compressed data expands past its declared size of 4999 bytes"},
        {stream, 5001, "compressed data gives 5000 bytes, not the 5001 declared"},
        {{stream.begin(), stream.begin() + 6}, 5000, "compressed data is cut short"},
        {{1, 2, 3, 4, 5, 6}, 5000, "compressed data is corrupt"},
        {{}, 10, "compressed data is cut short"},
        {stream, MaxInflatedSize + 1, "declared size 1073741825 is too large"},
        {{1, 2, 3}, 4 * 1032, "declared size 4128 is more than 3 compressed bytes can hold"},
        {{1, 2, 3}, 3 * 1032 + 1031, "compressed data is corrupt"},
    };
    for (const Case& c : cases) {
        const auto result = inflateZlib(c.stream, c.declared);
        EXPECT_EQ(result.error, c.error) << c.declared;
        EXPECT_TRUE(result.bytes.empty());
    }
}

} // namespace
} // namespace varnholt::game
