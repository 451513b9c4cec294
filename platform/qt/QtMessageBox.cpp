#include "QtMessageBox.h"

#include <QMessageBox>

namespace qtbackend {

void QtMessageBox::show(const std::string& prompt, const std::string& title)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(prompt), QMessageBox::Ok, parent_);
    // The window's timer goes on firing inside this loop; the form drops
    // those ticks while the game's own tick waits here.
    box.exec();
}

} // namespace qtbackend
