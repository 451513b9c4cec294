/*
 * Sizes the box to its picture and records printed text, telling the form about both.
 */
#include "platform/forms/PictureBox.h"

#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

namespace platform {

void PictureBox::setPicture(const platform::Picture& picture)
{
    picture_ = picture;
    if (autoSize_ && !picture.isNull())
        place(Left(), Top(), picture.width() * TwipsPerPixel, picture.height() * TwipsPerPixel);
    changed();
}

void PictureBox::Print(const std::string& text)
{
    // Taken before the print point moves, so observers get the place where this text lies.
    PrintedText print{currentX_, currentY_, text};
    // The ninth print drops the first.
    if (printed_.size() == PrintedKept)
        printed_.pop_front();
    printed_.push_back(print);
    currentX_ = 0;
    currentY_ += form() ? form()->lineHeight(*this) : 0;
    if (form())
        form()->controlPrinted(*this, print);
}

} // namespace platform
