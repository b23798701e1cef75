/*
 * Runs editor edits through the executor, undoes and redoes them, and compares the live graph, the
 * Parameter and oscillator registries and the saved config along the way. Links are compared by
 * ends, type and slots, because undo remakes them under new ids, while nodes are compared by
 * pointer, because the same objects come back. Setup mostly goes through graph() and link(), which
 * add no undo step, so stack sizes and undo counts refer to the executor's edits. The helpers
 * before the tests tell whether a node's Parameters are registered and whether its id is in the
 * saved config.
 */
#include "core/ConfigService.h"
#include "params/OscillationService.h"
#include "params/ParameterService.h"
#include "shaders/effects/HSBSettings.h"
#include "sources/DisplayText.h"
#include "sources/ShaderSource.h"
#include "sources/TextSource.h"
#include "sources/VideoSourceService.h"
#include "params/WaveformOscillator.h"
#include "support/CommandGLTest.h"

#include <gtest/gtest.h>

namespace {
// The result is null for a node whose settings are of another type, and callers use it unchecked,
// so pass HSB nodes only.
std::shared_ptr<HSBSettings> hsb(const std::shared_ptr<Shader> &shader) {
  return std::dynamic_pointer_cast<HSBSettings>(shader->settings);
}

// Every Parameter a node registers: its own (a text source's look, a generator source's
// generator) and its built-in effects'.
std::vector<std::shared_ptr<Parameter>> nodeParameters(const std::shared_ptr<Connectable> &node) {
  std::vector<std::shared_ptr<Parameter>> result;
  auto add = [&](const std::vector<std::shared_ptr<Parameter>> &list) { result.insert(result.end(), list.begin(), list.end()); };
  std::vector<std::shared_ptr<Shader>> effects;
  if (auto shader = std::dynamic_pointer_cast<Shader>(node)) {
    add(shader->settings->parameters);
    effects = shader->optionalShaders;
  }
  // These casts don't exclude each other: a text or generator source is a VideoSource too, so its
  // own Parameters are added here and its built-in effects' further down.
  if (auto text = std::dynamic_pointer_cast<TextSource>(node)) add(text->displayText->parameters);
  if (auto generator = std::dynamic_pointer_cast<ShaderSource>(node)) add(generator->shader->settings->parameters);
  if (auto source = std::dynamic_pointer_cast<VideoSource>(node)) effects = source->optionalShaders.shaders;
  for (auto &effect : effects) add(effect->settings->parameters);
  return result;
}

// How many of the node's Parameters the registry holds (as the very objects).
size_t registered(const std::shared_ptr<Connectable> &node) {
  // Looking up by id isn't enough: another object registered under the same id would be found too,
  // so the pointer has to match as well.
  size_t count = 0;
  for (auto &parameter : nodeParameters(node))
    if (ParameterService::getService()->parameterForId(parameter->paramId) == parameter) count++;
  return count;
}

// The id is looked for in both sections, so the same check serves effects and sources.
bool saved(const std::shared_ptr<Connectable> &node) {
  auto config = CommandGLTest::savedConfig();
  return config["shaders"].contains(node->id()) || config["sources"].contains(node->id());
}
} // namespace

class GraphCommands : public CommandGLTest {};

TEST_F(GraphCommands, AddUndoRedoBringsBackTheSameNodeAndSavesEachStep) {
  auto shader = executor()->addShader(ShaderTypeHSB);
  ASSERT_TRUE(shader);
  EXPECT_TRUE(saved(shader));
  // Set on the object directly, with no step of its own. The value is there after the redo because
  // the same node returns, not one made afresh with default settings.
  hsb(shader)->hue->setValue(0.25f);

  executor()->undo();
  EXPECT_FALSE(graph()->shaders.count(shader->shaderId));
  EXPECT_FALSE(saved(shader));

  executor()->redo();
  EXPECT_EQ(graph()->shaders.at(shader->shaderId), shader);
  EXPECT_FLOAT_EQ(hsb(shader)->hue->value, 0.25f);
  EXPECT_TRUE(saved(shader));
  EXPECT_TRUE(shader->feedbackDestination) << "registered again with a ring";
}

TEST_F(GraphCommands, UndoingADeletionRemakesEveryLinkWithNewIds) {
  auto source = addPatternSource();
  auto upstream = graph()->makeShader(ShaderTypeMirror);
  auto node = graph()->makeShader(ShaderTypeHSB);
  std::vector<std::shared_ptr<Shader>> below;
  link(source, node, 0, 0);
  link(upstream, node, 0, 1);
  // Rounds 0 and 1 leave from slot 0 and round 2 from the aux slot. With the two links coming in,
  // the node has five, on more than one slot at each side.
  for (int i = 0; i < 3; i++) {
    below.push_back(graph()->makeShader(ShaderTypeHSB));
    link(node, below.back(), i == 2 ? auxOutputSlot : 0, 0);
  }
  auto before = links();
  std::set<std::string> oldIds;
  // Kept to show that the restored links are new ones: none of these ids may turn up after the
  // undo.
  for (auto &[id, connection] : graph()->connections) oldIds.insert(id);

  executor()->removeShader(node);
  EXPECT_FALSE(graph()->shaders.count(node->shaderId));
  // All five links have the removed node at one end, so none may stay behind.
  EXPECT_EQ(links().size(), 0u);

  executor()->undo();
  EXPECT_EQ(graph()->shaders.at(node->shaderId), node);
  EXPECT_EQ(links(), before) << "same ends, types and slots";
  for (auto &[id, connection] : graph()->connections) EXPECT_FALSE(oldIds.count(id));
  EXPECT_EQ(savedConfigIgnoringLinkIds()["connections"].size(), 5u) << "the restored links are saved";

  // Links change between the deletions: the second undo restores those of the second deletion.
  graph()->removeConnection(node->inputs.at(1)->id);
  executor()->redo();
  executor()->undo();
  before.erase({upstream->id(), node->id(), ConnectionTypeShader, 0, 1});
  EXPECT_EQ(links(), before);
}

TEST_F(GraphCommands, NodesComeBackWithTheirOscillatorsFavouritesAndStageMark) {
  auto oscillation = OscillationService::getService();
  auto parameters = ParameterService::getService();
  struct Case {
    const char *steps;
    std::function<std::shared_ptr<Shader>()> make;
    std::function<void(std::shared_ptr<Shader>)> takeOut;
    std::function<void()> bringBack;
  };
  Case cases[] = {
      {"deleted, then undone", [] { return graph()->makeShader(ShaderTypeHSB); },
       [](auto node) { executor()->removeShader(node); }, [] { executor()->undo(); }},
      {"added, undone, redone", [] { return executor()->addShader(ShaderTypeHSB); },
       [](auto) { executor()->undo(); }, [] { executor()->redo(); }},
      {"swapped for another effect, then undone", [] { return graph()->makeShader(ShaderTypeHSB); },
       [](auto node) { executor()->replaceShader(node, ShaderTypeBlur); }, [] { executor()->undo(); }},
  };
  for (auto &c : cases) {
    // Two cases make the node through the graph, so that the removal or swap is the step undone.
    // The "added" case needs the executor, because there the add itself is undone and redone.
    auto node = c.make();
    auto settings = hsb(node);
    // The hue oscillator is on and the saturation one stays off, so the checks after the return
    // tell apart "restored as it was" and "all switched on".
    settings->hueOscillator->enabled->boolValue = true;
    parameters->addFavorite(settings->saturation);
    parameters->toggleStageShader(node->shaderId);

    c.takeOut(node);
    // Leaving the graph switches the oscillator off, so its earlier state can't be read from the
    // object when the node returns; it has to be remembered elsewhere.
    EXPECT_FALSE(settings->hueOscillator->enabled->boolValue) << c.steps;
    EXPECT_FALSE(oscillation->oscillatorForParameter(settings->hue)) << c.steps;
    EXPECT_FALSE(parameters->isFavorite(settings->saturation)) << c.steps;
    EXPECT_FALSE(parameters->isStageShader(node->shaderId)) << c.steps;

    c.bringBack();
    EXPECT_EQ(oscillation->oscillatorForParameter(settings->hue), settings->hueOscillator) << c.steps;
    EXPECT_TRUE(settings->hueOscillator->enabled->boolValue) << c.steps;
    EXPECT_EQ(oscillation->oscillatorForParameter(settings->saturation), settings->saturationOscillator) << c.steps;
    EXPECT_FALSE(settings->saturationOscillator->enabled->boolValue) << c.steps;
    EXPECT_TRUE(parameters->isFavorite(settings->saturation)) << c.steps;
    EXPECT_TRUE(parameters->isStageShader(node->shaderId)) << c.steps;

    // Favourites and stage marks sit in a shared service, so they are taken off before the next
    // case starts.
    parameters->removeFavorite(settings->saturation);
    parameters->removeStageShader(node->shaderId);
  }
}

// A removed node leaves the registries, and undo puts it back with every oscillator as it was;
// redo takes them out again.
TEST_F(GraphCommands, RemovedNodesLeaveTheRegistriesAndUndoPutsThemBackWithTheirOscillators) {
  struct Case {
    const char *kind;
    std::function<std::shared_ptr<Connectable>()> add;
    std::function<void(std::shared_ptr<Connectable>)> remove;
  };
  Case cases[] = {
      {"effect", [] { return executor()->addShader(ShaderTypeHSB); },
       [](auto node) { executor()->removeShader(std::static_pointer_cast<Shader>(node)); }},
      {"generator source", [] { return executor()->addShaderVideoSource(82); },
       [](auto node) { executor()->removeVideoSource(std::static_pointer_cast<VideoSource>(node)); }},
      {"generator source swapped for another", [] { return executor()->addShaderVideoSource(82); },
       [](auto node) { executor()->replaceShaderSource(std::static_pointer_cast<VideoSource>(node), 66); }},
      {"text source", [] { return executor()->addTextVideoSource("Words"); },
       [](auto node) { executor()->removeVideoSource(std::static_pointer_cast<VideoSource>(node)); }},
  };
  auto oscillation = OscillationService::getService();
  for (auto &c : cases) {
    SCOPED_TRACE(c.kind);
    auto node = c.add();
    ASSERT_TRUE(node);
    size_t all = nodeParameters(node).size();
    // With no Parameters at all, the comparisons of counts below would hold as 0 == 0 and prove
    // nothing.
    ASSERT_GT(all, 0u);
    EXPECT_EQ(registered(node), all);
    // Every other oscillator on, wherever it sits (the node's own settings, its built-in effects,
    // a text source's position, which is on): each must come back as it was.
    std::vector<std::pair<std::shared_ptr<Oscillator>, bool>> oscillators;
    for (auto &parameter : nodeParameters(node))
      if (auto oscillator = oscillation->oscillatorForParameter(parameter)) {
        // The number collected so far picks the state: the first, third and fifth are switched on,
        // the second and fourth off, unless their Parameter is named X or Y.
        bool on = oscillators.size() % 2 == 0 || parameter->name == "X" || parameter->name == "Y";
        oscillator->enabled->setBoolValue(on);
        oscillators.emplace_back(oscillator, on);
      }
    ASSERT_GT(oscillators.size(), 2u);
    // With back false, no oscillator may be registered or on. With back true, each must be
    // registered as the same object, and on only if it was on before the removal.
    auto expectOscillators = [&](const char *step, bool back) {
      for (auto &[oscillator, on] : oscillators) {
        const std::string name = oscillator->parameter->name;
        EXPECT_EQ(oscillation->oscillatorForParameter(oscillator->parameter) == oscillator, back) << step << " " << name;
        EXPECT_EQ(oscillator->enabled->boolValue, back && on) << step << " " << name;
        // The switch is held both as boolValue and as a number, and the two must agree: 1 for on,
        // 0 for off. A restore that set just one of them would fail here.
        EXPECT_EQ(oscillator->enabled->value, back && on ? 1.0f : 0.0f) << step << " " << name << ": one on/off value";
      }
    };

    c.remove(node);
    EXPECT_EQ(registered(node), 0u) << "MIDI and the per-frame walk no longer reach it";
    for (auto &parameter : nodeParameters(node))
      EXPECT_FALSE(oscillation->oscillatorForParameter(parameter)) << parameter->name;
    expectOscillators("removed", false);

    executor()->undo();
    EXPECT_EQ(registered(node), all) << "back in the graph, back in the registry";
    expectOscillators("undone", true);
    // The second round shows that redo takes the node out as completely as the first removal did,
    // and that the states survive being put away and brought back more than once.
    executor()->redo();
    expectOscillators("redone", false);
    executor()->undo();
    expectOscillators("undone again", true);
  }
}

TEST_F(GraphCommands, ClearingTheSourcesUnregistersThemAndBreaksTheirLinks) {
  auto text = std::static_pointer_cast<TextSource>(executor()->addTextVideoSource("Words"));
  auto effect = graph()->makeShader(ShaderTypeHSB);
  link(text, effect);
  ASSERT_EQ(OscillationService::getService()->oscillatorForParameter(text->displayText->displayX),
            text->displayText->xOscillator);

  // Called on the service, not the executor, so the unregistering and unlinking must happen
  // without a removal command.
  VideoSourceService::getService()->clear();
  EXPECT_EQ(registered(text), 0u);
  EXPECT_FALSE(OscillationService::getService()->oscillatorForParameter(text->displayText->displayX));
  // A link is known in three places: the graph's map, the inputs of its end and the outputs of its
  // start. The clear has to empty all three, or the effect would keep a source that is gone.
  EXPECT_TRUE(graph()->connections.empty());
  EXPECT_TRUE(effect->inputs.empty()) << "the effect is no longer fed by the cleared source";
  EXPECT_TRUE(text->outputs.empty());
}

TEST_F(GraphCommands, RelinkingAroundAStageNodeLeavesTheStageMarksAsTheyWere) {
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  link(a, b);
  auto parameters = ParameterService::getService();
  // Both ends are marked, so the undo has to restore b's mark and remake a->b without touching the
  // mark that a still has.
  parameters->toggleStageShader(a->shaderId);
  parameters->toggleStageShader(b->shaderId);

  executor()->removeShader(b);
  executor()->undo();
  EXPECT_TRUE(parameters->isStageShader(a->shaderId)) << "remaking a->b must not move a's mark";
  EXPECT_TRUE(parameters->isStageShader(b->shaderId));
  // The marks are in a shared service and would otherwise outlast this test.
  parameters->removeStageShader(a->shaderId);
  parameters->removeStageShader(b->shaderId);
}

TEST_F(GraphCommands, UndoingALinkGivesTheInputBackToTheLinkItReplaced) {
  auto first = addPatternSource("first");
  auto second = addPatternSource("second");
  auto shader = graph()->makeShader(ShaderTypeHSB);
  link(first, shader);

  // Input slot 0 already holds first's link, so this edit replaces it. Both changes belong to one
  // step: undo removes second's link and makes first's again.
  auto made = executor()->makeConnection(second, shader, ConnectionTypeSource, 0, 0, true);
  ASSERT_TRUE(made);
  EXPECT_EQ(links(), (std::set<Link>{{"second", shader->shaderId, ConnectionTypeSource, 0, 0}}));

  executor()->undo();
  EXPECT_EQ(links(), (std::set<Link>{{"first", shader->shaderId, ConnectionTypeSource, 0, 0}}));
  // The sources' own output lists are checked too, since a link taken out of the graph's map could
  // still be listed at its start.
  EXPECT_TRUE(second->outputs.empty());
  EXPECT_EQ(savedConfigIgnoringLinkIds()["connections"].size(), 1u);

  executor()->redo();
  EXPECT_EQ(links(), (std::set<Link>{{"second", shader->shaderId, ConnectionTypeSource, 0, 0}}));
  EXPECT_TRUE(first->outputs.empty());
}

TEST_F(GraphCommands, UndoAndRedoFindLinksThatAnotherUndoRemade) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  // Four steps are recorded: link source->a, link a->b, break a->b, remove b. By the last one b
  // has no links, so undoing it brings back b alone, and the undo after that remakes a->b.
  executor()->makeConnection(source, a, ConnectionTypeSource, 0, 0, true);
  auto link = executor()->makeConnection(a, b, ConnectionTypeShader, 0, 0, true);
  executor()->breakConnection(link);
  executor()->removeShader(b);

  executor()->undo(); // b back, without links
  executor()->undo(); // a->b made anew
  EXPECT_EQ(links().size(), 2u);
  // At this point the two link steps are still on the stack. Removing a and undoing that replaces
  // both links they made, so the undos below can find them only by what they join, not by the old
  // ids.
  executor()->removeShader(a);
  executor()->undo(); // both of a's links remade under new ids
  executor()->undo(); // ...and still found: the link a->b goes
  EXPECT_EQ(links(), (std::set<Link>{{source->id(), a->shaderId, ConnectionTypeSource, 0, 0}}));
  executor()->undo();
  EXPECT_TRUE(links().empty());
}

TEST_F(GraphCommands, UndoNeverLinksToNodesThatLeftTheGraph) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  auto c = graph()->makeShader(ShaderTypeHSB);
  link(source, a);
  link(a, b);
  link(b, c);

  executor()->removeShader(b);
  // Swapped for another effect from the node's own browser: not an undoable edit.
  auto swapped = graph()->replaceShader(c, ShaderTypeMirror);
  executor()->undo();
  // The removal of b took out a->b and b->c. The start of the first is still in the graph, but c
  // has been swapped out, so only a->b is remade, next to the untouched source->a.
  EXPECT_EQ(links(), (std::set<Link>{{source->id(), a->shaderId, ConnectionTypeSource, 0, 0},
                                     {a->shaderId, b->shaderId, ConnectionTypeShader, 0, 0}}));
  EXPECT_TRUE(c->inputs.empty());

  // A link whose end has gone is not made again by a redo either.
  auto made = executor()->makeConnection(b, swapped, ConnectionTypeShader, 0, 0, true);
  ASSERT_TRUE(made);
  // The undo leaves the link step to be redone. The node at its end is then removed through the
  // graph, which keeps that step, so the redo runs with one end missing.
  executor()->undo();
  graph()->removeShader(swapped);
  executor()->redo();
  EXPECT_TRUE(b->outputs.empty());
  // Only source->a and a->b are left: the redo added nothing.
  EXPECT_EQ(graph()->connections.size(), 2u);
}

TEST_F(GraphCommands, RemovalHoldingAReplacedObjectLeavesTheLiveNodeAlone) {
  auto stale = graph()->makeShader(ShaderTypeHSB);
  executor()->removeShader(stale);
  // Another object comes under the same id, as a strand file loaded again does.
  auto live = graph()->shaderForType(ShaderTypeHSB, stale->shaderId, 0);
  graph()->addShader(live);
  auto source = addPatternSource();
  link(source, live);

  // Removal goes by object, not by id. Matching the id alone would take out the live node and its
  // link.
  executor()->removeShader(stale);
  EXPECT_EQ(executor()->undoStack.size(), 1u) << "nothing removed, no step";
  // Nothing was undone, so there is nothing to redo and the live node must stay linked.
  executor()->redo();
  EXPECT_EQ(graph()->shaders.at(live->shaderId), live);
  EXPECT_EQ(live->inputs.size(), 1u);
}

TEST_F(GraphCommands, PasteIsOneStepThatUndoRemovesAndRedoBringsBack) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeMirror);
  link(source, a);
  link(a, b);
  // A value set on the original, which the pasted copy has to carry.
  hsb(a)->x->setValue(300);
  std::vector<std::shared_ptr<Connectable>> handed;
  // The handler is given the pasted nodes in the order they were copied, so the first is a's copy
  // and the second b's.
  executor()->pastedNodeHandler = [&](std::shared_ptr<Connectable> node) { handed.push_back(node); };

  executor()->copy({a, b});
  executor()->paste();
  // The handler refers to a local list, so it has to be taken off before this test ends, and
  // before the ASSERT below that could leave early.
  executor()->pastedNodeHandler = nullptr;
  ASSERT_EQ(handed.size(), 2u);
  auto copyA = std::static_pointer_cast<Shader>(handed[0]), copyB = std::static_pointer_cast<Shader>(handed[1]);
  EXPECT_EQ(copyB->type(), ShaderTypeMirror);
  EXPECT_FLOAT_EQ(hsb(copyA)->x->value, 300);
  auto pastedLinks = links();
  // The source wasn't copied, so a's copy is fed by the original source. The link between a and b
  // is made between the copies instead, which brings the total to four.
  EXPECT_TRUE(pastedLinks.count({source->id(), copyA->shaderId, ConnectionTypeSource, 0, 0}));
  EXPECT_TRUE(pastedLinks.count({copyA->shaderId, copyB->shaderId, ConnectionTypeShader, 0, 0}));
  EXPECT_EQ(executor()->undoStack.size(), 1u);

  executor()->undo();
  EXPECT_EQ(graph()->shaders.size(), 2u);
  EXPECT_EQ(links().size(), 2u);
  // The source's slot fed both a and its copy after the paste; undo leaves just the link to a.
  EXPECT_EQ(source->outputs.at(0).size(), 1u);
  EXPECT_FALSE(saved(copyA));

  executor()->redo();
  EXPECT_EQ(graph()->shaders.at(copyA->shaderId), copyA);
  EXPECT_EQ(graph()->shaders.at(copyB->shaderId), copyB);
  EXPECT_EQ(links(), pastedLinks);
  EXPECT_TRUE(savedConfigIgnoringLinkIds()["connections"].size() == 4u);
}

TEST_F(GraphCommands, InsertingIntoAChainIsOneStep) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  auto c = graph()->makeShader(ShaderTypeHSB);
  link(source, a);
  // Slot 0 of a feeds two nodes, on input slots 0 and 1. The inserted node has to take over both
  // links and keep those input slots, while a is left feeding only the inserted node.
  link(a, b, 0, 0);
  link(a, c, 0, 1);
  auto chain = links();

  auto inserted = executor()->insertShader(a, ShaderTypeMirror, 0);
  ASSERT_TRUE(inserted);
  auto through = std::set<Link>{{source->id(), a->shaderId, ConnectionTypeSource, 0, 0},
                                {a->shaderId, inserted->shaderId, ConnectionTypeShader, 0, 0},
                                {inserted->shaderId, b->shaderId, ConnectionTypeShader, 0, 0},
                                {inserted->shaderId, c->shaderId, ConnectionTypeShader, 0, 1}};
  EXPECT_EQ(links(), through);
  EXPECT_EQ(savedConfigIgnoringLinkIds()["connections"].size(), 4u);
  EXPECT_EQ(executor()->undoStack.size(), 1u);

  executor()->undo();
  EXPECT_FALSE(graph()->shaders.count(inserted->shaderId));
  EXPECT_EQ(links(), chain);
  executor()->redo();
  EXPECT_EQ(graph()->shaders.at(inserted->shaderId), inserted);
  EXPECT_EQ(links(), through);

  // A slot that feeds nothing: the new node simply follows.
  auto after = executor()->insertShader(b, ShaderTypeHSB, 0);
  EXPECT_EQ(after->inputs.at(0)->start, b);
}

TEST_F(GraphCommands, AddConnectRemoveThenThreeUndosAndThreeRedosLeaveTheSameGraphAndFile) {
  auto source = addPatternSource();
  auto old = graph()->makeShader(ShaderTypeMirror);
  link(source, old);
  // Saved here so that the file holds the setup graph, giving the three undos a starting state to
  // be compared with.
  ConfigService::getService()->saveConfig();
  auto fileBefore = savedConfigIgnoringLinkIds();
  auto graphBefore = links();

  auto shader = executor()->addShader(ShaderTypeHSB);
  executor()->makeConnection(source, shader, ConnectionTypeSource, 0, 0, true);
  // This takes the link source->old with it, so one shader and one link remain, which the two
  // ASSERTs confirm.
  executor()->removeShader(old);
  auto graphAfter = links();
  auto shadersAfter = graph()->shaders;
  auto fileAfter = savedConfigIgnoringLinkIds();
  ASSERT_EQ(shadersAfter.size(), 1u);
  ASSERT_EQ(graphAfter.size(), 1u);

  for (int i = 0; i < 3; i++) executor()->undo();
  EXPECT_EQ(links(), graphBefore);
  // Link ids are left out of the comparison, since undoing the removal makes source->old again
  // under a new one.
  EXPECT_EQ(savedConfigIgnoringLinkIds(), fileBefore);
  for (int i = 0; i < 3; i++) executor()->redo();

  EXPECT_EQ(links(), graphAfter);
  // Compares the whole map, ids and pointers, so the redone add must bring back the very same
  // shader.
  EXPECT_EQ(graph()->shaders, shadersAfter);
  EXPECT_EQ(savedConfigIgnoringLinkIds(), fileAfter);
}

// A Blend whose first input loses its chain is no longer rendered: it shows an empty frame, not
// the last picture of the node that fed it (which the output window and a recording would show
// too), until undo brings the chain and its picture back.
TEST_F(GraphCommands, AMixerCutOffFromItsFirstInputShowsNoPictureOfTheRemovedChain) {
  struct Case {
    const char *name;
    std::function<void(const std::shared_ptr<Shader> &hue, const std::shared_ptr<Shader> &blend)> cut;
  };
  const Case cases[] = {
      {"the node feeding it deleted", [](auto &hue, auto &) { executor()->removeShader(hue); }},
      {"the link into it broken", [](auto &, auto &blend) { executor()->breakConnection(blend->inputs.at(0)); }},
  };
  const std::pair<int, int> points[] = {{5, 5}, {40, 5}, {5, 20}, {40, 20}};
  for (const Case &path : cases) {
    SCOPED_TRACE(path.name);
    // Every case starts with an empty history and graph, so the single undo at the end takes back
    // the cut and nothing else.
    executor()->clear();
    graph()->clear();
    auto first = addPatternSource("first");
    auto second = addPatternSource("second");
    auto hue = graph()->makeShader(ShaderTypeHSB);
    hsb(hue)->hue->setValue(1.0f / 3.0f);
    auto blend = graph()->makeShader(ShaderTypeBlend);
    link(first, hue);
    link(hue, blend, 0, 0);
    link(second, blend, 0, 1);
    renderFrame();
    // The picture before the cut, one pixel for each point, is what the undo has to bring back.
    std::vector<Rgba> mixed;
    for (auto [x, y] : points) mixed.push_back(readPixel(*blend->canvas, x, y));
    // If the blend were blank already, finding it blank after the cut would prove nothing.
    ASSERT_NE(mixed.front(), Clear);

    path.cut(hue, blend);
    // Two frames are drawn, so that a picture appearing again in the second one is caught as well.
    renderFrame();
    renderFrame();
    for (auto [x, y] : points) EXPECT_EQ(readPixel(*blend->canvas, x, y), Clear) << x << "," << y;

    executor()->undo();
    renderFrame();
    // Compared with near() rather than exactly, as the picture is rendered anew after the undo.
    for (size_t i = 0; i < mixed.size(); ++i)
      EXPECT_TRUE(near(readPixel(*blend->canvas, points[i].first, points[i].second), mixed[i])) << i;
  }
}
