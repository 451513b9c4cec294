#include "SdlPads.h"

#include "DeviceWatcher.h"
#include "QtFormWindow.h"
#include "platform/forms/Timer.h"

#include <QGuiApplication>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace qtbackend {

namespace {

// The buttons of SDL's standard layout that the game hears.
constexpr SDL_GameControllerButton Heard[] = {
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START};

bool* held(platform::PadState& state, int button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return &state.left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return &state.right;
    case SDL_CONTROLLER_BUTTON_A:
        return &state.a;
    case SDL_CONTROLLER_BUTTON_B:
        return &state.b;
    case SDL_CONTROLLER_BUTTON_START:
        return &state.start;
    default:
        return nullptr;
    }
}

// SDL's axis runs from -32768 to 32767: full travel is 1 either way.
double across(Sint16 axis)
{
    return std::max(-1.0, axis / double(SDL_JOYSTICK_AXIS_MAX));
}

platform::PadState stateOf(SDL_GameController* controller)
{
    platform::PadState state;
    for (SDL_GameControllerButton button : Heard)
        *held(state, button) = SDL_GameControllerGetButton(controller, button) != 0;
    state.stickX = across(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
    return state;
}

} // namespace

SdlPads::SdlPads(QtFormWindow& window, const QString& devices) : window_(window)
{
    // SDL is here for pads alone: the game's signals stay the game's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Pads through the kernel's input devices only: SDL's own drivers for
    // some pads would open raw USB and Bluetooth devices and look for more
    // every few seconds.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    // SDL learns of a pad by inotify on the devices folder, the very word
    // that wakes the game; udev's word comes later, when nothing wakes it.
    // SDL reads these two from the environment alone; a player's own stand.
    setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", 0);
    setenv("SDL_HIDAPI_JOYSTICK_DISABLE_UDEV", "1", 0);
    // A is the bottom face button, whatever a maker prints on it.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return;
    started_ = true;
    reader_.setInterval(platform::Timer::Period);
    connect(&reader_, &QTimer::timeout, this, &SdlPads::update);
    watcher_ = std::make_unique<DeviceWatcher>(devices, [this] { update(); });
    // The pads plugged in already.
    update();
}

SdlPads::~SdlPads()
{
    if (!started_)
        return;
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad.controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The last to leave lets SDL free what it keeps: its hints among them.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

void SdlPads::update()
{
    if (!started_)
        return;
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            plugged(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            unplugged(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Each press and release as it came: a tap between two reads
            // still reaches the game.
            const auto pad = pads_.find(event.cbutton.which);
            if (pad == pads_.end())
                break;
            if (bool* button = held(pad->second.state, event.cbutton.button)) {
                *button = event.cbutton.state == SDL_PRESSED;
                hand(pad->second.input.read(pad->second.state));
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto pad = pads_.find(event.caxis.which);
            if (pad == pads_.end() || event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX)
                break;
            pad->second.state.stickX = across(event.caxis.value);
            hand(pad->second.input.read(pad->second.state));
            break;
        }
        default:
            break;
        }
    }
    if (pads_.empty())
        reader_.stop();
    else if (!reader_.isActive())
        reader_.start();
}

void SdlPads::plugged(int deviceIndex)
{
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.count(id)) {
        // Told twice of one pad: SDL counts its openings.
        SDL_GameControllerClose(controller);
        return;
    }
    Pad& pad = pads_[id];
    pad.controller = controller;
    pad.state = stateOf(controller);
    hand(pad.input.read(pad.state));
}

void SdlPads::unplugged(std::int32_t id)
{
    const auto pad = pads_.find(id);
    if (pad == pads_.end())
        return;
    // A pad pulled out mid-turn lets its keys go, and the car straightens.
    hand(pad->second.input.unplugged());
    SDL_GameControllerClose(pad->second.controller);
    pads_.erase(pad);
}

void SdlPads::hand(const platform::PadInput::Changes& changes)
{
    // A pad, like the keyboard, plays the game only while one of its windows
    // is the player's: a press made for another program is not the game's.
    // What it lets go still reaches the game, as a key let go does.
    const bool heard = QGuiApplication::applicationState() == Qt::ApplicationActive;
    for (const platform::PadInput::Change& change : changes)
        if (heard || change.kind == platform::PadInput::Change::Kind::KeyUp)
            window_.padChanged(change);
}

} // namespace qtbackend
