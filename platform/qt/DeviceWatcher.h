#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;
class QString;

namespace qtbackend {

// Wakes the game when an entry of a folder comes, goes or changes hands, as
// a node under /dev/input does when a pad is plugged in or out, and at no
// other time: the system's inotify tells, so nothing runs while nothing
// changes. Where the folder or inotify is missing it watches nothing.
class DeviceWatcher : public QObject {
public:
    DeviceWatcher(const QString& folder, std::function<void()> changed);
    ~DeviceWatcher() override;
    DeviceWatcher(const DeviceWatcher&) = delete;
    DeviceWatcher& operator=(const DeviceWatcher&) = delete;

    bool watching() const { return fd_ >= 0; }

private:
    void heard();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> changed_;
};

} // namespace qtbackend
