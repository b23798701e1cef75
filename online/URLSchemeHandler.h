#pragma once
#include "platform/linux/LinkSocket.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// Opens shared strands from "vestrel://strands/<slug>" links: the link given on the command
// line and those that later instances hand over (LinkSocket) wait until the end of start-up,
// then each is handled once: the strand is fetched, the user is asked, and it is added to the graph.
class URLSchemeHandler {
public:
  static URLSchemeHandler &getInstance();

  // Starts receiving links from later instances; after the main window exists.
  void initialize();
  // Before exit: stops receiving and removes the socket.
  void stop();
  // A link that arrived: kept until start-up ends, handled at once afterwards. Main thread.
  void receiveURL(const std::string &link);
  // The end of start-up: handles the waiting link, if any.
  void processPendingURL();
  // Parses the link and starts the fetch of its strand.
  void handleURL(const std::string &link);
  // The slug of a "vestrel://strands/<slug>" link, cut before any '?' and '/'; empty, with the
  // reason logged, when the link is not one.
  static std::string slugOfLink(const std::string &link);

  // Asks the user whether to open the fetched strand of that title; open runs on "yes".
  std::function<void(const std::string &title, std::function<void()> open)> confirmOpen;
  std::optional<std::string> pendingURL;
  bool startupFinished = false;

private:
  URLSchemeHandler() = default;
  void strandFetched(bool success, const std::string &strandJson, const std::string &title, const std::string &error);

  std::unique_ptr<LinkSocket> socket;
};
