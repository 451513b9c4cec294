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

// What a key pressed does to the window besides reaching the game: a step
// of the zoom, back to the game's own size, or in or out of the whole screen.
enum class WindowKey { None, ZoomIn, ZoomOut, NormalSize, FullScreen };
WindowKey windowKey(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace qtbackend
