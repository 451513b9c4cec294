#include "platform/forms/Image.h"

#include "platform/forms/Twips.h"

#include <cmath>

namespace platform {

void Image::setPicture(const platform::Picture& picture)
{
    picture_ = picture;
    // place sets the size without a report, so observers hear one change, with picture and size
    // already in step. A null picture leaves the size as it was.
    if (!stretch_ && !picture.isNull())
        place(Left(), Top(), picture.width() * TwipsPerPixel, picture.height() * TwipsPerPixel);
    changed();
}

Image::PixelPlace Image::pixelPlace() const
{
    constexpr double px = TwipsPerPixel;
    if (stretch_)
        return {Left() / px, Top() / px, Width() / px, Height() / px};
    return {double(toPixels(Left())), double(toPixels(Top())), double(picture_.width()),
            double(picture_.height())};
}

Rect Image::pixelBounds() const
{
    const PixelPlace place = pixelPlace();
    // Both edges are rounded outward, not the width alone: x 10.9 and width 5.2 end at 16.1, so
    // pixels 10 to 16 are touched, a width of 7.
    const auto left = static_cast<int>(std::floor(place.x));
    const auto top = static_cast<int>(std::floor(place.y));
    return {left, top, static_cast<int>(std::ceil(place.x + place.width)) - left,
            static_cast<int>(std::ceil(place.y + place.height)) - top};
}

} // namespace platform
