#pragma once
#include <memory>
#include <string>

class Shader;

// "Saved Configs" under a shader node's settings: applies a saved preset of the shader's type
// and saves the current settings as a new one. The chosen entry and the name field are shared
// by every shader it is drawn for.
class SavedConfigsView {
public:
  static void draw(const std::shared_ptr<Shader> &shader);
  // Saves under a plain file name only, asking first when a preset of that name exists; false
  // when the name was refused.
  static bool savePreset(const std::shared_ptr<Shader> &shader, const std::string &name);

  static int selectedIndex;
  static std::string nameText;
  // Why the last save was refused; shown under the field until the next save.
  static std::string errorText;
};
