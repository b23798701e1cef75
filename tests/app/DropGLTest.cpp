/*
 * Hands files on disk to MainApp's drop handler and checks what reaches the graph held by
 * ShaderChainerService. Each test builds a MainApp without a window, writes its files into the
 * fixture's folder and calls dragEvent() directly. Outcomes are read from the service's shaders
 * map and, for failures, from captured stdout. The exact counts of 1 need a graph that is empty
 * when a test starts.
 */
#include "app/MainApp.h"
#include "graph/ShaderChainerService.h"
#include "support/GraphGLTest.h"
#include "support/InjectedFaults.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

class Drop : public GraphGLTest {
protected:
  TempFolder folder;
};

TEST_F(Drop, OnlyTheFirstPathCountsAndAGraphFileJoinsTheGraph) {
  MainApp app(nullptr);
  // The key under "shaders" becomes the id the node is looked up by.
  nlohmann::json graphFile = {{"shaders", {{"dropped", {{"shaderType", ShaderTypeHSB}}}}}};
  std::string jsonPath = folder.write("graph.json.mov", graphFile.dump());
  std::string secondPath = folder.write("second.json", nlohmann::json{{"shaders", {{"second", {{"shaderType", 1}}}}}}.dump());
  app.dragEvent({{jsonPath, secondPath}, {0, 0}});
  EXPECT_TRUE(ShaderChainerService::getService()->shaders.count("dropped")) << "\".json\" before a movie name loads a graph";
  EXPECT_FALSE(ShaderChainerService::getService()->shaders.count("second")) << "only the first path is used";

  std::filesystem::create_directories(folder.path() + "/folder.json");
  app.dragEvent({{folder.path() + "/folder.json"}, {0, 0}});
  EXPECT_EQ(ShaderChainerService::getService()->shaders.size(), 1u) << "a folder is opened as a folder, not as a graph";
  // An event without paths has no first entry to look at; the test passes this step if the call
  // returns.
  app.dragEvent({});
}

TEST_F(Drop, AGraphFileNestedTooDeepIsReportedAndLeavesTheGraphAlone) {
  MainApp app(nullptr);
  // One node is present beforehand, so a cleared graph would show as 0 nodes and a partly loaded
  // file as more than 1.
  ShaderChainerService::getService()->makeShader(ShaderTypeHSB);
  // 600 KB of brackets: copying such a value recursed until the stack overflowed.
  std::string path = folder.write("deep.json", R"({"shaders": )" + std::string(300000, '[') + std::string(300000, ']') + "}");
  testing::internal::CaptureStdout();
  app.dragEvent({{path}, {0, 0}});
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Could not load chainer file for " + path + "."), std::string::npos);
  EXPECT_EQ(ShaderChainerService::getService()->shaders.size(), 1u);
}

// A graph file whose reads fail (every read, or one after the first of a file larger than one
// read) ended the app: the read's error escaped the JSON reader. It is reported, with the file's
// name, and the graph is left alone.
TEST_F(Drop, AGraphFileWhoseReadsFailIsReportedAndLeavesTheGraphAlone) {
  MainApp app(nullptr);
  ShaderChainerService *graph = ShaderChainerService::getService();
  graph->makeShader(ShaderTypeHSB);
  nlohmann::json graphFile = {{"shaders", {{"dropped", {{"shaderType", ShaderTypeHSB}}}}}};
  // The trailing spaces keep the JSON valid while making the file too long for one read, so that
  // there is a second read to fail.
  std::string path = folder.write("large.json", graphFile.dump() + std::string(200000, ' '));
  for (bool everyRead : {true, false}) {
    SCOPED_TRACE(everyRead ? "every read fails" : "the second read fails once");
    testing::internal::CaptureStdout();
    {
      // The faults live only in this block, so they are gone before the next round and before the
      // last drop.
      InjectedFaults faults;
      if (everyRead)
        faults.failEveryRead(path);
      else
        faults.failRead(path, 2);
      app.dragEvent({{path}, {0, 0}});
      // Proves that the fault was reached: one read is enough when all fail, but the second case
      // needs at least two.
      EXPECT_GE(faults.reads(), everyRead ? 1 : 2);
    }
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Cannot read " + path + ": Input/output error."), std::string::npos) << log;
    EXPECT_EQ(graph->shaders.size(), 1u);
  }
  // The same unchanged file now loads, so the failures above came from the reads and not from its
  // content.
  app.dragEvent({{path}, {0, 0}});
  EXPECT_TRUE(graph->shaders.count("dropped")) << "a drop that reads the file loads it";
}
