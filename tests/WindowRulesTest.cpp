// The window's rules, which the desktop, the page and the replay with no
// screen all follow: where a control lies, which control a pixel reaches,
// what the open panel hides, where the keyboard's focus starts and goes,
// which button Enter clicks, and the pixel where a click at a control's name
// goes. Most cases are the game's own window in its title state; a small
// window of its own holds what the game's has no case of: a panel without a
// border, several tab stops and default buttons, a control half outside the
// client area.
#include "platform/forms/WindowRules.h"
#include "tests/support/RaceFixture.h"

#include <QPoint>
#include <QRect>
#include <QTest>

#include <memory>

namespace {

// 100 × 100 pixels. Top of the stacking order first, in pixels:
//   flat      a panel without a border at (-3, -3), 40 × 40, holding
//   onFlat      a tab stop at (10, 10) inside it, 10 × 10
//   high      a default tab stop at (-3, 50), 6 × 9, half left of the client area
//   quiet     a button out of the tab order at (30, 30), 10 × 10, half under flat
//   low       a default tab stop at (70, 50), 10 × 10
//   sunken    a panel with a single border at (60, 0), 30 × 30, holding
//   onSunken    a tab stop at its corner, 10 × 10
class SmallWindow : public platform::Form {
public:
    platform::PictureBox flat{"flat"};
    platform::CommandButton onFlat{"onFlat"};
    platform::CommandButton high{"high"};
    platform::CommandButton quiet{"quiet"};
    platform::CommandButton low{"low"};
    platform::PictureBox sunken{"sunken"};
    platform::CommandButton onSunken{"onSunken"};

    SmallWindow() : Form("small", 100 * 15, 100 * 15)
    {
        box(flat, {-3, -3, 40, 40}, 0);
        button(onFlat, &flat, {10, 10, 10, 10}, true);
        button(high, nullptr, {-3, 50, 6, 9}, true);
        high.setDefault(true);
        button(quiet, nullptr, {30, 30, 10, 10}, false);
        button(low, nullptr, {70, 50, 10, 10}, true);
        low.setDefault(true);
        box(sunken, {60, 0, 30, 30}, 1);
        button(onSunken, &sunken, {0, 0, 10, 10}, true);
    }

private:
    void box(platform::PictureBox& c, QRect pixels, int border)
    {
        add(c);
        placeAt(c, pixels);
        c.setBorderStyle(border);
    }
    void button(platform::CommandButton& c, platform::Control* in, QRect pixels, bool tabStop)
    {
        add(c, in);
        placeAt(c, pixels);
        c.setTabStop(tabStop);
    }
    static void placeAt(platform::Control& c, QRect pixels)
    {
        c.place(pixels.x() * 15, pixels.y() * 15, pixels.width() * 15, pixels.height() * 15);
    }
};

// The game's window in its title state, the panel open or not, or in a race,
// or the small window; the controls named in hidden hidden.
struct Window {
    std::unique_ptr<Race> race;
    std::unique_ptr<SmallWindow> small;
    const platform::Form* form = nullptr;

    explicit Window(const QString& which, const QStringList& hidden = {})
    {
        if (which == "small") {
            small = std::make_unique<SmallWindow>();
            form = small.get();
        } else {
            race = std::make_unique<Race>();
            if (which == "panel")
                race->form.click(race->form.Command2);
            if (which == "race")
                race->form.click(race->form.Command1);
            form = &race->form;
        }
        for (const QString& name : hidden)
            (*this)[name].setVisible(false);
    }
    platform::Control& operator[](const QString& name) const
    {
        platform::Control* control = form->control(name.toStdString());
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return *control;
    }
    platform::WindowRules rules() const { return platform::WindowRules(*form); }
};

QRect toQRect(const platform::Rect& r)
{
    return QRect(r.x, r.y, r.width, r.height);
}

QString nameOf(const platform::Control* control)
{
    return control ? QString::fromStdString(control->Name()) : QString();
}

QStringList names(const std::vector<platform::CommandButton*>& buttons)
{
    QStringList list;
    for (const platform::CommandButton* b : buttons)
        list << nameOf(b);
    return list;
}

} // namespace

class WindowRulesTest : public QObject {
    Q_OBJECT
private slots:
    void controlsLieWhereTheLayoutPutsThem_data();
    void controlsLieWhereTheLayoutPutsThem();
    void aPixelReachesTheWindowedControlOnTop_data();
    void aPixelReachesTheWindowedControlOnTop();
    void onlyAWholeCoverHidesAControl_data();
    void onlyAWholeCoverHidesAControl();
    void focusGoesRoundFromTheBottomUpWindowBeforePanels();
    void focusAndEnterGoToAShownButton_data();
    void focusAndEnterGoToAShownButton();
    void tabGoesRoundTheTabStopsInSight_data();
    void tabGoesRoundTheTabStopsInSight();
    void aClickAtANameGoesToTheFirstOfTwoMiddlePixels_data();
    void aClickAtANameGoesToTheFirstOfTwoMiddlePixels();
};

void WindowRulesTest::controlsLieWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place");
    QTest::newRow("START") << "title"
                           << "Command1" << QRect(216, 224, 65, 33);
    QTest::newRow("遊び方") << "title"
                            << "Command2" << QRect(216, 184, 65, 33);
    QTest::newRow("戻る, inside the panel's sunken edge") << "panel"
                                                          << "Command3" << QRect(218, 154, 65, 33);
    QTest::newRow("the panel, past the right and bottom edges")
        << "panel"
        << "Picture2" << QRect(0, 0, 297, 313);
    QTest::newRow("the score bar, past the top left") << "title"
                                                      << "Picture1" << QRect(-7, -7, 333, 35);
    QTest::newRow("the crash picture, parked below the client area")
        << "title"
        << "crash" << QRect(133, 400, 35, 20);
    QTest::newRow("the car body, an Image") << "title"
                                            << "mycar(0)" << QRect(133, 200, 35, 10);
    QTest::newRow("on a panel without a border") << "small"
                                                 << "onFlat" << QRect(7, 7, 10, 10);
    QTest::newRow("on a panel with a single border") << "small"
                                                     << "onSunken" << QRect(62, 2, 10, 10);
}

void WindowRulesTest::controlsLieWhereTheLayoutPutsThem()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    const Window w(window);
    QCOMPARE(toQRect(w.rules().place(w[control])), place);
}

void WindowRulesTest::aPixelReachesTheWindowedControlOnTop_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("control"); // empty: the window's own surface, or nothing
    QTest::newRow("START's top-left pixel") << "title" << QPoint(216, 224) << "Command1";
    QTest::newRow("START's bottom-right pixel") << "title" << QPoint(280, 256) << "Command1";
    QTest::newRow("right of START") << "title" << QPoint(281, 240) << "";
    QTest::newRow("between 遊び方 and START") << "title" << QPoint(248, 220) << "";
    QTest::newRow("the score bar's last row") << "title" << QPoint(150, 27) << "Picture1";
    QTest::newRow("the road below the bar") << "title" << QPoint(150, 28) << "";
    QTest::newRow("the car, an Image on the window") << "title" << QPoint(150, 203) << "";
    QTest::newRow("where 戻る lies, the panel shut") << "title" << QPoint(220, 160) << "";
    QTest::newRow("right of the client area") << "title" << QPoint(294, 10) << "";
    QTest::newRow("left of the client area") << "title" << QPoint(-1, 10) << "";
    QTest::newRow("START under the open panel") << "panel" << QPoint(248, 240) << "Picture2";
    QTest::newRow("the panel's corner, over the bar") << "panel" << QPoint(0, 0) << "Picture2";
    QTest::newRow("戻る's top-left pixel") << "panel" << QPoint(218, 154) << "Command3";
    QTest::newRow("戻る's bottom-right pixel") << "panel" << QPoint(282, 186) << "Command3";
    QTest::newRow("left of 戻る") << "panel" << QPoint(217, 154) << "Picture2";
    QTest::newRow("a button half under a panel, its covered half")
        << "small" << QPoint(33, 33) << "flat";
    QTest::newRow("a button half under a panel, its free half")
        << "small" << QPoint(38, 38) << "quiet";
}

void WindowRulesTest::aPixelReachesTheWindowedControlOnTop()
{
    QFETCH(QString, window);
    QFETCH(QPoint, pixel);
    QFETCH(QString, control);
    QCOMPARE(nameOf(Window(window).rules().controlAt({pixel.x(), pixel.y()})), control);
}

void WindowRulesTest::onlyAWholeCoverHidesAControl_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("covered");
    QTest::newRow("START, the panel shut") << "title"
                                           << "Command1" << false;
    QTest::newRow("START under the open panel") << "panel"
                                                << "Command1" << true;
    QTest::newRow("遊び方 under the open panel") << "panel"
                                                 << "Command2" << true;
    QTest::newRow("戻る on its own panel") << "panel"
                                           << "Command3" << false;
    QTest::newRow("a button half under a panel") << "small"
                                                 << "quiet" << false;
}

void WindowRulesTest::onlyAWholeCoverHidesAControl()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(bool, covered);
    const Window w(window);
    QCOMPARE(w.rules().covered(w[control]), covered);
}

void WindowRulesTest::focusGoesRoundFromTheBottomUpWindowBeforePanels()
{
    QCOMPARE(names(Window("title").rules().tabOrder()), QStringList{"Command1"});
    QCOMPARE(names(Window("small").rules().tabOrder()),
             (QStringList{"low", "high", "onSunken", "onFlat"}));
}

// Hidden buttons take neither the first focus nor Enter: the focus goes to
// the first tab stop that shows, Enter to the topmost default button in
// sight; START under the open panel keeps the focus, but takes no Enter.
void WindowRulesTest::focusAndEnterGoToAShownButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("focus"); // empty: none
    QTest::addColumn<QString>("enter"); // empty: none
    QTest::newRow("the title") << "title" << QStringList{} << "Command1"
                               << "Command1";
    QTest::newRow("START hidden") << "title" << QStringList{"Command1"} << ""
                                  << "";
    QTest::newRow("START under the open panel") << "panel" << QStringList{} << "Command1"
                                                << "";
    QTest::newRow("all shown") << "small" << QStringList{} << "low"
                               << "high";
    QTest::newRow("the lowest hidden") << "small" << QStringList{"low"} << "high"
                                       << "high";
    QTest::newRow("the upper default hidden") << "small" << QStringList{"high"} << "low"
                                              << "low";
    QTest::newRow("the window's own hidden") << "small" << QStringList{"low", "high"} << "onSunken"
                                             << "";
    QTest::newRow("and a panel") << "small" << QStringList{"low", "high", "sunken"} << "onFlat"
                                 << "";
}

void WindowRulesTest::focusAndEnterGoToAShownButton()
{
    QFETCH(QString, window);
    QFETCH(QStringList, hidden);
    QFETCH(QString, focus);
    QFETCH(QString, enter);
    const Window w(window, hidden);
    QCOMPARE(nameOf(w.rules().firstFocus()), focus);
    QCOMPARE(nameOf(w.rules().defaultButton()), enter);
}

// Tab goes on from the focused button to the next tab stop in sight, round
// the tab order, Shift+Tab back; with none in sight the focus stays put.
void WindowRulesTest::tabGoesRoundTheTabStopsInSight_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("from"); // empty: no button has the focus
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("to"); // empty: the focus stays
    QTest::newRow("the title: START, the only one, again")
        << "title" << QStringList{} << "Command1" << false << "Command1";
    QTest::newRow("START under the open panel")
        << "panel" << QStringList{} << "Command1" << false << "";
    QTest::newRow("START hidden in a race") << "race" << QStringList{} << "Command1" << false << "";
    QTest::newRow("on") << "small" << QStringList{} << "low" << false << "high";
    QTest::newRow("round to the first") << "small" << QStringList{} << "onFlat" << false << "low";
    QTest::newRow("back, round to the last")
        << "small" << QStringList{} << "low" << true << "onFlat";
    QTest::newRow("past a hidden one")
        << "small" << QStringList{"onSunken"} << "high" << false << "onFlat";
    QTest::newRow("back, past a hidden panel's")
        << "small" << QStringList{"sunken"} << "onFlat" << true << "high";
    QTest::newRow("from no tab stop, the first")
        << "small" << QStringList{} << "quiet" << false << "low";
    QTest::newRow("from no focus, back: the last")
        << "small" << QStringList{} << "" << true << "onFlat";
    QTest::newRow("the only one left in sight")
        << "small" << QStringList{"low", "high", "flat"} << "onSunken" << false << "onSunken";
}

void WindowRulesTest::tabGoesRoundTheTabStopsInSight()
{
    QFETCH(QString, window);
    QFETCH(QStringList, hidden);
    QFETCH(QString, from);
    QFETCH(bool, back);
    QFETCH(QString, to);
    const Window w(window, hidden);
    const auto* focused =
        from.isEmpty() ? nullptr : static_cast<platform::CommandButton*>(&w[from]);
    QCOMPARE(nameOf(w.rules().nextFocus(focused, back)), to);
}

void WindowRulesTest::aClickAtANameGoesToTheFirstOfTwoMiddlePixels_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("centre");
    QTest::newRow("START, 65 × 33") << "title"
                                    << "Command1" << QPoint(248, 240);
    QTest::newRow("戻る on the panel") << "panel"
                                       << "Command3" << QPoint(250, 170);
    QTest::newRow("the score bar, from past the top left") << "title"
                                                           << "Picture1" << QPoint(159, 10);
    QTest::newRow("10 × 10: the first of the two middle pixels") << "small"
                                                                 << "onFlat" << QPoint(11, 11);
    QTest::newRow("half left of the client area: the first middle pixel, outside")
        << "small"
        << "high" << QPoint(-1, 54);
}

void WindowRulesTest::aClickAtANameGoesToTheFirstOfTwoMiddlePixels()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QPoint, centre);
    const Window w(window);
    const platform::Point found = w.rules().centre(w[control]);
    QCOMPARE(QPoint(found.x, found.y), centre);
}

QTEST_APPLESS_MAIN(WindowRulesTest)
#include "WindowRulesTest.moc"
