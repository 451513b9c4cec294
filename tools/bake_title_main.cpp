// zanvik-bake-title: writes the title screen as the page's window first shows
// it, for the page to show while its module still loads: the frame that the
// one painter draws of Form1 just loaded, in the baked print face, as a PNG;
// the buttons the window puts over it, where it puts them, and the one that
// takes the focus; and the keys the page reads, by the browser's names, and
// whether the window keeps each from the browser. The page's window makes
// and places the very same buttons once the module runs, and draws the very
// same pixels over the picture, so that nothing moves when it takes over.
// The picture goes into the page's style sheet, the rest is a part of the
// page's script (its consts `title` and `knownKeys`).
#include "game/Form1.h"
#include "platform/forms/WindowRules.h"
#include "platform/input/KeyTable.h"
#include "platform/input/KeyboardFocus.h"
#include "platform/input/WindowInput.h"
#include "platform/painter/Compositor.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <utility>

const platform::TextFace& bakedFace();

namespace {

// The title screen holds a few colours: as a PNG of indexed colours it is a
// fraction of the full colour one, and the page's decoder gives back the
// same pixels.
QByteArray png(const std::vector<std::uint32_t>& pixels, int width, int height)
{
    const QImage frame(reinterpret_cast<const uchar*>(pixels.data()), width, height,
                       QImage::Format_RGB32);
    QVector<QRgb> colours;
    for (std::uint32_t argb : pixels)
        if (!colours.contains(QRgb(argb)) && colours.size() <= 256)
            colours.append(QRgb(argb));
    const QImage written = colours.size() <= 256
                               ? frame.convertToFormat(QImage::Format_Indexed8, colours,
                                                       Qt::ThresholdDither | Qt::AvoidDither)
                               : frame;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    written.save(&buffer, "PNG", 0);
    return bytes;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: zanvik-bake-title TITLE.js TITLE.png\n", stderr);
        return 2;
    }
    // As the page's window does: the painter follows the form from before
    // its Load, and measures its printed lines.
    Form1 form;
    platform::Compositor compositor(form, bakedFace());
    form.setLineHeights(
        [&compositor](const platform::PictureBox&) { return compositor.lineHeight(); });
    form.load();
    const platform::WindowRules rules(form);
    platform::KeyboardFocus focus(rules);
    focus.windowShown();

    // Each button as the window makes it (its place in the stacking order,
    // name, caption, whether it is the default, whether a tab stop) and as
    // it places it (place, whether it shows, centre).
    QJsonArray buttons;
    QJsonArray places;
    int focused = -1;
    const auto& controls = form.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->kind() != platform::Control::Kind::CommandButton)
            continue;
        const auto& button = static_cast<const platform::CommandButton&>(*controls[i]);
        const int index = int(i);
        buttons.append(QJsonArray{index, QString::fromStdString(button.Name()),
                                  QString::fromStdString(button.Caption()), button.Default(),
                                  button.TabStop()});
        const platform::Rect place = rules.place(button);
        const platform::Point centre = rules.centre(button);
        places.append(QJsonArray{index, place.x, place.y, place.width, place.height,
                                 rules.inSight(button), centre.x, centre.y});
        if (focus.button() == &button)
            focused = index;
    }
    const QByteArray picture = png(compositor.paint(), compositor.width(), compositor.height());
    const QJsonObject title{
        {"width", compositor.width()}, {"height", compositor.height()},
        {"buttons", buttons},          {"places", places},
        {"focused", focused},
    };
    QJsonArray keys;
    for (const platform::KeyTable::Key& key : platform::KeyTable::keys())
        keys.append(QJsonArray{key.browserKeyCode, key.code, platform::WindowInput::keeps(key.code),
                               QString::fromStdString(key.word),
                               QString::fromStdString(key.browserName)});

    QByteArray out = "// Written by zanvik-bake-title: do not edit.\nconst title = ";
    out += QJsonDocument(title).toJson(QJsonDocument::Compact);
    out += ";\nconst knownKeys = ";
    out += QJsonDocument(keys).toJson(QJsonDocument::Compact);
    out += ";\n";
    for (const auto& [name, bytes] : {std::pair(argv[1], out), std::pair(argv[2], picture)}) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "zanvik-bake-title: cannot write %s\n", name);
            return 1;
        }
    }
    return 0;
}
