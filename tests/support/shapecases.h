#pragma once

#include "item/itemshape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

/// What the tests of structural edits share: distinct effect blocks, a shape read from bytes and
/// a shape written with the check of a save.
namespace varnholt::test {

/// An effect block whose code is `code` and whose other bytes are a pattern of the code, so
/// that any two effects of a test differ in every field.
inline item::Block effectOf(std::uint8_t code) {
    item::Block block(48);
    for (std::size_t k = 0; k < block.size(); ++k)
        block[k] = static_cast<std::uint8_t>(code * 7 + k);
    block[0] = code;
    block[1] = 0;
    return block;
}

/// The shape of an item's bytes; a refusal fails the test.
inline item::ItemShape shapeOf(const std::vector<std::uint8_t>& bytes) {
    auto shape = item::readShape(bytes);
    EXPECT_TRUE(shape.ok()) << shape.error;
    return shape.value;
}

/// Writes the shape and checks the new bytes as a save does.
inline std::vector<std::uint8_t> written(const item::ItemShape& shape) {
    std::vector<std::uint8_t> bytes = item::writeShape(shape);
    const auto failures = item::checkShape(bytes, shape);
    EXPECT_TRUE(failures.empty()) << failures.front();
    return bytes;
}

} // namespace varnholt::test
