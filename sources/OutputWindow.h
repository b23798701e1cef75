#pragma once
#include "ofBaseApp.h"
#include "ofPixels.h"
#include "sources/AVFRecorderWrapper.h"
#include "sources/AsyncPixelReader.h"

#include <cstdint>
#include <memory>
#include <string>

class Connectable;
class ofAppGLFWWindow;
class ofFbo;

// A second window of the toolkit, sharing the main window's context, that shows one node's
// frame stretched over the whole window and records it to a movie. Keys: Ctrl+R starts and
// stops recording, Escape stops and closes, F toggles full screen on the monitor under the
// window, Shift held shows the frame rate in the title. Closing it with its close button ends
// a recording exactly like Escape. Main thread only.
class OutputWindow : public ofBaseApp, public std::enable_shared_from_this<OutputWindow> {
public:
  OutputWindow(std::shared_ptr<ofFbo> fbo, std::shared_ptr<Connectable> connectable);
  ~OutputWindow() override;

  void setup() override;
  void update() override;
  void draw() override;
  void keyPressed(int key) override;
  void keyReleased(int key) override;
  // The window is closing (close button, or the program ends).
  void exit() override;

  // Asks for a file in the exports folder and starts recording once one is chosen, the window
  // going on meanwhile; nothing happens when the dialog is cancelled.
  void startRecording();
  // Hands over the frames still in the read-back ring and finishes the movie.
  void stopRecording();
  // The window's "Record" menu, for the main window's menu bar: start and stop, full screen.
  void drawMenu();
  // Full screen on a monitor (an index of ofGetMonitorNames; negative: the one under the
  // window), or windowed.
  void setFullscreen(bool fullscreen, int monitor = -1);
  // Stops a recording (its movie is finished and kept), forgets this window in the service
  // and, when asked, lets the window close: what Escape does. Later calls do nothing.
  void close(bool askWindowToClose);
  // Shows another node from the next graph render on. Until then the window shows and records
  // its last picture: the node's frame may hold none yet (a node back from an undo, a new end of
  // the chain, a swapped-in node), and would flash black.
  void pointAt(std::shared_ptr<Connectable> node);

  // The toolkit window showing this object; set by the service when it opens the window.
  std::weak_ptr<ofAppGLFWWindow> window;
  AVFRecorderWrapper recorder;
  std::string recordingPath;
  // The picture the window shows and records.
  std::shared_ptr<ofFbo> fbo;
  // The node shown; another one through pointAt.
  std::shared_ptr<Connectable> connectable;

private:
  void startRecordingTo(const std::string &path);
  // On the main thread once a movie is finished, or its recording failed (the title says so).
  void recordingEnded(bool success);
  // What a recording's end runs: on the main thread, the window's part while it exists, then
  // the movie's folder shown when the movie is complete.
  static void reportEnd(std::weak_ptr<OutputWindow> window, bool success, const std::string &path);
  void handOver(ofPixels &frame);
  void setTitle(const std::string &title);

  bool shiftHeld = false;
  ofPixels pixels;
  AsyncPixelReader pixelReader{3};
  int readsThisRecording = 0;
  bool pixelFormatLogged = false;
  bool closed = false;
  // The graph's count of finished renders when the window was pointed at its node.
  uint64_t rendersWhenPointed = 0;
};
