/*
 * Drives the executor's undo and redo stacks against the live graph: which calls add a step, which
 * add none, what empties the history, and what a node held by the history keeps. Edits made
 * through executor() are recorded, while setup through graph() and addPatternSource() is not, so
 * the expected stack sizes count executor edits alone.
 */
#include "core/ConfigService.h"
#include "core/LayoutStateService.h"
#include "ofFbo.h"
#include "graph/Shader.h"
#include "sources/VideoSourceService.h"
#include "support/CommandGLTest.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>

class History : public CommandGLTest {};

TEST_F(History, UndoRedoWalksTheStepsAndANewEditDropsTheUndoneOnes) {
  auto a = executor()->addShader(ShaderTypeHSB);
  auto b = executor()->addShader(ShaderTypeMirror);
  ASSERT_TRUE(a && b);

  // Steps come back last first: b leaves the graph, then a.
  executor()->undo();
  executor()->undo();
  EXPECT_TRUE(graph()->shaders.empty());
  EXPECT_FALSE(executor()->canUndo());
  // Nothing left to undo: nothing changes.
  executor()->undo();
  EXPECT_EQ(executor()->redoStack.size(), 2u);

  executor()->redo();
  executor()->redo();
  // The pointers are compared, so redo has to return the same objects, not new nodes of the same
  // type and id.
  EXPECT_EQ(graph()->shaders.at(a->shaderId), a);
  EXPECT_EQ(graph()->shaders.at(b->shaderId), b);
  EXPECT_FALSE(executor()->canRedo());
  executor()->redo();
  EXPECT_EQ(executor()->undoStack.size(), 2u);

  executor()->undo();
  auto c = executor()->addShader(ShaderTypeHSB);
  EXPECT_FALSE(executor()->canRedo()) << "a new edit drops the undone step";
  EXPECT_FALSE(graph()->shaders.count(b->shaderId));
  EXPECT_TRUE(graph()->shaders.count(c->shaderId));
}

TEST_F(History, EditsThatMakeNothingLeaveNoStep) {
  auto a = executor()->addShader(ShaderTypeHSB);
  // The undone add leaves one step to redo. A call below that recorded an empty step would drop
  // it, so both stacks show whether anything was recorded.
  executor()->undo();
  ASSERT_TRUE(executor()->canRedo());

  EXPECT_EQ(executor()->addShader(ShaderTypeNone), nullptr);
  EXPECT_EQ(executor()->insertShader(addPatternSource(), ShaderTypeNone, 0), nullptr);
  // A node that is not in the graph: nothing to remove, nothing to link.
  executor()->removeShader(a);
  EXPECT_EQ(executor()->makeConnection(a, a, ConnectionTypeShader, 0, 0, true), nullptr);
  executor()->paste(); // empty clipboard
  EXPECT_FALSE(executor()->canUndo());
  EXPECT_TRUE(executor()->canRedo()) << "the undone add is still there to redo";
}

TEST_F(History, CopyTakesNoStepAndThePasteSurvivesAReset) {
  auto a = executor()->addShader(ShaderTypeHSB);
  executor()->undo();
  executor()->redo();
  executor()->copy({a});
  EXPECT_EQ(executor()->undoStack.size(), 1u);

  // Had the copy taken a step, this undo would take back the copy and leave the node in the graph.
  executor()->undo();
  EXPECT_FALSE(graph()->shaders.count(a->shaderId)) << "the undo after a copy takes back the edit before it";

  // With the node already out and both services cleared, the paste can't look up the original in
  // the graph.
  graph()->clear();
  VideoSourceService::getService()->clear();
  executor()->paste();
  ASSERT_EQ(graph()->shaders.size(), 1u);
  EXPECT_EQ(graph()->allShaders()[0]->type(), ShaderTypeHSB);
}

TEST_F(History, ReplacingTheWholeGraphEmptiesTheHistory) {
  TempFolder folder;
  auto file = folder.write("graph.json", R"({"shaders": {}, "sources": {}, "connections": {}})");
  struct Case {
    const char *how;
    std::function<void()> replace;
  };
  Case cases[] = {
      {"graph reset or new workspace", [] {
         ShaderChainerService::getService()->clear();
         VideoSourceService::getService()->clear();
       }},
      {"workspace opened or configuration reloaded", [&] { ConfigService::getService()->loadConfigFile(file); }},
  };
  for (auto &c : cases) {
    // Two adds and one undo leave a step on each stack, so the replacement has to empty both.
    executor()->addShader(ShaderTypeHSB);
    executor()->addShader(ShaderTypeHSB);
    executor()->undo();
    c.replace();
    EXPECT_FALSE(executor()->canUndo()) << c.how;
    EXPECT_FALSE(executor()->canRedo()) << c.how;
    executor()->redo();
    EXPECT_TRUE(graph()->shaders.empty()) << c.how;
  }
}

TEST_F(History, KeepsEveryStepAndTwoThousandUndosRun) {
  // Two sources take turns on one input: every edit replaces the previous link, without a save.
  auto first = addPatternSource("first");
  auto second = addPatternSource("second");
  auto shader = graph()->makeShader(ShaderTypeHSB);
  // Even rounds link first and odd rounds second, so round 0 makes first's link and round 1999
  // makes second's.
  for (int i = 0; i < 2000; i++)
    ASSERT_TRUE(executor()->makeConnection(i % 2 ? second : first, shader, ConnectionTypeSource, 0, 0, false));
  EXPECT_EQ(executor()->undoStack.size(), 2000u);

  // 1999 undos take back rounds 1999 down to 1, which leaves the link of round 0.
  for (int i = 0; i < 1999; i++) executor()->undo();
  EXPECT_EQ(links(), (std::set<Link>{{"first", shader->shaderId, ConnectionTypeSource, 0, 0}})) << "the first edit";
  executor()->undo();
  EXPECT_TRUE(links().empty()) << "back to before the first edit";
  EXPECT_FALSE(executor()->canUndo());
  EXPECT_EQ(executor()->redoStack.size(), 2000u);
}

TEST_F(History, ANodeHeldOnlyByTheHistoryGivesBackItsFramesUntilItReturns) {
  struct Case {
    const char *kind;
    std::function<std::shared_ptr<Connectable>()> add;
  };
  Case cases[] = {
      {"effect", [] { return executor()->addShader(ShaderTypeHSB); }},
      {"generator source", [] { return executor()->addShaderVideoSource(82); }},
  };
  for (auto &c : cases) {
    auto node = c.add();
    ASSERT_TRUE(node) << c.kind;
    // Held weakly, so the test itself doesn't keep the frame alive and expired() shows that the
    // node let go of it.
    std::weak_ptr<ofFbo> frame = node->frame();
    ASSERT_TRUE(node->frame()->isAllocated()) << c.kind;

    executor()->undo();
    EXPECT_TRUE(frame.expired()) << c.kind << ": the removed node's frame is freed";
    EXPECT_FALSE(node->frame()->isAllocated()) << c.kind;

    executor()->redo();
    // The size is checked after a render, once the returned node has drawn again.
    renderFrame();
    ASSERT_TRUE(node->frame()->isAllocated()) << c.kind;
    EXPECT_EQ(node->frame()->getWidth(), Width) << c.kind;
  }
}

TEST_F(History, NodesAddedAgainDoNotSubscribeToTheLayoutOnceMore) {
  auto layout = LayoutStateService::getService();
  auto shader = executor()->addShader(ShaderTypeHSB);
  auto source = executor()->addShaderVideoSource(82);
  // Counted with both nodes in the graph. If every return subscribed again, the five rounds below
  // would leave up to ten more.
  size_t subscriptions = layout->subject.size();
  for (int i = 0; i < 5; i++) {
    executor()->removeShader(shader);
    executor()->removeVideoSource(source);
    executor()->undo();
    executor()->undo();
  }
  EXPECT_EQ(layout->subject.size(), subscriptions);

  // The nodes still follow a new output resolution.
  layout->resolutionSize = ImVec2(Width / 2, Height / 2);
  layout->notifyObservers();
  EXPECT_EQ(shader->canvas->getWidth(), Width / 2);
  EXPECT_EQ(source->fbo->getWidth(), Width / 2);
  // The layout service is shared, so the size is put back for whatever renders next.
  layout->resolutionSize = ImVec2(Width, Height);
  layout->notifyObservers();
}
