#pragma once

#include "Damage.h"
#include "Form.h"
#include "FormObserver.h"
#include "Rect.h"
#include "TextFace.h"
#include "WindowRules.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

// Draws a form's client area into pixels as the desktop shows it: the
// window's picture, its Images (stretched ones with the desktop's
// nearest-pixel rule at fractional places), and above them every picture box
// with its face, picture, printed text and sunken edge. Buttons are not
// drawn: whatever shows the form puts its own buttons over the pixels.
// Between frames it follows the form's changes, and draws again only the
// places that changed.
class Compositor : private FormObserver {
public:
    Compositor(Form& form, const TextFace& face);
    ~Compositor() override;
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The whole client area, 0xAARRGGBB row by row, brought up to date.
    const std::vector<std::uint32_t>& paint();
    // The places the last paint drew again; nothing else changed.
    const std::vector<Rect>& redrawn() const { return redrawn_; }

    // The height of one printed line, in twips.
    double lineHeight() const;

private:
    // What has been printed on a picture box; it stays, as on the desktop.
    struct Layer {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels; // 0: nothing printed there
    };

    void controlChanged(Control& control) override;
    void controlPrinted(PictureBox& box, const PrintedText& print) override;
    void formPictureChanged() override;

    void compose(const Rect& area);
    void drawImage(const Image& image, const Rect& area);
    void drawStretched(const Picture& picture, double x, double y, double w, double h,
                       const Rect& area);
    void blit(const Picture& picture, int x, int y, const Rect& clip);
    void drawBox(const PictureBox& box, const Rect& area);
    void drawEdge(const Rect& outer, const Rect& clip);
    void fill(const Rect& rect, std::uint32_t colour);
    void dot(int x, int y, std::uint32_t colour, const Rect& clip);
    // Where a control lies and shows, as the window's rules have it.
    Rect place(const Control& control) const { return rules_.place(control); }
    Rect clipOf(const Control& control) const { return rules_.clip(control); }
    static bool showing(const Control& control) { return WindowRules::showing(control); }
    static int border(const PictureBox& box) { return WindowRules::border(box); }
    std::uint32_t backColour(const PictureBox& box) const;
    int textWidth(const std::u32string& text) const;

    Form& form_;
    const TextFace& face_;
    WindowRules rules_;
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    Damage damage_;
    std::vector<Rect> redrawn_;
    std::unordered_map<const PictureBox*, Layer> layers_;
};

} // namespace platform
