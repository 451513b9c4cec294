#pragma once

#include "platform/PictureBox.h"

#include <QImage>
#include <QRgb>
#include <QWidget>

#include <optional>
#include <vector>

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
    void changeEvent(QEvent* event) override;

private:
    // What decides the pixels of one print on the layer.
    struct Stamp {
        platform::PrintedText print;
        int border;
        bool opaque;
        QRgb back;
        bool operator==(const Stamp& other) const;
    };

    QColor backColor() const;
    void drawBorder(QPainter& painter) const;
    void fitLayer();
    void drawPending();

    platform::PictureBox& model_;
    QImage layer_;
    // The last print drawn on the layer. The score is printed on every tick
    // but changes once in a hundred, and printing a text again where it was
    // just printed leaves the very same pixels: such a print draws nothing.
    std::optional<Stamp> lastStamp_;
    // Prints not yet drawn on the layer, oldest first.
    std::vector<Stamp> pending_;
    mutable double lineHeight_ = 0;
};

} // namespace qtbackend
