// zanvik-replay, run as a tester runs it: whole games replayed from the
// scripts in replays/ and compared line for line with their recorded traces,
// the script errors that stop a replay before the game sees any input, and
// the figures, screenshots and pictures that it writes.
//
// A recorded trace changes only on purpose: ZANVIK_UPDATE_GOLDEN=1 rewrites
// every .jsonl from what the replay prints now.
#include "game/pictures/Pictures.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Replay {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Replay replay(const QByteArray& script, const QStringList& arguments = {})
{
    QProcess process;
    process.start(QStringLiteral(ZANVIK_REPLAY), arguments);
    process.write(script);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        process.kill();
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QList<QJsonObject> lines(const QByteArray& out)
{
    QList<QJsonObject> objects;
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty())
            objects.append(QJsonDocument::fromJson(line).object());
    return objects;
}

QJsonObject firstWith(const QList<QJsonObject>& objects, const QString& key)
{
    for (const QJsonObject& o : objects)
        if (o.contains(key))
            return o;
    return {};
}

} // namespace

class ReplayTest : public QObject {
    Q_OBJECT
private slots:
    void replaysMatchTheirTraces_data();
    void replaysMatchTheirTraces();
    void malformedLineStopsBeforeAnyInput_data();
    void malformedLineStopsBeforeAnyInput();
    void errorsFoundWhileRunningStopTheReplay_data();
    void errorsFoundWhileRunningStopTheReplay();
    void aScriptFromABugReportIsRefusedOnOneLine_data();
    void aScriptFromABugReportIsRefusedOnOneLine();
    void runReportsEveryRealTickAndRestartsAfterGameOver();
    void shotAndPicturesShowWhatTheGameShows();
};

// Every script in replays/ is a whole-game walk; its .jsonl is what the game
// did, to the last bit of every number.
void ReplayTest::replaysMatchTheirTraces_data()
{
    QTest::addColumn<QString>("script");
    const QDir dir(QStringLiteral(REPLAY_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*.script")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void ReplayTest::replaysMatchTheirTraces()
{
    QFETCH(QString, script);
    const Replay run = replay({}, {script});
    QVERIFY2(run.exitCode == 0, run.err.constData());

    QFile expectedFile(script.chopped(int(qstrlen(".script"))) + ".jsonl");
    if (qEnvironmentVariableIsSet("ZANVIK_UPDATE_GOLDEN")) {
        QVERIFY(expectedFile.open(QIODevice::WriteOnly));
        expectedFile.write(run.out);
        QSKIP("trace rewritten");
    }
    QVERIFY2(expectedFile.open(QIODevice::ReadOnly), qPrintable(expectedFile.fileName()));
    const QList<QByteArray> expected = expectedFile.readAll().split('\n');
    const QList<QByteArray> actual = run.out.split('\n');
    for (int i = 0; i < std::min(expected.size(), actual.size()); ++i)
        if (actual[i] != expected[i])
            QFAIL(
                qPrintable(QStringLiteral("line %1 differs\n   actual: %2\n expected: %3")
                               .arg(i + 1)
                               .arg(QString::fromUtf8(actual[i]), QString::fromUtf8(expected[i]))));
    QCOMPARE(actual.size(), expected.size());
}

// A bad line anywhere stops the replay with its number before any command
// runs: nothing is printed, not even for the good lines above it.
void ReplayTest::malformedLineStopsBeforeAnyInput_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("unknown command after good ones")
        << QByteArray("seed 1\nstate\nclick Command1\njump\n")
        << QByteArray("line 4: unknown command \"jump\"");
    QTest::newRow("comments and blank lines are counted")
        << QByteArray("# a replay\n\nstate   # the title\ntick 2\ntick two\n")
        << QByteArray("line 5: \"two\" is not a whole number from 0 to 100000000");
    QTest::newRow("tick takes one count")
        << QByteArray("tick 1 2") << QByteArray("line 1: expected \"tick [N]\"");
    QTest::newRow("random needs a draw")
        << QByteArray("random") << QByteArray("line 1: expected \"random R...\"");
    QTest::newRow("random 1 is not below 1")
        << QByteArray("random 0.5 1") << QByteArray("line 1: \"1\" is not a random draw in [0, 1)");
    QTest::newRow("random below 0")
        << QByteArray("random -0.25")
        << QByteArray("line 1: \"-0.25\" is not a random draw in [0, 1)");
    QTest::newRow("random not a number")
        << QByteArray("random nan") << QByteArray("line 1: \"nan\" is not a number");
    QTest::newRow("seed not whole")
        << QByteArray("seed 1.5")
        << QByteArray("line 1: \"1.5\" is not a whole number from 0 to 18446744073709551615");
    QTest::newRow("keydown with a stray word")
        << QByteArray("keydown left twice")
        << QByteArray("line 1: expected \"repeat\", not \"twice\"");
    QTest::newRow("keyup has no repeat")
        << QByteArray("keyup left repeat") << QByteArray("line 1: expected \"keyup KEY\"");
    QTest::newRow("unknown key name")
        << QByteArray("key f1") << QByteArray("line 1: \"f1\" is not a key");
    QTest::newRow("a code no key has")
        << QByteArray("key 7") << QByteArray("line 1: no key has the code 7");
    QTest::newRow("a code past the last")
        << QByteArray("keydown 300")
        << QByteArray("line 1: \"300\" is not a whole number from 0 to 255");
    QTest::newRow("the timer has no place to click")
        << QByteArray("click Timer1")
        << QByteArray("line 1: \"Timer1\" is not a control that can be clicked");
    QTest::newRow("a caption is not a name")
        << QByteArray("click START")
        << QByteArray("line 1: \"START\" is not a control that can be clicked");
    QTest::newRow("a point right of the client area")
        << QByteArray("click 294 10")
        << QByteArray("line 1: \"294\" is not a whole number from 0 to 293");
    QTest::newRow("a point below the client area")
        << QByteArray("click 10 275")
        << QByteArray("line 1: \"275\" is not a whole number from 0 to 274");
    QTest::newRow("run for no time")
        << QByteArray("run 0")
        << QByteArray("line 1: \"0\" is not a number of seconds above 0 and up to 3600");
    QTest::newRow("dismiss takes nothing")
        << QByteArray("dismiss now") << QByteArray("line 1: expected \"dismiss\"");
    QTest::newRow("shot needs a file")
        << QByteArray("shot") << QByteArray("line 1: expected \"shot FILE\"");
}

void ReplayTest::malformedLineStopsBeforeAnyInput()
{
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, error);
    const Replay run = replay(script);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, error + '\n');
}

// What only running can find stops the replay there, with the line's number;
// what ran before it stays told.
void ReplayTest::errorsFoundWhileRunningStopTheReplay_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QByteArray>("error");
    QTest::newRow("dismiss with no box open") << QByteArray("seed 1\nstate\ndismiss\nstate\n")
                                              << QByteArray("line 3: no message box is open");
    QTest::newRow("shot into a missing folder")
        << QByteArray("seed 1\nstate\nshot /nonexistent-zanvik/shot.png\nstate\n")
        << QByteArray("line 3: cannot write /nonexistent-zanvik/shot.png");
}

void ReplayTest::errorsFoundWhileRunningStopTheReplay()
{
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, error);
    const Replay run = replay(script);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out.count('\n'), 1);
    QVERIFY(run.out.startsWith("{\"state\":"));
    QVERIFY2(run.err.endsWith(error + '\n'), run.err.constData());
}

// A script attached to a bug report may be anything at all: a bad one is
// refused with one short line of plain text that names its line, and exit
// code 2, before the game sees any input; a file that cannot be read is
// refused by its name. The script is given as a file: "missing" names none,
// "folder" names a folder.
void ReplayTest::aScriptFromABugReportIsRefusedOnOneLine_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<int>("exitCode");
    const QByteArray megabyte(1 << 20, 'x');
    QTest::newRow("an unknown command") << QByteArray("seed 1\nfly 3\n") << QString()
                                        << QByteArray("line 2: unknown command \"fly\"") << 2;
    QTest::newRow("a bad number") << QByteArray("seed 1\nrandom 0.5 O.5\n") << QString()
                                  << QByteArray("line 2: \"O.5\" is not a number") << 2;
    QTest::newRow("a huge tick count")
        << QByteArray("tick 100000000000000000000000000000") << QString()
        << QByteArray("line 1: \"100000000000000000000000000000\" is not a whole number from 0 "
                      "to 100000000")
        << 2;
    QTest::newRow("a seed out of range")
        << QByteArray("seed 18446744073709551616") << QString()
        << QByteArray("line 1: \"18446744073709551616\" is not a whole number from 0 to "
                      "18446744073709551615")
        << 2;
    QTest::newRow("a missing file") << QByteArray() << QStringLiteral("missing")
                                    << QByteArray("zanvik-replay: cannot read @FILE@") << 2;
    QTest::newRow("a folder for a file") << QByteArray() << QStringLiteral("folder")
                                         << QByteArray("zanvik-replay: cannot read @FILE@") << 2;
    QTest::newRow("binary garbage")
        << QByteArray("\x7f"
                      "ELF\x02\x01\x01\0\0\0\0\x89\n",
                      13)
        << QString()
        << QByteArray(R"(line 1: unknown command "\x7fELF\x02\x01\x01\x00\x00\x00\x00\x89")") << 2;
    QTest::newRow("an empty file plays nothing") << QByteArray() << QString() << QByteArray() << 0;
    QTest::newRow("a line of a megabyte")
        << QByteArray("seed 1\n" + megabyte + "\n") << QString()
        << QByteArray("line 2: unknown command \"" + megabyte.left(32) + "...\"") << 2;
    QTest::newRow("a megabyte of draws on one line")
        << QByteArray("random" + QByteArray(" 0.5").repeated(1 << 18) + "\nstate\n") << QString()
        << QByteArray() << 0;
}

void ReplayTest::aScriptFromABugReportIsRefusedOnOneLine()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, file);
    QFETCH(QByteArray, error);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(QStringLiteral("bug.script"));
    if (file == QLatin1String("folder")) {
        path = dir.path();
    } else if (file.isEmpty()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(script);
    }
    error.replace("@FILE@", path.toUtf8());
    const Replay run = replay({}, {path});
    QCOMPARE(run.err, error.isEmpty() ? error : error + '\n');
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != 0)
        QCOMPARE(run.out, QByteArray());
}

// In a run the real timer drives the game: every tick it delivers is told and
// counted, the times are plausible, and a game over is dismissed at once and
// START clicked again. Four ticks of Left put the car in the first enemy's
// way on tick 24.
void ReplayTest::runReportsEveryRealTickAndRestartsAfterGameOver()
{
    const Replay run = replay("seed 1\nclick Command1\nkeydown left\ntick 4\nkeyup left\nrun 2\n");
    QCOMPARE(run.exitCode, 0);
    const QList<QJsonObject> trace = lines(run.out);

    QList<int> ticks;
    int boxAt = -1;
    for (const QJsonObject& line : trace) {
        if (line.contains(QStringLiteral("tick")))
            ticks.append(line[QStringLiteral("tick")].toInt());
        if (line.contains(QStringLiteral("msgbox")) && boxAt < 0)
            boxAt = int(ticks.size());
    }
    QList<int> firstGame;
    for (int tick = 1; tick <= 24; ++tick)
        firstGame.append(tick);
    QCOMPARE(ticks.mid(0, 24), firstGame);
    QCOMPARE(boxAt, 23);          // the box opens inside tick 24
    QCOMPARE(ticks.value(24), 1); // and the next game counts from 1 again

    const QJsonObject figures = trace.last()[QStringLiteral("run")].toObject();
    QCOMPARE(figures[QStringLiteral("seconds")].toDouble(), 2.0);
    QCOMPARE(figures[QStringLiteral("ticks")].toInt(), int(ticks.size()) - 4);
    const QJsonObject gap = figures[QStringLiteral("gap_ms")].toObject();
    QVERIFY(gap[QStringLiteral("p50")].toDouble() > 0);
    QVERIFY(gap[QStringLiteral("p50")].toDouble() <= gap[QStringLiteral("p99")].toDouble());
    QVERIFY(gap[QStringLiteral("p99")].toDouble() <= gap[QStringLiteral("max")].toDouble());
    for (const char* handler : {"tick_us", "paint_us"}) {
        const QJsonObject spread = figures[QLatin1String(handler)].toObject();
        QVERIFY2(spread[QStringLiteral("p50")].toDouble() > 0, handler);
        QVERIFY2(spread[QStringLiteral("p50")].toDouble() <=
                     spread[QStringLiteral("p99")].toDouble(),
                 handler);
    }
    QVERIFY(firstWith(trace, QStringLiteral("dismissed"))[QStringLiteral("dismissed")].toBool());
}

// The screenshot is the client area as drawn, and every picture is written at
// its natural size with its own pixels.
void ReplayTest::shotAndPicturesShowWhatTheGameShows()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray script = "seed 1\nshot " + dir.filePath("title.png").toUtf8() + "\npictures " +
                              dir.filePath("pictures").toUtf8() + "\n";
    const Replay run = replay(script);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());

    const QImage shot(dir.filePath(QStringLiteral("title.png")));
    QCOMPARE(shot.size(), QSize(294, 275));
    // Left of the car and below the bar only the road picture shows.
    const platform::Picture& road = pictures::roadStraight();
    QCOMPARE(shot.pixel(50, 150), QRgb(road.pixel(50, 150)) | 0xFF000000u);

    const QStringList written =
        QDir(dir.filePath(QStringLiteral("pictures"))).entryList(QDir::Files);
    QCOMPARE(written.size(), 12);
    for (const platform::Picture& picture : pictures::all()) {
        const QString id = QString::fromStdString(picture.id());
        const QImage image =
            QImage(dir.filePath(QStringLiteral("pictures/") + id + QStringLiteral(".png")))
                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), QSize(picture.width(), picture.height()));
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (image.pixel(x, y) != (QRgb(picture.pixel(x, y)) | 0xFF000000u))
                    QFAIL(qPrintable(QStringLiteral("%1 differs at %2, %3").arg(id).arg(x).arg(y)));
    }
}

QTEST_MAIN(ReplayTest)
#include "ReplayTest.moc"
