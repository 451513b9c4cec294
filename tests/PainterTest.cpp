// The game's one painter, on its own: what it draws again after a change is
// what it draws afresh, and on a finer display every form pixel is a block
// of screen pixels of the colour it has at scale 1, printed text too where
// the face's glyphs are the scale-1 glyphs enlarged.
#include "game/Form1.h"
#include "platform/painter/Compositor.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <memory>

namespace {

const platform::BoxColours Grey{0xFFF0F0F0u, 0xFFA0A0A0u, 0xFFFFFFFFu, 0xFF000000u, 0xFFE3E3E3u};

// A face of blocky glyphs, the same shape at every scale: each character a
// solid block two form pixels wide and three high, one below the pen, with
// three pixels of advance.
class BlockFace : public platform::TextFace {
public:
    explicit BlockFace(int scale)
        : TextFace(13, scale, Grey),
          ink_(std::size_t(6 * scale * scale), 1), glyph_{U'X',       3 * 64 * scale, 0,
                                                          scale,      2 * scale,      3 * scale,
                                                          ink_.data()}
    {}
    const platform::Glyph* find(char32_t code) const override
    {
        return code == U'X' ? &glyph_ : nullptr;
    }

private:
    std::vector<std::uint8_t> ink_;
    platform::Glyph glyph_;
};

// The first screen pixel of a finer frame whose colour is not that of its
// form pixel at scale 1, as text; empty when there is none.
QString notEnlarged(const platform::Compositor& one, const std::vector<std::uint32_t>& coarse,
                    const platform::Compositor& fine)
{
    const int scale = fine.scale();
    const int width = one.width();
    const std::vector<std::uint32_t>& pixels = fine.frame();
    for (int y = 0; y < one.height() * scale; ++y)
        for (int x = 0; x < width * scale; ++x) {
            const std::uint32_t want =
                coarse[std::size_t(y / scale) * std::size_t(width) + std::size_t(x / scale)];
            const std::uint32_t seen = pixels[std::size_t(y) * std::size_t(width * scale) + x];
            if (seen != want)
                return QString("screen pixel %1,%2 is %3, its form pixel %4")
                    .arg(x)
                    .arg(y)
                    .arg(seen, 8, 16)
                    .arg(want, 8, 16);
        }
    return {};
}

} // namespace

class PainterTest : public QObject {
    Q_OBJECT
private slots:
    void partOfAStretchedPictureIsThePictureWhole_data();
    void partOfAStretchedPictureIsThePictureWhole();
    void aFinerDisplayEnlargesEveryPixel_data();
    void aFinerDisplayEnlargesEveryPixel();
    void textPrintedBeforeTheScaleChangesStays();
    void aGhostIsSeeThroughOverTheRoadAndUnderTheCar_data();
    void aGhostIsSeeThroughOverTheRoadAndUnderTheCar();
};

void PainterTest::partOfAStretchedPictureIsThePictureWhole_data()
{
    // The enemy's place and size in twips: whole pixels, fractions of a
    // pixel, and a picture running past the window's edge.
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("whole pixels") << 600.0 << 1500.0 << 2700.0 << 1800.0;
    QTest::newRow("fractions") << 611.0 << 1493.0 << 2713.0 << 1787.0;
    QTest::newRow("shrunk below its picture") << 1207.0 << 2011.0 << 413.0 << 271.0;
    QTest::newRow("past the right edge") << 3301.0 << 1207.0 << 1733.0 << 1109.0;
}

void PainterTest::partOfAStretchedPictureIsThePictureWhole()
{
    // The car driven across the enemy draws again only around the car: a
    // part of the stretched enemy, whose pixels must be those of the enemy
    // drawn whole by a painter that starts afresh.
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    Form1 form;
    form.load();
    const BlockFace face(1);
    platform::Compositor compositor(form, face);
    platform::Image& enemy = form.enemy[0];
    enemy.setWidth(width);
    enemy.setHeight(height);
    enemy.Move(left, top);
    compositor.paint();
    const platform::Rect enemyPlace{int(left / 15), int(top / 15), int(width / 15),
                                    int(height / 15)};
    platform::Image& car = form.mycar[Form1::Body];
    int cuts = 0;
    for (int step = 0; step < 60; ++step) {
        car.Move(left - 600 + step * 97, top + (step % 7) * 53 - 200);
        const std::vector<std::uint32_t> drawn = compositor.paint();
        for (const platform::Rect& area : compositor.redrawn())
            if (!area.intersected(enemyPlace).empty() && !area.contains(enemyPlace))
                ++cuts;
        platform::Compositor afresh(form, face);
        const std::vector<std::uint32_t>& whole = afresh.paint();
        const auto differs = std::mismatch(drawn.begin(), drawn.end(), whole.begin());
        if (differs.first != drawn.end()) {
            const auto at = std::size_t(differs.first - drawn.begin());
            QFAIL(qPrintable(QString("step %1: pixel %2,%3 is %4, drawn whole %5")
                                 .arg(step)
                                 .arg(at % std::size_t(afresh.width()))
                                 .arg(at / std::size_t(afresh.width()))
                                 .arg(*differs.first, 8, 16)
                                 .arg(*differs.second, 8, 16)));
        }
    }
    QVERIFY2(cuts >= 5, "the car's places seldom cut through the enemy");
}

void PainterTest::aFinerDisplayEnlargesEveryPixel_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("panelOpen");
    QTest::newRow("scale 2, a race at fractional places") << 2 << false;
    QTest::newRow("scale 3, a race at fractional places") << 3 << false;
    QTest::newRow("scale 2, the panel over the road") << 2 << true;
}

void PainterTest::aFinerDisplayEnlargesEveryPixel()
{
    // The race's pictures stretched to fractional places, the score bar
    // with its printed score, the panel with its sunken edge: drawn for a
    // finer display, each is the scale-1 frame enlarged, and only that.
    QFETCH(int, scale);
    QFETCH(bool, panelOpen);
    Form1 form;
    form.load();
    const BlockFace coarseFace(1);
    const BlockFace fineFace(scale);
    platform::Compositor one(form, coarseFace);
    platform::Compositor fine(form, fineFace);
    form.enemy[0].setWidth(2713);
    form.enemy[0].setHeight(1787);
    form.enemy[0].Move(611, 1493);
    form.hboard.setWidth(413);
    form.hboard.setHeight(271);
    form.hboard.Move(1207, 2011);
    form.Picture1.setCurrentX(150);
    form.Picture1.setCurrentY(150);
    form.Picture1.Print("XXX");
    if (panelOpen)
        form.Picture2.setVisible(true);
    const std::vector<std::uint32_t> coarse = one.paint();
    fine.paint();
    QCOMPARE(fine.scale(), scale);
    QCOMPARE(fine.frame().size(), coarse.size() * std::size_t(scale * scale));
    const QString wrong = notEnlarged(one, coarse, fine);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // The score's blocks were printed: black shows in the bar.
    QVERIFY(std::count(coarse.begin(), coarse.begin() + 20 * one.width(), 0xFF000000u) > 0);
}

void PainterTest::textPrintedBeforeTheScaleChangesStays()
{
    // The window moves to a finer display: what was printed before stays,
    // and what is printed after lands where it would have at that scale.
    Form1 form;
    form.load();
    const BlockFace coarseFace(1);
    const BlockFace fineFace(2);
    platform::Compositor one(form, coarseFace);
    platform::Compositor moved(form, coarseFace);
    form.Picture1.setCurrentX(150);
    form.Picture1.setCurrentY(150);
    form.Picture1.Print("XX");
    moved.paint();
    moved.setFace(fineFace);
    form.Picture1.setCurrentX(1500);
    form.Picture1.setCurrentY(150);
    form.Picture1.Print("X");
    const std::vector<std::uint32_t> coarse = one.paint();
    moved.paint();
    const QString wrong = notEnlarged(one, coarse, moved);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void PainterTest::aGhostIsSeeThroughOverTheRoadAndUnderTheCar_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("crashed");
    QTest::newRow("racing") << 1 << false;
    QTest::newRow("crashed") << 1 << true;
    QTest::newRow("racing, at scale 2") << 2 << false;
}

// A raced run's ghost, half over the player's car: each of its pixels
// weighs 2 in 4 against the road under it (1 in 4 once it crashed), the
// player's car hides it, and on a finer display each form pixel is a block.
// When it goes, the frame is the frame with no ghost again.
void PainterTest::aGhostIsSeeThroughOverTheRoadAndUnderTheCar()
{
    QFETCH(int, scale);
    QFETCH(bool, crashed);
    Form1 form;
    form.load();
    const BlockFace face(scale);
    platform::Compositor painter(form, face);
    const std::vector<std::uint32_t> alone = painter.paint();
    const platform::Picture car = form.mycar[Form1::SteeringLeft].Picture();
    const platform::Rect player =
        form.mycar[Form1::Body].pixelBounds().united(form.mycar[Form1::WheelStrip].pixelBounds());
    const platform::Rect ghost{player.x - 20, player.y - 6, car.width(), car.height()};
    platform::GhostCar shown;
    shown.sprites.push_back(
        {car, {double(ghost.x), double(ghost.y), double(car.width()), double(car.height())}});
    shown.under = &form.mycar[Form1::Body];
    shown.crashed = crashed;
    painter.showGhost(shown);
    const std::vector<std::uint32_t>& frame = painter.paint();

    const std::uint32_t weight = crashed ? 1 : 2;
    const int stride = painter.width() * scale;
    int blended = 0;
    for (int y = 0; y < painter.height() * scale; ++y)
        for (int x = 0; x < stride; ++x) {
            const platform::Point at{x / scale, y / scale};
            const std::size_t i = std::size_t(y) * std::size_t(stride) + std::size_t(x);
            std::uint32_t want = alone[i];
            if (ghost.contains(at) && !player.contains(at)) {
                const std::uint32_t over = car.pixel(at.x - ghost.x, at.y - ghost.y);
                want = 0xFF000000u;
                for (int shift : {0, 8, 16})
                    want |= ((((alone[i] >> shift) & 0xFFu) * (4 - weight) +
                              ((over >> shift) & 0xFFu) * weight) /
                             4)
                            << shift;
                blended += want != alone[i];
            }
            if (frame[i] != want)
                QFAIL(qPrintable(QString("screen pixel %1,%2 is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(frame[i], 8, 16)
                                     .arg(want, 8, 16)));
        }
    QVERIFY2(blended > car.width() * scale, "the ghost hardly shows");

    painter.showGhost({});
    QVERIFY(painter.paint() == alone);
}

QTEST_GUILESS_MAIN(PainterTest)
#include "PainterTest.moc"
