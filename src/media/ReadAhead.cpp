#include "media/ReadAhead.h"

#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include "common/PathText.h"

namespace plinkora {

namespace {

class FileHandle {
 public:
  explicit FileHandle(const char* path) : fd_(::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~FileHandle() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

void ReadAhead(const QString& path) {
  if (path.isEmpty()) {
    return;
  }
  // Opening may wait for the disk too (the folders on the way): not on the caller's thread.
  std::thread([bytes = PathBytes(path)] {
    const FileHandle file(bytes.constData());
    if (file.Get() >= 0) {
      ::posix_fadvise(file.Get(), 0, 0, POSIX_FADV_WILLNEED);
    }
  }).detach();
}

}  // namespace plinkora
