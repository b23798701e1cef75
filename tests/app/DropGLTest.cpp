#include "app/MainApp.h"
#include "graph/ShaderChainerService.h"
#include "support/GraphGLTest.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

class Drop : public GraphGLTest {
protected:
  TempFolder folder;
};

TEST_F(Drop, OnlyTheFirstPathCountsAndAGraphFileJoinsTheGraph) {
  MainApp app(nullptr);
  nlohmann::json graphFile = {{"shaders", {{"dropped", {{"shaderType", ShaderTypeHSB}}}}}};
  std::string jsonPath = folder.write("graph.json.mov", graphFile.dump());
  std::string secondPath = folder.write("second.json", nlohmann::json{{"shaders", {{"second", {{"shaderType", 1}}}}}}.dump());
  app.dragEvent({{jsonPath, secondPath}, {0, 0}});
  EXPECT_TRUE(ShaderChainerService::getService()->shaders.count("dropped")) << "\".json\" before a movie name loads a graph";
  EXPECT_FALSE(ShaderChainerService::getService()->shaders.count("second")) << "only the first path is used";

  std::filesystem::create_directories(folder.path() + "/folder.json");
  app.dragEvent({{folder.path() + "/folder.json"}, {0, 0}});
  EXPECT_EQ(ShaderChainerService::getService()->shaders.size(), 1u) << "a folder is opened as a folder, not as a graph";
  app.dragEvent({});
}

TEST_F(Drop, AGraphFileNestedTooDeepIsReportedAndLeavesTheGraphAlone) {
  MainApp app(nullptr);
  ShaderChainerService::getService()->makeShader(ShaderTypeHSB);
  // 600 KB of brackets: copying such a value recursed until the stack overflowed.
  std::string path = folder.write("deep.json", R"({"shaders": )" + std::string(300000, '[') + std::string(300000, ']') + "}");
  testing::internal::CaptureStdout();
  app.dragEvent({{path}, {0, 0}});
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Could not load chainer file for " + path + "."), std::string::npos);
  EXPECT_EQ(ShaderChainerService::getService()->shaders.size(), 1u);
}
