/*
 * Compares lower-cased copies, so "blur" finds "Gaussian Blur", and draws the padded notice for a
 * search without hits.
 */
#include "browsers/SearchMatch.h"

#include "ofUtils.h"

#include <imgui.h>

bool matchesSearch(const std::string &query, const std::string &name) {
  return query.empty() || ofToLower(name).find(ofToLower(query)) != std::string::npos;
}

void drawNoSearchResults() {
  ImGui::Dummy(ImVec2(1, 5));
  ImGui::Dummy(ImVec2(5, 1));
  ImGui::SameLine(0, -1);
  ImGui::Text("No results.");
  ImGui::Dummy(ImVec2(1, 5));
}
