/*
 * Swaps an image's picture, resizing the control unless it stretches.
 */
#include "Image.h"

#include "Twips.h"

namespace platform {

void Image::setPicture(const platform::Picture& picture)
{
    picture_ = picture;
    // A null picture keeps the previous size.
    if (!stretch_ && !picture.isNull())
        place(Left(), Top(), picture.width() * TwipsPerPixel, picture.height() * TwipsPerPixel);
    changed();
}

} // namespace platform
