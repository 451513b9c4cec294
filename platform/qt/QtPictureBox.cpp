#include "QtPictureBox.h"

#include "QtPictures.h"
#include "platform/Twips.h"
#include "platform/WindowRules.h"

#include <QPaintEvent>
#include <QPainter>

namespace qtbackend {

namespace {

constexpr std::size_t MaxPending = 64;

QFont printFont(const QFont& font)
{
    // Printing the same text again over itself must leave the same pixels:
    // with smoothed edges every reprint would darken them.
    QFont unsmoothed = font;
    unsmoothed.setStyleStrategy(QFont::NoAntialias);
    return unsmoothed;
}

} // namespace

QtPictureBox::QtPictureBox(platform::PictureBox& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int QtPictureBox::borderWidth() const
{
    return platform::WindowRules::border(model_);
}

double QtPictureBox::lineHeight() const
{
    // Asked on every print: measured once per font.
    if (lineHeight_ == 0)
        lineHeight_ = QFontMetrics(printFont(font())).height() * platform::TwipsPerPixel;
    return lineHeight_;
}

bool QtPictureBox::Stamp::operator==(const Stamp& other) const
{
    return print.x == other.print.x && print.y == other.print.y && print.text == other.print.text &&
           border == other.border && opaque == other.opaque && back == other.back;
}

void QtPictureBox::print(const platform::PrintedText& print)
{
    Stamp stamp{print, borderWidth(), model_.OpaqueText(), backColor().rgb()};
    if (lastStamp_ == stamp)
        return;
    lastStamp_ = stamp;
    // The text is drawn when the box is next painted, off the tick's own time;
    // until then only its line is marked for repainting.
    pending_.push_back(std::move(stamp));
    // A box that is not painted for long, hidden or covered, draws its prints
    // at once rather than piling them up.
    if (pending_.size() > MaxPending)
        drawPending();
    const QPoint at(borderWidth() + platform::toPixels(print.x),
                    borderWidth() + platform::toPixels(print.y));
    update(QRect(at, QSize(width() - at.x(), platform::toPixels(lineHeight()) + 1)));
}

void QtPictureBox::drawPending()
{
    if (pending_.empty())
        return;
    fitLayer();
    const QFont font = printFont(this->font());
    const QFontMetrics metrics(font);
    QPainter painter(&layer_);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const Stamp& stamp : pending_) {
        const QString text = QString::fromStdString(stamp.print.text);
        const QRect box(stamp.border + platform::toPixels(stamp.print.x),
                        stamp.border + platform::toPixels(stamp.print.y),
                        metrics.horizontalAdvance(text), metrics.height());
        if (stamp.opaque)
            painter.fillRect(box, QColor::fromRgb(stamp.back));
        painter.drawText(box.left(), box.top() + metrics.ascent(), text);
    }
    pending_.clear();
}

void QtPictureBox::fitLayer()
{
    if (layer_.size() == size() * devicePixelRatio())
        return;
    QImage grown(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    grown.setDevicePixelRatio(devicePixelRatio());
    grown.fill(Qt::transparent);
    QPainter(&grown).drawImage(0, 0, layer_);
    layer_ = grown;
}

void QtPictureBox::changeEvent(QEvent* event)
{
    // A new font or palette prints other pixels: measure and print afresh.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        lineHeight_ = 0;
        lastStamp_.reset();
    }
    QWidget::changeEvent(event);
}

void QtPictureBox::paintEvent(QPaintEvent* event)
{
    drawPending();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(rect(), backColor());
    if (!model_.Picture().isNull())
        painter.drawImage(borderWidth(), borderWidth(), toQImage(model_.Picture()));
    if (!layer_.isNull())
        painter.drawImage(0, 0, layer_);
    drawBorder(painter);
}

QColor QtPictureBox::backColor() const
{
    const std::int32_t rgb = model_.BackColor();
    return rgb < 0 ? palette().color(QPalette::Button) : QColor::fromRgb(QRgb(rgb));
}

void QtPictureBox::drawBorder(QPainter& painter) const
{
    if (model_.BorderStyle() != 1)
        return;
    // A sunken edge: shadow above and left, light below and right, twice.
    const QPalette& colours = palette();
    const QColor outer[] = {colours.color(QPalette::Mid), colours.color(QPalette::Light)};
    const QColor inner[] = {colours.color(QPalette::Shadow), colours.color(QPalette::Midlight)};
    const QColor* rings[] = {outer, inner};
    // Filled, not stroked: a one-pixel pen is centred on the pixels' top-left
    // corners, so at a whole scale above 1 each line would lie one screen
    // pixel too high or too far left.
    QRect edge = rect();
    for (const QColor* ring : rings) {
        painter.fillRect(QRect(edge.left(), edge.top(), edge.width(), 1), ring[0]);
        painter.fillRect(QRect(edge.left(), edge.top(), 1, edge.height()), ring[0]);
        painter.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), ring[1]);
        painter.fillRect(QRect(edge.right(), edge.top(), 1, edge.height()), ring[1]);
        edge.adjust(1, 1, -1, -1);
    }
}

} // namespace qtbackend
