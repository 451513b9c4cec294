// The icon theme's PNG files are the game's own icon: the 32 px file is the
// picture the window shows, pixel for pixel, and every other size shows, in
// each pixel, one of the picture's pixels under it. A smoothing filter (blended
// colours), a shifted or flipped scaling, a second drawing of the icon or a
// file of the wrong size all fail here.
#include "game/pictures/Pictures.h"

#include <QImage>
#include <QTest>

namespace {

// Whether pixel (x, y) of an icon file `size` pixels square shows one of the
// picture's pixels that it covers: columns from x * w / size up to, not
// including, (x + 1) * w / size, and rows likewise.
bool showsPictureUnder(const platform::Picture& picture, int size, int x, int y, QRgb pixel)
{
    const auto first = [size](int i, int extent) { return i * extent / size; };
    const auto last = [size](int i, int extent) { return ((i + 1) * extent - 1) / size; };
    for (int py = first(y, picture.height()); py <= last(y, picture.height()); ++py)
        for (int px = first(x, picture.width()); px <= last(x, picture.width()); ++px)
            if (picture.pixel(px, py) == pixel)
                return true;
    return false;
}

} // namespace

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void iconFileShouldBeTheGameIconScaledWithoutSmoothing_data();
    void iconFileShouldBeTheGameIconScaledWithoutSmoothing();
};

void IconsTest::iconFileShouldBeTheGameIconScaledWithoutSmoothing_data()
{
    QTest::addColumn<int>("size");
    for (int size : {ZANVIK_ICON_SIZES})
        QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << size;
}

void IconsTest::iconFileShouldBeTheGameIconScaledWithoutSmoothing()
{
    QFETCH(int, size);
    const QImage image(QStringLiteral(ZANVIK_ICON_DIR "/%1.png").arg(size));
    QVERIFY2(!image.isNull(), "the icon file cannot be read");
    QCOMPARE(image.size(), QSize(size, size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            QVERIFY2(showsPictureUnder(pictures::icon(), size, x, y, pixel),
                     qPrintable(QStringLiteral("pixel (%1, %2) is #%3, not the icon's colour there")
                                    .arg(x)
                                    .arg(y)
                                    .arg(pixel, 8, 16, QLatin1Char('0'))));
        }
    }
}

QTEST_GUILESS_MAIN(IconsTest)
#include "IconsTest.moc"
