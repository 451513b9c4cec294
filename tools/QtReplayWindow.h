#pragma once

#include "replay/ReplayWindow.h"

namespace qtbackend {
class QtFormWindow;
}

// The game's Qt window as the replay reads it.
class QtReplayWindow : public ReplayWindow {
public:
    explicit QtReplayWindow(const qtbackend::QtFormWindow& window) : window_(window) {}

    int left() const override;
    int top() const override;
    bool visible() const override;
    std::string focus() const override;

private:
    const qtbackend::QtFormWindow& window_;
};
