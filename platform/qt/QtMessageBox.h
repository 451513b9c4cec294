#pragma once

#include "platform/MessageBox.h"

class QWidget;

namespace qtbackend {

// The message box as a modal QMessageBox over the game's window.
class QtMessageBox : public platform::MessageBox {
public:
    explicit QtMessageBox(QWidget* parent) : parent_(parent) {}
    void show(const std::string& prompt, const std::string& title) override;

private:
    QWidget* parent_;
};

} // namespace qtbackend
