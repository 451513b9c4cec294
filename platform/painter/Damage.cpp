#include "platform/painter/Damage.h"

#include "platform/forms/Twips.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// What one more rectangle costs in a redraw, in pixels of area: its own
// clip, its own blits and its own transfer to the display.
constexpr long long RectangleCost = 64 * 64;

bool worthJoining(const Rect& a, const Rect& b)
{
    return a.united(b).area() <= a.area() + b.area() + RectangleCost;
}

} // namespace

Damage::Damage(const Form& form)
    : width_(toPixels(form.ScaleWidth())), height_(toPixels(form.ScaleHeight()))
{
    for (const Control* control : form.controls())
        if (control->kind() == Control::Kind::Image)
            imageChanged(static_cast<const Image&>(*control));
    addAll();
}

void Damage::imageChanged(const Image& image)
{
    if (std::find(moved_.begin(), moved_.end(), &image) == moved_.end())
        moved_.push_back(&image);
}

void Damage::add(const Rect& rect)
{
    Rect joined = rect.intersected({0, 0, width_, height_});
    if (joined.empty())
        return;
    // A grown rectangle may now be worth joining with one it passed over.
    for (auto it = rects_.begin(); it != rects_.end();) {
        if (worthJoining(*it, joined)) {
            joined = joined.united(*it);
            rects_.erase(it);
            it = rects_.begin();
        } else {
            ++it;
        }
    }
    rects_.push_back(joined);
}

std::vector<Rect> Damage::take()
{
    for (const Image* image : moved_) {
        const Rect now = paintedRect(*image);
        Rect& before = painted_[image];
        // One rectangle around the old and the new place: a picture moves a
        // few pixels a tick.
        add(before.united(now));
        before = now;
    }
    moved_.clear();
    return std::exchange(rects_, {});
}

Rect Damage::paintedRect(const Image& image) const
{
    if (!image.Visible() || image.Picture().isNull())
        return {};
    const Rect place = image.pixelBounds();
    return Rect{place.x - 1, place.y - 1, place.width + 2, place.height + 2}.intersected(
        {0, 0, width_, height_});
}

} // namespace platform
