#pragma once

#include "platform/forms/MessageBox.h"

class QMessageBox;
class QWidget;

namespace qtbackend {

// The message box as a QMessageBox over the game's window, which it holds
// back while it is up.
class QtMessageBox : public platform::MessageBox {
public:
    explicit QtMessageBox(QWidget* parent) : parent_(parent) {}
    void show(const std::string& prompt, const std::string& title) override;
    // The box that is up, or null: it has the keyboard while it is.
    static QMessageBox* open();

private:
    QWidget* parent_;
};

} // namespace qtbackend
