// The forms runtime's numeric rules: Int is the floor, below zero too, and
// Str writes a number with a blank where a minus sign would stand, in at most
// fifteen significant digits.
#include "platform/forms/Numeric.h"

#include <QTest>

// Checks two pure functions against tables: each _data slot fills rows of input and expected
// result, and Qt Test runs the slot of the same name once a row.
class NumericTest : public QObject {
    Q_OBJECT
private slots:
    void intIsTheFloor_data();
    void intIsTheFloor();
    void strLeadsWithABlankUnlessNegative_data();
    void strLeadsWithABlankUnlessNegative();
};

void NumericTest::intIsTheFloor_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("whole");
    QTest::newRow("2.99999999999998") << 2.99999999999998 << 2.0;
    QTest::newRow("3") << 3.0 << 3.0;
    // Tells a floor from a cut toward zero, which would give 0.
    QTest::newRow("-0.5") << -0.5 << -1.0;
    QTest::newRow("-2") << -2.0 << -2.0;
    // The largest double below 1, times 5, rounds to 5 - 2^-50, not to 5, so a draw scaled by 5
    // stays within 0 to 4.
    QTest::newRow("largest draw times 5") << 0x1.fffffffffffffp-1 * 5 << 4.0;
}

void NumericTest::intIsTheFloor()
{
    QFETCH(double, x);
    QFETCH(double, whole);
    QCOMPARE(platform::Int(x), whole);
}

void NumericTest::strLeadsWithABlankUnlessNegative_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << " 0";
    // The sign bit is set, yet zero is not below zero: a blank, no minus.
    QTest::newRow("negative zero") << -0.0 << " 0";
    QTest::newRow("12") << 12.0 << " 12";
    QTest::newRow("-30") << -30.0 << "-30";
    QTest::newRow("1234567") << 1234567.0 << " 1234567";
    QTest::newRow("0.5") << 0.5 << " 0.5";
    QTest::newRow("-2.25") << -2.25 << "-2.25";
    QTest::newRow("largest whole written out") << 999999999999999.0 << " 999999999999999";
    QTest::newRow("smallest whole written out") << -999999999999999.0 << "-999999999999999";
    // Sixteen digits written out, one too many, so the exponent form takes over.
    QTest::newRow("10^15") << 1e15 << " 1e+15";
    QTest::newRow("-10^15") << -1e15 << "-1e+15";
    // 9007199254740992 has sixteen digits; the last, 2, is rounded away.
    QTest::newRow("2^53") << 9007199254740992.0 << " 9.00719925474099e+15";
    QTest::newRow("a third") << 1.0 / 3 << " 0.333333333333333";
}

void NumericTest::strLeadsWithABlankUnlessNegative()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(platform::Str(x)), text);
}

// No application object is made: neither function needs one.
QTEST_APPLESS_MAIN(NumericTest)
#include "NumericTest.moc"
