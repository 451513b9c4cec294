/*
 * Wraps a shared, constant block of pixels; a null picture answers with size 0, an empty id and no
 * pixels.
 */
#include "platform/forms/Picture.h"

#include <stdexcept>

namespace platform {

Picture::Picture(std::string id, int width, int height, std::vector<std::uint32_t> pixels)
{
    // The signs are tested before the conversion to size_t, which would turn a negative side into
    // a huge number.
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height))
        throw std::invalid_argument("picture " + id + ": pixel count does not match its size");
    data_ = std::make_shared<const Data>(Data{std::move(id), width, height, std::move(pixels)});
}

const std::string& Picture::id() const
{
    // Static, so that the reference returned for a null picture stays valid.
    static const std::string none;
    return data_ ? data_->id : none;
}

int Picture::width() const
{
    return data_ ? data_->width : 0;
}

int Picture::height() const
{
    return data_ ? data_->height : 0;
}

std::uint32_t Picture::pixel(int x, int y) const
{
    if (!data_ || x < 0 || y < 0 || x >= data_->width || y >= data_->height)
        throw std::out_of_range("pixel outside picture " + id());
    // Rows follow one another: in a picture 4 wide, (1, 2) is element 2 * 4 + 1 = 9.
    return data_->pixels[std::size_t(y) * std::size_t(data_->width) + std::size_t(x)];
}

const std::vector<std::uint32_t>& Picture::pixels() const
{
    static const std::vector<std::uint32_t> none;
    return data_ ? data_->pixels : none;
}

} // namespace platform
