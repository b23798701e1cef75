#pragma once
#include "ofAppGLFWWindow.h"
#include <memory>
#include <string>
#include <vector>

// Creates a window (the first one sets up GLFW). Falls back to no multisampling when the
// requested samples are refused. Returns an invalid window (isValid() false) when GLFW fails.
std::shared_ptr<ofAppGLFWWindow> ofCreateWindow(const ofGLFWWindowSettings &settings);
void ofRunApp(std::shared_ptr<ofAppGLFWWindow> window, std::shared_ptr<ofBaseApp> app);
// Runs frames of every window until the first window closes or ofExit is called; returns 0.
int ofRunMainLoop();
void ofExit(int status = 0);
void ofDestroyWindow(const std::shared_ptr<ofAppGLFWWindow> &window);

void ofSetFrameRate(int fps);
float ofGetTargetFrameRate();
float ofGetFrameRate();
void ofSetWindowTitle(const std::string &title);
// The current window's title; empty without a window.
std::string ofGetWindowTitle();
void ofSetWindowShape(int w, int h);
void ofSetEscapeQuitsApp(bool quits);
// Framebuffer size and mouse position of the current window, in pixels.
int ofGetWidth();
int ofGetHeight();
int ofGetMouseX();
int ofGetMouseY();
// The window whose frame is running (the main window outside frames).
std::shared_ptr<ofAppGLFWWindow> ofGetCurrentWindow();
std::shared_ptr<ofAppGLFWWindow> ofGetMainWindow();
// Whether a key (a toolkit key code) is held down in any window, as the key events reported it.
bool ofGetKeyPressed(int key);
// The connected monitors' names, in the window system's order (the first is the primary one).
std::vector<std::string> ofGetMonitorNames();

namespace ofRunnerInternal {
// Initialises GLFW once per process; false when there is no display.
bool initGLFW();
void setCurrentWindow(ofAppGLFWWindow *window);
ofAppGLFWWindow *getCurrentWindow();
bool escapeQuitsApp();
void setKeyHeld(int key, bool held);
} // namespace ofRunnerInternal
