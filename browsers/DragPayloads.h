#pragma once
#include <imgui.h>

#include <functional>
#include <memory>
#include <string>

class AvailableShader;
class AvailableStrand;
class AvailableVideoSource;

// The drag-and-drop payloads between the browsers and the node canvas. Ids travel as their
// characters followed by a terminating zero, so the payload never holds pointers into a
// string object and a dropped id stays valid after the tile and its entry are gone.
namespace DragPayloads {

inline constexpr const char *NewShader = "NewShader";
inline constexpr const char *VideoSource = "VideoSource";
inline constexpr const char *AvailableStrand = "AvailableStrand";

// Publishes text on the drag source begun just before.
void setTextPayload(const char *type, const std::string &text);
// The text of a text payload: the bytes up to the first zero within the payload; empty for
// a null or empty payload.
std::string payloadText(const ImGuiPayload *payload);
// The ShaderType a "NewShader" payload carries; -1 for a payload shorter than 4 bytes.
int payloadShaderType(const ImGuiPayload *payload);

// "NewShader" with the entry's type; the tooltip shows its name and preview.
std::function<void(std::string)> shaderDragAction(std::shared_ptr<::AvailableShader> shader);
// "AvailableStrand" with the strand's id; the tooltip shows its name.
std::function<void(std::string)> strandDragAction(std::shared_ptr<::AvailableStrand> strand);

// What the tooltip of a "VideoSource" drag shows.
enum class SourceTooltip {
  Name,            // search results
  NameAndPreview,  // the source browser's tiles: the preview once it is ready
  ScopedName,      // file and node tiles: the name under the tile id
};
// "VideoSource" with the catalogue entry's id.
std::function<void(std::string)> videoSourceDragAction(std::shared_ptr<AvailableVideoSource> entry,
                                                       SourceTooltip tooltip);

// The 128 x 80 preview of a drag tooltip.
void tooltipPreview(uint64_t textureId);

} // namespace DragPayloads
