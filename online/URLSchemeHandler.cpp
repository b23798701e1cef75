/*
 * Takes a strand link from its arrival to the graph. receiveURL keeps it until start-up has ended
 * or passes it to handleURL, which extracts the slug and requests the strand; strandFetched then
 * asks through confirmOpen before anything is loaded. Links from the socket go through the main
 * thread's queue first, so its callback does not touch the handler's state directly. confirmOpen
 * has to be set before a fetch ends, or the strand is dropped.
 */
#include "online/URLSchemeHandler.h"

#include "core/ConfigService.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "core/TaskQueue.h"
#include "online/LibraryService.h"
#include "platform/linux/SystemLog.h"

namespace {
const std::string Scheme = "vestrel://";
const std::string StrandsPath = "strands/";
} // namespace

URLSchemeHandler &URLSchemeHandler::getInstance() {
  static URLSchemeHandler instance;
  return instance;
}

void URLSchemeHandler::initialize() {
  socket = std::make_unique<LinkSocket>();
  bool listening = socket->listen(LinkSocket::defaultPath(), [](const std::string &link) {
    mainThreadTasks().post([link] { getInstance().receiveURL(link); });
  });
  // Without a listening socket, links handed to receiveURL directly still work.
  if (!listening) socket.reset();
  systemLog("URLSchemeHandler: Initialized");
}

void URLSchemeHandler::stop() { socket.reset(); }

void URLSchemeHandler::receiveURL(const std::string &link) {
  systemLog("URLSchemeHandler: Received URL: %s", link.c_str());
  if (!startupFinished) {
    // There is one slot: a second link that arrives before start-up ends replaces the first.
    pendingURL = link;
    return;
  }
  handleURL(link);
}

void URLSchemeHandler::processPendingURL() {
  startupFinished = true;
  if (!pendingURL) return;
  std::string link = *pendingURL;
  // Emptied before the link is handled, so another call does not open it again.
  pendingURL.reset();
  handleURL(link);
}

std::string URLSchemeHandler::slugOfLink(const std::string &link) {
  if (link.compare(0, Scheme.size(), Scheme) != 0) {
    logMessage("URLSchemeHandler: Invalid URL scheme, expected vestrel://");
    return "";
  }
  std::string rest = link.substr(Scheme.size());
  if (rest.compare(0, StrandsPath.size(), StrandsPath) != 0) {
    logMessage("URLSchemeHandler: Unknown URL path: %s", rest.c_str());
    return "";
  }
  std::string slug = rest.substr(StrandsPath.size());
  // A missing separator gives npos, which keeps the whole text. "ab12/x?y=1" becomes "ab12/x" here
  // and "ab12" after the next cut.
  slug = slug.substr(0, slug.find('?'));
  slug = slug.substr(0, slug.find('/'));
  if (slug.empty()) {
    logMessage("URLSchemeHandler: Empty slug in URL");
    return "";
  }
  // The slug becomes part of a request: only the characters of the service's ids pass.
  if (!LibraryService::isValidStrandSlug(slug)) {
    logMessage("URLSchemeHandler: Invalid slug in URL");
    return "";
  }
  return slug;
}

void URLSchemeHandler::handleURL(const std::string &link) {
  logMessage("URLSchemeHandler: Processing URL: %s", link.c_str());
  std::string slug = slugOfLink(link);
  if (slug.empty()) return;
  logMessage("URLSchemeHandler: Fetching strand with slug: %s", slug.c_str());
  LibraryService::getService()->fetchSharedStrand(
      slug, [this](bool success, const std::string &strandJson, const std::string &title, const std::string &error) {
        strandFetched(success, strandJson, title, error);
      });
}

void URLSchemeHandler::strandFetched(bool success, const std::string &strandJson, const std::string &title,
                                     const std::string &error) {
  if (!success) {
    logMessage("URLSchemeHandler: Failed to fetch strand: %s", error.c_str());
    return;
  }
  logMessage("URLSchemeHandler: Successfully fetched strand '%s'", title.c_str());
  // Holds its own copy of the JSON, since the user may answer after this method has returned and
  // the reference has ended.
  auto open = [strandJson] {
    auto ids = ConfigService::getService()->loadStrandJson(strandJson);
    // No ids means that no node was loaded, so the welcome screen stays as it is.
    if (ids.empty()) return;
    logMessage("URLSchemeHandler: Loaded strand with %zu nodes", ids.size());
    LayoutStateService::getService()->showWelcomeScreen = false;
  };
  // A link can come from any web page: nothing is added to the graph before the user agrees.
  if (!confirmOpen) {
    logMessage("URLSchemeHandler: No one to ask; strand '%s' is not opened", title.c_str());
    return;
  }
  confirmOpen(title, open);
}
