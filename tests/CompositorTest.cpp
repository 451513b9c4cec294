// The browser edition draws the client area with the plain-C++ compositor;
// the desktop draws it with Qt. Over long seeded games, tick by tick, the two
// must give the same pixels: the roads, the car, the enemy and the boards
// stretched to every fractional place and size the race gives them, the
// score bar and the panel with their sunken edges. Only the printed text is
// left out here (the compositor gets no glyphs); the page's tests compare it
// with the glyphs baked from the desktop's font.
#include "platform/Compositor.h"
#include "ScreenFixture.h"

#include <QPalette>
#include <QRegion>

namespace {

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
            const int key = (tick / steerEvery) % 3 == 0 ? 37 : 39;
            form.keyDown(key, 0);
        } else if (steerEvery && tick % steerEvery == steerEvery / 2) {
            form.keyUp(37, 0);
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

ZANVIK_SCREEN_TEST_MAIN(CompositorTest)
#include "CompositorTest.moc"
