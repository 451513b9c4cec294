#pragma once

#include "platform/forms/PictureBox.h"

#include <QWidget>

namespace qtbackend {

class QtFormWindow;

// Where a PictureBox lies on screen: it shows the window's frame there, and
// lies above the buttons it covers and below those it holds, as the panel
// does over "START" and under "戻る".
class QtPictureBox : public QWidget {
    Q_OBJECT
public:
    QtPictureBox(platform::PictureBox& model, QtFormWindow& window, QWidget* parent);

    platform::PictureBox& model() const { return model_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::PictureBox& model_;
    QtFormWindow& window_;
};

} // namespace qtbackend
