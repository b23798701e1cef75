/*
 * Edits and searches the links between graph nodes. Detaching works from the connection's own two
 * ends, while the queries read the maps of the nodes they visit. Upstream searches recurse through
 * inputs, and the downstream search loops over outputs with its own stack. Both keep a set of
 * visited nodes, so a graph with a cycle still ends.
 */
#include "graph/Connectable.h"

#include "graph/Connection.h"
#include "ofFbo.h"

#include <algorithm>

// Taken by value, so the connection stays alive after both maps drop it and can still be handed to
// inputRemoved.
void Connectable::removeConnection(std::shared_ptr<Connection> connection) {
  if (!connection) return;
  if (auto start = connection->start) {
    auto slot = start->outputs.find(connection->outputSlot);
    if (slot != start->outputs.end()) {
      auto &list = slot->second;
      list.erase(std::remove(list.begin(), list.end(), connection), list.end());
      // An emptied slot loses its key too, so a listed output slot does not linger without
      // connections.
      if (list.empty()) start->outputs.erase(slot);
    }
  }
  if (auto end = connection->end) {
    auto slot = end->inputs.find(connection->inputSlot);
    // A later connection may hold the slot by now; leave that one alone.
    if (slot != end->inputs.end() && slot->second &&
        (slot->second == connection || slot->second->id == connection->id)) {
      // Erased before the call, so an override of inputRemoved already finds the slot free.
      end->inputs.erase(slot);
      end->inputRemoved(connection);
    }
  }
}

std::vector<std::shared_ptr<Connection>> Connectable::allConnections() {
  std::vector<std::shared_ptr<Connection>> result;
  for (auto &[slot, connection] : inputs)
    if (connection) result.push_back(connection);
  for (auto &[slot, list] : outputs)
    for (auto &connection : list)
      if (connection) result.push_back(connection);
  return result;
}

bool Connectable::hasInputAtSlot(int slot) {
  auto input = inputs.find(slot);
  return input != inputs.end() && input->second != nullptr;
}

bool Connectable::hasOutputAtSlot(int slot) {
  auto found = outputs.find(slot);
  return found != outputs.end() && !found->second.empty();
}

std::shared_ptr<Connectable> Connectable::connectableAtOutputSlot(int slot) {
  auto found = outputs.find(slot);
  if (found == outputs.end() || found->second.empty() || !found->second.front()) return nullptr;
  return found->second.front()->end;
}

bool Connectable::hasUpstreamOfType(ConnectableType type, std::set<std::shared_ptr<Connectable>> &visited) {
  return upstreamOfType(type, visited) != nullptr;
}

// Each input is tested before the search goes deeper, but slot 0's whole branch comes before slot
// 1. With a shader fed by source A on slot 0 and source B on slot 1, a search for a source returns
// A. The caller passes an empty set; a node already in it yields null.
std::shared_ptr<Connectable> Connectable::upstreamOfType(ConnectableType type,
                                                         std::set<std::shared_ptr<Connectable>> &visited) {
  auto self = shared_from_this();
  if (!visited.insert(self).second) return nullptr;
  for (auto &[slot, connection] : inputs) {
    if (!connection || !connection->start) continue;
    auto start = connection->start;
    if (start->connectableType() == type) return start;
    if (auto found = start->upstreamOfType(type, visited)) return found;
  }
  return nullptr;
}

// True for the node itself even without links, and false for null, since null ends are not pushed.
bool Connectable::reaches(const std::shared_ptr<Connectable> &node) {
  std::set<Connectable *> visited;
  std::vector<Connectable *> pending = {this};
  while (!pending.empty()) {
    Connectable *current = pending.back();
    pending.pop_back();
    if (current == node.get()) return true;
    if (!visited.insert(current).second) continue;
    for (auto &[slot, list] : current->outputs)
      for (auto &connection : list)
        if (connection && connection->end) pending.push_back(connection->end.get());
  }
  return false;
}

void Connectable::drawFrameRounded(const std::shared_ptr<ofFbo> &frame, ImVec2 size) {
  if (!frame || !frame->isAllocated() || !frame->getTexture().isAllocated()) return;
  ImVec2 position = ImGui::GetCursorScreenPos();
  auto texture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(frame->getTexture().getId()));
  // The draw list keeps only the texture id, so the frame must still exist when ImGui renders.
  ImGui::GetWindowDrawList()->AddImageRounded(texture, position, ImVec2(position.x + size.x, position.y + size.y),
                                              ImVec2(0, 0), ImVec2(1, 1), IM_COL32_WHITE, 8.0f,
                                              ImDrawFlags_RoundCornersAll);
}
