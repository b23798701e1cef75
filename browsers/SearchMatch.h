#pragma once
#include <string>

// The browsers' search: a name matches when the query is empty or, both lower-cased byte by
// byte, a substring of it.
bool matchesSearch(const std::string &query, const std::string &name);

// What a search that matched nothing shows.
void drawNoSearchResults();
