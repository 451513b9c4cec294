#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"
#include "platform/forms/Rect.h"

namespace platform {

// A windowless picture control. It is drawn on its window's own surface, so
// every PictureBox and CommandButton lies above it wherever they overlap.
// Without Stretch it takes its picture's size; with Stretch it scales its
// picture to its Width and Height, fractions of a pixel included.
class Image : public Control {
public:
    explicit Image(std::string name) : Control(Kind::Image, std::move(name)) {}

    const platform::Picture& Picture() const { return picture_; }
    void setPicture(const platform::Picture& picture);

    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch) { stretch_ = stretch; }

    // Where the picture is drawn in the client area, in pixels: a stretched
    // Image at its fractional place and size, any other at its whole-pixel
    // place with its picture's size.
    struct PixelPlace {
        double x, y, width, height;
    };
    PixelPlace pixelPlace() const;
    // The whole pixels that place touches.
    Rect pixelBounds() const;

private:
    platform::Picture picture_;
    bool stretch_ = false;
};

} // namespace platform
