#include "app/ConfigService.h"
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

  executor()->undo();
  executor()->undo();
  EXPECT_TRUE(graph()->shaders.empty());
  EXPECT_FALSE(executor()->canUndo());
  // Nothing left to undo: nothing changes.
  executor()->undo();
  EXPECT_EQ(executor()->redoStack.size(), 2u);

  executor()->redo();
  executor()->redo();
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

  executor()->undo();
  EXPECT_FALSE(graph()->shaders.count(a->shaderId)) << "the undo after a copy takes back the edit before it";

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

TEST_F(History, KeepsOnlyTheNewestStepsAndTwoThousandUndosRun) {
  // Two sources take turns on one input: every edit replaces the previous link, without a save.
  auto first = addPatternSource("first");
  auto second = addPatternSource("second");
  auto shader = graph()->makeShader(ShaderTypeHSB);
  for (int i = 0; i < 2000; i++)
    ASSERT_TRUE(executor()->makeConnection(i % 2 ? second : first, shader, ConnectionTypeSource, 0, 0, false));
  EXPECT_EQ(executor()->undoStack.size(), CommandExecutor::maxSteps);

  for (int i = 0; i < 2000; i++) executor()->undo();

  // The oldest kept step was edit number 2000 - maxSteps; its undo gives the input back to
  // the link that edit replaced.
  std::string expected = (2000 - CommandExecutor::maxSteps - 1) % 2 ? "second" : "first";
  ASSERT_EQ(links().size(), 1u);
  EXPECT_EQ(std::get<0>(*links().begin()), expected);
  EXPECT_EQ(executor()->redoStack.size(), CommandExecutor::maxSteps);
}
