/*
 * Turns drawings made of letters into pictures, and pictures into their mirror images. paint()
 * looks up each letter through colourOf() and appends its colour, rows from top to bottom and each
 * from left to right, the order in which mirrored() also fills its pixels. A drawing that breaks
 * the rules ends in std::logic_error, naming the picture's id, before a Picture is made.
 */
#include "PixelArt.h"

#include <stdexcept>

namespace pictures {

namespace {

std::uint32_t colourOf(char letter, const Palette& palette, const std::string& id)
{
    // The first match wins, so a letter listed twice takes its earlier colour.
    for (const Ink& ink : palette) {
        if (ink.letter == letter)
            return ink.colour;
    }
    throw std::logic_error("picture " + id + ": no colour for '" + std::string(1, letter) + "'");
}

} // namespace

platform::Picture paint(std::string id, const std::vector<std::string>& rows,
                        const Palette& palette)
{
    // This check has to come before front(), which is undefined on an empty vector.
    if (rows.empty())
        throw std::logic_error("picture " + id + ": no rows");
    const std::size_t width = rows.front().size();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(width * rows.size());
    for (const std::string& row : rows) {
        if (row.size() != width)
            throw std::logic_error("picture " + id + ": rows of different lengths");
        for (char letter : row)
            pixels.push_back(colourOf(letter, palette, id));
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(rows.size());
    // The id is moved only here because the error messages above still read it.
    return platform::Picture(std::move(id), w, h, std::move(pixels));
}

platform::Picture mirrored(std::string id, const platform::Picture& picture)
{
    const int w = picture.width();
    const int h = picture.height();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(picture.pixels().size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            pixels.push_back(picture.pixel(w - 1 - x, y));
    }
    return platform::Picture(std::move(id), w, h, std::move(pixels));
}

} // namespace pictures
