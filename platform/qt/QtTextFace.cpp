#include "QtTextFace.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>

#include <algorithm>

namespace qtbackend {

namespace {

// Room around a glyph for bearings that reach left of or above its pen.
constexpr int Pad = 16;

QFont unsmoothed(QFont font)
{
    // Printing the same text again over itself must leave the same pixels:
    // with smoothed edges every reprint would darken them.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

platform::BoxColours coloursOf(const QPalette& palette)
{
    const auto argb = [&](QPalette::ColorRole role) { return palette.color(role).rgba(); };
    return {argb(QPalette::Button), argb(QPalette::Mid), argb(QPalette::Light),
            argb(QPalette::Shadow), argb(QPalette::Midlight)};
}

} // namespace

QtTextFace::QtTextFace(const QFont& font, const QPalette& palette, int scale)
    : TextFace(QFontMetrics(unsmoothed(font)).height(), scale, coloursOf(palette)),
      font_(unsmoothed(font))
{}

const platform::Glyph* QtTextFace::find(char32_t code) const
{
    auto found = drawn_.find(code);
    if (found == drawn_.end()) {
        found = drawn_.emplace(code, draw(code)).first;
        found->second.glyph.ink = found->second.ink.data();
    }
    return &found->second.glyph;
}

QtTextFace::Drawn QtTextFace::draw(char32_t code) const
{
    const QString one = QString::fromUcs4(&code, 1);
    const QFontMetrics metrics(font_);
    const int s = scale();
    QImage image((metrics.horizontalAdvance(one) + 2 * Pad) * s, (metrics.height() + 2 * Pad) * s,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(s);
    image.fill(Qt::transparent);
    {
        QTextLayout layout(one, font_, &image);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        QPainter painter(&image);
        painter.setPen(Qt::black);
        // The pen's line lies on the text's top line, its baseline an ascent below.
        layout.draw(&painter, QPointF(Pad, Pad + metrics.ascent() - line.ascent()));
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Advances in 64ths of a pixel: the pen moves by fractions, and each
    // glyph lands on the pixel its pen position rounds to.
    const int advance = qRound(QFontMetricsF(font_).horizontalAdvance(one) * s * 64);
    Drawn drawn{{code, advance, 0, 0, 0, 0, nullptr}, {}};
    if (right < 0)
        return drawn;
    drawn.glyph.left = left - Pad * s;
    drawn.glyph.top = top - Pad * s;
    drawn.glyph.width = right - left + 1;
    drawn.glyph.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            drawn.ink.push_back(qAlpha(image.pixel(x, y)) ? 1 : 0);
    return drawn;
}

} // namespace qtbackend
