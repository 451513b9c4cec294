// The random source every draw of the race comes from: a draw lies in [0, 1)
// and a draw outside it is refused, a fixed seed plays the same draws again,
// and a queued draw comes before any of the generator's.
#include "platform/forms/RandomSource.h"

#include <QTest>

#include <algorithm>
#include <stdexcept>

class RandomSourceTest : public QObject {
    Q_OBJECT
private slots:
    void drawsLieInZeroToOne();
    void fixedSeedRepeatsAndQueuedDrawsComeFirst();
};

void RandomSourceTest::drawsLieInZeroToOne()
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

void RandomSourceTest::fixedSeedRepeatsAndQueuedDrawsComeFirst()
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

QTEST_APPLESS_MAIN(RandomSourceTest)
#include "RandomSourceTest.moc"
