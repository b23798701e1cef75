// Recording a 1920x1080 output window while the graph renders, through the toolkit's run loop
// at full speed. Prints "1920x1080 record written=<n> rendered=<m> dropped=<m-n>
// fps_rec=<r> fps_idle=<i>": frames in the movie, frames rendered while recording, and the
// loop's rate with and without the recording.
#include "BenchRun.h"
#include "BenchWindow.h"

#include "core/LayoutStateService.h"
#include "app/MainApp.h"
#include "graph/ShaderChainerService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofSystemUtils.h"
#include "ofUtils.h"
#include "sources/OutputWindow.h"
#include "sources/VideoSourceService.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {
using Clock = std::chrono::steady_clock;
constexpr int Width = 1920, Height = 1080;

// Moving bands and a travelling square: every frame differs, as in a live set.
class BandSource : public VideoSource {
public:
  BandSource() : VideoSource("bands", "Bands", VideoSourceTypeImage) {}
  // Sizes both buffers from resolutionSize, which main sets to 1920x1080 before it makes this
  // source. saveFrame takes its measures from fbo, so the drawing follows whatever size was set
  // here.
  void setup() override {
    ImVec2 size = LayoutStateService::getService()->resolutionSize;
    fbo->allocate(int(size.x), int(size.y), GL_RGBA);
    scratch->allocate(int(size.x), int(size.y), GL_RGBA);
  }
  void saveFrame() override {
    float w = fbo->getWidth(), h = fbo->getHeight();
    fbo->begin();
    ofClear(0, 0, 0, 255);
    for (int i = 0; i < 16; ++i) {
      // Every channel stays within 0 to 255 without clamping: red swings between 7 and 247, green
      // wraps at 256, and blue falls from 200 in band 0 to 50 in band 15.
      ofSetColor(int(127 + 120 * std::sin(frame * 0.05 + i)), (i * 16 + frame) % 256, 200 - i * 10);
      ofDrawRectangle(i * w / 16, 0, w / 16, h);
    }
    ofSetColor(255, 255, 255);
    // The square moves 7 pixels a frame and wraps at the width: at 1920 wide, frame 274 puts it at
    // x = 1918 and frame 275 at 1925 % 1920 = 5.
    ofDrawRectangle(float(frame * 7 % int(w)), h / 3, h / 3, h / 3);
    fbo->end();
    ++frame;
  }
  nlohmann::json serialize() override { return {{"id", sourceId}}; }
  int frame = 0;
};

// Answers from inside show with the same path whatever the request asks, so a file dialog raised
// during the run needs no user.
class AnswerPath : public ofDialogProvider {
public:
  explicit AnswerPath(std::string path) : path(std::move(path)) {}
  void show(const ofFileDialogRequest &, ofFileDialogAnswer answer) override { answer({true, "", path}); }
  std::string path;
};

// Each frame: queued tasks, one step of the run, the graph.
class BenchApp : public ofBaseApp {
public:
  std::function<bool(int)> step;
  int frame = 0;
  // The step runs before the sources and the graph, so step n sees the results of frames up to n -
  // 1. A false return asks the loop to end, but the rest of this update still runs.
  void update() override {
    theApp->runMainThreadTasks();
    if (!step(frame++)) ofExit();
    VideoSourceService::getService()->updateVideoSources();
    ShaderChainerService::getService()->update();
  }
};

// Counts the packets of the best video stream by demuxing alone, with no decoding. A file that
// cannot be opened gives 0; so does one without a video stream, because the negative index matches
// no packet.
int videoPackets(const std::string &path) {
  AVFormatContext *format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return 0;
  avformat_find_stream_info(format, nullptr);
  int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  int count = 0;
  AVPacket *packet = av_packet_alloc();
  while (av_read_frame(format, packet) >= 0) {
    count += packet->stream_index == video;
    // Each successful read hands over a reference to the packet's data, which has to be released
    // before the packet is reused.
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  avformat_close_input(&format);
  return count;
}
} // namespace

int main() {
  BenchRun run;
  const int IdleFrames = run.amount(300, 3), RecordedFrames = run.amount(600, 3);
  auto window = makeBenchWindow();
  if (!window) return 1;
  MainApp app(nullptr);
  ofSetEscapeQuitsApp(false);
  ofSetDataPathRoot(VESTREL_SOURCE_DIR "/data/");
  LayoutStateService::getService()->resolutionSize = ImVec2(Width, Height);
  ofEnableAlphaBlending();
  std::string path = run.home + "/output-bench.mov";
  ofSetDialogProvider(std::make_shared<AnswerPath>(path));

  auto sources = VideoSourceService::getService();
  auto source = std::make_shared<BandSource>();
  sources->addVideoSource(source, source->id(), 0);
  auto graph = ShaderChainerService::getService();
  auto hsb = graph->makeShader(ShaderTypeHSB);
  if (hsb) graph->makeConnection(source, hsb, ConnectionTypeSource, 0, 0, false);
  // Without the HSB shader the window shows the bare source, so the bench still has something to
  // record.
  std::shared_ptr<Connectable> shown = hsb ? std::static_pointer_cast<Connectable>(hsb) : source;

  std::shared_ptr<OutputWindow> output;
  Clock::time_point idleStart, recordStart, recordEnd;
  int rendered = 0;
  // With the full amounts, warm-up covers frames 0 to 29, the idle stretch runs from 30 to 330 and
  // the recording from 330 to 930.
  const int warmUp = run.amount(30, 3), recordAt = warmUp + IdleFrames, stopAt = recordAt + RecordedFrames;
  auto bench = std::make_shared<BenchApp>();
  // The step captures main's locals by reference; they stay valid because ofRunMainLoop returns
  // before main leaves their scope.
  bench->step = [&](int frame) {
    if (frame == 0) {
      sources->openOutputWindow(shown);
      output = sources->outputWindowMap[shown->id()];
      if (!output) return false;
    }
    if (frame == warmUp) idleStart = Clock::now();
    if (frame == recordAt) {
      // This instant closes the idle stretch and opens the recorded one. It is taken before
      // startRecording, so the cost of starting counts towards the recording's rate.
      recordStart = Clock::now();
      output->startRecording();
    }
    // Steps 331 to 930 each add one, which makes 600, the same as RecordedFrames.
    if (frame > recordAt && frame <= stopAt) ++rendered;  // rendered at the end of the previous step
    if (frame == stopAt) {
      // Taken before stopRecording, so the work of closing the movie stays out of fps_rec.
      recordEnd = Clock::now();
      output->stopRecording();
    }
    // After stopAt the loop keeps turning, queued tasks included, until a file exists at path,
    // since videoPackets opens it once the loop has ended.
    return frame < stopAt || !std::filesystem::exists(path);
  };
  ofRunApp(window, bench);
  ofSetFrameRate(0);
  ofRunMainLoop();

  double idleSeconds = std::chrono::duration<double>(recordStart - idleStart).count();
  double recordSeconds = std::chrono::duration<double>(recordEnd - recordStart).count();
  int written = videoPackets(path);
  run.figure("%dx%d record written=%d rendered=%d dropped=%d fps_rec=%.1f fps_idle=%.1f\n", Width, Height, written,
             rendered, rendered - written, RecordedFrames / recordSeconds, IdleFrames / idleSeconds);
  return 0;
}
