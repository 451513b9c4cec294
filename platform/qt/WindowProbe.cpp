/*
 * Registers itself with its window from construction to destruction, and hands single ticks to the
 * window's own delivery.
 */
#include "WindowProbe.h"

#include "QtFormWindow.h"

namespace qtbackend {

WindowProbe::WindowProbe(QtFormWindow& window) : window_(window)
{
    window_.probe_ = this;
}

WindowProbe::~WindowProbe()
{
    window_.probe_ = nullptr;
}

bool WindowProbe::tick(platform::Timer& timer)
{
    return window_.deliverTick(timer);
}

} // namespace qtbackend
