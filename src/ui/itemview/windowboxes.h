#pragma once

#include "itemview/heldfields.h"

#include "item/itemdocument.h"

#include <functional>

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
    /// What the main window does for the view beyond its boxes: `check` takes the boxes as
    /// Save does (false after telling the user of a refused number); `reload` shows the item
    /// again from whole bytes, keeping it writable and its edits unsaved.
    struct Window {
        std::function<bool()> check;
        std::function<void(std::span<const std::uint8_t>)> reload;
    };

    WindowBoxes(CommonFields& fields, CategoryPanels& panels, FlagBoxes& flags, ItemDocument& doc,
                Window window = {});

    std::vector<item::Edit> held() const override;
    void put(std::int64_t offset, std::span<const std::uint8_t> bytes) override;
    bool allTaken() override { return !mWindow.check || mWindow.check(); }
    void reload(std::span<const std::uint8_t> bytes) override {
        if (mWindow.reload)
            mWindow.reload(bytes);
    }

private:
    CommonFields& mFields;
    CategoryPanels& mPanels;
    FlagBoxes& mFlags;
    ItemDocument& mDoc;
    Window mWindow;
};

} // namespace varnholt
