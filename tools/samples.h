#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnholt {

/// One sample item file: its name (an 8-character base name and ".itm") and its whole content.
struct Sample {
    std::string fileName;
    std::vector<std::uint8_t> bytes;
};

/// The sample item files, one for each category panel, always in the same order and with the
/// same bytes: nothing in them depends on the time, the machine or chance.
std::vector<Sample> makeSamples();

} // namespace varnholt
