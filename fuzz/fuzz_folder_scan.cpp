// The folder scan over trees made from the input in a temporary folder: random names (invalid
// UTF-8, control characters, dots, "~", long names), depths, links to files and folders, links
// that loop or lead nowhere, fifos, and folders and files without permissions. Root ignores
// permissions, so a run as root scans half of the trees as the user "nobody".
//
// What must hold: no crash and no hang; no report box; every folder listed is a folder of the
// tree, entered once however many links lead to it; every file listed is a regular file of the
// tree with a name the walk takes (for each rule: MP3s, the formats of "Play All Audio Formats",
// any name), and no file is listed twice for one rule; and everything reachable through plain
// folders with acceptable names and permissions is listed, files of any name (invalid UTF-8 too)
// with their exact bytes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <fuzzer/FuzzedDataProvider.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/Dialogs.h"
#include "common/PathText.h"
#include "playlist/AudioFiles.h"
#include "playlist/FileChecks.h"
#include "playlist/FolderScanner.h"
#include "playlist/NameOrder.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

// Any box would mean a failure escaped into the scan's error trap.
class NoDialogs : public plinkora::Dialogs {
 public:
  void MessageBox(plinkora::Notice notice) override {
    std::fprintf(stderr, "box: %s\n", qPrintable(notice.text));
    Check(false, "no box is shown");
  }
  void OpenFiles(const plinkora::OpenFileRequest&,
                 std::function<void(const plinkora::OpenFileResult&)>) override {}
  void BrowseForFolder(const QString&, const QString&,
                       std::function<void(const QString&)>) override {}
  void OpenFolder(const QString&, std::function<void()>) override {}
};

constexpr uid_t kNobody = 65534;
constexpr int kMaxOperations = 48;

using Identity = std::pair<dev_t, ino_t>;

std::optional<Identity> IdentityOf(const QByteArray& path) {
  struct stat info {};
  if (::stat(path.constData(), &info) != 0) {
    return std::nullopt;
  }
  return Identity{info.st_dev, info.st_ino};
}

QByteArray& Base() {
  static QByteArray base;
  return base;
}

enum class Kind { Folder, File, Link, Fifo };

struct Node {
  QByteArray relative;  // below the root, without leading "/"; empty for the root
  Kind kind;
  int depth;       // number of names in relative
  mode_t mode;     // of folders and files
  bool validPath;  // every folder name on the way (and its own, for folders) is acceptable
};

class Tree {
 public:
  explicit Tree(QByteArray root) : root_(std::move(root)) {
    ::mkdir(root_.constData(), 0755);
    ::chmod(root_.constData(), 0755);
    nodes_.push_back({QByteArray(), Kind::Folder, 0, 0755, true});
  }
  ~Tree() {
    // Parents first, so that each folder can be reached to give its permissions back.
    std::sort(locked_.begin(), locked_.end(),
              [](const QByteArray& a, const QByteArray& b) { return a.size() < b.size(); });
    for (const QByteArray& path : locked_) {
      ::chmod(path.constData(), 0755);
    }
    // The clean-up below goes by whole paths, which these files are too long for.
    for (const auto& [folder, name] : longFiles_) {
      const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        ::unlinkat(dir, name.constData(), 0);
        ::close(dir);
      }
    }
    ::nftw(
        root_.constData(),
        [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
  }

  const QByteArray& root() const { return root_; }
  const std::vector<Node>& nodes() const { return nodes_; }
  QByteArray Absolute(const Node& node) const {
    return node.relative.isEmpty() ? root_ : root_ + '/' + node.relative;
  }

  void Build(FuzzedDataProvider& input) {
    std::vector<std::pair<size_t, mode_t>> locks;
    for (int op = 0; op < kMaxOperations && input.remaining_bytes() > 0; ++op) {
      const size_t parent = PickFolder(input);
      switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
          Add(parent, Name(input), Kind::Folder, 0755);
          break;
        case 1:
          Add(parent, Name(input) + Suffix(input), Kind::File, FileMode(input));
          break;
        case 2:
          Add(parent, LongName(input, 0), Kind::Folder, 0755);
          break;
        case 3:
          Add(parent, LongName(input, 4) + ".mp3", Kind::File, 0644);
          break;
        case 4:
          AddLink(parent, Name(input) + Suffix(input), input);
          break;
        case 5:
          Add(parent, Name(input) + ".mp3", Kind::Fifo, 0644);
          break;
        case 6:
          AddChain(parent, input);
          break;
        default:
          if (parent != 0) {
            locks.emplace_back(parent, FolderMode(input));
          }
          break;
      }
    }
    // Deepest first, so that a locked parent does not keep its children's lock from landing.
    std::sort(locks.begin(), locks.end(), [this](const auto& a, const auto& b) {
      return nodes_[a.first].depth > nodes_[b.first].depth;
    });
    for (const auto& [index, mode] : locks) {
      if (::chmod(Absolute(nodes_[index]).constData(), mode) == 0) {
        nodes_[index].mode = mode;
        locked_.push_back(Absolute(nodes_[index]));
      }
    }
  }

 private:
  size_t PickFolder(FuzzedDataProvider& input) const {
    std::vector<size_t> folders;
    for (size_t i = 0; i < nodes_.size(); ++i) {
      if (nodes_[i].kind == Kind::Folder) {
        folders.push_back(i);
      }
    }
    return folders[input.ConsumeIntegralInRange<size_t>(0, folders.size() - 1)];
  }

  static QByteArray Sanitized(std::string raw) {
    std::replace(raw.begin(), raw.end(), '/', '_');
    std::replace(raw.begin(), raw.end(), '\0', '_');
    if (raw.empty() || raw == "." || raw == "..") {
      raw += 'n';
    }
    return QByteArray::fromStdString(raw.substr(0, NAME_MAX));
  }
  static QByteArray Name(FuzzedDataProvider& input) {
    return Sanitized(input.ConsumeRandomLengthString(24));
  }
  // A name of 200 to 255 bytes (less room bytes for a suffix), so a few of them pass PATH_MAX.
  static QByteArray LongName(FuzzedDataProvider& input, int room) {
    const char fill = input.ConsumeIntegral<char>();
    const int length = input.ConsumeIntegralInRange(200, NAME_MAX - room);
    return Sanitized(std::string(static_cast<size_t>(length), fill));
  }
  static QByteArray Suffix(FuzzedDataProvider& input) {
    static const char* const suffixes[] = {"", ".mp3", ".MP3", ".wav", ".mp3.txt"};
    return suffixes[input.ConsumeIntegralInRange(0, 4)];
  }
  static mode_t FileMode(FuzzedDataProvider& input) {
    static const mode_t modes[] = {0644, 0444, 0, 0222};
    return modes[input.ConsumeIntegralInRange(0, 3)];
  }
  static mode_t FolderMode(FuzzedDataProvider& input) {
    static const mode_t modes[] = {0, 0111, 0444, 0555, 0333};
    return modes[input.ConsumeIntegralInRange(0, 4)];
  }

  // Folders of long names, one in the other, up to and beyond the longest path there can be.
  void AddChain(size_t parentIndex, FuzzedDataProvider& input) {
    const int length = input.ConsumeIntegralInRange(1, 20);
    for (int i = 0; i < length && Add(parentIndex, LongName(input, 0), Kind::Folder, 0755); ++i) {
      parentIndex = nodes_.size() - 1;
    }
    if (input.ConsumeBool()) {
      // A file whose name is long enough to pass the limit through the last folder.
      const QByteArray folder = Absolute(nodes_[parentIndex]) + '/';
      const int nameLength = std::clamp<int>(
          PATH_MAX - static_cast<int>(folder.size()) + input.ConsumeIntegralInRange(-3, 3), 5,
          NAME_MAX);
      AddAt(parentIndex, QByteArray(nameLength - 4, 'f') + ".mp3");
    }
  }

  // A file made through its folder, so that its path may be longer than any call takes.
  void AddAt(size_t parentIndex, const QByteArray& name) {
    const Node parent = nodes_[parentIndex];
    const int dir = ::open(Absolute(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
      return;
    }
    const int fd = ::openat(dir, name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      nodes_.push_back({parent.relative.isEmpty() ? name : parent.relative + '/' + name, Kind::File,
                        parent.depth + 1, 0644, parent.validPath});
      longFiles_.emplace_back(Absolute(parent), name);
    }
    ::close(dir);
  }

  bool Add(size_t parentIndex, const QByteArray& name, Kind kind, mode_t mode) {
    const Node& parent = nodes_[parentIndex];
    Node node{parent.relative.isEmpty() ? name : parent.relative + '/' + name, kind,
              parent.depth + 1, mode,
              parent.validPath && (kind != Kind::Folder || !plinkora::HasInvalidCharacters(name))};
    const QByteArray path = Absolute(node);
    int result = -1;
    if (kind == Kind::Folder) {
      result = ::mkdir(path.constData(), 0755);
    } else if (kind == Kind::File) {
      const int fd = ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
      result = fd < 0 ? -1 : ::close(fd);
      if (result == 0) {
        ::chmod(path.constData(), mode);  // whatever the umask took away
      }
    } else if (kind == Kind::Fifo) {
      result = ::mkfifo(path.constData(), 0644);
    }
    if (result == 0) {
      nodes_.push_back(node);
    }
    return result == 0;
  }

  // A link to another node of the tree (relative or absolute), to an ancestor, to itself, or
  // to nothing.
  void AddLink(size_t parentIndex, const QByteArray& name, FuzzedDataProvider& input) {
    const Node parent = nodes_[parentIndex];
    QByteArray up;
    for (int i = 0; i < parent.depth; ++i) {
      up += "../";
    }
    QByteArray target;
    switch (input.ConsumeIntegralInRange(0, 4)) {
      case 0: {
        const Node& to = nodes_[input.ConsumeIntegralInRange<size_t>(0, nodes_.size() - 1)];
        target = to.relative.isEmpty() ? (up.isEmpty() ? "." : up) : up + to.relative;
        break;
      }
      case 1:
        target = Absolute(nodes_[input.ConsumeIntegralInRange<size_t>(0, nodes_.size() - 1)]);
        break;
      case 2:
        target = up.left(3 * input.ConsumeIntegralInRange(0, parent.depth));
        target = target.isEmpty() ? "." : target;
        break;
      case 3:
        target = name;  // loops on itself
        break;
      default:
        target = "nowhere";
        break;
    }
    const QByteArray relative = parent.relative.isEmpty() ? name : parent.relative + '/' + name;
    if (::symlink(target.constData(), (root_ + '/' + relative).constData()) == 0) {
      nodes_.push_back({relative, Kind::Link, parent.depth + 1, 0777, false});
    }
  }

  QByteArray root_;
  std::vector<Node> nodes_;
  std::vector<QByteArray> locked_;
  std::vector<std::pair<QByteArray, QByteArray>> longFiles_;
};

// Whether the scan, as the user it runs as, can go through the node's folders: each folder on
// the way can be listed and searched, and the node (a folder) can be listed, and searched too
// when its files are wanted.
bool Reachable(const Tree& tree, const Node& node, bool privileged, bool withFiles) {
  if (privileged) {
    return true;
  }
  for (const Node& other : tree.nodes()) {
    if (other.kind != Kind::Folder) {
      continue;
    }
    const bool ancestor =
        other.relative.isEmpty() || node.relative.startsWith(other.relative + '/');
    if (ancestor && (other.mode & 0555) != 0555) {
      return false;
    }
    const mode_t needed = withFiles ? 0555 : 0444;
    if (&other == &node && (other.mode & needed) != needed) {
      return false;
    }
  }
  return true;
}

QByteArray LastName(const QByteArray& path) {
  return path.mid(path.lastIndexOf('/') + 1);
}

void CheckFolders(const Tree& tree, const QStringList& folders, bool privileged) {
  const QString root = plinkora::PathText(tree.root()) + u'/';
  Check(!folders.isEmpty() && folders.front() == root, "the chosen folder comes first");
  std::set<Identity> seen;
  for (const QString& folder : folders) {
    Check(folder.startsWith(root) && folder.endsWith(u'/'), "folders stay in the tree");
    const QByteArray path = plinkora::PathBytes(folder);
    Check(path.size() < PATH_MAX, "folder texts can be opened");
    const auto identity = IdentityOf(path);
    Check(identity.has_value() && plinkora::IsFolder(folder), "folders listed are folders");
    Check(seen.insert(*identity).second, "each folder is entered once");
    for (const QByteArray& name : path.mid(tree.root().size() + 1).split('/')) {
      Check(!plinkora::HasInvalidCharacters(name), "folder names are acceptable");
    }
  }
  for (const Node& node : tree.nodes()) {
    if (node.kind == Kind::Folder && node.validPath && Reachable(tree, node, privileged, false) &&
        tree.Absolute(node).size() + 1 < PATH_MAX) {
      if (seen.count(*IdentityOf(tree.Absolute(node))) != 1) {
        std::fprintf(stderr, "not listed: %s (mode %o, %s)\n", tree.Absolute(node).constData(),
                     static_cast<unsigned>(node.mode), privileged ? "as root" : "as nobody");
        for (const QString& folder : folders) {
          std::fprintf(stderr, "  listed: %s\n", qPrintable(folder));
        }
        Check(false, "every plain folder is listed");
      }
    }
  }
}

// Which names a scan takes: MP3s, the formats of "Play All Audio Formats", or any name.
using NameRule = std::function<bool(const QByteArray& name)>;

bool IsMp3Name(const QByteArray& name) {
  return name.toLower().endsWith(".mp3");
}

// The files taken by one rule.
void CheckFiles(const Tree& tree, const QStringList& paths, const NameRule& rule, bool privileged) {
  const QByteArray root = tree.root() + '/';
  std::set<std::pair<Identity, QByteArray>> seen;
  for (const QString& text : paths) {
    const QByteArray path = plinkora::PathBytes(text);
    Check(path.startsWith(root), "files stay in the tree");
    Check(plinkora::FileExists(text), "files listed are regular files");
    const QByteArray name = LastName(path);
    Check(!name.startsWith('~'), "no name begins with ~");
    Check(rule(name), "names match the pattern");
    const auto folder = IdentityOf(path.left(path.size() - name.size()));
    Check(folder.has_value(), "the folder of a file is there");
    Check(seen.insert({*folder, name}).second, "no file is taken twice");
  }
  for (const Node& node : tree.nodes()) {
    if (node.kind != Kind::File || tree.Absolute(node).size() >= PATH_MAX) {
      continue;
    }
    const QByteArray name = LastName(node.relative);
    const qsizetype slash = node.relative.lastIndexOf('/');
    const QByteArray folderPath =
        slash < 0 ? tree.root() : tree.root() + '/' + node.relative.left(slash);
    const auto parent = std::find_if(tree.nodes().begin(), tree.nodes().end(), [&](const Node& n) {
      return n.kind == Kind::Folder && tree.Absolute(n) == folderPath;
    });
    if (parent == tree.nodes().end() || !parent->validPath ||
        !Reachable(tree, *parent, privileged, true) || name.startsWith('.') ||
        name.startsWith('~') || !rule(name)) {
      continue;
    }
    if (seen.count({*IdentityOf(folderPath), name}) != 1) {
      std::fprintf(stderr, "not taken: %s\n", tree.Absolute(node).constData());
      Check(false, "every plain file is taken");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No trash folder of the user's own in the way, and one folder for all trees of this run.
  qputenv("XDG_DATA_HOME", "/nonexistent-plinkora-fuzz");
  QByteArray base = QFile::encodeName(QDir::tempPath()) + "/plinkora-fuzz-XXXXXX";
  Check(::mkdtemp(base.data()) != nullptr, "a temporary folder");
  ::chmod(base.constData(), 0755);  // the user "nobody" must reach the trees
  Base() = base;
  std::atexit([] { ::rmdir(Base().constData()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool asNobody = ::geteuid() == 0 && input.ConsumeBool();
  Tree tree(Base() + "/t");
  tree.Build(input);

  NoDialogs dialogs;
  int served = 0;
  plinkora::FolderScanner scanner(plinkora::ShowIn(dialogs), [&served] {
    ++served;
    return false;
  });
  const QString root = plinkora::PathText(tree.root());

  if (asNobody) {
    ::setfsuid(kNobody);
    Check(static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == kNobody, "setfsuid");
  }
  const bool privileged = ::geteuid() == 0 && !asNobody;
  QStringList folders{root + u'/'};
  scanner.CollectSubfolders(folders, true);
  QStringList direct{root + u'/'};
  scanner.CollectSubfolders(direct, false);
  // One scan for each rule; each gives one batch per folder, whatever the names match.
  const plinkora::AudioFiles formats = plinkora::AudioFiles::AllFormats();
  const auto scan = [&](const QStringList& patterns, int& batches) {
    QStringList taken;
    scanner.TakeTreeFiles(root, {patterns, plinkora::UnreadableFile::LeaveOut, {}},
                          [&](const plinkora::PathBatch& paths) {
                            ++batches;
                            taken << paths.Texts();
                          });
    return taken;
  };
  int mp3Batches = 0;
  int formatBatches = 0;
  int allBatches = 0;
  const QStringList mp3s = scan({QStringLiteral("*.mp3")}, mp3Batches);
  const QStringList audio = scan(formats.Patterns(), formatBatches);
  const QStringList all = scan({QStringLiteral("*.*")}, allBatches);
  const QStringList rootFiles = plinkora::GetFiles(root, QStringLiteral("*.*"));
  // The files as the user who scanned sees them: each one can be played.
  bool allThere = true;
  for (const QString& path : mp3s + audio + all) {
    if (!plinkora::FileExists(path)) {
      std::fprintf(stderr, "not there: %s\n", plinkora::PathBytes(path).constData());
      allThere = false;
    }
  }
  if (asNobody) {
    ::setfsuid(0);
  }

  CheckFolders(tree, folders, privileged);
  for (const int batches : {mp3Batches, formatBatches, allBatches}) {
    Check(batches == folders.size(), "one batch per folder");
  }
  Check(direct.front() == root + u'/', "the chosen folder comes first");
  for (const QString& folder : direct.sliced(1)) {
    Check(folder.startsWith(root + u'/') && folder.count(u'/') == root.count(u'/') + 2,
          "direct sub-folders only");
  }
  Check(allThere, "the user who scanned finds every file listed");
  CheckFiles(tree, mp3s, IsMp3Name, privileged);
  CheckFiles(
      tree, audio, [&](const QByteArray& name) { return formats.TakesName(name); }, privileged);
  CheckFiles(
      tree, all, [](const QByteArray&) { return true; }, privileged);
  for (const QString& name : rootFiles) {
    Check(plinkora::FileExists(root + u'/' + name), "GetFiles lists regular files");
  }
  Check(served > 0, "the walk asks at its steps whether to stop");
  return 0;
}
