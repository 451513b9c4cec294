#pragma once

#include <Qt>

namespace qtbackend {

// The game's key code of a Qt key (platform::KeyCode), or 0 for a key the
// game has no code for.
int keyCode(int qtKey);
// The Shift argument of a key event (platform::ShiftMask).
int shiftState(Qt::KeyboardModifiers modifiers);
// The Qt key of a game key code, or 0: the inverse of keyCode.
int qtKey(int keyCode);

} // namespace qtbackend
