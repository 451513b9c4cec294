#pragma once

#include "ClientPlacement.h"
#include "KeyCodes.h"

#include <QPoint>
#include <QSize>

namespace qtbackend {

class QtFormWindow;

// How large the game's window shows, and where the client area lies in it.
// The window's own size is the client area's at a whole scale, from 1 up to
// the largest that the screen holds; the whole screen shows it at the
// largest whole scale there, centred, black around it, and hides the mouse
// pointer while a race runs.
class WindowZoom {
public:
    explicit WindowZoom(QtFormWindow& window) : window_(window) {}

    int zoom() const { return zoom_; }
    int maxZoom() const;
    void setZoom(int scale);
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    // What a zoom or fullscreen key does.
    void apply(WindowKey key);
    const ClientPlacement& placement() const { return placement_; }
    // Places the client area in the window as it now is; the window is told,
    // to move its widgets, if that changed where it lies.
    void placeClient();
    // The pointer is hidden over the whole screen while a race runs, and
    // shows for the box, from the moment it opens.
    void followRace(bool boxOpening = false);

private:
    // Moves the window back within the screen after it grew.
    void keepOnScreen(QSize size);

    QtFormWindow& window_;
    int zoom_ = 1;
    bool fullScreen_ = false;
    ClientPlacement placement_;
    QPoint windowedAt_;
};

} // namespace qtbackend
