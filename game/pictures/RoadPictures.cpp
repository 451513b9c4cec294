#include "RoadPictures.h"

#include "PictureColours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pictures {

namespace {

constexpr int roadSize = 300;

// The near part of every road is the straight road; the bend only turns the
// far end, the rows above this one.
constexpr int bendRows = 83;

// The first and last road column of a pixel row.
struct Span {
    int left;
    int right;
};

// A point that an edge of the bend passes through exactly.
struct Sample {
    int row;
    int column;
};

// The straight road is 104 pixels wide at the top, columns 99 to 202, and each
// edge moves out by one pixel every two rows until it leaves the picture.
Span straightSpan(int y)
{
    return {std::max(0, 99 - (y + 1) / 2), std::min(roadSize - 1, 202 + y / 2)};
}

// The bend's left edge swings left from the straight line near row 70 and
// leaves the picture at its left side above row 31, so the left verge ends in
// a point there.
const std::vector<Sample> leftEdgeSamples = {
    {31, 7}, {40, 31}, {50, 51}, {60, 64}, {70, 64},
};
constexpr int leftEdgeOffPicture = 31;
constexpr int leftEdgeBackOnStraight = 70;

// The bend's right edge curves up and to the left from the straight road to
// column 94 at the top, leaving the outside of the bend one green area.
const std::vector<Sample> rightEdgeSamples = {
    {0, 94},   {10, 127}, {20, 150}, {30, 177}, {31, 179}, {40, 205},
    {50, 222}, {60, 231}, {70, 236}, {80, 241}, {83, 243},
};

double secant(const Sample& a, const Sample& b)
{
    return double(b.column - a.column) / double(b.row - a.row);
}

// The edge's slope at sample k, chosen so that the curve never turns back
// between two samples: an edge that wobbled would show as a notch in the road.
double slopeAt(const std::vector<Sample>& samples, std::size_t k)
{
    const std::size_t last = samples.size() - 1;
    if (k == 0)
        return secant(samples[0], samples[1]);
    if (k == last)
        return secant(samples[last - 1], samples[last]);
    const double d0 = secant(samples[k - 1], samples[k]);
    const double d1 = secant(samples[k], samples[k + 1]);
    if (d0 * d1 <= 0)
        return 0;
    const double h0 = samples[k].row - samples[k - 1].row;
    const double h1 = samples[k + 1].row - samples[k].row;
    const double w0 = 2 * h1 + h0;
    const double w1 = h1 + 2 * h0;
    return (w0 + w1) / (w0 / d0 + w1 / d1);
}

// The smooth edge through the samples at row y, rounded to a whole column.
int edgeAt(const std::vector<Sample>& samples, int y)
{
    std::size_t k = 0;
    while (k + 2 < samples.size() && samples[k + 1].row <= y)
        ++k;
    const Sample& a = samples[k];
    const Sample& b = samples[k + 1];
    const double h = b.row - a.row;
    const double t = (y - a.row) / h;
    // Cubic Hermite pieces: the two samples' columns, and their slopes.
    const double fromA = (1 + 2 * t) * (1 - t) * (1 - t);
    const double slopeA = t * (1 - t) * (1 - t) * h;
    const double fromB = t * t * (3 - 2 * t);
    const double slopeB = t * t * (t - 1) * h;
    const double value = fromA * a.column + slopeA * slopeAt(samples, k) + fromB * b.column +
                         slopeB * slopeAt(samples, k + 1);
    return static_cast<int>(std::lround(value));
}

Span leftBendSpan(int y)
{
    if (y >= bendRows)
        return straightSpan(y);
    int left = 0;
    if (y >= leftEdgeBackOnStraight)
        left = straightSpan(y).left;
    else if (y >= leftEdgeOffPicture)
        left = edgeAt(leftEdgeSamples, y);
    return {left, edgeAt(rightEdgeSamples, y)};
}

platform::Picture drawRoad(std::string id, Span (*spanOf)(int))
{
    // Verge everywhere, then each row's road over it.
    std::vector<std::uint32_t> pixels(std::size_t(roadSize) * roadSize, colours::verge);
    for (int y = 0; y < roadSize; ++y) {
        const Span span = spanOf(y);
        const int left = std::max(span.left, 0);
        const int right = std::min(span.right, roadSize - 1);
        if (left <= right) {
            const auto row = pixels.begin() + std::ptrdiff_t(y) * roadSize;
            std::fill(row + left, row + right + 1, colours::road);
        }
    }
    return platform::Picture(std::move(id), roadSize, roadSize, std::move(pixels));
}

} // namespace

platform::Picture drawStraightRoad()
{
    return drawRoad("road-straight", straightSpan);
}

platform::Picture drawLeftBendRoad()
{
    return drawRoad("road-left", leftBendSpan);
}

} // namespace pictures
