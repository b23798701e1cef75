#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>

// Hands "vestrel://" links from a newly started instance of the app to the running one: the
// running instance listens on a Unix socket in the user's runtime folder; a later instance
// connects, sends its link, waits for the acknowledgement and exits. Both ends check that the
// other is the same user.
class LinkSocket {
public:
  // "$XDG_RUNTIME_DIR/vestrel.sock"; without that variable, a private folder of the user under
  // /tmp. Empty when no safe folder is found.
  static std::string defaultPath();
  // Sends the link to the instance listening at path. False (nothing sent) when nothing
  // listens there, the link is longer than MaxLinkBytes, or the socket or the process behind
  // it belongs to a user other than owner.
  static bool forward(const std::string &path, const std::string &link, uid_t owner = getuid());

  LinkSocket() = default;
  ~LinkSocket();
  LinkSocket(const LinkSocket &) = delete;
  LinkSocket &operator=(const LinkSocket &) = delete;

  // Listens at path (replacing a stale socket of the same user) on a thread of its own, which
  // hands each link received from a process of owner to onLink. False when another instance
  // already listens there or the path is not the user's.
  bool listen(const std::string &path, std::function<void(const std::string &)> onLink, uid_t owner = getuid());
  // Ends the thread and removes the socket.
  void stop();

  // The longest link accepted.
  static constexpr size_t MaxLinkBytes = 4096;

private:
  void serve();
  void receive(int connection);

  std::string socketPath;
  std::function<void(const std::string &)> onLink;
  uid_t allowedUser = 0;
  ino_t socketInode = 0;
  int listenFd = -1;
  int wakeFds[2] = {-1, -1};
  std::thread thread;
};
