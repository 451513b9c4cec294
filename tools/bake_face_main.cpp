// zanvik-bake-face: renders the desktop's print font, as the game's picture
// boxes draw it, into glyph bitmaps for the browser edition, together with
// the style's picture-box colours and the game's icon as a PNG data URL.
// Every text the game prints is drawn whole and glyph by glyph, and the two
// must give the same pixels, or no face is written.
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtPictures.h"
#include "platform/qt/QtRuntime.h"
#include "game/Form1.h"
#include "game/pictures/Pictures.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <map>
#include <set>

namespace {

// Room around a glyph for bearings that reach left of or above its pen.
constexpr int Pad = 16;

struct Ink {
    int left = 0;
    int top = 0;
    QImage bits;
};

QImage render(const QFont& font, const QString& text, int width)
{
    const QFontMetrics metrics(font);
    QImage image(width + 2 * Pad, metrics.height() + 2 * Pad, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(Pad, Pad + metrics.ascent(), text);
    return image;
}

Ink inkOf(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return {left - Pad, top - Pad, image.copy(left, top, right - left + 1, bottom - top + 1)};
}

// The texts the game prints: the panel's lines, as the panel's own handler
// prints them, and the score bar's "SCORE" with a sign and digits.
QStringList gameTexts()
{
    Form1 form;
    form.Command2_Click();
    QStringList texts;
    for (const auto& print : form.Picture2.printed())
        texts << QString::fromStdString(print.text);
    texts << "SCORE 0"
          << "SCORE 1234567890"
          << "SCORE-98"
          << "SCORE 10"
          << "SCORE 11"
          << "SCORE 4711";
    return texts;
}

bool sameInk(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((qAlpha(a.pixel(x, y)) != 0) != (qAlpha(b.pixel(x, y)) != 0))
                return false;
    return true;
}

QString hex(const QColor& colour)
{
    return QString("0x%1u").arg(colour.rgba(), 8, 16, QChar('0'));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtbackend::QtRuntime runtime(argc, argv);
    if (argc != 3) {
        std::fputs("usage: zanvik-bake-face FACE.cpp ICON.txt\n", stderr);
        return 2;
    }
    // The panel's widget, as the game's window makes it: its font and palette.
    Form1 form;
    auto window = runtime.attach(form);
    const QWidget* panel = window->widgetFor(form.Picture2);
    QFont font = panel->font();
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);

    const QStringList texts = gameTexts();
    std::map<char32_t, Ink> glyphs;
    // Advances in 64ths of a pixel: the pen moves by fractions, and each
    // glyph lands on the pixel its pen position rounds to.
    std::map<char32_t, int> advances;
    const QFontMetricsF fine(font);
    for (const QString& text : texts)
        for (char32_t code : text.toUcs4()) {
            const QString one = QString::fromUcs4(&code, 1);
            advances[code] = qRound(fine.horizontalAdvance(one) * 64);
            glyphs[code] = inkOf(render(font, one, metrics.horizontalAdvance(one)));
        }

    for (const QString& text : texts) {
        const int width = metrics.horizontalAdvance(text);
        const QImage whole = render(font, text, width);
        QImage composed(whole.size(), QImage::Format_ARGB32_Premultiplied);
        composed.fill(Qt::transparent);
        QPainter painter(&composed);
        int sum = 0;
        for (char32_t code : text.toUcs4()) {
            const Ink& ink = glyphs[code];
            if (!ink.bits.isNull())
                painter.drawImage(Pad + (sum >> 6) + ink.left, Pad + ink.top, ink.bits);
            sum += advances[code];
        }
        painter.end();
        if ((sum + 32) >> 6 != width || !sameInk(whole, composed)) {
            std::fprintf(stderr, "zanvik-bake-face: \"%s\" drawn glyph by glyph differs\n",
                         qPrintable(text));
            return 1;
        }
    }

    QString out;
    out += "// Written by zanvik-bake-face from the desktop's print font: do not edit.\n";
    out += "#include \"platform/TextFace.h\"\n\nnamespace {\n\n";
    int n = 0;
    for (const auto& [code, ink] : glyphs) {
        out += QString("const std::uint8_t ink%1[] = {0").arg(n++);
        for (int y = 0; y < ink.bits.height(); ++y)
            for (int x = 0; x < ink.bits.width(); ++x)
                out += qAlpha(ink.bits.pixel(x, y)) ? ",1" : ",0";
        out += "};\n";
    }
    out += "\nconst platform::Glyph glyphs[] = {\n";
    n = 0;
    for (const auto& [code, ink] : glyphs)
        out += QString("    {0x%1, %2, %3, %4, %5, %6, ink%7 + 1},\n")
                   .arg(quint32(code), 0, 16)
                   .arg(advances[code])
                   .arg(ink.left)
                   .arg(ink.top)
                   .arg(ink.bits.width())
                   .arg(ink.bits.height())
                   .arg(n++);
    const QPalette& colours = panel->palette();
    out += "};\n\n} // namespace\n\nconst platform::TextFace& bakedFace()\n{\n";
    out +=
        QString("    static const platform::TextFace face{%1, glyphs, %2, %3, %4, %5, %6, %7};\n")
            .arg(metrics.height())
            .arg(glyphs.size())
            .arg(hex(colours.color(QPalette::Button)))
            .arg(hex(colours.color(QPalette::Mid)))
            .arg(hex(colours.color(QPalette::Light)))
            .arg(hex(colours.color(QPalette::Shadow)))
            .arg(hex(colours.color(QPalette::Midlight)));
    out += "    return face;\n}\n";

    QFile face(argv[1]);
    QFile icon(argv[2]);
    QByteArray png;
    QBuffer buffer(&png);
    qtbackend::toQImage(pictures::icon()).save(&buffer, "PNG");
    if (!face.open(QIODevice::WriteOnly) || !icon.open(QIODevice::WriteOnly)) {
        std::fputs("zanvik-bake-face: cannot write its output\n", stderr);
        return 1;
    }
    face.write(out.toUtf8());
    icon.write("data:image/png;base64," + png.toBase64());
    return 0;
}
