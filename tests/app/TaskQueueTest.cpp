#include "app/MainApp.h"
#include "params/MidiService.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
// Hands a message over as a MIDI input's receive thread does, tagged with its port's name.
void receive(MidiService &midi, const std::string &port) {
  ofxMidiMessage message(std::vector<unsigned char>{0xB0, 7, 64});
  message.portName = port;
  midi.newMidiMessage(message);
}

bool handled(MidiService &midi, const std::string &port) {
  std::vector<std::string> log = midi.messageLog();
  return std::any_of(log.begin(), log.end(), [&](const std::string &line) { return line.rfind(port + ":", 0) == 0; });
}
} // namespace

TEST(TaskQueue, RunsTasksFromSeveralThreadsOncePerFrameInPostingOrder) {
  MainApp app(nullptr);
  std::mutex orderMutex;
  std::vector<int> posted, ran;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; t++)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 100; i++) {
        int value = t * 1000 + i;
        std::lock_guard<std::mutex> lock(orderMutex);
        posted.push_back(value);
        app.postToMainThread([&ran, value] { ran.push_back(value); });
      }
    });
  for (auto &thread : threads) thread.join();
  EXPECT_TRUE(ran.empty()) << "posting never runs a task";
  app.runMainThreadTasks();
  EXPECT_EQ(ran, posted);
  app.runMainThreadTasks();
  EXPECT_EQ(ran.size(), posted.size()) << "each task runs exactly once";
}

TEST(TaskQueue, TaskPostedByATaskWaitsForTheNextFrame) {
  MainApp app(nullptr);
  std::vector<std::string> ran;
  app.postToMainThread([&] {
    ran.push_back("outer");
    theApp->postToMainThread([&] { ran.push_back("inner"); });
  });
  app.runMainThreadTasks();
  EXPECT_EQ(ran, std::vector<std::string>{"outer"});
  app.runMainThreadTasks();
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST(TaskQueue, ThrowingOrEmptyTaskDoesNotStopTheOthers) {
  MainApp app(nullptr);
  int ran = 0;
  app.postToMainThread([] { throw std::runtime_error("boom"); });
  app.postToMainThread(std::function<void()>());
  app.postToMainThread([&] { ran++; });
  EXPECT_NO_THROW(app.runMainThreadTasks());
  EXPECT_EQ(ran, 1);
}

// A receive thread posts all along while an app is made and torn down twice, as a test program
// does: each app runs what reached it, and what is posted while no app runs is dropped, not kept
// for the next one. scripts/tsan.sh runs it under ThreadSanitizer.
TEST(TaskQueue, ThreadsPostingWhileAppsComeAndGoReachOnlyARunningApp) {
  MidiService midi;
  std::atomic<int> round{0};
  std::atomic<bool> stop{false};
  std::thread receiver([&] {
    while (!stop) {
      receive(midi, "round " + std::to_string(round.load()));
      std::this_thread::yield();
    }
  });
  for (int r = 1; r <= 2; r++) {
    round = r;
    MainApp app(nullptr);
    const std::string port = "round " + std::to_string(r);
    for (auto start = std::chrono::steady_clock::now();
         !handled(midi, port) && std::chrono::steady_clock::now() - start < std::chrono::minutes(1);)
      app.runMainThreadTasks();
    EXPECT_TRUE(handled(midi, port)) << port;
  }
  stop = true;
  receiver.join();

  std::thread([&] { receive(midi, "after shutdown"); }).join();
  MainApp app(nullptr);
  app.runMainThreadTasks();
  EXPECT_FALSE(handled(midi, "after shutdown"));
}
