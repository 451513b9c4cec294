// The forms runtime's numeric rules and random source.
#include "platform/Numeric.h"
#include "platform/RandomSource.h"

#include <QTest>

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void intIsTheFloor_data();
    void intIsTheFloor();
    void strLeadsWithABlankUnlessNegative_data();
    void strLeadsWithABlankUnlessNegative();
    void drawsLieInZeroToOne();
    void fixedSeedRepeatsAndQueuedDrawsComeFirst();
};

void PlatformTest::intIsTheFloor_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("whole");
    QTest::newRow("2.99999999999998") << 2.99999999999998 << 2.0;
    QTest::newRow("3") << 3.0 << 3.0;
    QTest::newRow("-0.5") << -0.5 << -1.0;
    QTest::newRow("-2") << -2.0 << -2.0;
    QTest::newRow("largest draw times 5") << 0x1.fffffffffffffp-1 * 5 << 4.0;
}

void PlatformTest::intIsTheFloor()
{
    QFETCH(double, x);
    QFETCH(double, whole);
    QCOMPARE(platform::Int(x), whole);
}

void PlatformTest::strLeadsWithABlankUnlessNegative_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << " 0";
    QTest::newRow("negative zero") << -0.0 << " 0";
    QTest::newRow("12") << 12.0 << " 12";
    QTest::newRow("-30") << -30.0 << "-30";
    QTest::newRow("1234567") << 1234567.0 << " 1234567";
    QTest::newRow("0.5") << 0.5 << " 0.5";
    QTest::newRow("-2.25") << -2.25 << "-2.25";
    QTest::newRow("largest whole written out") << 999999999999999.0 << " 999999999999999";
    QTest::newRow("smallest whole written out") << -999999999999999.0 << "-999999999999999";
    QTest::newRow("10^15") << 1e15 << " 1e+15";
    QTest::newRow("-10^15") << -1e15 << "-1e+15";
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
    double low = 1, high = 0;
    for (int i = 0; i < 200000; ++i) {
        const double r = random.Rnd();
        QVERIFY(r >= 0 && r < 1);
        low = std::min(low, r);
        high = std::max(high, r);
    }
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
    QCOMPARE(b.Rnd(), 0.25);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(a.Rnd(), b.Rnd());
}

QTEST_APPLESS_MAIN(PlatformTest)
#include "PlatformTest.moc"
