/*
 * Exercises the life of a graph: making, linking, inserting and removing nodes, then saving and
 * loading them. The state is spread over several services: the graph holds shaders and
 * connections, the video source service holds sources, the feedback service finds rings by node
 * id, and the parameter service holds stage marks. Nodes and connections also point at each other,
 * so the tests look at the registries and at the nodes' own inputs and outputs. Most tests keep a
 * pointer to a removed node in order to inspect it; those about release keep weak pointers
 * instead.
 */
#include "core/ConfigService.h"
#include "core/LayoutStateService.h"
#include "graph/FeedbackSourceService.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "params/ParameterService.h"
#include "shaders/effects/HSBShader.h"
#include "sources/VideoSourceService.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

} // namespace

class ShaderChainer : public GraphGLTest {};

TEST_F(ShaderChainer, MakeShaderAddsItWithRingFramesAndSelector) {
  auto shader = graph()->makeShader(ShaderTypeMirror);
  ASSERT_TRUE(shader);
  EXPECT_EQ(graph()->shaderForId(shader->shaderId), shader);
  ASSERT_TRUE(shader->feedbackDestination);
  EXPECT_EQ(FeedbackSourceService::getService()->feedbackSourceForId(shader->shaderId), shader->feedbackDestination);
  // The ring is registered at once but holds no frames yet, unlike the canvas, which already has
  // its full width.
  EXPECT_TRUE(shader->feedbackDestination->frames.empty());
  EXPECT_EQ(shader->canvas->getWidth(), Width);
  EXPECT_EQ(shader->settings->selector->intValue, ShaderTypeMirror);
  EXPECT_TRUE(shader->settings->selector->boolValue);
  EXPECT_EQ(graph()->makeShader(ShaderTypeNone), nullptr);
}

TEST_F(ShaderChainer, RemoveShaderTakesItsConnectionsRingSelectionAndStageMark) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  link(source, a);
  link(a, b);
  graph()->selectConnectable(a);
  ParameterService::getService()->toggleStageShader(a->shaderId);

  // The local pointer keeps the object alive after this call, so its cleared ring can be checked
  // below along with the registries.
  graph()->removeShader(a);

  EXPECT_FALSE(graph()->shaders.count(a->shaderId));
  EXPECT_TRUE(graph()->connections.empty());
  EXPECT_TRUE(source->outputs.empty());
  EXPECT_TRUE(b->inputs.empty());
  EXPECT_FALSE(a->feedbackDestination);
  EXPECT_FALSE(FeedbackSourceService::getService()->feedbackSourceForId(a->shaderId));
  EXPECT_EQ(graph()->selectedConnectable, nullptr);
  EXPECT_FALSE(ParameterService::getService()->isStageShader(a->shaderId));

  // Removing it again changes nothing.
  graph()->selectConnectable(b);
  // With b selected, a second removal that cleared the selection without comparing nodes would
  // show up here.
  graph()->removeShader(a);
  EXPECT_EQ(graph()->selectedConnectable, b);
}

TEST_F(ShaderChainer, RemovedConnectionsAndAClearedGraphFreeTheirObjects) {
  // Nodes and connections hold each other: only detaching both ends lets them go.
  std::weak_ptr<Connectable> source, first, second, third;
  // Weak pointers watch the objects without keeping them alive; a shared pointer held out here
  // would make the expiry checks fail.
  std::weak_ptr<Connection> removed, kept;
  {
    // The strong pointers live only in this block. Once it closes, whatever still exists is held
    // by the services or by the nodes and connections themselves.
    auto pattern = addPatternSource();
    auto a = graph()->makeShader(ShaderTypeHSB), b = graph()->makeShader(ShaderTypeHSB),
         c = graph()->makeShader(ShaderTypeHSB);
    link(pattern, a);
    kept = link(a, b);
    auto extra = link(b, c);
    removed = extra;
    graph()->removeConnection(extra->id);
    source = pattern;
    first = a;
    second = b;
    third = c;
  }
  // The link from b to c has left the registry and both its ends, so nothing owns it, while the
  // link from a to b is still in the graph.
  EXPECT_TRUE(removed.expired());
  EXPECT_FALSE(kept.expired());

  graph()->clear();
  // Clearing the graph does not drop the sources, which belong to this service, so both calls are
  // needed before the pattern can expire.
  VideoSourceService::getService()->clear();
  for (auto &node : {source, first, second, third}) EXPECT_TRUE(node.expired());
  EXPECT_TRUE(kept.expired());
}

TEST_F(ShaderChainer, RemovingAReplacedObjectLeavesTheNodeNowUnderItsIdAlast) {
  // Two objects under one id, as when an undo step holds a node that another has replaced.
  auto source = addPatternSource();
  auto stale = graph()->makeShader(ShaderTypeHSB);
  // Built under the id of the first shader, this object is not in the graph until addShader puts
  // it in the map entry that the stale one held.
  auto live = graph()->shaderForType(ShaderTypeHSB, stale->shaderId, 0);
  graph()->addShader(live);
  link(source, live);
  ParameterService::getService()->toggleStageShader(live->shaderId);

  // The id alone would find the live node. Removal has to compare objects, or it would take away
  // the live node's map entry, ring, input link and stage mark.
  graph()->removeShader(stale);

  EXPECT_EQ(graph()->shaders.at(live->shaderId), live);
  EXPECT_EQ(FeedbackSourceService::getService()->feedbackSourceForId(live->shaderId), live->feedbackDestination);
  EXPECT_EQ(live->inputs.size(), 1u);
  EXPECT_TRUE(ParameterService::getService()->isStageShader(live->shaderId));
  ParameterService::getService()->removeStageShader(live->shaderId);
}

TEST_F(ShaderChainer, RemovingAReplacedSourceObjectLeavesTheSourceNowUnderItsIdAlast) {
  // This object is never added to the service; it only shares its id with the source that is.
  auto stale = std::make_shared<PatternSource>("pattern");
  auto live = addPatternSource("pattern");
  auto shader = graph()->makeShader(ShaderTypeHSB);
  link(live, shader);

  VideoSourceService::getService()->removeVideoSource(stale);

  EXPECT_EQ(VideoSourceService::getService()->videoSourceForId("pattern"), live);
  EXPECT_EQ(FeedbackSourceService::getService()->feedbackSourceForId("pattern"), live->feedbackDestination);
  EXPECT_EQ(shader->inputs.size(), 1u);

  // The same call with the registered object does remove it, and takes its link out of the
  // shader's inputs as well.
  VideoSourceService::getService()->removeVideoSource(live);
  EXPECT_FALSE(VideoSourceService::getService()->videoSourceForId("pattern"));
  EXPECT_TRUE(shader->inputs.empty());
}

TEST_F(ShaderChainer, RemovedShaderIsNotReallocatedOnLayoutChange) {
  auto kept = graph()->makeShader(ShaderTypeHSB);
  auto removed = graph()->makeShader(ShaderTypeHSB);
  graph()->removeShader(removed);
  // Only a weak pointer is kept. The removal on the next line finds the shader by id, and the
  // temporary shared pointers there end with the statement, so the test itself does not keep it
  // alive.
  std::weak_ptr<Shader> released = graph()->makeShader(ShaderTypeHSB);
  graph()->removeShader(graph()->shaderForId(released.lock()->shaderId));

  // Changing the resolution makes the layout service tell its subscribers; the kept shader follows
  // with a canvas 426 wide.
  LayoutStateService::getService()->setResolution(0);

  EXPECT_EQ(kept->canvas->getWidth(), 426);
  // A removed shader gave back its frames and is not given new ones.
  EXPECT_EQ(removed->canvas->getWidth(), 0);
  // The subscription does not keep a removed shader alive.
  EXPECT_TRUE(released.expired());
  LayoutStateService::getService()->setResolution(3);
}

TEST_F(ShaderChainer, TerminalAndLastShaderInChain) {
  auto p = graph()->makeShader(ShaderTypeHSB);
  auto q = graph()->makeShader(ShaderTypeHSB);
  auto r = graph()->makeShader(ShaderTypeHSB);
  EXPECT_TRUE(graph()->isTerminal(p));
  EXPECT_EQ(graph()->lastShaderInChain(p), p);
  // The third argument of link is the output slot and the fourth the input slot. An output on the
  // auxiliary slot alone leaves p terminal; the plain link to r, which uses slot 0, ends that.
  link(p, q, auxOutputSlot, 0);
  EXPECT_TRUE(graph()->isTerminal(p));
  link(p, r);
  EXPECT_FALSE(graph()->isTerminal(p));
  // With both slots in use the walk ends at q, the node on the auxiliary slot, not at r on slot 0.
  EXPECT_EQ(graph()->lastShaderInChain(p), q);
  EXPECT_TRUE(graph()->isShaderOfType(q, ShaderTypeHSB));
  EXPECT_FALSE(graph()->isShaderOfType(q, ShaderTypeMirror));
}

TEST_F(ShaderChainer, ConnectingIntoAnOccupiedSlotBreaksTheOldLink) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  auto first = link(source, b);
  // Both links end in input slot 0 of b. An input slot holds a single connection while an output
  // slot holds a list, so the newcomer displaces the first link.
  auto second = link(a, b);
  EXPECT_FALSE(graph()->connections.count(first->id));
  // The emptied slot is erased from the map too, not left behind as an empty list, so
  // outputs.empty() can be used to ask whether a node feeds anything.
  EXPECT_TRUE(source->outputs.empty());
  EXPECT_EQ(b->inputs.at(0), second);
  EXPECT_EQ(graph()->allConnections().size(), 1u);
}

TEST_F(ShaderChainer, StageMarkMovesToTheNewEnd) {
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  ParameterService::getService()->toggleStageShader(a->shaderId);
  // Once a feeds b it no longer ends the chain, so making the link moves its mark to b; the test
  // never marks b itself.
  link(a, b);
  EXPECT_FALSE(ParameterService::getService()->isStageShader(a->shaderId));
  EXPECT_TRUE(ParameterService::getService()->isStageShader(b->shaderId));
  ParameterService::getService()->removeStageShader(b->shaderId);
}

TEST_F(ShaderChainer, InsertPutsANodeBetweenAStartAndAllItFeeds) {
  auto source = addPatternSource();
  auto e1 = graph()->makeShader(ShaderTypeHSB);
  auto e2 = graph()->makeShader(ShaderTypeHSB);
  auto inserted = graph()->makeShader(ShaderTypeMirror);
  auto old = link(source, e1);
  link(source, e2, 0, 0);

  // The refusal has to come before any link is touched, since the counts below start from the two
  // original links.
  EXPECT_THROW(graph()->insertConnectable(source, inserted, auxOutputSlot), std::invalid_argument);
  graph()->insertConnectable(source, inserted, 0);

  ASSERT_EQ(source->outputs.at(0).size(), 1u);
  EXPECT_EQ(source->outputs.at(0)[0]->end, inserted);
  ASSERT_EQ(inserted->outputs.at(0).size(), 2u);
  EXPECT_EQ(e1->inputs.at(0)->start, inserted);
  EXPECT_EQ(e2->inputs.at(0)->start, inserted);
  // Two links become three: source to inserted, then inserted to e1 and to e2. The old ones are
  // replaced by new connections, so their ids are gone.
  EXPECT_EQ(graph()->connections.size(), 3u);
  EXPECT_FALSE(graph()->connections.count(old->id));

  // Inserting a node below itself would close a loop.
  graph()->insertConnectable(inserted, source, 0);
  EXPECT_EQ(inserted->outputs.at(0).size(), 2u);
}

TEST_F(ShaderChainer, TransferMovesOutputsAndCopiesInputs) {
  auto source = addPatternSource();
  auto old = graph()->makeShader(ShaderTypeHSB);
  auto below = graph()->makeShader(ShaderTypeHSB);
  auto replacement = graph()->makeShader(ShaderTypeMirror);
  link(source, old);
  link(old, below);
  // Inputs can be copied because one output may feed many nodes, so the source ends up feeding
  // both. Outputs have to move, because the input slot of the node below takes only one link.
  graph()->transferConnections(old, replacement);
  EXPECT_EQ(replacement->inputs.at(0)->start, source);
  EXPECT_EQ(old->inputs.at(0)->start, source);
  EXPECT_EQ(below->inputs.at(0)->start, replacement);
  EXPECT_TRUE(old->outputs.empty());
}

TEST_F(ShaderChainer, StrandListsUpstreamBeforeDownstream) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeMirror);
  auto sa = link(source, a);
  auto ab = link(a, b);
  Strand strand = graph()->strandForConnectable(a);
  // The node asked for comes first, then what feeds it, then what it feeds. The name below runs in
  // chain order instead, from the source to the end.
  EXPECT_EQ(strand.connectables, (std::vector<std::shared_ptr<Connectable>>{a, source, b}));
  EXPECT_EQ(strand.connections, (std::vector<std::shared_ptr<Connection>>{sa, ab}));
  EXPECT_EQ(strand.name, "Pattern->HSB->Mirror");
}

TEST_F(ShaderChainer, GraphSectionsRoundTripAndLoadersRefuseLoops) {
  auto source = addPatternSource("source-id");
  auto a = std::static_pointer_cast<HSBShader>(graph()->makeShader(ShaderTypeHSB));
  auto b = graph()->makeShader(ShaderTypeMirror);
  a->settings->saturation->setValue(1.5f);
  a->settings->x->setValue(300);
  a->settings->y->setValue(40);
  auto sa = link(source, a);
  link(a, b);
  nlohmann::json shadersSection = graph()->config();
  nlohmann::json connectionsSection = graph()->connectionsConfig();
  ASSERT_EQ(connectionsSection.size(), 2u);
  EXPECT_EQ(connectionsSection[sa->id]["start"], "source-id");
  EXPECT_EQ(shadersSection[a->shaderId]["shaderType"], ShaderTypeHSB);

  // A looping link in a file is refused like any other.
  nlohmann::json loop = {{"type", 0}, {"start", b->shaderId}, {"end", a->shaderId}, {"inputSlot", 1},
                         {"outputSlot", 0}, {"id", "x"}};
  // The loop aims at input slot 1 of a, which is free, so no occupied slot could be what keeps it
  // out; the last check sees that the slot stays empty.
  connectionsSection["zz-loop"] = loop;

  // The source stays in its own service through this, so its id can still be found when the links
  // are loaded.
  graph()->clear();
  auto ids = graph()->loadShaders(shadersSection);
  graph()->loadConnections(connectionsSection);

  EXPECT_EQ(ids.size(), 2u);
  auto loaded = std::static_pointer_cast<HSBShader>(graph()->shaderForId(a->shaderId));
  ASSERT_TRUE(loaded);
  EXPECT_NE(loaded, a);
  EXPECT_FLOAT_EQ(loaded->settings->saturation->value, 1.5f);
  EXPECT_FLOAT_EQ(loaded->settings->x->value, 300.0f);
  EXPECT_EQ(graph()->connections.size(), 2u);
  // Links are found again by their ends, not by id: both are back, but the first no longer goes by
  // its saved id.
  EXPECT_FALSE(graph()->connections.count(sa->id));
  EXPECT_EQ(loaded->inputs.at(0)->start, source);
  EXPECT_EQ(loaded->inputs.count(1), 0u);
}

// Links come from a file in key order, not chain order: every node's feedback settings still
// follow the source at the head of its chain, and a chain without one gets settings of its own.
TEST_F(ShaderChainer, LoadedLinksInAnyOrderGiveEveryNodeItsSourcesSettings) {
  auto source = addPatternSource("source-id");
  auto a = graph()->makeShader(ShaderTypeHSB), b = graph()->makeShader(ShaderTypeMirror);
  auto c = graph()->makeShader(ShaderTypePixel), last = graph()->makeShader(ShaderTypeHSB);
  auto linkOf = [](const std::string &start, const std::shared_ptr<Shader> &end, int type = ConnectionTypeShader) {
    return nlohmann::json{{"type", type}, {"start", start}, {"end", end->shaderId}, {"inputSlot", 0}, {"outputSlot", 0}};
  };
  // The chain runs source, a, b, c, last, but the keys load it as b to c, a to b, source to a, c
  // to last. When link 1 is made b has no source yet, so settings taken over only at linking time
  // would leave b and c with the wrong ones.
  nlohmann::json section = {{"1", linkOf(b->shaderId, c)},
                            {"2", linkOf(a->shaderId, b)},
                            {"3", linkOf("source-id", a, ConnectionTypeSource)},
                            {"4", linkOf(c->shaderId, last)}};
  graph()->loadConnections(section);
  ASSERT_EQ(graph()->connections.size(), 4u);
  for (auto &shader : {a, b, c, last}) EXPECT_EQ(shader->feedbackDestination->settings, source->settings);

  graph()->clear();
  auto d = graph()->makeShader(ShaderTypeHSB), e = graph()->makeShader(ShaderTypeMirror);
  // Kept for comparison: after loading, e must have neither these settings nor those of d, the
  // node that feeds it.
  auto before = e->feedbackDestination->settings;
  graph()->loadConnections({{"1", linkOf(d->shaderId, e)}});
  ASSERT_TRUE(e->feedbackDestination->settings);
  EXPECT_NE(e->feedbackDestination->settings, before);
  EXPECT_NE(e->feedbackDestination->settings, d->feedbackDestination->settings);
}

TEST_F(ShaderChainer, ConnectionsToMissingNodesAreDropped) {
  auto a = graph()->makeShader(ShaderTypeHSB);
  nlohmann::json section = {
      {"c1", {{"type", 0}, {"start", a->shaderId}, {"end", "missing"}, {"inputSlot", 0}, {"outputSlot", 0}}},
      {"c2", {{"type", 2}, {"start", a->shaderId}, {"end", a->shaderId}, {"inputSlot", 0}, {"outputSlot", 0}}},
  };
  // The first entry ends at an id no node has, and the second starts and ends at the same node.
  // Neither may throw or leave a connection behind.
  graph()->loadConnections(section);
  EXPECT_TRUE(graph()->connections.empty());
}

TEST_F(ShaderChainer, ConfigurationFileRestoresTheGraphAndAnEmptyOneEmptiesIt) {
  // Snapshots outside "config.json", which every edit below saves again.
  TempFolder folder;
  std::string withGraph = folder.path() + "/graph.json", empty = folder.path() + "/empty.json";
  auto config = ConfigService::getService();
  // Saved before any node is made, so this file describes an empty graph.
  config->saveConfigFile(empty);
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypePixel);
  link(a, b);
  config->saveConfigFile(withGraph);

  // Loading replaces the graph with new objects under the saved ids.
  ASSERT_TRUE(config->loadConfigFile(withGraph));
  // The variable b still points at the object from before the load, so its id can be used to look
  // up the new one.
  auto loadedB = graph()->shaderForId(b->shaderId);
  ASSERT_TRUE(loadedB);
  EXPECT_NE(loadedB, b);
  EXPECT_EQ(loadedB->inputs.at(0)->start, graph()->shaderForId(a->shaderId));

  // Added after both files were written, so neither names it, and loading the empty one has to
  // remove it.
  addPatternSource("leftover");
  ASSERT_TRUE(config->loadConfigFile(empty));
  EXPECT_TRUE(graph()->shaders.empty());
  EXPECT_TRUE(graph()->connections.empty());
  EXPECT_FALSE(VideoSourceService::getService()->videoSourceForId("leftover"));
}

// Two output-sized frames per node made while a workspace loads would hold gigabytes of a large
// one before anything draws: a loaded node gets them at the graph's first render.
TEST_F(ShaderChainer, ALoadedWorkspaceGetsItsFramesAtItsFirstRender) {
  TempFolder folder;
  std::string saved = folder.path() + "/graph.json";
  auto config = ConfigService::getService();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypePixel);
  link(a, b);
  EXPECT_TRUE(a->canvas->isAllocated()) << "a node added by hand has its frames at once";
  config->saveConfigFile(saved);

  ASSERT_TRUE(config->loadConfigFile(saved));
  auto loadedA = graph()->shaderForId(a->shaderId), loadedB = graph()->shaderForId(b->shaderId);
  ASSERT_TRUE(loadedA && loadedB);
  // Loading makes the node objects but not their frames, so both buffers are still unallocated
  // here.
  EXPECT_FALSE(loadedA->canvas->isAllocated());
  EXPECT_FALSE(loadedB->scratch->isAllocated());

  renderFrame();
  // The file's own output resolution.
  ImVec2 size = LayoutStateService::getService()->resolutionSize;
  for (auto &shader : {loadedA, loadedB}) {
    EXPECT_EQ(shader->canvas->getWidth(), size.x);
    EXPECT_EQ(shader->scratch->getHeight(), size.y);
  }
}

TEST_F(ShaderChainer, RemovedSourceIsNotSetUpAgainOnLayoutChange) {
  auto kept = addPatternSource("kept");
  auto removed = addPatternSource("removed");
  VideoSourceService::getService()->removeVideoSource("removed");
  LayoutStateService::getService()->notifyObservers();
  // The counter goes up once when a source is added and once more for the notification: the kept
  // source reaches 2, the removed one stays at 1.
  EXPECT_EQ(kept->setups, 2);
  EXPECT_EQ(removed->setups, 1);
}

TEST_F(ShaderChainer, ReplacingALinkTheRegistryLostDetachesItsStartToo) {
  auto source = addPatternSource();
  auto a = graph()->makeShader(ShaderTypeHSB);
  auto b = graph()->makeShader(ShaderTypeHSB);
  auto lost = link(source, b);
  // Takes the link out of the registry only; the source and b still hold it. Displacing it must
  // therefore work from the connection found in b's input slot, as a lookup by id finds nothing.
  graph()->connections.erase(lost->id);
  link(a, b);
  EXPECT_TRUE(source->outputs.empty());
  EXPECT_EQ(b->inputs.at(0)->start, a);
}
