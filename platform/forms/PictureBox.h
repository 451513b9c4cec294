#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

#include <cstdint>
#include <deque>
#include <string>

namespace platform {

// One Print on a picture box: the text and the point where its top-left lies.
struct PrintedText {
    double x;
    double y;
    std::string text;
};

// A windowed control: it lies above every Image of its window, can hold
// children (a button on a panel), takes printed text at its print point and
// shows a picture at natural size in its top-left corner.
class PictureBox : public Control {
public:
    explicit PictureBox(std::string name) : Control(Kind::PictureBox, std::move(name)) {}

    const platform::Picture& Picture() const { return picture_; }
    void setPicture(const platform::Picture& picture);

    // 0: no border; 1: a single border.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style) { borderStyle_ = style; }

    // 0xRRGGBB, or -1 for the system's button-face colour.
    std::int32_t BackColor() const { return backColor_; }
    void setBackColor(std::int32_t rgb) { backColor_ = rgb; }

    // With AutoRedraw the printed text is kept in the box's own picture and
    // survives being covered and hidden.
    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on) { autoRedraw_ = on; }

    // With AutoSize the box takes the size of its picture.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }

    // Whether the text is printed on its own background in BackColor, so
    // that each text covers the one beneath it.
    bool OpaqueText() const { return opaqueText_; }
    void setOpaqueText(bool on) { opaqueText_ = on; }

    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    // Prints one text at the print point and ends the line: the print point
    // moves to x 0, one line of the box's font lower.
    void Print(const std::string& text);

    // The most recent prints, oldest first.
    const std::deque<PrintedText>& printed() const { return printed_; }
    static constexpr std::size_t PrintedKept = 8;

private:
    platform::Picture picture_;
    int borderStyle_ = 1;
    std::int32_t backColor_ = -1;
    bool autoRedraw_ = false;
    bool autoSize_ = false;
    bool opaqueText_ = false;
    double currentX_ = 0;
    double currentY_ = 0;
    std::deque<PrintedText> printed_;
};

} // namespace platform
