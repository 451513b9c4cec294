#include "Compositor.h"

#include "Twips.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

namespace {

// Rounds half away from zero, as the desktop's painter rounds a place.
int roundAway(double value)
{
    return static_cast<int>(value + std::copysign(0.5, value));
}

std::u32string decode(const std::string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + std::size_t(k) < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        out += code;
        i += std::size_t(length);
    }
    return out;
}

} // namespace

Compositor::Compositor(Form& form, const TextFace& face)
    : form_(form), face_(face), rules_(form), width_(toPixels(form.ScaleWidth())),
      height_(toPixels(form.ScaleHeight())), pixels_(std::size_t(width_) * std::size_t(height_)),
      damage_(form)
{
    form_.addObserver(this);
}

Compositor::~Compositor()
{
    form_.removeObserver(this);
}

double Compositor::lineHeight() const
{
    return face_.lineHeight * TwipsPerPixel;
}

const std::vector<std::uint32_t>& Compositor::paint()
{
    redrawn_ = damage_.take();
    for (const Rect& area : redrawn_)
        compose(area);
    return pixels_;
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
        damage_.addAll();
    }
}

void Compositor::formPictureChanged()
{
    damage_.addAll();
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
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if ((*it)->kind() == Control::Kind::Image && (*it)->Visible())
            drawImage(static_cast<const Image&>(**it), area);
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
    // The painter takes the rectangle by its corners: the size it works with
    // is the far corner less the near one, which may differ from the size in
    // its last bit, and so in the pixels it covers.
    w = (x + w) - x;
    h = (y + h) - y;
    if (w <= 0 || h <= 0)
        return;
    if (w == picture.width() && h == picture.height()) {
        blit(picture, roundAway(x), roundAway(y), area);
        return;
    }
    // The desktop's painter walks the source in 16.16 fixed point from the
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
        std::uint32_t* out = &pixels_[std::size_t(row) * std::size_t(width_)];
        std::uint32_t srcx = firstx;
        for (int column = drawn.x; column < drawn.right(); ++column, srcx += ix)
            out[column] = in[srcx >> 16];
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
        std::copy(in, in + area.width,
                  &pixels_[std::size_t(row) * std::size_t(width_) + std::size_t(area.x)]);
    }
}

std::uint32_t Compositor::backColour(const PictureBox& box) const
{
    const std::int32_t rgb = box.BackColor();
    return rgb < 0 ? face_.buttonFace : 0xFF000000u | static_cast<std::uint32_t>(rgb);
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
        const Rect text = Rect{rect.x, rect.y, printed.width, printed.height}.intersected(clip);
        for (int row = text.y; row < text.bottom(); ++row)
            for (int column = text.x; column < text.right(); ++column) {
                const std::uint32_t ink =
                    printed.pixels[std::size_t(row - rect.y) * std::size_t(printed.width) +
                                   std::size_t(column - rect.x)];
                if (ink)
                    pixels_[std::size_t(row) * std::size_t(width_) + std::size_t(column)] = ink;
            }
    }
    if (edge)
        drawEdge(rect, clip);
}

void Compositor::drawEdge(const Rect& outer, const Rect& clip)
{
    // Shadow above and left, light below and right, twice; the lower and
    // right lines are drawn last, over the corners they share.
    const std::uint32_t rings[2][2] = {{face_.edgeOuterShadow, face_.edgeOuterLight},
                                       {face_.edgeInnerShadow, face_.edgeInnerLight}};
    Rect edge = outer;
    for (const auto& ring : rings) {
        const int right = edge.x + edge.width - 1;
        const int bottom = edge.y + edge.height - 1;
        for (int x = edge.x; x <= right; ++x)
            dot(x, edge.y, ring[0], clip);
        for (int y = edge.y; y <= bottom; ++y)
            dot(edge.x, y, ring[0], clip);
        for (int x = edge.x; x <= right; ++x)
            dot(x, bottom, ring[1], clip);
        for (int y = edge.y; y <= bottom; ++y)
            dot(right, y, ring[1], clip);
        edge = {edge.x + 1, edge.y + 1, edge.width - 2, edge.height - 2};
    }
}

void Compositor::fill(const Rect& rect, std::uint32_t colour)
{
    for (int row = rect.y; row < rect.y + rect.height; ++row)
        std::fill_n(&pixels_[std::size_t(row) * std::size_t(width_) + std::size_t(rect.x)],
                    rect.width, colour);
}

void Compositor::dot(int x, int y, std::uint32_t colour, const Rect& clip)
{
    if (x >= clip.x && y >= clip.y && x < clip.x + clip.width && y < clip.y + clip.height)
        pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = colour;
}

int Compositor::textWidth(const std::u32string& text) const
{
    int width = 0;
    for (char32_t code : text)
        if (const Glyph* glyph = face_.find(code))
            width += glyph->advance;
    return (width + 32) >> 6;
}

void Compositor::controlPrinted(PictureBox& box, const PrintedText& print)
{
    // The text goes into the box's own layer, which keeps it while the box
    // is covered or hidden; an opaque print first clears its line's width.
    Layer& layer = layers_[&box];
    const Rect rect = place(box);
    if (layer.pixels.empty()) {
        layer.width = rect.width;
        layer.height = rect.height;
        layer.pixels.assign(std::size_t(rect.width) * std::size_t(rect.height), 0);
    }
    const std::u32string text = decode(print.text);
    const int edge = border(box);
    const int x = edge + toPixels(print.x);
    const int y = edge + toPixels(print.y);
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
        const Rect line = Rect{x, y, textWidth(text), face_.lineHeight}.intersected(bounds);
        for (int py = line.y; py < line.y + line.height; ++py)
            for (int px = line.x; px < line.x + line.width; ++px)
                put(px, py, backColour(box));
    }
    int pen = 0;
    for (char32_t code : text) {
        const Glyph* glyph = face_.find(code);
        if (!glyph)
            continue;
        for (int gy = 0; gy < glyph->height; ++gy)
            for (int gx = 0; gx < glyph->width; ++gx)
                if (glyph->ink[gy * glyph->width + gx])
                    put(x + (pen >> 6) + glyph->left + gx, y + glyph->top + gy, 0xFF000000u);
        pen += glyph->advance;
    }
    if (changed)
        damage_.add(clipOf(box));
}

} // namespace platform
