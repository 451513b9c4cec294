// The browser edition draws the client area with the plain-C++ compositor;
// the desktop draws it with Qt. Over long seeded games, tick by tick, the two
// must give the same pixels: the roads, the car, the enemy and the boards
// stretched to every fractional place and size the race gives them, the
// score bar and the panel with their sunken edges. Only the printed text is
// left out here (the compositor gets no glyphs); the page's tests compare it
// with the glyphs baked from the desktop's font.
#include "platform/Compositor.h"
#include "ScreenFixture.h"
#include "platform/KeyCode.h"

#include <QPalette>
#include <QRegion>

#include <algorithm>

namespace {

namespace Key = platform::KeyCode;

std::uint32_t colour(const QPalette& palette, QPalette::ColorRole role)
{
    return palette.color(role).rgba();
}

// Rows of the client area that the score's text may touch.
constexpr int TextRows = 20;

} // namespace

class CompositorTest : public QObject {
    Q_OBJECT
public:
    explicit CompositorTest(qtbackend::QtRuntime& runtime) : runtime_(runtime) {}

private slots:
    void sameAsTheDesktopTickByTick_data();
    void sameAsTheDesktopTickByTick();
    void samePanelAndTitle();
    void partOfAStretchedPictureIsThePictureWhole_data();
    void partOfAStretchedPictureIsThePictureWhole();

private:
    platform::TextFace faceOf(const Screen& screen) const;
    static int differencesOutsideButtons(const Screen& screen, platform::Compositor& compositor);

    qtbackend::QtRuntime& runtime_;
};

platform::TextFace CompositorTest::faceOf(const Screen& screen) const
{
    const QPalette& p = screen.widget(screen.form.Picture2)->palette();
    return {13,
            nullptr,
            0,
            colour(p, QPalette::Button),
            colour(p, QPalette::Mid),
            colour(p, QPalette::Light),
            colour(p, QPalette::Shadow),
            colour(p, QPalette::Midlight)};
}

int CompositorTest::differencesOutsideButtons(const Screen& screen,
                                              platform::Compositor& compositor)
{
    // The buttons are the page's own, drawn by the browser: they are left out.
    const QImage shot = screen.shot().convertToFormat(QImage::Format_RGB32);
    const std::vector<std::uint32_t>& pixels = compositor.paint();
    QRegion buttons;
    for (const platform::Control* c : screen.form.controls())
        if (c->kind() == platform::Control::Kind::CommandButton &&
            screen.widget(*c)->isVisibleTo(screen.window.get()))
            buttons += screen.window->pixelRect(*c);
    int differing = 0;
    for (int y = TextRows; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (!buttons.contains(QPoint(x, y)) &&
                (shot.pixel(x, y) | 0xFF000000u) !=
                    (pixels[std::size_t(y) * std::size_t(shot.width()) + std::size_t(x)] |
                     0xFF000000u))
                ++differing;
    return differing;
}

void CompositorTest::sameAsTheDesktopTickByTick_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("steerEvery");
    QTest::newRow("seed 3, steering now and then") << quint64(3) << 37;
    QTest::newRow("seed 8, steering often") << quint64(8) << 9;
    QTest::newRow("seed 21, no steering") << quint64(21) << 0;
}

void CompositorTest::sameAsTheDesktopTickByTick()
{
    QFETCH(quint64, seed);
    QFETCH(int, steerEvery);
    Screen screen(runtime_);
    Form1& form = screen.form;
    form.random().fixSeed(seed);
    // A game over starts the next game at once: no box waits for a player.
    form.setMessageBox(nullptr);
    const platform::TextFace face = faceOf(screen);
    platform::Compositor compositor(form, face);
    form.load();
    int games = 0;
    for (int tick = 0; tick < 2500; ++tick) {
        if (form.Timer1.Interval() == 0) {
            ++games;
            form.click(form.Command1);
        }
        if (steerEvery && tick % steerEvery == 0) {
            const int key = (tick / steerEvery) % 3 == 0 ? Key::Left : Key::Right;
            form.keyDown(key, 0);
        } else if (steerEvery && tick % steerEvery == steerEvery / 2) {
            form.keyUp(Key::Left, 0);
        }
        form.timer(form.Timer1);
        const int differing = differencesOutsideButtons(screen, compositor);
        if (differing)
            QFAIL(qPrintable(QString("tick %1: %2 pixels differ").arg(tick).arg(differing)));
    }
    QVERIFY2(games > 1, "the race never came to a game over");
}

void CompositorTest::samePanelAndTitle()
{
    // The panel covers the road and the title buttons, and its sunken edge
    // shows along the top and the left; without it the title shows again.
    Screen screen(runtime_);
    const platform::TextFace face = faceOf(screen);
    platform::Compositor compositor(screen.form, face);
    auto outsideButtons = [&] { return differencesOutsideButtons(screen, compositor); };
    QCOMPARE(outsideButtons(), 0);
    screen.form.Picture2.setVisible(true);
    QCOMPARE(outsideButtons(), 0);
    screen.form.Picture2.setVisible(false);
    QCOMPARE(outsideButtons(), 0);
}

void CompositorTest::partOfAStretchedPictureIsThePictureWhole_data()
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

void CompositorTest::partOfAStretchedPictureIsThePictureWhole()
{
    // The car driven across the enemy draws again only around the car: a
    // part of the stretched enemy, whose pixels must be those of the enemy
    // drawn whole by a compositor that starts afresh.
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    Form1 form;
    form.load();
    const platform::TextFace face{13,          nullptr,     0,           0xFFD4D0C8u,
                                  0xFF808080u, 0xFFFFFFFFu, 0xFF404040u, 0xFFE0E0E0u};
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

ZANVIK_SCREEN_TEST_MAIN(CompositorTest)
#include "CompositorTest.moc"
