#pragma once

#include "platform/forms/CommandButton.h"

#include <QPushButton>

namespace qtbackend {

// The on-screen face of a CommandButton. Only a tab-stop button can take the
// keyboard's focus, so that Tab never takes the focus from "START". Its
// clicks go to the window's input, which hands them to the form.
class QtButton : public QPushButton {
    Q_OBJECT
public:
    QtButton(platform::CommandButton& model, QWidget* parent);
    platform::CommandButton& model() const { return model_; }

private:
    platform::CommandButton& model_;
};

} // namespace qtbackend
