// The game's pictures, checked pixel by pixel against what the player must
// see: the three roads and how they join, the car's sprites and wheel frames,
// the enemy's paint, the board, the burst and the icon. The colours here are
// written out afresh rather than taken from the drawings, so a slip in a
// drawing's palette shows up as a failure.

#include "game/pictures/Pictures.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

using platform::Picture;
using Colours = QList<quint32>;

namespace {

constexpr std::uint32_t verge = 0xFF94DE52;
constexpr std::uint32_t road = 0xFFC6C6C6;
constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t tyre = 0xFF210000;
constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t grey = 0xFF848484;
constexpr std::uint32_t blue = 0xFF0000FF;
constexpr std::uint32_t navy = 0xFF000084;
constexpr std::uint32_t orange = 0xFFFF9400;
constexpr std::uint32_t magenta = 0xFFFF00FF;
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t iconGrey = 0xFF808080;
constexpr std::uint32_t iconLightGrey = 0xFFC0C0C0;

Picture pictureNamed(const QString& id)
{
    return pictures::byId(id.toStdString());
}

// The road's span in some rows of the left bend: the bend's shape, as the
// player sees it curve away under the score bar.
struct BendSample {
    const char* name;
    int row;
    int left;
    int right;
};

constexpr BendSample LeftBendSamples[] = {
    {"row 0: the far end, off the left side", 0, 0, 94},
    {"row 10", 10, 0, 127},
    {"row 20", 20, 0, 150},
    {"row 30: last row off the left side", 30, 0, 177},
    {"row 31: the point of the left verge", 31, 7, 179},
    {"row 40", 40, 31, 205},
    {"row 50", 50, 51, 222},
    {"row 60", 60, 64, 231},
    {"row 70: left edge back on the straight line", 70, 64, 236},
    {"row 80", 80, 59, 241},
    {"row 83: first row of the straight road", 83, 57, 243},
};

QString hex(std::uint32_t colour)
{
    return QString::number(colour, 16).toUpper();
}

// The first and last road column of a road row, and whether the road is one
// unbroken stretch with verge only outside it.
struct RoadRow {
    int left = -1;
    int right = -1;
    bool oneStretch = false;
};

RoadRow roadRow(const Picture& picture, int y)
{
    RoadRow row;
    int stretches = 0;
    for (int x = 0; x < picture.width(); ++x) {
        const bool isRoad = picture.pixel(x, y) == road;
        if (isRoad && (x == 0 || picture.pixel(x - 1, y) != road))
            ++stretches;
        if (isRoad && row.left < 0)
            row.left = x;
        if (isRoad)
            row.right = x;
    }
    row.oneStretch = stretches == 1;
    return row;
}

// Where the straight road lies in row y: 104 pixels wide at the top, each
// edge moving out one pixel every two rows.
std::pair<int, int> straightRoadColumns(int y)
{
    return {std::max(0, 99 - (y + 1) / 2), std::min(299, 202 + y / 2)};
}

// A row written as letters: '?' matches anything and '#' anything but road
// grey; every other letter is one colour.
bool letterMatches(QChar letter, std::uint32_t pixel)
{
    switch (letter.toLatin1()) {
    case '?':
        return true;
    case '#':
        return pixel != road;
    case '.':
        return pixel == road;
    case 'K':
        return pixel == black;
    case 'D':
        return pixel == tyre;
    case 'R':
        return pixel == red;
    case 'G':
        return pixel == grey;
    case 'L':
        return pixel == iconLightGrey;
    default:
        return false;
    }
}

int differingPixels(const Picture& a, const Picture& b, bool mirrorB, std::vector<QPoint>* where)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int bx = mirrorB ? b.width() - 1 - x : x;
            if (a.pixel(x, y) != b.pixel(bx, y)) {
                ++count;
                where->push_back(QPoint(x, y));
            }
        }
    }
    return count;
}

bool insideAny(const QPoint& point, const QList<QRect>& rects)
{
    return std::any_of(rects.begin(), rects.end(),
                       [&](const QRect& rect) { return rect.contains(point); });
}

int countIn(const Picture& picture, const QRect& rect, std::uint32_t colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += picture.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void eachPictureHasItsSizeAndColours_data();
    void eachPictureHasItsSizeAndColours();
    void everyPixelIsOpaque();
    void everyCallSharesOnePicture();
    void unknownIdFindsNoPicture_data();
    void unknownIdFindsNoPicture();

    void straightRoadFollowsItsRowRule();
    void straightRoadSpotRows_data();
    void straightRoadSpotRows();
    void everyRoadRowIsOneStretchOfRoad_data();
    void everyRoadRowIsOneStretchOfRoad();
    void leftBendPassesThroughItsEdges_data();
    void leftBendPassesThroughItsEdges();
    void leftBendRunsOffTheLeftSideAboveTheVergePoint();
    void leftBendEdgesNeverTurnBackBetweenSamples();
    void leftBendIsTheStraightRoadFromRow83Down();
    void rightBendIsTheMirrorOfTheLeftBend();

    void carRowsAreAsDrawn_data();
    void carRowsAreAsDrawn();
    void symmetricPictures_data();
    void symmetricPictures();
    void spriteChangesTouchOnlyTheirPixels_data();
    void spriteChangesTouchOnlyTheirPixels();
    void enemyIsTheCarPaintedBlue();

    void boardAreasHoldOnlyTheirColours_data();
    void boardAreasHoldOnlyTheirColours();
    void boardLettersFillTheirCells();
    void crashBurstIsMostlyFireWithSmokeLow();
};

void PicturesTest::eachPictureHasItsSizeAndColours_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<Colours>("colours");

    const Colours roads = {verge, road};
    const Colours car = {black, tyre, red, grey, road};
    const Colours wheels = {black, red, grey, road};
    QTest::newRow("road-straight") << "road-straight" << 300 << 300 << roads;
    QTest::newRow("road-left") << "road-left" << 300 << 300 << roads;
    QTest::newRow("road-right") << "road-right" << 300 << 300 << roads;
    QTest::newRow("car-straight") << "car-straight" << 35 << 10 << car;
    QTest::newRow("car-right") << "car-right" << 35 << 10 << car;
    QTest::newRow("car-left") << "car-left" << 35 << 10 << car;
    QTest::newRow("wheels-a") << "wheels-a" << 35 << 10 << wheels;
    QTest::newRow("wheels-b") << "wheels-b" << 35 << 10 << wheels;
    QTest::newRow("enemy") << "enemy" << 35 << 20 << Colours{black, tyre, navy, blue, grey, road};
    QTest::newRow("crash") << "crash" << 35 << 20
                           << Colours{black, tyre, red, orange, magenta, grey, road};
    QTest::newRow("board") << "board" << 32 << 32 << Colours{red, grey, road, white};
    QTest::newRow("icon") << "icon" << 32 << 32 << Colours{black, iconGrey, iconLightGrey, red};
}

// Each picture fills a control of its size in twips, and uses exactly the
// colours it is drawn in: no stray colour, none missing.
void PicturesTest::eachPictureHasItsSizeAndColours()
{
    QFETCH(QString, id);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(Colours, colours);

    const Picture& picture = pictureNamed(id);
    QVERIFY(!picture.isNull());
    QCOMPARE(QString::fromStdString(picture.id()), id);
    QCOMPARE(picture.width(), width);
    QCOMPARE(picture.height(), height);

    const std::set<std::uint32_t> used(picture.pixels().begin(), picture.pixels().end());
    const std::set<std::uint32_t> expected(colours.begin(), colours.end());
    for (std::uint32_t colour : used)
        QVERIFY2(expected.count(colour) == 1, qPrintable("stray colour " + hex(colour)));
    for (std::uint32_t colour : expected)
        QVERIFY2(used.count(colour) == 1, qPrintable("unused colour " + hex(colour)));
}

// No picture has a see-through pixel: a sprite covers its whole rectangle.
void PicturesTest::everyPixelIsOpaque()
{
    for (const Picture& picture : pictures::all()) {
        for (std::uint32_t pixel : picture.pixels())
            QVERIFY2(pixel >> 24 == 0xFF, picture.id().c_str());
    }
}

// Copying a picture between controls relies on every holder sharing one
// image: the twelve pictures have twelve ids, and each id hands out the same
// picture on every call, as all() does.
void PicturesTest::everyCallSharesOnePicture()
{
    const std::vector<Picture>& all = pictures::all();
    QCOMPARE(all.size(), std::size_t(12));
    std::set<std::string> ids;
    for (const Picture& picture : all) {
        QVERIFY2(ids.insert(picture.id()).second, picture.id().c_str());
        QVERIFY2(pictures::byId(picture.id()) == picture, picture.id().c_str());
        QVERIFY2(pictures::byId(picture.id()) == pictures::byId(picture.id()),
                 picture.id().c_str());
    }
    QVERIFY(&pictures::all() == &all);
}

void PicturesTest::unknownIdFindsNoPicture_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("empty") << "";
    QTest::newRow("wrong case") << "Road-Straight";
    QTest::newRow("only a prefix") << "road";
    QTest::newRow("a control's name, not a picture's") << "mycar";
}

void PicturesTest::unknownIdFindsNoPicture()
{
    QFETCH(QString, id);
    QVERIFY(pictures::byId(id.toStdString()).isNull());
}

// Every row of the straight road, against its rule.
void PicturesTest::straightRoadFollowsItsRowRule()
{
    const Picture& straight = pictures::roadStraight();
    for (int y = 0; y < 300; ++y) {
        const auto [left, right] = straightRoadColumns(y);
        for (int x = 0; x < 300; ++x) {
            const std::uint32_t expected = x >= left && x <= right ? road : verge;
            if (straight.pixel(x, y) != expected)
                QFAIL(qPrintable(QString("row %1, column %2").arg(y).arg(x)));
        }
    }
}

void PicturesTest::straightRoadSpotRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("top: 104 wide, centred at 150.5") << 0 << 99 << 202;
    QTest::newRow("row 100") << 100 << 49 << 252;
    QTest::newRow("right edge reaches the side") << 194 << 2 << 299;
    QTest::newRow("one row before the left edge does") << 196 << 1 << 299;
    QTest::newRow("left edge reaches the side") << 197 << 0 << 299;
    QTest::newRow("bottom row") << 299 << 0 << 299;
}

void PicturesTest::straightRoadSpotRows()
{
    QFETCH(int, row);
    QFETCH(int, left);
    QFETCH(int, right);
    const RoadRow found = roadRow(pictures::roadStraight(), row);
    QVERIFY(found.oneStretch);
    QCOMPARE(found.left, left);
    QCOMPARE(found.right, right);
}

void PicturesTest::everyRoadRowIsOneStretchOfRoad_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("road-straight") << "road-straight";
    QTest::newRow("road-left") << "road-left";
    QTest::newRow("road-right") << "road-right";
}

// No road has holes, islands or a second road: verge, road, verge in every row.
void PicturesTest::everyRoadRowIsOneStretchOfRoad()
{
    QFETCH(QString, id);
    const Picture& picture = pictureNamed(id);
    for (int y = 0; y < picture.height(); ++y)
        QVERIFY2(roadRow(picture, y).oneStretch, qPrintable(QString("row %1").arg(y)));
}

void PicturesTest::leftBendPassesThroughItsEdges_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    for (const BendSample& sample : LeftBendSamples)
        QTest::newRow(sample.name) << sample.row << sample.left << sample.right;
}

void PicturesTest::leftBendPassesThroughItsEdges()
{
    QFETCH(int, row);
    QFETCH(int, left);
    QFETCH(int, right);
    const RoadRow found = roadRow(pictures::roadLeft(), row);
    QVERIFY(found.oneStretch);
    QCOMPARE(found.left, left);
    QCOMPARE(found.right, right);
}

// Above row 31 the road runs off the picture's left side, so the left verge
// ends in a point there.
void PicturesTest::leftBendRunsOffTheLeftSideAboveTheVergePoint()
{
    const Picture& left = pictures::roadLeft();
    for (int y = 0; y <= 30; ++y)
        QVERIFY2(left.pixel(0, y) == road, qPrintable(QString("row %1").arg(y)));
    QCOMPARE(roadRow(left, 31).left, 7);
}

// Between two sampled rows each edge moves only one way, or stays put where
// the samples agree: a wobble would show as a notch in the curve.
void PicturesTest::leftBendEdgesNeverTurnBackBetweenSamples()
{
    const Picture& bend = pictures::roadLeft();
    for (std::size_t k = 0; k + 1 < std::size(LeftBendSamples); ++k) {
        const int from = LeftBendSamples[k].row;
        const int to = LeftBendSamples[k + 1].row;
        const RoadRow first = roadRow(bend, from);
        const RoadRow last = roadRow(bend, to);
        RoadRow previous = first;
        for (int y = from + 1; y <= to; ++y) {
            const RoadRow current = roadRow(bend, y);
            const QString where = QString("rows %1 to %2, row %3").arg(from).arg(to).arg(y);
            QVERIFY2((current.left - previous.left) * (last.left - first.left) >= 0 &&
                         (last.left != first.left || current.left == first.left),
                     qPrintable("left edge turns back, " + where));
            QVERIFY2((current.right - previous.right) * (last.right - first.right) >= 0 &&
                         (last.right != first.right || current.right == first.right),
                     qPrintable("right edge turns back, " + where));
            previous = current;
        }
    }
}

// Turning into or out of a left bend changes only the far end of the road.
void PicturesTest::leftBendIsTheStraightRoadFromRow83Down()
{
    const Picture& straight = pictures::roadStraight();
    const Picture& left = pictures::roadLeft();
    for (int y = 83; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (left.pixel(x, y) != straight.pixel(x, y))
                QFAIL(qPrintable(QString("row %1, column %2").arg(y).arg(x)));
        }
    }
    QVERIFY(roadRow(left, 80).right != roadRow(straight, 80).right);
}

void PicturesTest::rightBendIsTheMirrorOfTheLeftBend()
{
    const Picture& left = pictures::roadLeft();
    const Picture& right = pictures::roadRight();
    std::vector<QPoint> where;
    QCOMPARE(differingPixels(right, left, true, &where), 0);

    // The near part is so the mirror of the straight road, a pixel or two
    // further left than the straight road itself.
    const RoadRow row100 = roadRow(right, 100);
    QCOMPARE(row100.left, 47);
    QCOMPARE(row100.right, 250);
}

void PicturesTest::carRowsAreAsDrawn_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("pattern");

    // '?' is any colour, '#' any but road grey.
    QTest::newRow("straight: rear wing")
        << "car-straight" << 0 << "...RRRRRRRRRRRRRRRRRRRRRRRRRRRRR...";
    QTest::newRow("straight: band under the wing")
        << "car-straight" << 1 << "...KKKKKKKKKKKKKKKKKKKKKKKKKKKKK...";
    QTest::newRow("straight: wing supports")
        << "car-straight" << 2 << "...........R...........R...........";
    QTest::newRow("straight: top of the cover")
        << "car-straight" << 3 << ".........#################.........";
    QTest::newRow("straight: band and tyre tops")
        << "car-straight" << 5 << "...DDD??????KKKKKRKKKKK??????DDD...";
    QTest::newRow("straight: slots in the band")
        << "car-straight" << 6 << "...DDD??????KGGKKRKKGGK??????DDD...";
    QTest::newRow("straight: band's last row")
        << "car-straight" << 7 << "...DDD??????KKKKKRKKKKK??????DDD...";
    QTest::newRow("straight: red across the cover")
        << "car-straight" << 8 << "...DDD?RRRRRRRRRRRRRRRRRRRRR?DDD...";
    QTest::newRow("straight: top of the grille")
        << "car-straight" << 9 << "KKKKKDKRRRRKKKKKRRRKKKKKRRRRKDKKKKK";

    QTest::newRow("right: wing one pixel left")
        << "car-right" << 0 << "..RRRRRRRRRRRRRRRRRRRRRRRRRRRRR....";
    QTest::newRow("right: band one pixel left")
        << "car-right" << 1 << "..KKKKKKKKKKKKKKKKKKKKKKKKKKKKK....";
    QTest::newRow("right: supports one pixel left")
        << "car-right" << 2 << "..........R...........R............";
    QTest::newRow("right: left tyre top four wide")
        << "car-right" << 5 << "....DDDD??????????????????????DDDDK";
    QTest::newRow("right: tyre tops, row 6")
        << "car-right" << 6 << "....DDD???????????????????????DDDDK";
    QTest::newRow("right: tyre tops, row 8")
        << "car-right" << 8 << "....DDD???????????????????????DDDDK";
    QTest::newRow("right: grille unchanged")
        << "car-right" << 9 << "KKKKKDKRRRRKKKKKRRRKKKKKRRRRKDKKKKK";

    QTest::newRow("left: tyre top to the edge, row 5")
        << "car-left" << 5 << "DDDDD??????????????????????????????";
    QTest::newRow("left: tyre top to the edge, row 8")
        << "car-left" << 8 << "DDDDD??????????????????????????????";

    QTest::newRow("wheels A: slots and red centre")
        << "wheels-a" << 0 << "KKKKK??????GGGG?RRR?GGGG??????KKKKK";
    QTest::newRow("wheels A: highlights and red band")
        << "wheels-a" << 2 << "K...KG?RRRRRRRRRRRRRRRRRRRRR?GK...K";
    QTest::newRow("wheels A: highlights, lower row")
        << "wheels-a" << 3 << "K...KG???????????????????????GK...K";
    QTest::newRow("wheels A: grey bar") << "wheels-a" << 4 << "KKKKKG????GGGGGGGGGGGGGGG????GKKKKK";
    QTest::newRow("wheels A: red row") << "wheels-a" << 6 << "KKKKK??RRRRRRRRRRRRRRRRRRRRR??KKKKK";
    QTest::newRow("wheels A: black under the body")
        << "wheels-a" << 7 << "KKKKK?KKKKKKKKKKKKKKKKKKKKKKK?KKKKK";
    QTest::newRow("wheels A: road between the tyres")
        << "wheels-a" << 9 << "KKKKK.........................KKKKK";
    QTest::newRow("wheels B: highlights moved down")
        << "wheels-b" << 4 << "K...KG????GGGGGGGGGGGGGGG????GK...K";
    QTest::newRow("wheels B: tyres solid at row 2")
        << "wheels-b" << 2 << "KKKKKG?RRRRRRRRRRRRRRRRRRRRR?GKKKKK";

    QTest::newRow("icon: sky") << "icon" << 11 << "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL";
    QTest::newRow("icon: rear wing") << "icon" << 12 << "LRRRRRRRRRRRRRRRRRRRRRRRRRRRRRLL";
    QTest::newRow("icon: band under the wing")
        << "icon" << 13 << "?KKKKKKKKKKKKKKKKKKKKKKKKKKKKK??";
    QTest::newRow("icon: wing supports") << "icon" << 14 << "LLLLLLLLLRLLLLLLLLLLLLRLLLLLLLLL";
    QTest::newRow("icon: tyres with sky between")
        << "icon" << 31 << "KKKK??LLLLLLLLLLLLLLLLLLLL??KKKK";
}

// The rows of the sprites that the player sees as the car's shape: the wing,
// the cover's band and slots, the tyres and the grille.
void PicturesTest::carRowsAreAsDrawn()
{
    QFETCH(QString, id);
    QFETCH(int, row);
    QFETCH(QString, pattern);
    const Picture& picture = pictureNamed(id);
    QCOMPARE(pattern.size(), picture.width());
    for (int x = 0; x < picture.width(); ++x) {
        const std::uint32_t pixel = picture.pixel(x, row);
        QVERIFY2(
            letterMatches(pattern[x], pixel),
            qPrintable(
                QString("column %1 is %2, wanted '%3'").arg(x).arg(hex(pixel)).arg(pattern[x])));
    }
}

void PicturesTest::symmetricPictures_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("car-straight") << "car-straight";
    QTest::newRow("wheels-a") << "wheels-a";
    QTest::newRow("wheels-b") << "wheels-b";
    QTest::newRow("enemy") << "enemy";
}

void PicturesTest::symmetricPictures()
{
    QFETCH(QString, id);
    const Picture& picture = pictureNamed(id);
    std::vector<QPoint> where;
    QCOMPARE(differingPixels(picture, picture, true, &where), 0);
}

void PicturesTest::spriteChangesTouchOnlyTheirPixels_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("mirrorTo");
    QTest::addColumn<int>("changed");
    QTest::addColumn<QList<QRect>>("within");

    // Both tyre highlights, at rows 2-3 in one frame and rows 4-5 in the other.
    QTest::newRow("wheel frame A to B: the tyre highlights")
        << "wheels-a"
        << "wheels-b" << false << 24 << QList<QRect>{QRect(1, 2, 3, 4), QRect(31, 2, 3, 4)};
    QTest::newRow("straight to steering right")
        << "car-straight"
        << "car-right" << false << 64 << QList<QRect>{QRect(0, 0, 35, 9)};
    QTest::newRow("steering left against steering right mirrored")
        << "car-left"
        << "car-right" << true << 4 << QList<QRect>{QRect(0, 5, 1, 4)};
}

// The tick and the steering keys swap these sprites on screen; each swap must
// change just what the player is meant to see change.
void PicturesTest::spriteChangesTouchOnlyTheirPixels()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, mirrorTo);
    QFETCH(int, changed);
    QFETCH(QList<QRect>, within);

    std::vector<QPoint> where;
    QCOMPARE(differingPixels(pictureNamed(from), pictureNamed(to), mirrorTo, &where), changed);
    for (const QPoint& point : where) {
        QVERIFY2(insideAny(point, within),
                 qPrintable(QString("column %1, row %2").arg(point.x()).arg(point.y())));
    }
}

// The enemy is the player's car drawn whole, body over wheel frame A, with its
// red turned blue, the trim navy and the middle of the wing's top left bare.
void PicturesTest::enemyIsTheCarPaintedBlue()
{
    // The trim, as rectangles of columns and rows.
    const std::vector<QRect> trim = {
        QRect(17, 5, 1, 3),  QRect(10, 8, 15, 1), QRect(10, 9, 1, 1),  QRect(16, 9, 3, 1),
        QRect(24, 9, 1, 1),  QRect(9, 10, 1, 1),  QRect(16, 10, 3, 1), QRect(25, 10, 1, 1),
        QRect(16, 11, 3, 1), QRect(9, 12, 17, 1),
    };
    const QRect bareWing(8, 0, 19, 1);
    const Picture& enemy = pictures::enemy();
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 35; ++x) {
            const std::uint32_t source =
                y < 10 ? pictures::carStraight().pixel(x, y) : pictures::wheelsA().pixel(x, y - 10);
            const QPoint at(x, y);
            const bool isTrim = std::any_of(trim.begin(), trim.end(),
                                            [&](const QRect& r) { return r.contains(at); });
            std::uint32_t expected = source;
            if (isTrim)
                expected = navy;
            else if (source == red)
                expected = bareWing.contains(at) ? road : blue;
            QVERIFY2(
                !isTrim || source == red,
                qPrintable(QString("trim not red on the car: column %1, row %2").arg(x).arg(y)));
            QVERIFY2(enemy.pixel(x, y) == expected,
                     qPrintable(QString("column %1, row %2 is %3, wanted %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(hex(enemy.pixel(x, y)))
                                    .arg(hex(expected))));
        }
    }
}

void PicturesTest::boardAreasHoldOnlyTheirColours_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<Colours>("colours");

    const Colours whiteOnly = {white};
    const Colours letter = {white, red};
    QTest::newRow("panel above the word") << QRect(0, 0, 32, 6) << whiteOnly;
    QTest::newRow("panel left of the word") << QRect(0, 6, 1, 17) << whiteOnly;
    QTest::newRow("gap after letter 1") << QRect(7, 6, 2, 17) << whiteOnly;
    QTest::newRow("gap after letter 2") << QRect(15, 6, 2, 17) << whiteOnly;
    QTest::newRow("gap after letter 3") << QRect(23, 6, 2, 17) << whiteOnly;
    QTest::newRow("panel right of the word") << QRect(31, 6, 1, 17) << whiteOnly;
    QTest::newRow("panel below the word") << QRect(0, 23, 32, 1) << whiteOnly;
    QTest::newRow("panel beside the corner") << QRect(0, 24, 28, 2) << whiteOnly;
    QTest::newRow("grey corner") << QRect(28, 24, 4, 2) << Colours{grey};
    QTest::newRow("letter 1") << QRect(1, 6, 6, 17) << letter;
    QTest::newRow("letter 2") << QRect(9, 6, 6, 17) << letter;
    QTest::newRow("letter 3") << QRect(17, 6, 6, 17) << letter;
    QTest::newRow("letter 4") << QRect(25, 6, 6, 17) << letter;
    QTest::newRow("rail") << QRect(0, 26, 32, 1) << Colours{grey};
    QTest::newRow("left leg") << QRect(2, 27, 4, 5) << Colours{grey};
    QTest::newRow("right leg") << QRect(25, 27, 4, 5) << Colours{grey};
    QTest::newRow("road left of the legs") << QRect(0, 27, 2, 5) << Colours{road};
    QTest::newRow("road between the legs") << QRect(6, 27, 19, 5) << Colours{road};
    QTest::newRow("road right of the legs") << QRect(29, 27, 3, 5) << Colours{road};
}

void PicturesTest::boardAreasHoldOnlyTheirColours()
{
    QFETCH(QRect, area);
    QFETCH(Colours, colours);
    const Picture& board = pictures::board();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            QVERIFY2(
                colours.contains(board.pixel(x, y)),
                qPrintable(
                    QString("column %1, row %2 is %3").arg(x).arg(y).arg(hex(board.pixel(x, y)))));
        }
    }
}

// Each capital stands the full six by seventeen pixels of its cell, so the
// word reads at the same size on both boards.
void PicturesTest::boardLettersFillTheirCells()
{
    const Picture& board = pictures::board();
    for (int left : {1, 9, 17, 25}) {
        const QRect cell(left, 6, 6, 17);
        QRect inked;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                if (board.pixel(x, y) == red)
                    inked |= QRect(x, y, 1, 1);
            }
        }
        QCOMPARE(inked, cell);
    }
}

// The burst is a third orange; the road shows through mainly along its top and
// bottom edges, and the black smoke gathers at the lower corners.
void PicturesTest::crashBurstIsMostlyFireWithSmokeLow()
{
    const Picture& crash = pictures::crash();
    const QRect whole(0, 0, 35, 20);
    const int pixels = 35 * 20;
    const int oranges = countIn(crash, whole, orange);
    QVERIFY2(oranges * 100 >= pixels * 30 && oranges * 100 <= pixels * 37,
             qPrintable(QString("%1 orange pixels").arg(oranges)));

    const int roads = countIn(crash, whole, road);
    const int roadsAtEdges =
        countIn(crash, QRect(0, 0, 35, 5), road) + countIn(crash, QRect(0, 18, 35, 2), road);
    QVERIFY2(roadsAtEdges * 10 >= roads * 8,
             qPrintable(QString("%1 of %2 road pixels at the edges").arg(roadsAtEdges).arg(roads)));

    const QRect lowerLeft(0, 10, 12, 10);
    const QRect lowerRight(23, 10, 12, 10);
    const int blacks = countIn(crash, whole, black);
    const int blacksLowerLeft = countIn(crash, lowerLeft, black);
    const int blacksLowerRight = countIn(crash, lowerRight, black);
    const int elsewhere = blacks - blacksLowerLeft - blacksLowerRight;
    const int elsewherePixels = pixels - 2 * 120;
    // Black twice as dense in each lower corner as in the rest of the burst.
    QVERIFY2(blacksLowerLeft * elsewherePixels >= 2 * elsewhere * 120,
             qPrintable(QString("%1 black at the lower left").arg(blacksLowerLeft)));
    QVERIFY2(blacksLowerRight * elsewherePixels >= 2 * elsewhere * 120,
             qPrintable(QString("%1 black at the lower right").arg(blacksLowerRight)));
}

QTEST_APPLESS_MAIN(PicturesTest)
#include "PicturesTest.moc"
