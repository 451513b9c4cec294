#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Rect.h"

#include <unordered_map>
#include <vector>

namespace platform {

// What of a form's client area must be drawn again, in pixels. A tick moves
// and resizes the pictures one property after the other; each changed
// picture is only noted, and when the tick is over its old and new places
// become one rectangle. Rectangles close together are joined; places far
// apart (the score at the top, the car at the bottom) stay apart, so that no
// more is drawn and handed to the display than a little around them.
class Damage {
public:
    // At first the whole client area is to be drawn, and every picture of
    // the form is noted, so that its first move also clears where it began.
    explicit Damage(const Form& form);

    void imageChanged(const Image& image);
    void add(const Rect& rect);
    void addAll() { add({0, 0, width_, height_}); }
    // The rectangles to draw now; what was noted is forgotten.
    std::vector<Rect> take();

private:
    // Where an Image's pixels may lie: a stretched picture's fractional
    // edges may touch one more pixel on each side.
    Rect paintedRect(const Image& image) const;

    int width_;
    int height_;
    // Where each Image was last drawn, so that a change draws only the old
    // and new places.
    std::unordered_map<const Image*, Rect> painted_;
    std::vector<const Image*> moved_;
    std::vector<Rect> rects_;
};

} // namespace platform
