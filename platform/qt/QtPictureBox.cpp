#include "QtPictureBox.h"

#include "QtFormWindow.h"

#include <QPaintEvent>
#include <QPainter>

namespace qtbackend {

QtPictureBox::QtPictureBox(platform::PictureBox& model, QtFormWindow& window, QWidget* parent)
    : QWidget(parent), model_(model), window_(window)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QtPictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    window_.showFrame(painter, event->region(), mapTo(&window_, QPoint(0, 0)));
}

} // namespace qtbackend
