// The how-to-play panel: opened by "遊び方", closed by "戻る", the same
// every time, covering the title screen, and printed in a font that has
// every character of its Japanese text.
#include "tests/support/ScreenFixture.h"

#include "platform/forms/Twips.h"

#include <QPainter>
#include <QRawFont>

class HowToPlayTest : public QObject {
    Q_OBJECT
public:
    explicit HowToPlayTest(qtbackend::QtRuntime& runtime) : runtime_(runtime) {}

private slots:
    void panelLooksTheSameOnEveryOpening();
    void panelCoversTheTitleButtons();
    void linesLandAtTheirPrintPoints();
    void fontHasEveryCharacter();

private:
    qtbackend::QtRuntime& runtime_;
};

void HowToPlayTest::panelLooksTheSameOnEveryOpening()
{
    Screen screen(runtime_);
    const QImage title = screen.shot();
    screen.click(screen.form.Command2);
    QVERIFY(screen.form.Picture2.Visible());
    const QImage panel = screen.shot();
    QVERIFY(panel != title);
    screen.click(screen.form.Command3);
    QVERIFY(!screen.form.Picture2.Visible());
    QCOMPARE(screen.shot(), title);
    for (int opening = 2; opening <= 3; ++opening) {
        screen.click(screen.form.Command2);
        QCOMPARE(screen.shot(), panel);
        screen.click(screen.form.Command3);
    }
}

void HowToPlayTest::panelCoversTheTitleButtons()
{
    Screen screen(runtime_);
    Form1& f = screen.form;
    screen.click(f.Command2);
    for (const platform::Control* under : {&f.Command1, &f.Command2}) {
        screen.click(*under); // lands on the panel, not on the button beneath it
        QVERIFY(f.Picture2.Visible());
        QCOMPARE(f.Timer1.Interval(), 0);
    }
    QCOMPARE(f.Picture2.printed().size(), std::size_t(5));
    // The keys still reach the game beneath it.
    screen.key(QEvent::KeyPress, Qt::Key_Left);
    QCOMPARE(f.steer, -100.0);
    QVERIFY(f.mycar[Form1::Body].Picture() == f.mycar[Form1::SteeringLeft].Picture());
    screen.key(QEvent::KeyRelease, Qt::Key_Left);
    screen.click(f.Command3);
    QVERIFY(!f.Picture2.Visible());
}

void HowToPlayTest::linesLandAtTheirPrintPoints()
{
    Screen screen(runtime_);
    screen.click(screen.form.Command2);
    const auto& printed = screen.form.Picture2.printed();
    QCOMPARE(printed.size(), std::size_t(5));
    const double line = screen.form.lineHeight(screen.form.Picture2);
    QVERIFY(line >= 150);
    const struct {
        double x, y;
        const char* text;
    } expected[] = {
        {200, 500, "遊び方"},    {0, 500 + line, "敵車を避けながら走り続けて下さい｡"},
        {100, 1000, "操作方法"}, {0, 1000 + line, "「←」「→」で左右に移動"},
        {100, 3000, nullptr}, // the credit
    };
    for (std::size_t i = 0; i < 5; ++i) {
        QCOMPARE(printed[i].x, expected[i].x);
        QCOMPARE(printed[i].y, expected[i].y);
        if (expected[i].text)
            QCOMPARE(QString::fromStdString(printed[i].text), QString(expected[i].text));
    }
    QVERIFY(!printed[4].text.empty());

    // On screen, lines 2 and 4 start at the panel's inner left edge: their
    // bands match the text drawn there on the panel's background.
    const QImage shot = screen.shot().convertToFormat(QImage::Format_RGB32);
    QFont font = screen.widget(screen.form.Picture2)->font();
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const int border = 2;
    for (std::size_t i : {std::size_t(1), std::size_t(3)}) {
        const QRect band(0, border + platform::toPixels(printed[i].y), 294, metrics.height());
        QImage drawn(band.size(), QImage::Format_RGB32);
        drawn.fill(shot.pixel(100, band.top()));
        QPainter painter(&drawn);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(border, metrics.ascent(), QString::fromStdString(printed[i].text));
        painter.end();
        // The panel's own left border is not text.
        QCOMPARE(shot.copy(band.adjusted(border, 0, 0, 0)),
                 drawn.copy(border, 0, 294 - border, band.height()));
    }
}

void HowToPlayTest::fontHasEveryCharacter()
{
    Screen screen(runtime_);
    screen.click(screen.form.Command2);
    const QFont font = screen.widget(screen.form.Picture2)->font();
    QCOMPARE(QFontInfo(font).family(), QString(qtbackend::QtRuntime::fontFamily()));
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY(raw.isValid());
    int characters = 0;
    for (const auto& print : screen.form.Picture2.printed())
        for (char32_t c : QString::fromStdString(print.text).toUcs4()) {
            QVERIFY2(raw.supportsCharacter(c), qPrintable(QString::number(c, 16)));
            ++characters;
        }
    QVERIFY(characters > 40);
    QVERIFY(raw.supportsCharacter(char32_t(0xFF61))); // line 2's halfwidth full stop
}

ZANVIK_SCREEN_TEST_MAIN(HowToPlayTest)
#include "HowToPlayTest.moc"
