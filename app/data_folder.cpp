/*
 * Claims the data folder through an advisory flock on a file inside it, so two runs that both go
 * through Acquire cannot share one folder. Acquire keeps a strict order: choose the folder, make
 * it, open the lock file, lock it, and only then write the pid and delete leftovers. The open
 * descriptor is the claim; it passes to the returned object, whose destructor closes it. A run
 * that is refused reads the holder's pid through HolderOf for its message.
 */
#include "app/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log.h"
#include "platform/resources.h"

namespace darts {

namespace {

// The pid the holder wrote into the lock file, or empty.
std::string HolderOf(int fd) {
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string text(buf, n > 0 ? size_t(n) : 0);
    // A reader can come between the holder's ftruncate and pwrite and find nothing; the message
    // then leaves the process out.
    if (text.empty() || text.find_first_not_of("0123456789\n") != std::string::npos) return {};
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(std::string& error) {
    std::string dir = Resources::DataFolderChoice();
    if (dir.empty()) {
        error =
            "there is no folder for the save files: neither HOME nor XDG_DATA_HOME (an absolute "
            "path) is set; name one with --data-dir DIR";
        return nullptr;
    }
    if (!files::MakeDirs(dir)) {
        error =
            "the data folder \"" + dir + "\" cannot be created; name another with --data-dir DIR";
        return nullptr;
    }
    std::string path = files::Join(dir, LockFileName);
    // No O_TRUNC: the file is opened before it is locked, and truncating here would wipe a running
    // holder's pid. O_CLOEXEC keeps an exec'd child from inheriting the descriptor and holding the
    // lock after this process ends.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "the data folder \"" + dir + "\" cannot be claimed (" + path + ": " +
                std::strerror(errno) + "); name another with --data-dir DIR";
        return nullptr;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Kept at once, because HolderOf and close may change errno.
        int err = errno;
        std::string holder = err == EWOULDBLOCK ? HolderOf(fd) : "";
        ::close(fd);
        if (err == EWOULDBLOCK)
            error = "the data folder \"" + dir + "\" is in use by another darts" +
                    (holder.empty() ? "" : " (process " + holder + ")") +
                    "; close that one, or give this one a folder of its own with --data-dir DIR";
        else
            error = "the data folder \"" + dir + "\" cannot be locked (" + std::strerror(err) +
                    "); name another with --data-dir DIR";
        return nullptr;
    }
    // For the person who finds the folder taken: which process has it.
    std::string pid = std::to_string(::getpid()) + "\n";
    bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
    (void)noted;  // only a courtesy; the lock itself is what counts
    // Only under the lock: earlier, these could be files another run is still writing.
    if (int n = files::RemoveStaleTemporaries(dir); n > 0)
        Log::Info("removed " + std::to_string(n) + " unfinished save file" + (n == 1 ? "" : "s") +
                  " that an ended run left in \"" + dir + "\"");
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd, dir));
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);  // closing the last descriptor lets the lock go
}

}  // namespace darts
