// File watches over the toolkit's file system watcher (inotify on Linux). The watcher
// follows an inode: after a rename over the path, or a removal and a new file, the path
// is watched again so that the new file is the one followed. The directory is watched
// beside the file to see it come back.
#include "platform/file_watch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <map>

#include "platform/qt/qt_window.h"
#include "platform/window.h"

namespace {

constexpr int ModalRetryMs = 200;

class FileWatches : public QObject {
public:
    FileWatches() {
        connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) { Changed(path); });
        connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString& dir) { Changed(dir); });
    }

    int Add(Window* w, const QString& path) {
        Watch watch{w, QFileInfo(path).absoluteFilePath(), QFileInfo(path).absolutePath()};
        Use(watch.dir);
        Use(watch.path);
        if (!Watched(watch.path) && !Watched(watch.dir)) {
            Release(watch.path);
            Release(watch.dir);
            return 0;
        }
        const int id = next_++;
        watches_[id] = watch;
        return id;
    }

    void Remove(int id) {
        auto it = watches_.find(id);
        if (it == watches_.end()) return;
        Release(it->second.path);
        Release(it->second.dir);
        watches_.erase(it);
    }

private:
    struct Watch {
        Window* window = nullptr;
        QString path, dir;
        bool queued = false;
    };

    bool Watched(const QString& p) const {
        return watcher_.files().contains(p) || watcher_.directories().contains(p);
    }
    void Use(const QString& p) {
        if (uses_[p]++ == 0 || !Watched(p)) watcher_.addPath(p);
    }
    void Release(const QString& p) {
        auto it = uses_.find(p);
        if (it == uses_.end() || --it->second > 0) return;
        uses_.erase(it);
        watcher_.removePath(p);
    }
    // Watches the file at `path` afresh: the inode the path names now.
    void Rewatch(const QString& path) {
        if (!uses_.count(path)) return;
        watcher_.removePath(path);
        if (QFileInfo::exists(path)) watcher_.addPath(path);
    }

    void Changed(const QString& changed) {
        for (auto& [id, watch] : watches_) {
            if (watch.path != changed && watch.dir != changed) continue;
            if (watch.dir == changed || !Watched(watch.path)) Rewatch(watch.path);
            Queue(id, 0);
        }
    }

    void Queue(int id, int delayMs) {
        Watch& watch = watches_[id];
        if (watch.queued && delayMs == 0) return;
        watch.queued = true;
        QTimer::singleShot(delayMs, this, [this, id] { Deliver(id); });
    }

    void Deliver(int id) {
        auto it = watches_.find(id);
        if (it == watches_.end()) return;
        Window* w = it->second.window;
        if (!IsWnd(w)) return;
        if (BlockedByModal(w)) {
            QTimer::singleShot(ModalRetryMs, this, [this, id] { Deliver(id); });
            return;
        }
        it->second.queued = false;
        SendMsg(w, MsgFileChanged, id, 0);
    }

    QFileSystemWatcher watcher_;
    std::map<int, Watch> watches_;
    std::map<QString, int> uses_;
    int next_ = 1;
};

FileWatches& Watches() {
    static FileWatches* watches = new FileWatches;
    return *watches;
}

}  // namespace

int WatchFile(WindowHandle w, const std::string& path) {
    if (!IsWnd(w) || path.empty()) return 0;
    return Watches().Add(w, QString::fromStdString(path));
}

void UnwatchFile(int watch) {
    if (watch > 0) Watches().Remove(watch);
}
