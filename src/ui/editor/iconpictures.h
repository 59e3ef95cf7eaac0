#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QWidget;

namespace varnholt {

class CommonFields;

/// The pictures of the four icons beside their combo boxes, from the game in use: each frame
/// follows its box's text as the user types or picks a name. Without a game the frames are
/// hidden and the window is as it was.
class IconPictures : public QObject {
    Q_OBJECT

public:
    /// Gives the picture of an icon name; a null pixmap when the game has none.
    using Lookup = std::function<QPixmap(const QString& name)>;

    IconPictures(CommonFields& fields, QWidget* client);

    /// The game's pictures; an empty lookup when no game is in use (the frames hide).
    void setLookup(Lookup lookup);
    /// Shows again what each box names, and the quick-slot frame with its box.
    void refresh();

    QLabel* picInvenPic;
    QLabel* picRCPic;
    QLabel* picStorPic;
    QLabel* picQuickSPic;

private:
    struct Pair {
        QComboBox* box;
        QLabel* picture;
    };
    void show(const Pair& pair);

    std::array<Pair, 4> mPairs{};
    Lookup mLookup;
};

} // namespace varnholt
