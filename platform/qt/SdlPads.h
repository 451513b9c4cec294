#pragma once

#include "platform/input/PadInput.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <map>
#include <memory>

struct _SDL_GameController;

namespace qtbackend {

class DeviceWatcher;
class QtFormWindow;

// The pads plugged into the computer, each held like a second keyboard for
// the window: SDL's game controller API reads them, started for game
// controllers alone (no window, sound or signal handlers of its own), with
// its own table of pads. With no pad the game costs what it costs without
// this: no timer runs, and only the system's word that the devices folder
// changed wakes it to look for one. While a pad is open it is read at the
// game's tick pace. Where SDL cannot start, the game plays with keys alone.
class SdlPads : public QObject {
public:
    explicit SdlPads(QtFormWindow& window, const QString& devices = "/dev/input");
    ~SdlPads() override;
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    bool started() const { return started_; }
    // Hears what SDL has heard since it last looked: pads plugged in or out,
    // and every button and stick move of the open ones, in order. The device
    // watcher and the pads' timer call it.
    void update();
    std::size_t padsOpen() const { return pads_.size(); }
    // Whether the pads' timer runs: only while a pad is open.
    bool reading() const { return reader_.isActive(); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        platform::PadState state;
        platform::PadInput input;
    };
    void plugged(int deviceIndex);
    void unplugged(std::int32_t pad);
    void hand(const platform::PadInput::Changes& changes);

    QtFormWindow& window_;
    bool started_ = false;
    std::unique_ptr<DeviceWatcher> watcher_;
    QTimer reader_;
    std::map<std::int32_t, Pad> pads_;
};

} // namespace qtbackend
