/*
 * Access calls do nothing with their path, and bookmarkData returns a newly allocated copy of it,
 * even for an empty path.
 */
#include "core/BookmarkService.h"

void BookmarkService::saveBookmark(const std::string &) {}

void BookmarkService::saveDirectoryBookmark(const std::string &) {}

std::shared_ptr<std::string> BookmarkService::bookmarkData(const std::string &path) {
  return std::make_shared<std::string>(path);
}

void BookmarkService::startAccessing(const std::string &) {}

void BookmarkService::stopAccessing(const std::string &) {}
