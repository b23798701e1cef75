/*
 * Hands a link from one process to another over a Unix stream socket, with each side checking the
 * other's user id. The sender writes the link, closes its writing half and waits for a one-byte
 * acknowledgement. The listener's single thread takes one connection at a time, reads to the end
 * of the stream, acknowledges and then runs the callback. Stopping wakes that thread through a
 * pipe and joins it before any descriptor is closed.
 */
#include "platform/linux/LinkSocket.h"

#include "platform/linux/SystemLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace {
constexpr char Acknowledgement = '1';

bool makeAddress(const std::string &path, sockaddr_un &address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  // Linux gives sun_path 108 bytes, so at most 107 characters fit; the terminating zero comes from
  // the memset.
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  return true;
}

uid_t peerUser(int fd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  // On failure the result is an id that no account has, so the comparison with the expected user
  // fails.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return static_cast<uid_t>(-1);
  return credentials.uid;
}

void setTimeouts(int fd, int seconds) {
  timeval timeout{seconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

// A connected socket to path, or -1.
int connectTo(const std::string &path) {
  sockaddr_un address;
  if (!makeAddress(path, address)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}
} // namespace

std::string LinkSocket::defaultPath() {
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return std::string(runtime) + "/vestrel.sock";
  std::string folder = "/tmp/vestrel-" + std::to_string(getuid());
  // The result is not looked at, since the folder may remain from an earlier run; the check below
  // decides. lstat does not follow a symbolic link, so one in the folder's place is refused, as is
  // mode 0750, which leaves 050 under the mask.
  mkdir(folder.c_str(), 0700);
  struct stat info;
  // Only a folder of this user that nobody else may enter.
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 077) != 0)
    return "";
  return folder + "/vestrel.sock";
}

// True only once the listener has acknowledged the whole link; a timeout or a short send gives
// false.
bool LinkSocket::forward(const std::string &path, const std::string &link, uid_t owner) {
  struct stat info;
  if (path.empty() || link.size() > MaxLinkBytes || lstat(path.c_str(), &info) != 0) return false;
  if (!S_ISSOCK(info.st_mode) || info.st_uid != owner) {
    systemLog("URLSchemeHandler: %s is not a socket of this user; the link is not handed over", path.c_str());
    return false;
  }
  int fd = connectTo(path);
  if (fd < 0) return false;
  setTimeouts(fd, 5);
  bool sent = false;
  if (peerUser(fd) != owner) {
    systemLog("URLSchemeHandler: the process at %s belongs to another user; the link is not handed over",
              path.c_str());
  } else {
    // MSG_NOSIGNAL turns a vanished listener into an error return instead of a SIGPIPE that could
    // end the process.
    sent = send(fd, link.data(), link.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(link.size());
    // The listener reads until the end of the stream, so without this half-close it would wait for
    // more until its timeout and drop the link.
    shutdown(fd, SHUT_WR);
    char reply = 0;
    sent = sent && recv(fd, &reply, 1, 0) == 1 && reply == Acknowledgement;
  }
  close(fd);
  return sent;
}

LinkSocket::~LinkSocket() { stop(); }

bool LinkSocket::listen(const std::string &path, std::function<void(const std::string &)> callback, uid_t owner) {
  sockaddr_un address;
  if (!makeAddress(path, address)) return false;
  struct stat info;
  if (lstat(path.c_str(), &info) == 0) {
    if (!S_ISSOCK(info.st_mode) || info.st_uid != owner) {
      systemLog("URLSchemeHandler: %s is not a socket of this user; links are not received", path.c_str());
      return false;
    }
    // A connection that succeeds means another instance is listening, and its socket is left
    // alone. That instance reads an empty link from this probe and ignores it.
    int running = connectTo(path);
    if (running >= 0) {
      close(running);
      return false;
    }
    // Left behind by an instance that did not end cleanly.
    unlink(path.c_str());
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // bind creates the socket file under the umask, so only its owner gets access. The mask belongs
  // to the whole process and is put back at once.
  mode_t previousMask = umask(077);
  bool bound = bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
  umask(previousMask);
  if (!bound || ::listen(fd, 4) != 0 || lstat(path.c_str(), &info) != 0 || pipe2(wakeFds, O_CLOEXEC) != 0) {
    systemLog("URLSchemeHandler: cannot listen at %s: %s", path.c_str(), std::strerror(errno));
    close(fd);
    return false;
  }
  socketPath = path;
  socketInode = info.st_ino;
  onLink = std::move(callback);
  allowedUser = owner;
  listenFd = fd;
  // Started last, because serve() reads the members set above without a lock.
  thread = std::thread([this] { serve(); });
  return true;
}

void LinkSocket::stop() {
  // Joinable only after a successful listen(), so a repeated stop, such as the destructor's, does
  // nothing.
  if (!thread.joinable()) return;
  char wake = 0;
  (void)!write(wakeFds[1], &wake, 1);
  thread.join();
  close(listenFd);
  close(wakeFds[0]);
  close(wakeFds[1]);
  listenFd = wakeFds[0] = wakeFds[1] = -1;
  // Only our own socket: a later instance may have replaced it.
  struct stat info;
  if (lstat(socketPath.c_str(), &info) == 0 && info.st_ino == socketInode) unlink(socketPath.c_str());
}

void LinkSocket::serve() {
  while (true) {
    pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakeFds[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Looked at before the listening socket, so a stop wins over a waiting connection.
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    int connection = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    receive(connection);
    close(connection);
  }
}

void LinkSocket::receive(int connection) {
  if (peerUser(connection) != allowedUser) {
    systemLog("URLSchemeHandler: ignored a link from a process of another user");
    return;
  }
  setTimeouts(connection, 2);
  std::string link;
  char buffer[512];
  // A link of exactly MaxLinkBytes gets one more read, which tells its end from an overlong one.
  while (link.size() <= MaxLinkBytes) {
    ssize_t count = recv(connection, buffer, sizeof buffer, 0);
    if (count < 0) return;
    if (count == 0) break;
    link.append(buffer, static_cast<size_t>(count));
  }
  if (link.empty() || link.size() > MaxLinkBytes) return;
  // Sent before the callback runs, so the sender does not wait for its work. The callback runs on
  // the serving thread and must not call stop(), which joins that thread.
  send(connection, &Acknowledgement, 1, MSG_NOSIGNAL);
  onLink(link);
}
