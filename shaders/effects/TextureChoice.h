#pragma once
#include "core/Texture.h"
#include "params/Parameter.h"
#include "shaders/effects/PanelRow.h"

#include <memory>
#include <string>
#include <vector>

class ofShader;

// An effect's optional second texture, picked from "No Texture" and the texture catalogue by
// the int value of an index Parameter. The options live in the effect's settings.
class TextureChoice {
public:
  TextureChoice(std::shared_ptr<Parameter> index, std::vector<std::string> &options);

  // Fills the options (loading the catalogue first, so a default is found on the first node of
  // a run). A saved index comes back as it was; a new node starts on defaultName, when given and
  // in the catalogue, and its selector shows it.
  void setup(bool saved, const std::string &defaultName = "");
  // The texture the index names: none for "No Texture", an index outside the options or a name
  // the catalogue no longer holds.
  void choose();
  // Binds the texture as "tex2" on unit 8 when one is held. Without one, unit 8 is emptied and
  // "tex2" still points at it, so the program samples black rather than a texture another node
  // left bound. Picks again first when the index changed since the last choice (a load, a paste,
  // a mapped control).
  void send(const ofShader &program);
  // The selector row, which picks at once.
  PanelRow row();

  static inline const std::string NoTexture = "No Texture";
  static constexpr int Unit = 8;

  std::shared_ptr<Parameter> index;
  std::vector<std::string> &options;
  // The current second texture; empty while none is chosen.
  std::shared_ptr<Texture> texture;

private:
  int chosenIndex = -1;
};
