#pragma once

#include "itemview/heldfields.h"

#include "item/itemdocument.h"

namespace varnholt {

class CategoryPanels;
class CommonFields;
class FlagBoxes;

/// The bytes of the open item that the main window's boxes hold and Save writes from them: the
/// value and lore boxes, the icon name boxes (the quick-slot one where the category writes it),
/// the editable boxes of the category panel shown, and the seven flag bytes of the check boxes.
/// Only the fields of the number and name tables that have a box on screen are held; the item
/// view edits every other byte itself.
class WindowBoxes final : public HeldFields {
public:
    WindowBoxes(CommonFields& fields, CategoryPanels& panels, FlagBoxes& flags, ItemDocument& doc);

    std::vector<item::Edit> held() const override;
    void put(std::int64_t offset, std::span<const std::uint8_t> bytes) override;

private:
    CommonFields& mFields;
    CategoryPanels& mPanels;
    FlagBoxes& mFlags;
    ItemDocument& mDoc;
};

} // namespace varnholt
