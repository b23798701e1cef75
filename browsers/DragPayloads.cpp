/*
 * Packs what a dragged tile stands for into an ImGui payload and unpacks it at the drop. Shaders
 * travel as a 32-bit type number, strands and video sources as the text of their id. The drag
 * actions are closures run while a tile is drawn: each opens a drag source, sets its payload,
 * draws the tooltip and closes the source. They hold shared ownership of their entry, so it lives
 * as long as the action does.
 */
#include "browsers/DragPayloads.h"

#include "online/AvailableStrand.h"
#include "graph/AvailableShader.h"
#include "sources/AvailableVideoSource.h"

#include <cstring>

namespace DragPayloads {

void setTextPayload(const char *type, const std::string &text) {
  // The size counts the terminating zero, so "abc" travels as 4 bytes. ImGui copies them, so text
  // may go away after the call.
  ImGui::SetDragDropPayload(type, text.c_str(), text.size() + 1, ImGuiCond_Always);
}

std::string payloadText(const ImGuiPayload *payload) {
  if (payload == nullptr || payload->Data == nullptr || payload->DataSize <= 0) return "";
  const char *data = static_cast<const char *>(payload->Data);
  // The search for the zero stops at DataSize, so text without a terminator is never read past the
  // payload's end.
  return std::string(data, strnlen(data, static_cast<size_t>(payload->DataSize)));
}

int payloadShaderType(const ImGuiPayload *payload) {
  if (payload == nullptr || payload->Data == nullptr || payload->DataSize < static_cast<int>(sizeof(int32_t)))
    return -1;
  int32_t type = 0;
  // Copying the bytes avoids assuming that the payload's buffer is aligned for an int32_t.
  std::memcpy(&type, payload->Data, sizeof(type));
  return type;
}

void tooltipPreview(uint64_t textureId) {
  ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(textureId)), ImVec2(128, 80), ImVec2(0, 0),
               ImVec2(1, 1), ImVec4(1, 1, 1, 1), ImVec4(0, 0, 0, 0));
}

std::function<void(std::string)> shaderDragAction(std::shared_ptr<::AvailableShader> shader) {
  return [shader](const std::string &) {
    // The flag lets an item without an ImGui id, such as an image, start a drag. EndDragDropSource
    // may only follow a true result, hence the early return.
    if (!ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceAllowNullID)) return;
    int32_t type = shader->type;
    ImGui::SetDragDropPayload(NewShader, &type, sizeof(type), ImGuiCond_Always);
    ImGui::Text("%s", shader->name.c_str());
    // An entry without a preview passes texture 0, and the image still takes up its 128 x 80
    // space.
    tooltipPreview(shader->preview ? shader->preview->getId() : 0);
    ImGui::EndDragDropSource();
  };
}

std::function<void(std::string)> strandDragAction(std::shared_ptr<::AvailableStrand> strand) {
  return [strand](const std::string &tileId) {
    if (!ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceAllowNullID)) return;
    setTextPayload(AvailableStrand, strand->id);
    ImGui::PushID(tileId.c_str());
    ImGui::Text("%s", strand->name.c_str());
    ImGui::PopID();
    ImGui::EndDragDropSource();
  };
}

std::function<void(std::string)> videoSourceDragAction(std::shared_ptr<AvailableVideoSource> entry,
                                                       SourceTooltip tooltip) {
  return [entry, tooltip](const std::string &tileId) {
    if (!ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceAllowNullID)) return;
    setTextPayload(VideoSource, entry->id);
    if (tooltip == SourceTooltip::ScopedName) ImGui::PushID(tileId.c_str());
    ImGui::Text("%s", entry->name.c_str());
    if (tooltip == SourceTooltip::ScopedName) ImGui::PopID();
    if (tooltip == SourceTooltip::NameAndPreview && entry->previewReady && entry->preview)
      tooltipPreview(entry->preview->getId());
    ImGui::EndDragDropSource();
  };
}

} // namespace DragPayloads
