// A run's code, the text a player keeps or sends: every record comes back
// from its code as it was, a usual game's code is short enough for a link,
// a code read from a link anyone can send is refused in one line when it is
// damaged or foreign, and the code of a checked-in record stays as it was
// written, on every machine.
//
// A checked-in code changes only on purpose: ZANVIK_UPDATE_GOLDEN=1
// rewrites replays/runcodes.txt from what the codec writes now.
#include "platform/runs/RunCode.h"
#include "platform/input/KeyCode.h"
#include "platform/runs/BitStream.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <random>

using platform::RunInput;
using platform::RunRecord;
using Kind = RunInput::Kind;

Q_DECLARE_METATYPE(RunRecord)

namespace {

constexpr std::int16_t Left = platform::KeyCode::Left;
constexpr std::int16_t Right = platform::KeyCode::Right;
constexpr std::string_view Letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

RunInput input(std::uint32_t tick, Kind kind, std::int16_t code, std::int16_t shift = 0,
               bool repeat = false)
{
    RunInput in;
    in.tick = tick;
    in.kind = kind;
    in.code = code;
    in.shift = shift;
    in.repeat = repeat;
    return in;
}

RunRecord record(std::vector<RunInput> inputs, std::uint32_t ticks, std::int32_t score)
{
    RunRecord run;
    run.rules = 1;
    run.seed = 0x17F3A2B4C5D6E7F8u;
    run.carried = {-2, 100, 1};
    run.inputs = std::move(inputs);
    run.ticks = ticks;
    run.score = score;
    return run;
}

// A game of a player steering every `period` ticks: an arrow pressed (a
// little late or early) and let go 10 to 20 ticks later, or, every
// `longHold`th time, held across the road for 40 to 60. A key held past the
// keyboard's repeat delay repeats every two ticks, now and then three, as a
// keyboard's 30 a second against the game's 62.5 gives.
RunRecord steeringGame(std::uint32_t ticks, std::uint32_t period, std::uint32_t repeatDelay,
                       int longHold = 0)
{
    std::minstd_rand random(2026);
    const auto draw = [&random](std::uint32_t n) {
        return static_cast<std::uint32_t>(random() % n);
    };
    std::vector<RunInput> inputs;
    int changes = 0;
    for (std::uint32_t start = period; start + period < ticks; start += period) {
        const std::uint32_t press = start + draw(7) - 3;
        const std::int16_t key = draw(2) != 0 ? Left : Right;
        const bool acrossTheRoad = longHold != 0 && ++changes % longHold == 0;
        const std::uint32_t hold = acrossTheRoad ? 40 + draw(21) : 10 + draw(11);
        inputs.push_back(input(press, Kind::KeyDown, key));
        if (repeatDelay != 0)
            for (std::uint32_t at = press + repeatDelay; at < press + hold;
                 at += draw(12) == 0 ? 3 : 2)
                inputs.push_back(input(at, Kind::KeyDown, key, 0, true));
        inputs.push_back(input(press + hold, Kind::KeyUp, key));
    }
    return record(std::move(inputs), ticks, static_cast<std::int32_t>(ticks / 100));
}

// A game with every symbol in every state a code knows: arrows pressed,
// repeated at uneven rates and released, pressed over one another, other
// keys with and without shift, a release of a key not last pressed, a
// click, and several inputs at one tick.
RunRecord everyKind()
{
    return record({input(0, Kind::KeyUp, 13),
                   input(3, Kind::KeyDown, Left),
                   input(40, Kind::KeyDown, Left, 0, true),
                   input(42, Kind::KeyDown, Left, 0, true),
                   input(45, Kind::KeyDown, Left, 0, true),
                   input(45, Kind::KeyDown, Right),
                   input(50, Kind::KeyUp, Right),
                   input(51, Kind::KeyUp, Left),
                   input(90, Kind::KeyDown, Right),
                   input(91, Kind::KeyDown, Right, 0, true),
                   input(91, Kind::KeyUp, Right),
                   input(120, Kind::KeyDown, Left, 1),
                   input(121, Kind::KeyDown, Left, 1, true),
                   input(122, Kind::KeyDown, Right, 0, true),
                   input(130, Kind::KeyUp, Left, 1),
                   input(131, Kind::KeyDown, Left),
                   input(131, Kind::KeyUp, Right),
                   input(150, Kind::KeyDown, 65, 2),
                   input(150, Kind::KeyDown, 65, 2),
                   input(151, Kind::KeyUp, 65, 2),
                   input(151, Kind::KeyUp, 65, 2, true),
                   input(200, Kind::Click, 5),
                   input(201, Kind::Click, 19, 1, true),
                   input(412, Kind::KeyDown, Right)},
                  412, 4);
}

RunRecord extremes()
{
    RunRecord run = record({input(0, Kind::KeyDown, INT16_MIN, INT16_MAX, true),
                            input(0, Kind::KeyUp, INT16_MAX, INT16_MIN, true),
                            input(UINT32_MAX / 2, Kind::KeyDown, Left),
                            input(UINT32_MAX, Kind::KeyDown, Left, 0, true),
                            input(UINT32_MAX, Kind::Click, INT16_MIN, -1)},
                           UINT32_MAX, INT32_MIN);
    run.rules = UINT32_MAX;
    run.seed = UINT64_MAX;
    run.carried = {INT32_MIN, INT32_MAX, 0, -1};
    return run;
}

// The golden records: their codes are in replays/runcodes.txt.
std::vector<std::pair<QByteArray, RunRecord>> goldenRecords()
{
    return {{"every-kind", everyKind()},
            {"extremes", extremes()},
            {"a-minute", steeringGame(3750, 62, 31, 4)}};
}

std::string goldenPath()
{
    return REPLAY_DIR "/runcodes.txt";
}

// A code built bit by bit, sealed as the codec seals its own.
template <typename Write> std::string craft(Write write)
{
    platform::BitWriter out;
    write(out);
    out.pad();
    return platform::sealRunCode(out.bytes());
}

// The head of a code of a game of 100 ticks, up to its count of inputs.
// The first input's gap follows as a Rice code of order 6.
void head(platform::BitWriter& out, std::uint64_t inputs, unsigned version = 1)
{
    out.bits(version, 8);
    out.bits(0, 8); // the length, which sealRunCode writes
    out.expGolomb(1);
    out.bits(0x17F3A2B4C5D6E7F8u, 64);
    out.expGolomb(0);
    out.expGolomb(100, 10);
    out.expGolomb(0);
    out.expGolomb(inputs, 5);
}

// A code of one input written in full, at tick 0: its kind's number, its
// code, shift 0 and no repeat.
std::string otherInput(unsigned kind, std::int16_t code)
{
    return craft([&](platform::BitWriter& out) {
        head(out, 1);
        out.bits(0x6, 3); // Other, at the start
        out.bits(kind, 2);
        out.expGolomb(platform::zigzag(code));
        out.bits(0x2, 2); // shift 0, no repeat
        out.rice(0, 6);
    });
}

std::string flipped(std::string code, std::size_t at)
{
    code[at] = code[at] == 'A' ? 'B' : 'A';
    return code;
}

} // namespace

class RunCodeTest : public QObject {
    Q_OBJECT
private slots:
    void recordsComeBackFromTheirCodes_data();
    void recordsComeBackFromTheirCodes();
    void usualGamesFitALink_data();
    void usualGamesFitALink();
    void aHeldKeysRepeatsCostAFewBitsEach();
    void damagedOrForeignCodesAreRefusedInOneLine_data();
    void damagedOrForeignCodesAreRefusedInOneLine();
    void recordsNoGameMakesHaveNoCode();
    void checkedInCodesReadAsTheyWereWritten();
};

void RunCodeTest::recordsComeBackFromTheirCodes_data()
{
    QTest::addColumn<RunRecord>("run");
    RunRecord bare;
    QTest::newRow("nothing at all") << bare;
    QTest::newRow("no inputs") << record({}, 3, 0);
    QTest::newRow("every kind of input") << everyKind();
    QTest::newRow("largest codes, shifts, ticks and seed") << extremes();
    QTest::newRow("ten minutes steering twice a second with repeats")
        << steeringGame(37500, 31, 16);
    QTest::newRow("a minute holding keys across the road") << steeringGame(3750, 62, 16, 3);
}

void RunCodeTest::recordsComeBackFromTheirCodes()
{
    QFETCH(RunRecord, run);
    const std::string code = platform::encodeRun(run);
    QVERIFY(!code.empty());
    const platform::DecodedRun decoded = platform::decodeRun(code);
    QVERIFY2(decoded, decoded.error.text().c_str());
    QVERIFY(decoded.record == run);
    const platform::DecodedRun linked =
        platform::decodeRunLink("https://example.org/zanvik/?scale=2#run=" + code);
    QVERIFY2(linked, linked.error.text().c_str());
    QVERIFY(linked.record == run);
}

void RunCodeTest::usualGamesFitALink_data()
{
    QTest::addColumn<RunRecord>("run");
    QTest::addColumn<int>("limit");
    // A minute is 3,750 ticks. Keyboards wait 250 ms (16 ticks) at the
    // least before they repeat a held key, and 500 ms (31) as they come.
    QTest::newRow("a minute, steering every second") << steeringGame(3750, 62, 0) << 200;
    QTest::newRow("a minute, steering every second, repeats after 500 ms")
        << steeringGame(3750, 62, 31) << 200;
    QTest::newRow("a minute, steering every second, repeats after 250 ms")
        << steeringGame(3750, 62, 16) << 200;
    QTest::newRow("ten minutes, steering twice a second") << steeringGame(37500, 31, 0) << 4000;
    QTest::newRow("ten minutes, steering twice a second, repeats after 500 ms")
        << steeringGame(37500, 31, 31) << 4000;
    QTest::newRow("ten minutes, steering twice a second, repeats after 250 ms")
        << steeringGame(37500, 31, 16) << 4000;
}

void RunCodeTest::usualGamesFitALink()
{
    QFETCH(RunRecord, run);
    QFETCH(int, limit);
    const std::string code = platform::encodeRun(run);
    qInfo("%zu inputs, %zu characters", run.inputs.size(), code.size());
    QVERIFY(platform::decodeRun(code).record == run);
    QVERIFY2(code.size() <= static_cast<std::size_t>(limit), code.c_str());
}

// A key held across the road repeats a dozen times or more; the code holds
// each repeat at the keyboard's steady rate in a few bits, not a few
// characters.
void RunCodeTest::aHeldKeysRepeatsCostAFewBitsEach()
{
    const RunRecord held = steeringGame(3750, 62, 31, 4);
    RunRecord unrepeated = held;
    std::vector<RunInput>& inputs = unrepeated.inputs;
    inputs.erase(
        std::remove_if(inputs.begin(), inputs.end(), [](const RunInput& in) { return in.repeat; }),
        inputs.end());
    const std::size_t repeats = held.inputs.size() - inputs.size();
    const std::size_t bits =
        6 * (platform::encodeRun(held).size() - platform::encodeRun(unrepeated).size());
    qInfo("%zu repeats in %zu bits", repeats, bits);
    QVERIFY(repeats > 100);
    QVERIFY2(bits <= 3 * repeats, qPrintable(QString::number(bits)));
}

void RunCodeTest::damagedOrForeignCodesAreRefusedInOneLine_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("error");
    const std::string good = platform::encodeRun(everyKind());
    const auto row = [](const char* name, const std::string& code, const std::string& error) {
        QTest::newRow(name) << QByteArray::fromStdString(code) << QString::fromStdString(error);
    };
    const std::string damaged = "the run code is damaged: ";
    const std::string unwritten = damaged + "it is not written as this game writes its codes";
    row("empty", "", "the run code is empty");
    row("a link with nothing after its mark", "https://example.org/#run=", "the run code is empty");
    row("cut short by a character", good.substr(0, good.size() - 1), "the run code is cut short");
    row("cut to half", good.substr(0, good.size() / 2), "the run code is cut short");
    row("cut to its first character", good.substr(0, 1), "the run code is cut short");
    row("cut to its version", good.substr(0, 2), "the run code is cut short");
    row("four characters added", good + "AAAA",
        "the run code is longer than it was written: characters were added to it");
    row("a character changed", flipped(good, good.size() / 2),
        damaged + "its check value does not match");
    row("its check value changed", flipped(good, good.size() - 2),
        damaged + "its check value does not match");
    row("a character outside the alphabet", good.substr(0, 7) + "+" + good.substr(7),
        "the run code has '+' at character 8, and holds only A-Z a-z 0-9 - _");
    row("base64's padding", good + "==",
        "the run code has '=' at character " + std::to_string(good.size() + 1) +
            ", and holds only A-Z a-z 0-9 - _");
    row("a line break after it", good + "\n",
        "the run code has byte 0x0a at character " + std::to_string(good.size() + 1) +
            ", and holds only A-Z a-z 0-9 - _");
    row("a letter of another script", "\xe3\x82\xb6" + good,
        "the run code has byte 0xe3 at character 1, and holds only A-Z a-z 0-9 - _");
    row("too long", std::string(platform::runcode::MaxLength + 1, 'A'),
        "the run code is too long: 65537 characters, where one has at most 65536");
    row("version 2", craft([](platform::BitWriter& out) { head(out, 0, 2); }),
        "the run code is of version 2, and this game reads version 1");
    row("version 0", std::string(12, 'A'),
        "the run code is of version 0, and this game reads version 1");
    const std::string huge = craft([](platform::BitWriter& out) { head(out, UINT32_MAX); });
    row("a huge count of inputs", huge,
        "the run code counts 4294967295 inputs, more than its " + std::to_string(huge.size()) +
            " characters can hold");
    const std::string manyCarried = craft([](platform::BitWriter& out) {
        out.bits(0x100, 16); // version 1, and the length
        out.expGolomb(1);
        out.bits(0, 64);
        out.expGolomb(std::uint64_t{1} << 62);
    });
    row("a huge count of numbers carried over", manyCarried,
        "the run code counts 4611686018427387904 numbers carried over, more than its " +
            std::to_string(manyCarried.size()) + " characters can hold");
    row("a number longer than 64 bits", craft([](platform::BitWriter& out) {
            out.bits(0x100, 16); // version 1, and the length
            out.bits(0, 64);
            out.bits(1, 2);
        }),
        damaged + "a number in it is longer than 64 bits");
    row("rules beyond 32 bits", craft([](platform::BitWriter& out) {
            out.bits(0x100, 16); // version 1, and the length
            out.expGolomb(std::uint64_t{1} << 32);
        }),
        damaged + "a number in it is out of range");
    row("an input after the game's end", craft([](platform::BitWriter& out) {
            head(out, 1);
            out.bits(0, 1); // Left
            out.rice(101, 6);
        }),
        damaged + "an input comes after the game's end");
    row("a release of a key never pressed", craft([](platform::BitWriter& out) {
            head(out, 1);
            out.bits(0xE, 4); // Release, at the start
            out.rice(0, 6);
        }),
        damaged + "it releases or repeats a key never pressed");
    row("an input it counts but does not hold",
        craft([](platform::BitWriter& out) { head(out, 1); }),
        damaged + "its content runs past its end");
    row("an input of no kind", otherInput(3, 0), damaged + "it holds an input of no kind");
    row("a left arrow written the long way", otherInput(0, Left), unwritten);
    row("padding that is not zeros", craft([](platform::BitWriter& out) {
            head(out, 0);
            out.bits(1, 1);
        }),
        unwritten);
    // Base64url's last letter may hold bits past the last byte: ours are zeros.
    std::string loose = craft([](platform::BitWriter& out) { head(out, 0); });
    loose.back() = Letters[Letters.find(loose.back()) | 1];
    row("bits set past its last byte", loose, unwritten);
}

void RunCodeTest::damagedOrForeignCodesAreRefusedInOneLine()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, error);
    const platform::DecodedRun decoded = platform::decodeRunLink(code.toStdString());
    QVERIFY(!decoded);
    QCOMPARE(QString::fromStdString(decoded.error.text()), error);
    QVERIFY(decoded.error.text().find('\n') == std::string::npos);
}

// Inputs out of order or after the game's end are no game's: writing them
// anyway would give a code that plays another game. Nor has a game a code
// longer than a code may be, which no decoder would read.
void RunCodeTest::recordsNoGameMakesHaveNoCode()
{
    RunRecord backwards =
        record({input(5, Kind::KeyDown, Left), input(4, Kind::KeyUp, Left)}, 10, 0);
    QVERIFY(platform::encodeRun(backwards).empty());
    RunRecord late = record({input(11, Kind::KeyDown, Left)}, 10, 0);
    QVERIFY(platform::encodeRun(late).empty());
    RunRecord noKind = record({input(1, static_cast<Kind>(3), Left)}, 10, 0);
    QVERIFY(platform::encodeRun(noKind).empty());
    RunRecord endless = record({}, 100000, 0);
    for (std::uint32_t tick = 0; tick < 10000; ++tick)
        endless.inputs.push_back(input(
            tick, Kind::KeyDown, static_cast<std::int16_t>(INT16_MAX - tick % 2), INT16_MIN, true));
    QVERIFY(platform::encodeRun(endless).empty());
    endless.inputs.resize(4000);
    const std::string longest = platform::encodeRun(endless);
    QVERIFY(longest.size() > 30000 && platform::decodeRun(longest).record == endless);
}

// The same record gives the same code here as where the file was written
// (and on every machine the suite runs on, whatever its byte order), and
// the code reads back as that record: a change to the format fails here.
void RunCodeTest::checkedInCodesReadAsTheyWereWritten()
{
    const auto records = goldenRecords();
    QFile file(QString::fromStdString(goldenPath()));
    if (qEnvironmentVariableIsSet("ZANVIK_UPDATE_GOLDEN")) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const auto& [name, run] : records)
            file.write(name + " " + QByteArray::fromStdString(platform::encodeRun(run)) + "\n");
        QSKIP("codes rewritten");
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), qsizetype(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QList<QByteArray> fields = lines[int(i)].split(' ');
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0], records[i].first);
        const std::string code = fields[1].toStdString();
        QCOMPARE(QByteArray::fromStdString(platform::encodeRun(records[i].second)), fields[1]);
        const platform::DecodedRun decoded = platform::decodeRun(code);
        QVERIFY2(decoded, decoded.error.text().c_str());
        QVERIFY(decoded.record == records[i].second);
    }
}

QTEST_APPLESS_MAIN(RunCodeTest)
#include "RunCodeTest.moc"
