// Any bytes taken as an item, then a sequence of structural edits chosen by a generator seeded
// with the bytes (so that the game's sample items are seeds as they are), each kept on a stack as
// the window's undo keeps it: every new shape is written and passes the check of a save, its bytes
// read again give the same shape, and undoing every edit gives back the loaded item's bytes.

#include "item/itemshape.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using namespace varnholt::item;

/// The choices of the edits: a generator seeded with the item's bytes.
class Choices {
public:
    explicit Choices(std::span<const std::uint8_t> bytes) {
        for (std::uint8_t byte : bytes)
            mState = (mState ^ byte) * 1099511628211ull;
        mSteps = 1 + static_cast<int>(mState % 32);
    }
    bool more() { return mSteps-- > 0; }
    int next(int below) {
        if (below <= 0)
            return 0;
        mState ^= mState << 13;
        mState ^= mState >> 7;
        mState ^= mState << 17;
        return static_cast<int>(mState % static_cast<std::uint64_t>(below));
    }

private:
    std::uint64_t mState = 14695981039346656037ull;
    int mSteps = 0;
};

void require(bool holds) {
    if (!holds)
        std::abort();
}

/// One edit of those the window and the command line make; a refused edit leaves the shape as
/// it was.
void edit(ItemShape& shape, Choices& choose) {
    const ItemShape before = shape;
    const int abilities = static_cast<int>(shape.abilities.size());
    const EffectOwner owner{choose.next(abilities + 1)};
    const int count = effectCount(shape, owner);
    std::string refusal;
    switch (choose.next(6)) {
    case 0: {
        Block effect = count > 0 && choose.next(2) == 1
                           ? effectAt(shape, owner, 1 + choose.next(count)).value
                           : blankEffect(owner);
        refusal = insertEffect(shape, owner, 1 + choose.next(count + 2), std::move(effect));
        break;
    }
    case 1:
        refusal = removeEffects(shape, owner, {1 + choose.next(count + 1)});
        break;
    case 2:
        refusal = moveEffect(shape, owner, 1 + choose.next(count), 1 + choose.next(count + 1));
        break;
    case 3: {
        ShapeAbility ability{blankAbility(), {}};
        if (abilities > 0 && choose.next(2) == 1) {
            ability = shape.abilities[static_cast<std::size_t>(choose.next(abilities))];
            if (choose.next(2) == 1)
                ability.effects.clear();
        }
        refusal = insertAbility(std::move(ability), shape, 1 + choose.next(abilities + 2));
        break;
    }
    case 4:
        refusal = removeAbility(shape, 1 + choose.next(abilities + 1));
        break;
    default:
        refusal = moveAbility(shape, 1 + choose.next(abilities + 1), 1 + choose.next(abilities));
        break;
    }
    if (!refusal.empty())
        require(shape == before);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> item(data, size);
    auto read = readShape(item);
    if (!read.ok())
        return 0;
    const std::vector<std::uint8_t> loaded = writeShape(read.value);
    require(checkShape(loaded, read.value).empty());

    Choices choose(item);
    std::vector<std::vector<std::uint8_t>> undo{loaded};
    ItemShape shape = read.value;
    while (choose.more()) {
        edit(shape, choose);
        const std::vector<std::uint8_t> bytes = writeShape(shape);
        require(static_cast<std::int64_t>(bytes.size()) == shapeLength(shape));
        require(checkShape(bytes, shape).empty());
        auto again = readShape(bytes);
        require(again.ok() && again.value.dropped.empty());
        // The effects read back are those of the shape, owner by owner and in order.
        require(again.value.equipped == shape.equipped &&
                again.value.abilities.size() == shape.abilities.size());
        for (std::size_t n = 0; n < shape.abilities.size(); ++n)
            require(again.value.abilities[n].effects == shape.abilities[n].effects);
        require(writeShape(again.value) == bytes);
        undo.push_back(bytes);
        shape = again.value;
    }
    // Undo, step by step, to the loaded item.
    while (undo.size() > 1) {
        undo.pop_back();
        auto back = readShape(undo.back());
        require(back.ok() && writeShape(back.value) == undo.back());
    }
    return 0;
}
