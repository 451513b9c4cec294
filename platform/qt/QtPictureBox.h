#pragma once

#include "platform/PictureBox.h"

#include <QImage>
#include <QWidget>

namespace qtbackend {

// The on-screen face of a PictureBox: its back colour, its picture at natural
// size, the text printed on it and its border. Printed text is drawn into the
// box's own layer, which stays while the box is covered or hidden.
class QtPictureBox : public QWidget {
    Q_OBJECT
public:
    QtPictureBox(platform::PictureBox& model, QWidget* parent);

    platform::PictureBox& model() const { return model_; }
    // The width of the border in pixels: children and print points start inside it.
    int borderWidth() const;
    void print(const platform::PrintedText& print);
    // The height of one line of printed text, in twips.
    double lineHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor backColor() const;
    void drawBorder(QPainter& painter) const;

    platform::PictureBox& model_;
    QImage layer_;
};

} // namespace qtbackend
