/*
 * Lists the saved presets for a shader's type, loads the chosen one into its settings and saves
 * the current settings under a typed name. draw runs each frame and reads the list afresh, so a
 * new preset shows up by itself; savePreset checks the name and asks before replacing a file.
 */
#include "views/SavedConfigsView.h"

#include "core/ConfigService.h"
#include "core/FileNames.h"
#include "core/Formatting.h"
#include "graph/Shader.h"
#include "graph/ShaderSettings.h"
#include "widgets/ConfirmationDialog.h"

#include <imgui.h>
#include <algorithm>
#include <cstring>

// These three are static: one selection, name and message shared by whichever shader is drawn.
int SavedConfigsView::selectedIndex = 0;
std::string SavedConfigsView::nameText;
std::string SavedConfigsView::errorText;

namespace {
// A preset carries values only: the node keeps its own parameter ids (the registry, oscillators
// and MIDI mappings find its parameters by them), its MIDI bindings and its favourites, as a
// pasted copy does.
nlohmann::json presetValues(nlohmann::json preset) {
  if (!preset.is_object() || !preset.contains("param") || !preset["param"].is_object()) return preset;
  for (auto &[name, entry] : preset["param"].items())
    if (entry.is_object())
      for (const char *key : {"paramId", "midiDescriptor", "favorited"}) entry.erase(key);
  return preset;
}
} // namespace

void SavedConfigsView::draw(const std::shared_ptr<Shader> &shader) {
  if (!shader || !ImGui::CollapsingHeader("Saved Configs")) return;
  ConfigService *config = ConfigService::getService();
  auto presets = config->shaderPresetFiles(shader->type());

  ImGui::SetNextItemWidth(200);
  // The list can differ between shader types or shrink, so the index is checked each frame: with 3
  // presets, index 3 shows an empty label.
  bool inList = selectedIndex >= 0 && selectedIndex < int(presets.size());
  if (ImGui::BeginCombo("Select Config", inList ? presets[selectedIndex].first.c_str() : "")) {
    for (int i = 0; i < int(presets.size()); ++i) {
      bool chosen = ImGui::Selectable(presets[i].first.c_str(), i == selectedIndex);
      if (chosen && i != selectedIndex) {
        selectedIndex = i;
        shader->settings->load(presetValues(config->loadJsonFile(presets[i].second)));
      }
    }
    ImGui::EndCombo();
  }

  char buffer[256];
  // strncpy writes no terminator when the text fills the space, so the last byte is set by hand.
  // Longer names are cut to 255 bytes.
  std::strncpy(buffer, nameText.c_str(), sizeof(buffer) - 1);
  buffer[sizeof(buffer) - 1] = '\0';
  ImGui::SetNextItemWidth(200);
  if (ImGui::InputText("Name", buffer, sizeof(buffer))) nameText = buffer;
  ImGui::SameLine();
  if (ImGui::Button("Save")) savePreset(shader, nameText);
  if (!errorText.empty()) ImGui::TextColored(ImVec4(1.0f, 0.4f, 0.4f, 1.0f), "%s", errorText.c_str());
}

// Returns true once the name is accepted, even if the replace question is still unanswered and
// nothing is written yet.
bool SavedConfigsView::savePreset(const std::shared_ptr<Shader> &shader, const std::string &name) {
  errorText.clear();
  if (!isPlainFileName(name)) {
    errorText = "A preset name is one file name: not empty, without / or \\, not starting with a dot.";
    return false;
  }
  ConfigService *config = ConfigService::getService();
  auto presets = config->shaderPresetFiles(shader->type());
  std::string fileName = name + ".json";
  // The list holds file names with their extension, so "Glow" is compared as "Glow.json".
  bool exists = std::any_of(presets.begin(), presets.end(), [&](auto &preset) { return preset.first == fileName; });
  // The question may stay open for many frames. A weak pointer lets the shader be deleted
  // meanwhile, and the save then does nothing.
  std::weak_ptr<Shader> weak = shader;
  auto save = [weak, name] {
    if (auto target = weak.lock()) ConfigService::getService()->saveShaderPreset(target, name);
  };
  if (exists)
    ConfirmationDialog::ask("Replace Preset", formatString("A preset named \"%s\" exists. Replace it?", name.c_str()),
                            "Replace", save);
  else
    save();
  return true;
}
