#pragma once

#include "platform/forms/Picture.h"

#include <QImage>

namespace qtbackend {

// The QImage of a picture. It shares the picture's own pixels, so a picture
// is converted once however often it is drawn.
QImage toQImage(const platform::Picture& picture);

} // namespace qtbackend
