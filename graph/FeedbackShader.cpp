/*
 * Blends the incoming frame with a delayed one read from a ring of past frames. Each shade call
 * picks the ring and registers this node as its consumer, then fetches the delayed texture,
 * running it through the shaders on the auxiliary output if there are any, and draws both in one
 * pass. The ring's pushMode ties the steps together: choosing a ring may set it, and fetching
 * pushes a frame from here only when it is 0. The ring must be chosen before the texture is
 * fetched, which relies on feedbackSource being set.
 */
#include "graph/FeedbackShader.h"

#include "core/ConfigKeys.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "graph/Connection.h"
#include "graph/FeedbackSource.h"
#include "graph/FeedbackSourceService.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <cmath>
#include <set>

FeedbackShader::FeedbackShader(FeedbackSettings *settings)
    : Shader(settings), settings(settings), blendModeNames(ConfigKeys::BlendModeNames) {}

void FeedbackShader::setup() {
  shader.load("shaders/Feedback");
  updateFeedbackSource();
}

bool FeedbackShader::allowsAuxOutput() { return settings->allowAuxillary->boolValue; }

// Turns the setting into a ring offset counted from the oldest frame. With a maximum of 28, a
// setting of 28 gives 0, the default 20 gives 8, and 19.5 also gives 8 because the fraction is cut
// off. Clamping first keeps the offset from going negative or past the range.
int FeedbackShader::delayOffset() {
  auto &delay = settings->delayAmount;
  float value = std::clamp(delay->value, delay->min, delay->max);
  return static_cast<int>(delay->max - value);
}

// Starts from the default ring, which stands wherever a lookup below finds nothing. A connection
// on input slot 1 outranks the source setting.
void FeedbackShader::updateFeedbackSource() {
  auto rings = FeedbackSourceService::getService();
  feedbackSource = rings->defaultFeedbackSource;
  auto ownRing = rings->feedbackSourceForId(shaderId);
  int choice = settings->source->intValue;
  // Only "Original" keeps the node from writing its own ring.
  if (ownRing && choice != Original) ownRing->pushMode = 1;

  auto second = inputs.find(1);
  if (second != inputs.end() && second->second && second->second->start) {
    // The ring of whichever node feeds slot 1 is used, and the early return skips the choice
    // below.
    if (auto ring = rings->feedbackSourceForId(second->second->start->id())) feedbackSource = ring;
    rings->setConsumer(shaderId, feedbackSource);
    return;
  }
  // With nothing connected the default ring stands, and no consumer is registered.
  if (inputs.empty()) return;

  bool fillOriginal = false;
  switch (choice) {
  case OriginSource: {
    std::set<std::shared_ptr<Connectable>> visited;
    if (auto source = upstreamOfType(ConnectableTypeSource, visited))
      if (auto ring = rings->feedbackSourceForId(source->id())) feedbackSource = ring;
    feedbackSource->pushMode = 1;
    break;
  }
  case Feedback:
    if (ownRing) feedbackSource = ownRing;
    feedbackSource->pushMode = 1;
    break;
  case FinalNode: {
    auto self = std::static_pointer_cast<Shader>(shared_from_this());
    auto last = ShaderChainerService::getService()->lastShaderInChain(self);
    if (auto ring = last ? rings->feedbackSourceForId(last->shaderId) : nullptr) feedbackSource = ring;
    break;
  }
  case Original:
    if (ownRing) {
      feedbackSource = ownRing;
      feedbackSource->pushMode = 0;
      // Only noted here; the fill itself has to wait until setConsumer has run.
      fillOriginal = !feedbackSource->prefilled;
    }
    break;
  default:
    break;
  }
  // Registered before the snapshot: a ring's first consumer clears it.
  rings->setConsumer(shaderId, feedbackSource);
  if (fillOriginal) feedbackSource->prefill(inputFrame());
}

// Returns the delayed frame as it is unless a shader hangs on the auxiliary slot; then the frame
// is drawn through that chain and the last shader's canvas is returned.
ofTexture FeedbackShader::feedbackTexture() {
  int offset = delayOffset();
  if (!hasOutputAtSlot(auxOutputSlot)) return feedbackSource->texture(offset);
  auto first = connectableAtOutputSlot(auxOutputSlot);
  if (!first || first->connectableType() != ConnectableTypeShader) return feedbackSource->texture(offset);

  // The end of the chain: each step takes the lowest output slot that has a connection. A
  // chain that leads back to a node it passed ends there.
  auto last = std::static_pointer_cast<Shader>(first);
  // Seeding the set with this node makes a loop end just before it: for a chain of A, then B, then
  // back here, last stays B.
  std::set<Connectable *> visited = {this, last.get()};
  while (true) {
    std::shared_ptr<Connectable> next;
    for (auto &[slot, list] : last->outputs)
      if (!list.empty() && list.front()) {
        next = list.front()->end;
        break;
      }
    if (!next || next->connectableType() != ConnectableTypeShader || !visited.insert(next.get()).second) break;
    last = std::static_pointer_cast<Shader>(next);
  }

  auto delayed = feedbackSource->frame(offset);
  // Without a delayed frame the chain is not run and the texture is empty.
  if (!delayed) return ofTexture();
  // The render walk draws each node once per frame, so a chain back into this node ends there.
  std::static_pointer_cast<Shader>(first)->traverseFrame(delayed, 0);
  // Pushed after the walk, when last's canvas holds this frame's result. The ring then stores
  // processed frames, which can pass through the chain again when read later.
  if (feedbackSource->pushMode == 0) feedbackSource->pushFrame(last->canvas);
  return last->canvas->getTexture();
}

void FeedbackShader::shade(std::shared_ptr<ofFbo> frame, std::shared_ptr<ofFbo> canvas) {
  updateFeedbackSource();
  // Fetched before canvas->begin, because the auxiliary chain renders into canvases of its own and
  // must be finished before this pass samples its result.
  ofTexture feedback = feedbackTexture();
  int mode = std::clamp(settings->blendMode->intValue, 0, static_cast<int>(blendModeNames.size()) - 1);
  canvas->begin();
  shader.begin();
  ofClear(0, 0, 0, 0);
  shader.setUniform1i("overlayEnabled", 0);
  shader.setUniformTexture("fbTexture", feedback, 3);
  shader.setUniform1i("lumaEnabled", settings->lumaKeyEnabled->boolValue ? 1 : 0);
  shader.setUniformTexture("mainTexture", frame->getTexture(), 4);
  shader.setUniform1f("mainAlpha", settings->mainAlpha->value);
  // Squeezes the 0 to 1 setting into 0.95 to 1, so the default 0.5 is sent as 0.975.
  shader.setUniform1f("fbAlpha", static_cast<float>(0.95 + 0.05 * double(settings->feedbackAlpha->value)));
  shader.setUniform1i("priority", settings->mainTakesPriority->boolValue ? 1 : 0);
  shader.setUniform1f("fbMix", settings->feedbackMix->value);
  shader.setUniform1i("blendMode", mode);
  shader.setUniform1f("rotate", settings->rotation->value);
  shader.setUniform1f("lumaKey", settings->keyValue->value);
  shader.setUniform1f("lumaThresh", settings->keyThreshold->value);
  // Y changes sign on the way to the shader: a setting of 0.25 is sent as -0.25.
  shader.setUniform2f("translate", settings->translateX->value, -settings->translateY->value);
  // Mirrored about 1: a setting of 1.5 is sent as 0.5, and 1 stays 1.
  shader.setUniform1f("scale", 2.0f - settings->scale->value);
  // Supplies the geometry the shader runs over; the pictures it blends are the two textures bound
  // above.
  frame->draw(0, 0);
  shader.end();
  canvas->end();
}

void FeedbackShader::drawPreview(float divisor) {
  if (!canvas->isAllocated()) return;
  auto texture = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(canvas->getTexture().getId()));
  ImGui::Image(texture, ImVec2(640 / divisor, 360 / divisor), ImVec2(0, 0), ImVec2(1, 1));
}

void FeedbackShader::drawSettings() {
  CommonViews::BoolParameter(settings->lumaKeyEnabled);
  CommonViews::BoolParameter(settings->mainTakesPriority);
  bool auxiliaryWasOn = settings->allowAuxillary->boolValue;
  CommonViews::BoolParameter(settings->allowAuxillary);
  // Comparing the value before and after the checkbox catches the moment it is switched off, so
  // the links are removed once and not on every drawn frame.
  if (auxiliaryWasOn && !settings->allowAuxillary->boolValue) removeAuxConnections();

  // The selector is hidden while slot 1 is taken, since that connection overrides it. Testing for
  // the key is enough because detaching erases the slot. A new choice takes effect at once,
  // without waiting for the next shade call.
  if (!inputs.count(1)) {
    if (CommonViews::SizedSelector(settings->source, sourceNames, 200)) updateFeedbackSource();
    ImGui::SameLine();
  }
  CommonViews::HorizontalSpacing(3);
  // The button comes first in the condition, so it is drawn even while there is no ring.
  if (ImGui::Button("Clear Feedback Buffer") && feedbackSource) feedbackSource->resize();

  CommonViews::FloatParameter(settings->delayAmount, settings->delayAmountOscillator);
  CommonViews::FloatParameter(settings->scale, settings->scaleOscillator);

  ImGui::Text("Position");
  ImGui::SameLine();
  if (CommonViews::DropdownButton(settings->positionDropdown))
    settings->positionDropdown->open = !settings->positionDropdown->open;
  if (settings->positionDropdown->open)
    CommonViews::PositionPad("", formatString("##position%s", shaderId.c_str()), settings->translateX,
                             settings->translateY, settings->translateXOscillator, settings->translateYOscillator,
                             0.5625f);
  ImGui::NewLine();
  CommonViews::FloatParameter(settings->rotation, settings->rotationOscillator);
  CommonViews::FloatParameter(settings->mainAlpha, settings->mainAlphaOscillator);
  CommonViews::FloatParameter(settings->feedbackAlpha, settings->feedbackAlphaOscillator);
  CommonViews::FloatParameter(settings->feedbackMix, settings->feedbackMixOscillator);
  // The key sliders show only while luma keying is on; their values are kept while hidden.
  if (settings->lumaKeyEnabled->boolValue) {
    CommonViews::FloatParameter(settings->keyValue, settings->keyValueOscillator);
    CommonViews::FloatParameter(settings->keyThreshold, settings->keyThresholdOscillator);
  }
  // Clamped as in shade, so the name shown matches the mode drawn and the index stays inside the
  // list.
  int mode = std::clamp(settings->blendMode->intValue, 0, static_cast<int>(blendModeNames.size()) - 1);
  if (ImGui::BeginCombo("##BlendMode", blendModeNames[size_t(mode)].c_str())) {
    for (int i = 0; i < static_cast<int>(blendModeNames.size()); i++)
      if (ImGui::Selectable(blendModeNames[size_t(i)].c_str(), i == mode)) settings->blendMode->setValue(float(i));
    ImGui::EndCombo();
  }
}
