// The forms runtime's numeric rules, random source and key table.
#include "platform/forms/Numeric.h"
#include "platform/forms/RandomSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/KeyTable.h"

#include <QSet>
#include <QTest>

namespace Key = platform::KeyCode;

// Checks the numeric rules, the random source and the key table through their public calls alone.
// QTest runs each private slot as a test; where a slot has a twin ending in _data, the twin fills
// a table first and the test then runs once per row, fetching its columns by name. The number and
// key tables sit on the edges of ranges, where a wrong comparison or rounding shows first. Every
// test builds its own objects, so none depends on the order they run in.
class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void intIsTheFloor_data();
    void intIsTheFloor();
    void strLeadsWithABlankUnlessNegative_data();
    void strLeadsWithABlankUnlessNegative();
    void drawsLieInZeroToOne();
    void fixedSeedRepeatsAndQueuedDrawsComeFirst();
    void scriptWordsNameTheirKeys_data();
    void scriptWordsNameTheirKeys();
    void keyCodesAreTheKeysOfTheKeyboard_data();
    void keyCodesAreTheKeysOfTheKeyboard();
    void theBrowserTellsEveryKeyApart();
};

void PlatformTest::intIsTheFloor_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("whole");
    QTest::newRow("2.99999999999998") << 2.99999999999998 << 2.0;
    QTest::newRow("3") << 3.0 << 3.0;
    // Rounding is toward minus infinity: cutting off the fraction would give 0 here, not -1.
    QTest::newRow("-0.5") << -0.5 << -1.0;
    QTest::newRow("-2") << -2.0 << -2.0;
    // The factor is 1 - 2^-53, the largest double below 1. Its product with 5 rounds to 5 - 2^-50,
    // still below 5, so the floor is 4 and a draw scaled this way cannot reach 5.
    QTest::newRow("largest draw times 5") << 0x1.fffffffffffffp-1 * 5 << 4.0;
}

void PlatformTest::intIsTheFloor()
{
    QFETCH(double, x);
    QFETCH(double, whole);
    // QCOMPARE allows doubles a tiny relative difference, but a wrong floor is off by a whole 1
    // and still fails.
    QCOMPARE(platform::Int(x), whole);
}

void PlatformTest::strLeadsWithABlankUnlessNegative_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << " 0";
    // The sign bit is set, yet the value is not less than zero, so it gets the blank and no minus.
    QTest::newRow("negative zero") << -0.0 << " 0";
    QTest::newRow("12") << 12.0 << " 12";
    QTest::newRow("-30") << -30.0 << "-30";
    QTest::newRow("1234567") << 1234567.0 << " 1234567";
    QTest::newRow("0.5") << 0.5 << " 0.5";
    QTest::newRow("-2.25") << -2.25 << "-2.25";
    QTest::newRow("largest whole written out") << 999999999999999.0 << " 999999999999999";
    QTest::newRow("smallest whole written out") << -999999999999999.0 << "-999999999999999";
    // Fifteen digits are the limit: 999999999999999 is written out, and one more needs a sixteenth
    // digit and turns to an exponent.
    QTest::newRow("10^15") << 1e15 << " 1e+15";
    QTest::newRow("-10^15") << -1e15 << "-1e+15";
    // 9007199254740992 has sixteen digits; kept to fifteen, the final 2 is rounded away.
    QTest::newRow("2^53") << 9007199254740992.0 << " 9.00719925474099e+15";
    QTest::newRow("a third") << 1.0 / 3 << " 0.333333333333333";
}

void PlatformTest::strLeadsWithABlankUnlessNegative()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(platform::Str(x)), text);
}

void PlatformTest::drawsLieInZeroToOne()
{
    platform::RandomSource random;
    random.Randomize();
    // Each starts at the far end, so the first draws replace both.
    double low = 1, high = 0;
    for (int i = 0; i < 200000; ++i) {
        const double r = random.Rnd();
        QVERIFY(r >= 0 && r < 1);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    // Of 200000 even draws about 200 fall in each of these outer thousandths, so a miss means a
    // skewed range rather than bad luck.
    QVERIFY(low < 0.001 && high > 0.999);
    for (double bad : {1.0, -0.0001, 1.5})
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, random.queue(bad));
}

void PlatformTest::fixedSeedRepeatsAndQueuedDrawsComeFirst()
{
    platform::RandomSource a, b;
    a.fixSeed(42);
    b.fixSeed(42);
    a.Randomize();
    b.queue(0.25);
    b.Randomize(); // a reseed keeps what is queued
    // The queued value must not use up a generated one: the loop below matches a's first draw with
    // b's second, and would be one off otherwise.
    QCOMPARE(b.Rnd(), 0.25);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(a.Rnd(), b.Rnd());
}

void PlatformTest::scriptWordsNameTheirKeys_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("code"); // 0: no key
    // The cast gives the column's exact type, which QTest checks for each value streamed into a
    // row.
    QTest::newRow("left") << "left" << int(Key::Left);
    QTest::newRow("right") << "right" << int(Key::Right);
    QTest::newRow("enter") << "enter" << int(Key::Enter);
    QTest::newRow("ctrl") << "ctrl" << int(Key::Ctrl);
    QTest::newRow("a") << "a" << int(Key::A);
    QTest::newRow("Z, a capital") << "Z" << int(Key::Z);
    QTest::newRow("LEFT: words are lower case") << "LEFT" << 0;
    QTest::newRow("f1: a key without a word") << "f1" << 0;
    QTest::newRow("7: a number is no word") << "7" << 0;
    QTest::newRow("ab") << "ab" << 0;
    QTest::newRow("empty") << "" << 0;
}

void PlatformTest::scriptWordsNameTheirKeys()
{
    QFETCH(QString, word);
    QFETCH(int, code);
    QCOMPARE(platform::KeyTable::codeOfWord(word.toStdString()), code);
}

void PlatformTest::keyCodesAreTheKeysOfTheKeyboard_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("known");
    QTest::newRow("no key") << 0 << false;
    QTest::newRow("below Backspace") << Key::Backspace - 1 << false;
    QTest::newRow("Backspace") << int(Key::Backspace) << true;
    QTest::newRow("between Tab and Enter") << Key::Tab + 1 << false;
    QTest::newRow("Delete") << int(Key::Delete) << true;
    QTest::newRow("between Delete and 0") << Key::Delete + 1 << false;
    QTest::newRow("0") << int(Key::Digit0) << true;
    QTest::newRow("9") << int(Key::Digit9) << true;
    QTest::newRow("after 9") << Key::Digit9 + 1 << false;
    QTest::newRow("before A") << Key::A - 1 << false;
    QTest::newRow("Z") << int(Key::Z) << true;
    QTest::newRow("after Z") << Key::Z + 1 << false;
    QTest::newRow("before F1") << Key::F1 - 1 << false;
    QTest::newRow("F16") << int(Key::F16) << true;
    QTest::newRow("after F16") << Key::F16 + 1 << false;
}

void PlatformTest::keyCodesAreTheKeysOfTheKeyboard()
{
    QFETCH(int, code);
    QFETCH(bool, known);
    QCOMPARE(platform::KeyTable::isKeyCode(code), known);
}

// The page looks a key up by the browser's keyCode and a test presses it by
// the browser's name: two keys under one number or one name would lose one.
// The keypad's digits are the digits.
void PlatformTest::theBrowserTellsEveryKeyApart()
{
    QSet<int> keyCodes;
    QSet<QString> names;
    for (const platform::KeyTable::Key& key : platform::KeyTable::keys()) {
        const QString name = QString::fromStdString(key.browserName);
        // Looked up before it is inserted, so the failure names the second key of a clashing pair.
        QVERIFY2(!keyCodes.contains(key.browserKeyCode), qPrintable(name));
        QVERIFY2(!names.contains(name), qPrintable(name));
        keyCodes.insert(key.browserKeyCode);
        names.insert(name);
        // Past the six letters of the prefix, "Numpad9" leaves "9", which must be the character of
        // the key's code. Other keys must have the same number in the browser as here.
        if (name.startsWith("Numpad"))
            QCOMPARE(QString(QChar(key.code)), name.mid(6));
        else
            QCOMPARE(key.browserKeyCode, int(key.code));
    }
    // Without a keypad key in the table the branch for them would pass unrun.
    QVERIFY(names.contains("Numpad9"));
}

// No application object is created, so tests here cannot rely on an event loop.
QTEST_APPLESS_MAIN(PlatformTest)
#include "PlatformTest.moc"
