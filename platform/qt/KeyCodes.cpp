#include "KeyCodes.h"

#include "platform/input/KeyCode.h"

#include <cstdint>

namespace qtbackend {

namespace {

namespace Key = platform::KeyCode;

struct KeyPair {
    int qt;
    std::int16_t code;
};

// Where Qt has two keys for one of the game's, the first is the one a code
// is sent as.
constexpr KeyPair Named[] = {
    {Qt::Key_Backspace, Key::Backspace},
    {Qt::Key_Tab, Key::Tab},
    {Qt::Key_Backtab, Key::Tab},
    {Qt::Key_Return, Key::Enter},
    {Qt::Key_Enter, Key::Enter},
    {Qt::Key_Shift, Key::Shift},
    {Qt::Key_Control, Key::Ctrl},
    {Qt::Key_Alt, Key::Alt},
    {Qt::Key_Pause, Key::Pause},
    {Qt::Key_CapsLock, Key::CapsLock},
    {Qt::Key_Escape, Key::Escape},
    {Qt::Key_Space, Key::Space},
    {Qt::Key_PageUp, Key::PageUp},
    {Qt::Key_PageDown, Key::PageDown},
    {Qt::Key_End, Key::End},
    {Qt::Key_Home, Key::Home},
    {Qt::Key_Left, Key::Left},
    {Qt::Key_Up, Key::Up},
    {Qt::Key_Right, Key::Right},
    {Qt::Key_Down, Key::Down},
    {Qt::Key_Insert, Key::Insert},
    {Qt::Key_Delete, Key::Delete},
};

// Keys that lie in a row both in Qt and in the game: the first of each.
struct KeyRow {
    int qtFirst;
    int qtLast;
    std::int16_t code;
};

constexpr KeyRow Rows[] = {
    {Qt::Key_0, Qt::Key_9, Key::Digit0},
    {Qt::Key_A, Qt::Key_Z, Key::A},
    {Qt::Key_F1, Qt::Key_F16, Key::F1},
};

} // namespace

int keyCode(int qtKey)
{
    for (const KeyRow& row : Rows)
        if (qtKey >= row.qtFirst && qtKey <= row.qtLast)
            return row.code + (qtKey - row.qtFirst);
    for (const KeyPair& pair : Named)
        if (pair.qt == qtKey)
            return pair.code;
    return 0;
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    return platform::shiftState(modifiers.testFlag(Qt::ShiftModifier),
                                modifiers.testFlag(Qt::ControlModifier),
                                modifiers.testFlag(Qt::AltModifier));
}

int qtKey(int code)
{
    for (const KeyRow& row : Rows)
        if (code >= row.code && code <= row.code + (row.qtLast - row.qtFirst))
            return row.qtFirst + (code - row.code);
    for (const KeyPair& pair : Named)
        if (pair.code == code)
            return pair.qt;
    return 0;
}

WindowKey windowKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Shift may be what makes "+" of the "=" key, and the keypad's keys count
    // as the others.
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    if (ctrl && !alt) {
        switch (qtKey) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return WindowKey::ZoomIn;
        case Qt::Key_Minus:
            return WindowKey::ZoomOut;
        case Qt::Key_0:
            return WindowKey::NormalSize;
        default:
            return WindowKey::None;
        }
    }
    if (!ctrl && !alt && qtKey == Qt::Key_F11)
        return WindowKey::FullScreen;
    if (alt && !ctrl && (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter))
        return WindowKey::FullScreen;
    return WindowKey::None;
}

} // namespace qtbackend
