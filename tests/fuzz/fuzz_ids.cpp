// Reads any bytes as one of the game's IDS files: nothing may crash or hang; a name is a word
// the text holds; the encrypted form of a text reads as the text does; and a line "NUMBER NAME"
// added at the end gives the number that name only when the table had none for it (the first
// name of a number is kept).

#include "game/idsfile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using varnholt::game::IdsTable;

void check(bool condition) {
    if (!condition)
        std::abort();
}

std::vector<std::uint8_t> withLine(std::span<const std::uint8_t> bytes, std::int64_t number) {
    const std::string line = "\n" + std::to_string(number) + " ADDED\n";
    std::vector<std::uint8_t> more(bytes.begin(), bytes.end());
    more.insert(more.end(), line.begin(), line.end());
    return more;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const IdsTable table = IdsTable::parse(bytes);
    const std::vector<std::uint8_t> plain = varnholt::game::decryptText(bytes);
    const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    check(table.size() <= static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);

    // Numbers to look up: a few fixed ones and a few taken from the input.
    std::vector<std::int64_t> numbers{0, 1, -1, 0xFFFFFFFF, -0xFFFFFFFFll};
    for (std::size_t k = 0; k + 4 <= size && numbers.size() < 9; k += 4)
        numbers.push_back(static_cast<std::int64_t>(data[k]) | (std::int64_t{data[k + 1]} << 8) |
                          (std::int64_t{data[k + 2]} << 16) | (std::int64_t{data[k + 3]} << 24));
    for (const std::int64_t n : numbers)
        if (const auto name = table.name(n))
            check(!name->empty() && text.find(*name) != std::string_view::npos);

    // The text encrypted (behind 0xFF 0xFF, each byte XOR'd with the key decryptText uses, which
    // is its own inverse) reads as the text.
    {
        // The key, as decryptText XORs it into zeros.
        std::vector<std::uint8_t> encrypted(plain.size() + 2, 0);
        encrypted[0] = encrypted[1] = 0xFF;
        const std::vector<std::uint8_t> key = varnholt::game::decryptText(encrypted);
        for (std::size_t i = 0; i < plain.size(); ++i)
            encrypted[i + 2] = static_cast<std::uint8_t>(plain[i] ^ key[i]);
        check(varnholt::game::decryptText(encrypted) == plain);
        const IdsTable again = IdsTable::parse(encrypted);
        check(again.size() == table.size());
        for (const std::int64_t n : numbers)
            check(again.name(n) == table.name(n));
    }

    // A line added at the end names a number only the first time.
    if (!(size >= 2 && data[0] == 0xFF && data[1] == 0xFF)) {
        for (const std::int64_t n : std::array<std::int64_t, 2>{numbers[0], numbers.back()}) {
            const IdsTable more = IdsTable::parse(withLine(bytes, n));
            const auto before = table.name(n);
            check(more.size() == table.size() + (before ? 0 : 1));
            check(more.name(n) == (before ? before : std::string_view("ADDED")));
        }
    }
    return 0;
}
