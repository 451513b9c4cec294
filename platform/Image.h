#pragma once

#include "Control.h"
#include "Picture.h"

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

private:
    platform::Picture picture_;
    bool stretch_ = false;
};

} // namespace platform
