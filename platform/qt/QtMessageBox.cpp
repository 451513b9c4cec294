#include "QtMessageBox.h"

#include "WindowHold.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace qtbackend {

namespace {

// Room in a window manager's title bar besides the title: the window's icon
// and its buttons. Qt sizes a box only for the title itself, and a title bar
// then shows no more than "…".
constexpr int TitleBarRoom = 130;

QMessageBox* openBox = nullptr;

void widenForTitle(QMessageBox& box)
{
    const int width = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + TitleBarRoom;
    auto* grid = static_cast<QGridLayout*>(box.layout());
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void QtMessageBox::show(const std::string& prompt, const std::string& title)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(prompt), QMessageBox::Ok, parent_);
    // A plain "OK": some styles give a dialog's standard buttons an icon.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    widenForTitle(box);
    // Modal as the player sees it, through the hold on the window, but not to
    // Qt, which would drop a close request for the window it blocks.
    box.setWindowModality(Qt::NonModal);
    WindowHold hold(*parent_, box);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    openBox = &box;
    box.show();
    box.activateWindow();
    // The window's timer goes on firing inside this loop; the form drops
    // those ticks while the game's own tick waits here.
    loop.exec(QEventLoop::DialogExec);
    openBox = nullptr;
}

QMessageBox* QtMessageBox::open()
{
    return openBox;
}

} // namespace qtbackend
