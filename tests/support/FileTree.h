#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace plinkora::test {

// A small tree of files and folders in a temporary folder, made for one test. Paths are given
// relative to the root; names may be raw bytes (invalid UTF-8, control characters).
class FileTree {
 public:
  FileTree() {
    EXPECT_TRUE(dir_.isValid());
    // Readable by everyone, so a test may look at it as an unprivileged user too.
    ::chmod(Raw(QByteArray()).constData(), 0755);
  }
  ~FileTree() {
    for (const QByteArray& path : forbidden_) {
      ::chmod(path.constData(), 0755);
    }
    // Byte by byte: Qt cannot remove names that are not valid UTF-8.
    ::nftw(
        Raw(QByteArray()).constData(),
        [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
  }

  QString Root() const { return dir_.path(); }
  QString Path(const QString& relative) const { return dir_.path() + u'/' + relative; }
  QByteArray Raw(const QByteArray& relative) const {
    return QFile::encodeName(dir_.path()) + (relative.isEmpty() ? "" : "/" + relative);
  }

  // Made byte for byte, like every folder on the way, so that names need not be valid UTF-8.
  void Folder(const QByteArray& relative) const {
    QByteArray path = Raw(QByteArray());
    for (const QByteArray& name : relative.split('/')) {
      if (name.isEmpty()) {
        continue;
      }
      path += '/' + name;
      if (::mkdir(path.constData(), 0755) != 0 && errno != EEXIST) {
        ADD_FAILURE() << "cannot make " << path.constData();
        return;
      }
    }
  }
  void File(const QByteArray& relative, mode_t mode = 0644) const {
    MakeParent(relative);
    QFile file(QFile::decodeName(Raw(relative)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << relative.constData();
    file.close();
    ::chmod(Raw(relative).constData(), mode);
  }
  // A file whose name is not valid UTF-8, made through the raw bytes.
  void RawFile(const QByteArray& relative) const {
    MakeParent(relative);
    const int fd = ::creat(Raw(relative).constData(), 0644);
    EXPECT_GE(fd, 0) << relative.toHex().constData();
    ::close(fd);
  }
  void RawFolder(const QByteArray& relative) const {
    EXPECT_EQ(::mkdir(Raw(relative).constData(), 0755), 0) << relative.toHex().constData();
  }
  void Link(const QByteArray& relative, const QByteArray& target) const {
    MakeParent(relative);
    EXPECT_EQ(::symlink(target.constData(), Raw(relative).constData()), 0) << relative.constData();
  }
  void Fifo(const QByteArray& relative) const {
    MakeParent(relative);
    EXPECT_EQ(::mkfifo(Raw(relative).constData(), 0644), 0) << relative.constData();
  }
  // A folder that nobody but root may list (and root only while privileged, see Unprivileged),
  // or that has only the permissions of mode.
  void Forbid(const QByteArray& relative, mode_t mode = 0) {
    EXPECT_EQ(::chmod(Raw(relative).constData(), mode), 0);
    forbidden_.push_back(Raw(relative));
  }
  void Remove(const QByteArray& relative) const { ::unlink(Raw(relative).constData()); }

 private:
  void MakeParent(const QByteArray& relative) const {
    const qsizetype slash = relative.lastIndexOf('/');
    if (slash > 0) {
      Folder(relative.left(slash));
    }
  }

  QTemporaryDir dir_;
  std::vector<QByteArray> forbidden_;
};

// Root ignores folder permissions; for the length of this object the thread checks file access
// as the user "nobody" instead, so a forbidden folder is refused as it would be for a user.
// Does nothing for a user that is not root.
class Unprivileged {
 public:
  Unprivileged() {
    if (::geteuid() == 0) {
      ::setfsuid(kNobody);
      active_ = static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == kNobody;
    }
  }
  ~Unprivileged() {
    if (::geteuid() == 0) {
      ::setfsuid(0);
    }
  }
  // False when root could not take another user's view of the files.
  bool Works() const { return ::geteuid() != 0 || active_; }

 private:
  static constexpr uid_t kNobody = 65534;
  bool active_ = false;
};

}  // namespace plinkora::test
