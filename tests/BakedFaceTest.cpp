// The page prints in a face baked from the desktop's font, and there a
// character that was not baked prints as nothing. Every character the game
// prints, seen here by playing it apart from the bake (the panel, the score
// bar through a game long enough for every digit, a game that ends at the
// enemy), must be in the face that zanvik-bake-face writes.
#include "platform/forms/FormObserver.h"
#include "platform/forms/PictureBox.h"
#include "platform/input/KeyCode.h"
#include "platform/painter/TextFace.h"
#include "tests/support/RaceFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

namespace {

class Printed : public platform::FormObserver {
public:
    void controlPrinted(platform::PictureBox&, const platform::PrintedText& print) override
    {
        texts.insert(print.text);
    }
    std::set<std::string> texts;
};

enum class Play { Panel, LongGame, GameOver };

} // namespace

Q_DECLARE_METATYPE(Play)

class BakedFaceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyPrintedCharacterIsBaked_data();
    void everyPrintedCharacterIsBaked();

private:
    std::set<char32_t> baked_;
};

void BakedFaceTest::initTestCase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("face.cpp");
    QProcess bake;
    bake.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bake.start(ZANVIK_BAKE_FACE, {file});
    QVERIFY(bake.waitForFinished(60000));
    QCOMPARE(bake.exitCode(), 0);
    QFile face(file);
    QVERIFY(face.open(QIODevice::ReadOnly));
    // The glyph table's rows: {0xCODE, advance, left, top, width, height, ink}.
    const QRegularExpression row(R"(^    \{0x([0-9a-f]+), -?\d+, -?\d+, -?\d+, \d+, \d+, ink\d+)",
                                 QRegularExpression::MultilineOption);
    for (auto match = row.globalMatch(QString::fromUtf8(face.readAll())); match.hasNext();)
        baked_.insert(char32_t(match.next().captured(1).toUInt(nullptr, 16)));
    QVERIFY2(baked_.size() > 20, "the baked face has hardly any glyphs");
}

void BakedFaceTest::everyPrintedCharacterIsBaked_data()
{
    QTest::addColumn<Play>("play");
    QTest::addColumn<QByteArray>("mustSee");
    QTest::newRow("the how-to-play panel") << Play::Panel << QByteArray("遊び方");
    QTest::newRow("the score bar up to SCORE 10") << Play::LongGame << QByteArray("SCORE 10");
    QTest::newRow("a game that ends at the enemy") << Play::GameOver << QByteArray("SCORE 0");
}

void BakedFaceTest::everyPrintedCharacterIsBaked()
{
    QFETCH(Play, play);
    QFETCH(QByteArray, mustSee);
    Race race;
    Printed printed;
    race.form.addObserver(&printed, platform::FormObserver::Rank::Tool);
    switch (play) {
    case Play::Panel:
        race.form.click(race.form.Command2);
        break;
    case Play::LongGame:
        // The car at the left edge and every enemy sent down the right:
        // no crash for the thousand and one ticks to SCORE 10.
        race.drawAlways(0.75, 1000);
        race.form.keyDown(platform::KeyCode::Left, 0);
        race.start();
        QCOMPARE(race.tick(1001), 1001);
        break;
    case Play::GameOver:
        race.drawAlways(0.5, 100);
        race.start();
        while (race.box.shown.empty() && race.tick() == 1) {
        }
        QCOMPARE(race.box.shown.size(), std::size_t(1));
        break;
    }
    race.form.removeObserver(&printed);
    QVERIFY2(printed.texts.count(mustSee.toStdString()), mustSee.constData());
    for (const std::string& text : printed.texts)
        for (char32_t code : platform::decodeUtf8(text))
            if (!baked_.count(code)) {
                const QString missing = QString("U+%1 \"%2\" of \"%3\" is not in the baked face")
                                            .arg(quint32(code), 4, 16, QChar('0'))
                                            .arg(QString::fromUcs4(&code, 1))
                                            .arg(QString::fromStdString(text));
                QFAIL(qPrintable(missing));
            }
}

QTEST_GUILESS_MAIN(BakedFaceTest)
#include "BakedFaceTest.moc"
