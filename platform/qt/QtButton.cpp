#include "QtButton.h"

namespace qtbackend {

QtButton::QtButton(platform::CommandButton& model, QWidget* parent)
    : QPushButton(QString::fromStdString(model.Caption()), parent), model_(model)
{
    setFocusPolicy(model.TabStop() ? Qt::StrongFocus : Qt::NoFocus);
    setAutoDefault(false);
    // Drawn as the platform draws a default button, so that the player sees
    // what Enter will click; the window's key handling presses it.
    setDefault(model.Default());
}

} // namespace qtbackend
