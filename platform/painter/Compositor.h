#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/FormObserver.h"
#include "platform/forms/GhostCar.h"
#include "platform/forms/Rect.h"
#include "platform/forms/WindowRules.h"
#include "platform/painter/Damage.h"
#include "platform/painter/TextFace.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Draws a form's client area into pixels: the window's picture, its Images
// (stretched ones with the nearest-pixel rule at fractional places), and
// above them every picture box with its face, picture, printed text and
// sunken edge. It is the one painter of the game, on the desktop and on the
// page. Buttons are not drawn: whatever shows the form puts its own buttons
// over the pixels. Between frames it follows the form's changes, and draws
// again only the places that changed.
//
// On a finer display every form pixel is a square block of screen pixels,
// as many across as the face's scale: pictures are enlarged pixel for pixel,
// and text is drawn with the face's own, finer glyphs.
class Compositor : private FormObserver {
public:
    Compositor(Form& form, const TextFace& face);
    ~Compositor() override;
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // The client area, in form pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Screen pixels to a form pixel, across and down.
    int scale() const { return scale_; }
    // Draws with another face, at its scale: what was printed is kept.
    void setFace(const TextFace& face);
    // The whole client area in screen pixels, 0xAARRGGBB row by row,
    // width() * scale() to a row, brought up to date.
    const std::vector<std::uint32_t>& paint();
    // The frame as the last paint left it.
    const std::vector<std::uint32_t>& frame() const { return pixels_; }
    // The places the last paint drew again, in form pixels; nothing else changed.
    const std::vector<Rect>& redrawn() const { return redrawn_; }

    // Shows a raced run's ghost over the road, under the window's own car,
    // half see-through, or a quarter once it has crashed; no sprites: none.
    void showGhost(const GhostCar& ghost);

    // The height of one printed line, in twips.
    double lineHeight() const;

private:
    // What has been printed on a picture box, in screen pixels; it stays
    // while the box is covered or hidden.
    struct Layer {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels; // 0: nothing printed there
        Rect printed;                      // around every pixel printed so far
        // The score is printed on every tick but reads differently once in
        // a hundred; the same text printed again where it was just printed
        // leaves the very same pixels.
        PrintedText last;
        std::uint32_t lastBack = 0;
        bool lastOpaque = false;
    };
    // A run of screen pixels of one form row, as wide as the run in form
    // pixels: written where the frame holds it at scale 1, else enlarged.
    std::uint32_t* rowStart(int row, int x);
    void rowDone(int row, int x, int count);

    void controlChanged(Control& control) override;
    void controlPrinted(PictureBox& box, const PrintedText& print) override;
    void print(const PictureBox& box, const PrintedText& print);
    void formPictureChanged() override;

    void compose(const Rect& area);
    void drawImage(const Image& image, const Rect& area);
    void drawStretched(const Picture& picture, double x, double y, double w, double h,
                       const Rect& area);
    void blit(const Picture& picture, int x, int y, const Rect& clip);
    void drawBox(const PictureBox& box, const Rect& area);
    void drawGhost(const Rect& area);
    // Where the ghost's sprite lies, in whole form pixels.
    static Rect spriteRect(const GhostCar::Sprite& sprite);
    void drawEdge(const Rect& outer, const Rect& clip);
    void fill(const Rect& rect, std::uint32_t colour);
    // Where a control lies and shows, as the window's rules have it.
    Rect place(const Control& control) const { return rules_.place(control); }
    Rect clipOf(const Control& control) const { return rules_.clip(control); }
    static bool showing(const Control& control) { return WindowRules::showing(control); }
    static int border(const PictureBox& box) { return WindowRules::border(box); }
    // The part of a changed place under Images that a picture box does not hide.
    Rect uncovered(Rect rect) const;
    std::uint32_t backColour(const PictureBox& box) const;
    int textWidth(const std::u32string& text) const;

    Form& form_;
    const TextFace* face_;
    int scale_;
    WindowRules rules_;
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> row_;
    // What changed under the picture boxes, and what changed in them.
    Damage damage_;
    std::vector<Rect> boxDamage_;
    std::vector<std::pair<const PictureBox*, PrintedText>> pendingPrints_;
    std::vector<Rect> redrawn_;
    std::unordered_map<const PictureBox*, Layer> layers_;
    GhostCar ghost_;
};

} // namespace platform
