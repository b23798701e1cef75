#pragma once
#include "core/ServiceContext.h"

#include <memory>
#include <string>

// Access grants for user-chosen files. The desktop has no sandbox: every path is accessible,
// so there is nothing to store; the calls stay so that every file opening goes through one place.
class BookmarkService : public ContextService<BookmarkService> {
public:
  void saveBookmark(const std::string &path);
  void saveDirectoryBookmark(const std::string &path);
  // The grant's data for the path: the path itself, since no bookmark bytes exist here.
  std::shared_ptr<std::string> bookmarkData(const std::string &path);
  void startAccessing(const std::string &path);
  void stopAccessing(const std::string &path);

private:
  friend class ServiceContext;
  BookmarkService() = default;
};
