#include "DeviceWatcher.h"

#include <QFile>
#include <QSocketNotifier>
#include <QString>

#include <sys/inotify.h>
#include <unistd.h>

#include <utility>

namespace qtbackend {

DeviceWatcher::DeviceWatcher(const QString& folder, std::function<void()> changed)
    : changed_(std::move(changed))
{
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0)
        return;
    // A new node is first root's alone; udev hands it to the player a moment
    // later, and only then can it be opened: a change of hands counts too.
    if (inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                          IN_CREATE | IN_DELETE | IN_MOVE | IN_ATTRIB) < 0) {
        close(fd_);
        fd_ = -1;
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &DeviceWatcher::heard);
}

DeviceWatcher::~DeviceWatcher()
{
    delete notifier_;
    if (fd_ >= 0)
        close(fd_);
}

void DeviceWatcher::heard()
{
    // What changed is for SDL to find out; here it only wakes the look.
    alignas(inotify_event) char events[4096];
    while (read(fd_, events, sizeof events) > 0) {
    }
    changed_();
}

} // namespace qtbackend
