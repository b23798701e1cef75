// Renders the bundle's template strands and the welcome screen's intro movie with the app's
// own generators, effects and recorder: each template is a generator source followed by a few
// effects, saved as a strand file with its preview picture under misc/templates; the intro is
// a few seconds of one generator recorded to images/intro. Runs with a throw-away home folder,
// so the builder's own configuration is never touched.
//
// usage: generate-templates DATA_DIR STAMP_FILE

#include "app/ServiceWiring.h"
#include "core/LayoutStateService.h"
#include "graph/Connection.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofFileUtils.h"
#include "ofImage.h"
#include "ofUtils.h"
#include "params/Parameter.h"
#include "params/TimeService.h"
#include "sources/AVFRecorderWrapper.h"
#include "sources/ShaderSourceTypes.h"
#include "sources/VideoSource.h"
#include "sources/VideoSourceService.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr int Width = 640, Height = 360;

struct Template {
  std::string name;
  std::string generator;
  std::vector<ShaderType> effects;
  float time;
};

const std::vector<Template> Templates = {
    {"Kaleido Curls", "Curly", {ShaderTypeKaleidoscope}, 3.0f},
    {"Pixel Accretion", "Accretion", {ShaderTypePixel}, 2.0f},
    {"Mirrored Aerogel", "Aerogel", {ShaderTypeMirror, ShaderTypeHSB}, 4.0f},
    {"Diffraction Spin", "Diffractor", {ShaderTypeRotate}, 2.5f},
    {"Britpop Prism", "Britpop", {ShaderTypeKaleidoscope, ShaderTypeHSB}, 1.5f},
    // The welcome screen's "Try this out".
    {"vestrel_final", "Dancing Squares", {ShaderTypeKaleidoscope, ShaderTypeMirror}, 2.0f},
};
const std::string IntroGenerator = "Diffractor";

int generatorCode(const std::string &name) {
  for (int code = 0; code < ShaderSourceTypeCount; code++)
    if (shaderSourceTypeHasGenerator(code) && shaderSourceTypeName(code) == name) return code;
  return -1;
}

void renderAt(float time) {
  TimeService::getService()->time->setValue(time);
  VideoSourceService::getService()->updateVideoSources();
  ShaderChainerService::getService()->update();
}

// Canvas nodes are about 520 wide.
constexpr float NodeSpacing = 650;

// The template's nodes in the graph, left to right; its end node last.
std::vector<std::shared_ptr<Connectable>> buildChain(const Template &recipe, std::vector<std::shared_ptr<Connection>> &links) {
  int code = generatorCode(recipe.generator);
  if (code < 0) return {};
  auto *sources = VideoSourceService::getService();
  // Not at x 0: the canvas takes a stored x of 0 as "not placed yet".
  auto source = sources->makeShaderVideoSource(code, "source-" + recipe.name, 0, NodeSpacing / 4, 120);
  if (!source) return {};
  sources->addVideoSource(source, source->id(), 0);
  std::vector<std::shared_ptr<Connectable>> nodes{source};
  for (ShaderType type : recipe.effects) {
    auto shader = ShaderChainerService::getService()->makeShader(type);
    if (!shader) return {};
    shader->settings->x->setValue(NodeSpacing / 4 + NodeSpacing * float(nodes.size()));
    shader->settings->y->setValue(120);
    ConnectionType kind = nodes.size() == 1 ? ConnectionTypeSource : ConnectionTypeShader;
    links.push_back(ShaderChainerService::getService()->makeConnection(nodes.back(), shader, kind, 0, 0, false));
    nodes.push_back(shader);
  }
  return nodes;
}

bool writeTemplate(const Template &recipe, const std::string &folder) {
  std::vector<std::shared_ptr<Connection>> links;
  auto nodes = buildChain(recipe, links);
  if (nodes.empty()) {
    std::fprintf(stderr, "template %s: its generator or effects are missing; skipped\n", recipe.name.c_str());
    return false;
  }
  // A few frames, so feedback-like generators have settled.
  for (int i = 0; i < 4; i++) renderAt(recipe.time + float(i) / 60.0f);
  ofPixels pixels;
  nodes.back()->frame()->getTexture().readToPixels(pixels);
  std::string preview = "misc/templates/" + recipe.name + ".png";
  bool saved = ofSaveImage(pixels, folder + "/" + recipe.name + ".png", OF_IMAGE_QUALITY_BEST);

  nlohmann::json shaders = nlohmann::json::object(), sources = nlohmann::json::object(),
                 connections = nlohmann::json::object();
  for (auto &node : nodes) {
    if (node->connectableType() == ConnectableTypeShader)
      shaders[node->id()] = std::static_pointer_cast<Shader>(node)->serialize();
    else
      sources[node->id()] = std::static_pointer_cast<VideoSource>(node)->serialize();
  }
  for (auto &link : links) connections[link->id] = link->serialize();
  nlohmann::json strand = {{"configType", "strand"}, {"shaders", shaders},         {"sources", sources},
                           {"connections", connections}, {"parameters", nlohmann::json::object()},
                           {"preview", preview}};
  std::ofstream(folder + "/" + recipe.name + ".json") << strand.dump(4);
  ShaderChainerService::getService()->clear();
  VideoSourceService::getService()->clear();
  return saved;
}

bool writeIntro(const std::string &folder) {
  int code = generatorCode(IntroGenerator);
  if (code < 0) return false;
  auto *sources = VideoSourceService::getService();
  auto source = sources->makeShaderVideoSource(code, "intro", 0, 0, 0);
  if (!source) return false;
  sources->addVideoSource(source, source->id(), 0);
  std::string path = folder + "/intro.mp4";
  AVFRecorderWrapper recorder;
  // A fixed clock: one frame every 1/30 s whatever the speed of the machine.
  auto now = AVFRecorderWrapper::Clock::now();
  recorder.setClock([&now] { return now; });
  if (!recorder.setup(path, Width, Height, "h264", 30) || !recorder.start()) return false;
  ofPixels pixels;
  for (int frame = 0; frame < 30 * 6; frame++) {
    renderAt(float(frame) / 30.0f);
    source->frame()->getTexture().readToPixels(pixels);
    recorder.addFrame(pixels);
    now += std::chrono::microseconds(33333);
  }
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false, success = false;
  recorder.stop([&](bool ok) {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    success = ok;
    finished.notify_all();
  });
  std::unique_lock<std::mutex> lock(mutex);
  finished.wait(lock, [&] { return done; });
  sources->clear();
  return success;
}
} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: generate-templates DATA_DIR STAMP_FILE\n");
    return 2;
  }
  std::string data = fs::absolute(argv[1]).string();
  // The services save their state under HOME; never into the builder's own.
  fs::path home = fs::temp_directory_path() / ("vestrel-templates-" + std::to_string(getpid()));
  fs::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  // Nothing here needs the online service: a closed local port answers at once.
  setenv("VESTREL_API_BASE_URL", "https://127.0.0.1:1", 1);
  auto services = wireServices();

  ofGLFWWindowSettings settings;
  settings.setSize(64, 64);
  settings.visible = false;
  auto window = ofCreateWindow(settings);
  int status = 0;
  if (!window->isValid()) {
    std::fprintf(stderr, "generate-templates: no OpenGL 3.2 context; templates and intro not made\n");
  } else {
    window->makeCurrent();
    ofSetDataPathRoot(data + "/");
    ofEnableAlphaBlending();
    LayoutStateService::getService()->resolutionSize = ImVec2(Width, Height);
    std::string templates = data + "/misc/templates", intro = data + "/images/intro";
    fs::create_directories(templates);
    fs::create_directories(intro);
    bool ok = true;
    for (const Template &recipe : Templates) ok = writeTemplate(recipe, templates) && ok;
    ok = writeIntro(intro) && ok;
    if (ok)
      std::ofstream(argv[2]) << "done\n";
    else
      status = 1;
  }
  std::error_code error;
  fs::remove_all(home, error);
  return status;
}
