#pragma once
// The folder the save files live in, claimed for the whole run: a second game on the same
// folder would write over the first one's saves with its own older copy, so it is refused.
#include <memory>
#include <string>

namespace darts {

class DataFolderLock {
public:
    static constexpr const char* LockFileName = "darts.lock";

    // Makes the data folder, takes DATA_DIR/darts.lock and clears the temporary files that
    // killed runs left behind. Null, with a one-line reason in error, when there is no
    // folder, it cannot be made, or another game holds it.
    static std::unique_ptr<DataFolderLock> Acquire(std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::string& Folder() const { return folder_; }

private:
    DataFolderLock(int fd, std::string folder) : fd_(fd), folder_(std::move(folder)) {}
    int fd_;
    std::string folder_;
};

}  // namespace darts
