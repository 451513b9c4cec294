// zanvik-replay, run as a tester runs it: whole games replayed from the
// scripts in replays/ and compared line for line with their recorded traces,
// the script errors that stop a replay before the game sees any input, and
// the figures, screenshots and pictures that it writes.
//
// A recorded trace changes only on purpose: ZANVIK_UPDATE_GOLDEN=1 rewrites
// every .jsonl from what the replay prints now.
#include "game/pictures/Pictures.h"

#include <QDir>
#include <QFile>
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

// The desktop's zanvik-replay, or the player that ZANVIK_REPLAY names: the
// same scripts and traces hold for the one with no screen
// (ZANVIK_REPLAY_PLAYER=headless then picks its rows of refused.json).
QString player()
{
    return qEnvironmentVariable("ZANVIK_REPLAY", QStringLiteral(ZANVIK_REPLAY));
}

QString playerKind()
{
    return qEnvironmentVariable("ZANVIK_REPLAY_PLAYER", QStringLiteral("desktop"));
}

Replay replay(const QByteArray& script, const QStringList& arguments = {})
{
    QProcess process;
    process.start(player(), arguments);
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
    void refusedScriptsStopTheReplay_data();
    void refusedScriptsStopTheReplay();
    void aScriptFromABugReportIsRefusedOnOneLine_data();
    void aScriptFromABugReportIsRefusedOnOneLine();
    void aPlayedRunTellsItsGameAgain();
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

// The scripts that zanvik-replay refuses, with its messages, are listed
// once in replays/refused.json for the desktop's player and the one with no
// screen; here each is given as a file, as a bug report attaches it. A bad
// line anywhere stops the replay with its number before any command runs:
// nothing is printed, not even for the good lines above it. What only running
// can find ("told" lines first) stops the replay there, and what ran before
// it stays told. A script is text whose characters are its bytes (Latin-1),
// or a list of pieces of it and of [text, times].
void ReplayTest::refusedScriptsStopTheReplay_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<int>("told");
    QFile file(QStringLiteral(REPLAY_DIR "/refused.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).array();
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        const QString only = row[QStringLiteral("player")].toString();
        if (!only.isEmpty() && only != playerKind())
            continue;
        QByteArray script;
        const QJsonValue text = row[QStringLiteral("script")];
        for (const QJsonValue& piece : text.isArray() ? text.toArray() : QJsonArray{text})
            script += piece.isArray() ? piece[0].toString().toLatin1().repeated(piece[1].toInt())
                                      : piece.toString().toLatin1();
        QTest::newRow(qPrintable(row[QStringLiteral("name")].toString()))
            << script << row[QStringLiteral("error")].toString().toUtf8()
            << row[QStringLiteral("told")].toInt();
    }
}

void ReplayTest::refusedScriptsStopTheReplay()
{
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, error);
    QFETCH(int, told);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("bug.script")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    const Replay run = replay({}, {file.fileName()});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out.count('\n'), told);
    if (told == 0)
        QCOMPARE(run.err, error + '\n');
    else
        QVERIFY2(run.err.endsWith(error + '\n'), run.err.constData());
}

// A script attached to a bug report comes as a file (refused.json has the bad
// ones): one that cannot be read is refused by its name, and an empty one or
// a megabyte of draws plays. "missing" names no file, "folder" names a folder.
void ReplayTest::aScriptFromABugReportIsRefusedOnOneLine_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("error");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("a missing file") << QByteArray() << QStringLiteral("missing")
                                    << QByteArray("zanvik-replay: cannot read @FILE@") << 2;
    QTest::newRow("a folder for a file") << QByteArray() << QStringLiteral("folder")
                                         << QByteArray("zanvik-replay: cannot read @FILE@") << 2;
    QTest::newRow("an empty file plays nothing") << QByteArray() << QString() << QByteArray() << 0;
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
// A game's run code, played from the title screen, tells that game again
// line for line, from its first tick to its box, and is recorded again as
// the same code. (run-code.script's trace holds this too; here it is held
// to itself, so that rewriting the traces cannot hide a difference.)
void ReplayTest::aPlayedRunTellsItsGameAgain()
{
    const Replay run = replay({}, {QStringLiteral(REPLAY_DIR "/run-code.script")});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QList<QByteArray> games[3];
    QList<QByteArray> codes;
    for (const QByteArray& line : run.out.split('\n')) {
        if (line.startsWith("{\"lastrun\":"))
            codes.append(line);
        else if (codes.size() < 3)
            games[codes.size()].append(line);
    }
    QCOMPARE(codes.size(), 2);
    QCOMPARE(codes[1], codes[0]);
    QVERIFY(games[0].size() > 100);
    QCOMPARE(games[1], games[0]);
}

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
