#include "platform/painter/Compositor.h"

#include "platform/forms/Twips.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace platform {

namespace {

// Rounds half away from zero: where a picture at a fractional place lands.
int roundAway(double value)
{
    return static_cast<int>(value + std::copysign(0.5, value));
}

} // namespace

Compositor::Compositor(Form& form, const TextFace& face)
    : form_(form), face_(&face), scale_(face.scale()), rules_(form),
      width_(toPixels(form.ScaleWidth())), height_(toPixels(form.ScaleHeight())),
      pixels_(std::size_t(width_ * scale_) * std::size_t(height_ * scale_)),
      damage_(form), boxDamage_{{0, 0, width_, height_}}
{
    form_.addObserver(this, FormObserver::Rank::Painter);
}

Compositor::~Compositor()
{
    form_.removeObserver(this);
}

void Compositor::setFace(const TextFace& face)
{
    const int old = std::exchange(scale_, face.scale());
    face_ = &face;
    // A text printed again is drawn again, in the new face.
    for (auto& [box, layer] : layers_)
        layer.last = {};
    if (scale_ == old)
        return;
    // What was printed is kept, each screen pixel taken from the one that
    // lay there at the old scale.
    for (auto& [box, layer] : layers_) {
        Layer enlarged{
            layer.width / old * scale_, layer.height / old * scale_, {}, {}, {}, 0, false};
        // The printed pixels lie within whole form pixels of the old scale.
        const Rect& p = layer.printed;
        const int left = p.x / old, top = p.y / old;
        const int right = (p.right() + old - 1) / old, bottom = (p.bottom() + old - 1) / old;
        enlarged.printed = {left * scale_, top * scale_, (right - left) * scale_,
                            (bottom - top) * scale_};
        enlarged.pixels.resize(std::size_t(enlarged.width) * std::size_t(enlarged.height));
        for (int y = 0; y < enlarged.height; ++y)
            for (int x = 0; x < enlarged.width; ++x)
                enlarged.pixels[std::size_t(y) * std::size_t(enlarged.width) + std::size_t(x)] =
                    layer.pixels[std::size_t(y * old / scale_) * std::size_t(layer.width) +
                                 std::size_t(x * old / scale_)];
        layer = std::move(enlarged);
    }
    pixels_.assign(std::size_t(width_ * scale_) * std::size_t(height_ * scale_), 0);
    boxDamage_.assign(1, {0, 0, width_, height_});
}

double Compositor::lineHeight() const
{
    return face_->lineTwips();
}

const std::vector<std::uint32_t>& Compositor::paint()
{
    for (const auto& [box, text] : pendingPrints_)
        print(*box, text);
    pendingPrints_.clear();
    redrawn_.clear();
    for (const Rect& area : damage_.take())
        if (const Rect shown = uncovered(area); !shown.empty())
            redrawn_.push_back(shown);
    redrawn_.insert(redrawn_.end(), boxDamage_.begin(), boxDamage_.end());
    boxDamage_.clear();
    for (const Rect& area : redrawn_)
        compose(area);
    return pixels_;
}

Rect Compositor::uncovered(Rect rect) const
{
    // A picture box on the window paints every pixel of its rectangle over
    // the Images: what changes under it (the enemy far off, under the score
    // bar) never shows. A box as wide or as high as the change cuts it short.
    for (const Control* control : form_.controls()) {
        if (control->kind() != Control::Kind::PictureBox || control->Container() ||
            !showing(*control))
            continue;
        const Rect box = clipOf(*control);
        if (box.x <= rect.x && box.right() >= rect.right()) {
            if (box.y <= rect.y && box.bottom() > rect.y)
                rect = {rect.x, box.bottom(), rect.width, rect.bottom() - box.bottom()};
            else if (box.bottom() >= rect.bottom() && box.y < rect.bottom())
                rect.height = box.y - rect.y;
        } else if (box.y <= rect.y && box.bottom() >= rect.bottom()) {
            if (box.x <= rect.x && box.right() > rect.x)
                rect = {box.right(), rect.y, rect.right() - box.right(), rect.height};
            else if (box.right() >= rect.right() && box.x < rect.right())
                rect.width = box.x - rect.x;
        }
        if (rect.empty())
            return {};
    }
    return rect;
}

void Compositor::controlChanged(Control& control)
{
    switch (control.kind()) {
    case Control::Kind::Image:
        damage_.imageChanged(static_cast<const Image&>(control));
        break;
    case Control::Kind::Timer:
        break;
    default:
        // A picture box or button that comes, goes or moves: the title, the
        // panel, a new game. Rare enough to draw the window whole.
        boxDamage_.assign(1, {0, 0, width_, height_});
    }
}

void Compositor::formPictureChanged()
{
    boxDamage_.assign(1, {0, 0, width_, height_});
}

void Compositor::compose(const Rect& area)
{
    fill(area, 0xFF000000u);
    if (!form_.Picture().isNull())
        blit(form_.Picture(), 0, 0, area);
    // Images lie on the window's own surface, the lowest first; the windowed
    // controls lie above them all, again the lowest first, each container
    // before what it holds.
    const auto& controls = form_.controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if (*it == ghost_.under)
            drawGhost(area);
        if ((*it)->kind() == Control::Kind::Image && (*it)->Visible())
            drawImage(static_cast<const Image&>(**it), area);
    }
    for (bool contained : {false, true})
        for (auto it = controls.rbegin(); it != controls.rend(); ++it)
            if ((*it)->kind() == Control::Kind::PictureBox && showing(**it) &&
                ((*it)->Container() != nullptr) == contained)
                drawBox(static_cast<const PictureBox&>(**it), area);
}

void Compositor::drawImage(const Image& image, const Rect& area)
{
    if (image.Picture().isNull())
        return;
    // An Image at its picture's own size is blitted whole below.
    const Image::PixelPlace place = image.pixelPlace();
    drawStretched(image.Picture(), place.x, place.y, place.width, place.height, area);
}

void Compositor::drawStretched(const Picture& picture, double x, double y, double w, double h,
                               const Rect& area)
{
    // A rectangle is taken by its corners: the size worked with is the far
    // corner less the near one, which may differ from the size in its last
    // bit, and so in the pixels it covers.
    w = (x + w) - x;
    h = (y + h) - y;
    if (w <= 0 || h <= 0)
        return;
    if (w == picture.width() && h == picture.height()) {
        blit(picture, roundAway(x), roundAway(y), area);
        return;
    }
    // A stretched picture's source is walked in 16.16 fixed point from the
    // centre of the first pixel it covers; the covered pixels are the target
    // rectangle rounded to whole pixels, less a last column or row whose
    // source would fall past the picture's edge.
    const double sx = picture.width() / w;
    const double sy = picture.height() / h;
    const auto ix = static_cast<std::uint32_t>(static_cast<int>(65536 * sx));
    const auto iy = static_cast<std::uint32_t>(static_cast<int>(65536 * sy));
    const int left = roundAway(x);
    const int top = roundAway(y);
    Rect covered{left, top, roundAway(w + (x - left) / 2), roundAway(h + (y - top) / 2)};
    covered = covered.intersected({0, 0, width_, height_});
    if (covered.empty())
        return;
    const auto basex = static_cast<std::uint32_t>(
        static_cast<int>(std::ceil((covered.x + 0.5 - x) * sx * 65536)) - 1);
    std::uint32_t srcy = static_cast<std::uint32_t>(
        static_cast<int>(std::ceil((covered.y + 0.5 - y) * sy * 65536)) - 1);
    int columns = covered.width;
    int rows = covered.height;
    const auto lastRow = static_cast<int>((srcy + iy * std::uint32_t(rows - 1)) >> 16);
    if (lastRow < 0 || lastRow >= picture.height())
        --rows;
    const auto lastColumn = static_cast<int>((basex + ix * std::uint32_t(columns - 1)) >> 16);
    if (lastColumn < 0 || lastColumn >= picture.width())
        --columns;
    // Only the part inside the area is drawn; its first source pixel is the
    // one the walk from the covered corner reaches there, in the same
    // wrapping 32-bit steps.
    const Rect drawn = Rect{covered.x, covered.y, columns, rows}.intersected(area);
    if (drawn.empty())
        return;
    const std::uint32_t firstx = basex + ix * std::uint32_t(drawn.x - covered.x);
    srcy += iy * std::uint32_t(drawn.y - covered.y);
    const std::uint32_t* source = picture.pixels().data();
    const auto sourceWidth = std::size_t(picture.width());
    for (int row = drawn.y; row < drawn.bottom(); ++row, srcy += iy) {
        const std::uint32_t* in = source + std::size_t(srcy >> 16) * sourceWidth;
        std::uint32_t* out = rowStart(row, drawn.x);
        std::uint32_t srcx = firstx;
        for (int i = 0; i < drawn.width; ++i, srcx += ix)
            out[i] = in[srcx >> 16];
        rowDone(row, drawn.x, drawn.width);
    }
}

void Compositor::blit(const Picture& picture, int x, int y, const Rect& clip)
{
    const Rect area = Rect{x, y, picture.width(), picture.height()}.intersected(clip);
    const std::uint32_t* source = picture.pixels().data();
    const auto sourceWidth = std::size_t(picture.width());
    for (int row = area.y; row < area.bottom(); ++row) {
        const std::uint32_t* in =
            source + std::size_t(row - y) * sourceWidth + std::size_t(area.x - x);
        std::copy(in, in + area.width, rowStart(row, area.x));
        rowDone(row, area.x, area.width);
    }
}

std::uint32_t* Compositor::rowStart(int row, int x)
{
    if (scale_ == 1)
        return &pixels_[std::size_t(row) * std::size_t(width_) + std::size_t(x)];
    row_.resize(std::size_t(width_));
    return &row_[std::size_t(x)];
}

void Compositor::rowDone(int row, int x, int count)
{
    if (scale_ == 1)
        return;
    const std::size_t stride = std::size_t(width_ * scale_);
    std::uint32_t* first = &pixels_[std::size_t(row * scale_) * stride + std::size_t(x * scale_)];
    for (int i = 0; i < count; ++i)
        std::fill_n(first + i * scale_, scale_, row_[std::size_t(x + i)]);
    for (int dy = 1; dy < scale_; ++dy)
        std::copy(first, first + count * scale_, first + std::size_t(dy) * stride);
}

void Compositor::showGhost(const GhostCar& ghost)
{
    const auto same = [](const GhostCar::Sprite& a, const GhostCar::Sprite& b) {
        return a.picture == b.picture && a.place.x == b.place.x && a.place.y == b.place.y;
    };
    if (ghost.crashed == ghost_.crashed && ghost.under == ghost_.under &&
        std::equal(ghost.sprites.begin(), ghost.sprites.end(), ghost_.sprites.begin(),
                   ghost_.sprites.end(), same))
        return;
    for (const GhostCar::Sprite& sprite : ghost_.sprites)
        damage_.add(spriteRect(sprite));
    for (const GhostCar::Sprite& sprite : ghost.sprites)
        damage_.add(spriteRect(sprite));
    ghost_ = ghost;
}

Rect Compositor::spriteRect(const GhostCar::Sprite& sprite)
{
    return {roundAway(sprite.place.x), roundAway(sprite.place.y), sprite.picture.width(),
            sprite.picture.height()};
}

void Compositor::drawGhost(const Rect& area)
{
    // Each pixel of the ghost's pictures weighs 2 in 4 against what lies
    // under it, or 1 in 4 once it has crashed, channel by channel in whole
    // numbers: the same pixels on every machine.
    const std::uint32_t weight = ghost_.crashed ? 1 : 2;
    const auto blend = [weight](std::uint32_t under, std::uint32_t over) {
        std::uint32_t out = 0xFF000000u;
        for (int shift : {0, 8, 16}) {
            const std::uint32_t a = (under >> shift) & 0xFFu;
            const std::uint32_t b = (over >> shift) & 0xFFu;
            out |= ((a * (4 - weight) + b * weight) / 4) << shift;
        }
        return out;
    };
    const std::size_t stride = std::size_t(width_ * scale_);
    for (const GhostCar::Sprite& sprite : ghost_.sprites) {
        const Rect at = spriteRect(sprite);
        const Rect drawn = at.intersected(area).intersected({0, 0, width_, height_});
        const std::uint32_t* source = sprite.picture.pixels().data();
        const auto sourceWidth = std::size_t(sprite.picture.width());
        for (int row = drawn.y; row < drawn.bottom(); ++row) {
            const std::uint32_t* in =
                source + std::size_t(row - at.y) * sourceWidth + std::size_t(drawn.x - at.x);
            std::uint32_t* out = rowStart(row, drawn.x);
            // A form pixel is a block of one colour: its first screen pixel tells it.
            if (scale_ != 1)
                for (int i = 0; i < drawn.width; ++i)
                    out[i] = pixels_[std::size_t(row * scale_) * stride +
                                     std::size_t((drawn.x + i) * scale_)];
            for (int i = 0; i < drawn.width; ++i)
                out[i] = blend(out[i], in[i]);
            rowDone(row, drawn.x, drawn.width);
        }
    }
}

std::uint32_t Compositor::backColour(const PictureBox& box) const
{
    const std::int32_t rgb = box.BackColor();
    return rgb < 0 ? face_->colours().face : 0xFF000000u | static_cast<std::uint32_t>(rgb);
}

void Compositor::drawBox(const PictureBox& box, const Rect& area)
{
    const Rect rect = place(box);
    const Rect clip = clipOf(box).intersected(area);
    if (clip.empty())
        return;
    fill(clip, backColour(box));
    const int edge = border(box);
    if (!box.Picture().isNull())
        blit(box.Picture(), rect.x + edge, rect.y + edge, clip);
    auto layer = layers_.find(&box);
    if (layer != layers_.end()) {
        const Layer& printed = layer->second;
        const int s = scale_;
        const Rect origin{rect.x * s, rect.y * s, printed.width, printed.height};
        const Rect inked{origin.x + printed.printed.x, origin.y + printed.printed.y,
                         printed.printed.width, printed.printed.height};
        const Rect text =
            inked.intersected({clip.x * s, clip.y * s, clip.width * s, clip.height * s});
        const std::size_t stride = std::size_t(width_ * s);
        for (int row = text.y; row < text.bottom(); ++row)
            for (int column = text.x; column < text.right(); ++column) {
                const std::uint32_t ink =
                    printed.pixels[std::size_t(row - origin.y) * std::size_t(printed.width) +
                                   std::size_t(column - origin.x)];
                if (ink)
                    pixels_[std::size_t(row) * stride + std::size_t(column)] = ink;
            }
    }
    if (edge)
        drawEdge(rect, clip);
}

void Compositor::drawEdge(const Rect& outer, const Rect& clip)
{
    // Shadow above and left, light below and right, twice; the lower and
    // right lines are drawn last, over the corners they share.
    const BoxColours& colours = face_->colours();
    const std::uint32_t rings[2][2] = {{colours.outerShadow, colours.outerLight},
                                       {colours.innerShadow, colours.innerLight}};
    Rect edge = outer;
    for (const auto& ring : rings) {
        const int right = edge.x + edge.width - 1;
        const int bottom = edge.y + edge.height - 1;
        fill(Rect{edge.x, edge.y, edge.width, 1}.intersected(clip), ring[0]);
        fill(Rect{edge.x, edge.y, 1, edge.height}.intersected(clip), ring[0]);
        fill(Rect{edge.x, bottom, edge.width, 1}.intersected(clip), ring[1]);
        fill(Rect{right, edge.y, 1, edge.height}.intersected(clip), ring[1]);
        edge = {edge.x + 1, edge.y + 1, edge.width - 2, edge.height - 2};
    }
}

void Compositor::fill(const Rect& rect, std::uint32_t colour)
{
    if (rect.empty())
        return;
    const std::size_t stride = std::size_t(width_ * scale_);
    for (int row = rect.y * scale_; row < (rect.y + rect.height) * scale_; ++row)
        std::fill_n(&pixels_[std::size_t(row) * stride + std::size_t(rect.x * scale_)],
                    rect.width * scale_, colour);
}

int Compositor::textWidth(const std::u32string& text) const
{
    int width = 0;
    for (char32_t code : text)
        if (const Glyph* glyph = face_->find(code))
            width += glyph->advance;
    return (width + 32) >> 6;
}

void Compositor::controlPrinted(PictureBox& box, const PrintedText& print)
{
    Layer& layer = layers_[&box];
    const std::uint32_t back = backColour(box);
    if (layer.last.x == print.x && layer.last.y == print.y && layer.last.text == print.text &&
        layer.lastBack == back && layer.lastOpaque == box.OpaqueText() && !layer.last.text.empty())
        return;
    layer.last = print;
    layer.lastBack = back;
    layer.lastOpaque = box.OpaqueText();
    // The text is drawn with the next frame, off the tick's own time.
    pendingPrints_.push_back({&box, print});
}

void Compositor::print(const PictureBox& box, const PrintedText& print)
{
    // The text goes into the box's own layer, which keeps it while the box
    // is covered or hidden; an opaque print first clears its line's width.
    Layer& layer = layers_[&box];
    const std::uint32_t back = backColour(box);
    const Rect rect = place(box);
    if (layer.pixels.empty()) {
        layer.width = rect.width * scale_;
        layer.height = rect.height * scale_;
        layer.pixels.assign(std::size_t(layer.width) * std::size_t(layer.height), 0);
    }
    const std::u32string text = decodeUtf8(print.text);
    const int edge = border(box);
    const int x = (edge + toPixels(print.x)) * scale_;
    const int y = (edge + toPixels(print.y)) * scale_;
    const Rect bounds{0, 0, layer.width, layer.height};
    // The score is printed every tick but reads differently once in a
    // hundred: only a print that changes the layer needs the box drawn again.
    bool changed = false;
    auto put = [&](int px, int py, std::uint32_t colour) {
        if (px >= 0 && py >= 0 && px < layer.width && py < layer.height) {
            std::uint32_t& pixel =
                layer.pixels[std::size_t(py) * std::size_t(layer.width) + std::size_t(px)];
            changed = changed || pixel != colour;
            pixel = colour;
        }
    };
    if (box.OpaqueText()) {
        const Rect line =
            Rect{x, y, textWidth(text), face_->lineHeight() * scale_}.intersected(bounds);
        for (int py = line.y; py < line.y + line.height; ++py)
            for (int px = line.x; px < line.x + line.width; ++px)
                put(px, py, back);
        layer.printed = layer.printed.united(line);
    }
    int pen = 0;
    for (char32_t code : text) {
        const Glyph* glyph = face_->find(code);
        if (!glyph)
            continue;
        for (int gy = 0; gy < glyph->height; ++gy)
            for (int gx = 0; gx < glyph->width; ++gx)
                if (glyph->ink[gy * glyph->width + gx])
                    put(x + (pen >> 6) + glyph->left + gx, y + glyph->top + gy, 0xFF000000u);
        layer.printed = layer.printed.united(
            Rect{x + (pen >> 6) + glyph->left, y + glyph->top, glyph->width, glyph->height}
                .intersected(bounds));
        pen += glyph->advance;
    }
    if (changed)
        boxDamage_.push_back(clipOf(box));
}

} // namespace platform
