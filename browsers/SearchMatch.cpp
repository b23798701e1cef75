#include "browsers/SearchMatch.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>

namespace {
std::string lowerCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
} // namespace

bool matchesSearch(const std::string &query, const std::string &name) {
  return query.empty() || lowerCased(name).find(lowerCased(query)) != std::string::npos;
}

void drawNoSearchResults() {
  ImGui::Dummy(ImVec2(1, 5));
  ImGui::Dummy(ImVec2(5, 1));
  ImGui::SameLine(0, -1);
  ImGui::Text("No results.");
  ImGui::Dummy(ImVec2(1, 5));
}
