#pragma once

#include "editor/flagtable.h"
#include "item/itemdocument.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QRadioButton;
class QWidget;

namespace varnholt {

class FlagTabs;
class OptionButton;

/// The 56 check boxes of the flag bits and the All/None option pairs of the alignment, class
/// and race frames. A box that changes, by a click or from code, updates its bit cell at once;
/// while an item is open (Switch1 non-zero) the option pair of its group follows the group.
class FlagBoxes : public QObject {
    Q_OBJECT

public:
    /// Builds the labelled boxes and the option pairs on the tabs, and the unlabelled and
    /// hidden boxes on the window's client area, under the tab control.
    FlagBoxes(FlagTabs& tabs, QWidget* client, ItemDocument& doc);

    /// Sets every box and cell from the seven flag bytes, whatever they held before. Meant to
    /// run with Switch1 at 0: the options are left as they are, cleared after a Close.
    void display();
    /// Close's part: clears the six options, then unchecks the alignment, class and race
    /// boxes, whose handlers set their cells to 1. Meant to run with Switch1 at 0. The other
    /// boxes and their cells keep their state.
    void resetGroups();

    /// A box or option by its name, as "ChkClass(1)" or "OptRace(0)"; null if there is none.
    QCheckBox* box(const QString& objectName) const;
    QRadioButton* option(const QString& objectName) const;

    // Change handlers, run once their control has changed, by a click or from code. Index is
    // the control's index within its array.
    void ChkAlign_Click(std::int16_t Index);
    void ChkClass_Click(std::int16_t Index);
    void Chkrace_Click(std::int16_t Index);
    void Chku2_Click(std::int16_t Index);
    void Chku3_Click(std::int16_t Index);
    void Chku4_Click(std::int16_t Index);
    void Chku5_Click(std::int16_t Index);
    void Chku6_Click(std::int16_t Index);
    void Chkatt_Click(std::int16_t Index);
    // Run when an option becomes selected; index 0 is "All", 1 is "None".
    void OptAlign_Click(std::int16_t Index);
    void OptClass_Click(std::int16_t Index);
    void OptRace_Click(std::int16_t Index);

private:
    struct Box {
        const FlagBit* bit;
        QCheckBox* widget;
    };
    /// The boxes of one frame in index order, and its "All" and "None" options.
    struct Group {
        std::vector<Box> boxes;
        std::array<OptionButton*, 2> options{};
    };
    using Handler = void (FlagBoxes::*)(std::int16_t);
    enum class Order { BoxThenCell, CellsFirst };

    static Handler handlerOf(FlagArray array);
    void buildBox(const FlagBit& bit, FlagTabs& tabs, QWidget* client);
    void buildOptions(const FlagBit& first, QWidget* frame);
    Group& groupOf(FlagPlace place);

    void boxChanged(FlagArray array, std::int16_t index);
    void followOptions(Group& group);
    void setGroup(Group& group, bool all, Order order);

    ItemDocument& mDoc;
    std::vector<Box> mBoxes;
    std::array<Group, 3> mGroups; ///< alignment, class, race
};

} // namespace varnholt
