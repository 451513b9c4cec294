// The trace where it must agree with the desktop: the numbers of a trace are
// written exactly as the standard library's shortest form writes them (the
// WebAssembly build's standard library has no such writer, so the trace
// writes them through {fmt}), and a script's numbers read back as the trace
// writes them.
#include "replay/JsonObject.h"
#include "tests/support/ReadScript.h"

#include <QTest>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

namespace {

std::string standardText(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

class ReplayCoreTest : public QObject {
    Q_OBJECT
private slots:
    void numbersAreWrittenAsTheStandardLibraryWritesThem_data();
    void numbersAreWrittenAsTheStandardLibraryWritesThem();
    void aSweepOfDoublesIsWrittenAsTheStandardLibraryWritesThem();
    void aScriptsDrawsReadBackAsTheTraceWritesThem();
    void numbersAScriptMayNotWriteAreRefused_data();
    void numbersAScriptMayNotWriteAreRefused();
};

void ReplayCoreTest::numbersAreWrittenAsTheStandardLibraryWritesThem_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, double value, const char* text) {
        QTest::newRow(name) << value << QString::fromLatin1(text);
    };
    row("zero", 0.0, "0");
    row("negative zero", -0.0, "-0");
    row("a score after 24 ticks", 0.24000000000000007, "0.24000000000000007");
    row("a draw", 0.558765989623179, "0.558765989623179");
    row("the car's bound", 3950, "3950");
    row("a drift", -50, "-50");
    row("fixed wins a tie of length", 0.001, "0.001");
    row("an exponent is shorter", 0.0001, "1e-04");
    row("a whole number shorter than its exponent form", 123456, "123456");
    row("a whole number longer than its exponent form", 1e15, "1e+15");
    row("a whole number written with its own digits", 123456789012345680000.0,
        "123456789012345683968");
    row("three digits of exponent", 1e100, "1e+100");
    row("the smallest double", std::numeric_limits<double>::denorm_min(), "5e-324");
    row("the largest double", std::numeric_limits<double>::max(), "1.7976931348623157e+308");
    row("a power of two whose shortest digits are not the nearest", std::ldexp(1.0, -1017),
        "7.120236347223045e-307");
}

void ReplayCoreTest::numbersAreWrittenAsTheStandardLibraryWritesThem()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(standardText(value)), text);
    QCOMPARE(QString::fromStdString(JsonObject::number(value)), text);
}

// Every kind of double: random bits, and both neighbours of every power of
// two and of ten, where the text changes its length or the shortest digits
// lie on the far side.
void ReplayCoreTest::aSweepOfDoublesIsWrittenAsTheStandardLibraryWritesThem()
{
    std::vector<double> values;
    std::mt19937_64 bits(20261213);
    while (values.size() < 200000) {
        const std::uint64_t pattern = bits();
        double value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
    }
    const auto around = [&values](double x) {
        values.insert(values.end(), {std::nextafter(x, 0.0), x, std::nextafter(x, HUGE_VAL)});
    };
    for (int e = -1074; e <= 1023; ++e)
        around(std::ldexp(1.0, e));
    for (int e = -300; e <= 300; ++e)
        around(std::stod("1e" + std::to_string(e)));
    for (const double value : values)
        if (JsonObject::number(value) != standardText(value))
            QFAIL(qPrintable(QStringLiteral("%1 is written %2")
                                 .arg(QString::fromStdString(standardText(value)),
                                      QString::fromStdString(JsonObject::number(value)))));
}

// A draw copied from a trace into a script is the very same double.
void ReplayCoreTest::aScriptsDrawsReadBackAsTheTraceWritesThem()
{
    const double smallest = std::numeric_limits<double>::denorm_min();
    const double largest = std::nextafter(1.0, 0.0);
    std::vector<double> draws = {0, 0.5, 0.558765989623179, 0.24000000000000007, smallest, largest};
    std::mt19937_64 bits(20261213);
    std::uniform_real_distribution<double> uniform(0, 1);
    while (draws.size() < 20000)
        draws.push_back(uniform(bits));
    std::string line = "random";
    for (const double draw : draws)
        line += ' ' + JsonObject::number(draw);
    std::vector<Command> commands;
    QCOMPARE(QString::fromStdString(readScriptError(line, commands)), QString());
    QCOMPARE(commands.size(), std::size_t(1));
    QCOMPARE(commands[0].draws.size(), draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i)
        QVERIFY2(std::memcmp(&commands[0].draws[i], &draws[i], sizeof(double)) == 0,
                 JsonObject::number(draws[i]).c_str());
}

// Only a plain decimal is a number: no sign but minus, no hex, no words, and
// nothing that a double cannot hold.
void ReplayCoreTest::numbersAScriptMayNotWriteAreRefused_data()
{
    QTest::addColumn<QString>("word");
    for (const char* word : {"+0.5", "0x0.8p0", "0x1", "inf", "nan", "infinity", "1e", "1e+", ".",
                             "-", "0,5", "0.5.5", "1e-400", "1e400", "5e-325"})
        QTest::newRow(word) << QString::fromLatin1(word);
}

void ReplayCoreTest::numbersAScriptMayNotWriteAreRefused()
{
    QFETCH(QString, word);
    std::vector<Command> commands;
    // "run" reads any number; only a number's own faults stop it here.
    const std::string error = readScriptError("run 1\nrun " + word.toStdString() + "\n", commands);
    QCOMPARE(QString::fromStdString(error),
             QStringLiteral("line 2: \"%1\" is not a number").arg(word));
}

QTEST_MAIN(ReplayCoreTest)
#include "ReplayCoreTest.moc"
