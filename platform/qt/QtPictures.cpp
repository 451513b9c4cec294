#include "QtPictures.h"

namespace qtbackend {

QImage toQImage(const platform::Picture& picture)
{
    if (picture.isNull())
        return QImage();
    // The pixels are opaque 0xAARRGGBB words, which is RGB32's own layout;
    // the picture outlives every use, so the image may borrow them.
    const auto* bits = reinterpret_cast<const uchar*>(picture.pixels().data());
    return QImage(bits, picture.width(), picture.height(),
                  picture.width() * int(sizeof(std::uint32_t)), QImage::Format_RGB32);
}

} // namespace qtbackend
