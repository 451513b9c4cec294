// zanvik-bake-face: writes the desktop's print face, as the game's window
// makes it, as a glyph table for the browser edition, together with the
// style's picture-box colours. The face holds the characters of every text
// the game prints, found by playing it. Each text is drawn whole by Qt and
// glyph by glyph from the face, and the two must give the same pixels, or no
// face is written.
#include "game/Form1.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtRuntime.h"
#include "platform/qt/QtTextFace.h"
#include "tools/GameTexts.h"

#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

// Room around a text for bearings that reach left of or above its pen.
constexpr int Pad = 16;

QImage blank(const QFontMetrics& metrics, int width)
{
    QImage image(width + 2 * Pad, metrics.height() + 2 * Pad, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool sameInk(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((qAlpha(a.pixel(x, y)) != 0) != (qAlpha(b.pixel(x, y)) != 0))
                return false;
    return true;
}

QString hex(std::uint32_t argb)
{
    return QString("0x%1u").arg(argb, 8, 16, QChar('0'));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtbackend::QtRuntime runtime(argc, argv);
    if (argc != 2) {
        std::fputs("usage: zanvik-bake-face FACE.cpp\n", stderr);
        return 2;
    }
    // The face as the game's window makes it, at the form's own pixels.
    Form1 form;
    auto window = runtime.attach(form);
    const qtbackend::QtTextFace face(window->textFace().font(), window->palette(), 1);
    const QFontMetrics metrics(face.font());

    std::map<char32_t, const platform::Glyph*> glyphs;
    for (const std::string& printed : gameTexts()) {
        const QString text = QString::fromStdString(printed);
        const QImage whole = [&] {
            QImage image = blank(metrics, metrics.horizontalAdvance(text));
            QPainter painter(&image);
            painter.setFont(face.font());
            painter.setPen(Qt::black);
            painter.drawText(Pad, Pad + metrics.ascent(), text);
            return image;
        }();
        QImage composed = blank(metrics, metrics.horizontalAdvance(text));
        int pen = 0;
        for (char32_t code : text.toUcs4()) {
            const platform::Glyph& glyph = *(glyphs[code] = face.find(code));
            // A character the desktop's font cannot draw would print as
            // nothing on the page, and pass the comparison below.
            if (!QChar::isSpace(code) &&
                std::count(glyph.ink, glyph.ink + glyph.width * glyph.height, 0) ==
                    glyph.width * glyph.height) {
                std::fprintf(stderr, "zanvik-bake-face: U+%04X of \"%s\" has no ink\n",
                             unsigned(code), qPrintable(text));
                return 1;
            }
            for (int y = 0; y < glyph.height; ++y)
                for (int x = 0; x < glyph.width; ++x)
                    if (glyph.ink[y * glyph.width + x])
                        composed.setPixel(Pad + (pen >> 6) + glyph.left + x, Pad + glyph.top + y,
                                          qRgb(0, 0, 0));
            pen += glyph.advance;
        }
        if ((pen + 32) >> 6 != metrics.horizontalAdvance(text) || !sameInk(whole, composed)) {
            std::fprintf(stderr, "zanvik-bake-face: \"%s\" drawn glyph by glyph differs\n",
                         qPrintable(text));
            return 1;
        }
    }

    QString out;
    out += "// Written by zanvik-bake-face from the desktop's print font: do not edit.\n";
    out += "#include \"platform/painter/GlyphTable.h\"\n\nnamespace {\n\n";
    int n = 0;
    for (const auto& [code, glyph] : glyphs) {
        out += QString("const std::uint8_t ink%1[] = {0").arg(n++);
        for (int i = 0; i < glyph->width * glyph->height; ++i)
            out += glyph->ink[i] ? ",1" : ",0";
        out += "};\n";
    }
    out += "\nconst platform::Glyph glyphs[] = {\n";
    n = 0;
    for (const auto& [code, glyph] : glyphs)
        out += QString("    {0x%1, %2, %3, %4, %5, %6, ink%7 + 1},\n")
                   .arg(quint32(code), 0, 16)
                   .arg(glyph->advance)
                   .arg(glyph->left)
                   .arg(glyph->top)
                   .arg(glyph->width)
                   .arg(glyph->height)
                   .arg(n++);
    const platform::BoxColours& colours = face.colours();
    out += "};\n\n} // namespace\n\nconst platform::TextFace& bakedFace()\n{\n";
    out +=
        QString(
            "    static const platform::GlyphTable face{%1, {%2, %3, %4, %5, %6}, glyphs, %7};\n")
            .arg(face.lineHeight())
            .arg(hex(colours.face))
            .arg(hex(colours.outerShadow))
            .arg(hex(colours.outerLight))
            .arg(hex(colours.innerShadow))
            .arg(hex(colours.innerLight))
            .arg(glyphs.size());
    out += "    return face;\n}\n";

    QFile faceFile(argv[1]);
    if (!faceFile.open(QIODevice::WriteOnly)) {
        std::fputs("zanvik-bake-face: cannot write its output\n", stderr);
        return 1;
    }
    faceFile.write(out.toUtf8());
    return 0;
}
