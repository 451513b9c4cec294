#include "QtButton.h"

#include "platform/Form.h"

namespace qtbackend {

QtButton::QtButton(platform::CommandButton& model, QWidget* parent)
    : QPushButton(QString::fromStdString(model.Caption()), parent), model_(model)
{
    setFocusPolicy(model.TabStop() ? Qt::StrongFocus : Qt::NoFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { model_.form()->click(model_); });
}

} // namespace qtbackend
