#pragma once

// The update glue. Installed through the system's package manager, the app does not update
// itself: start and the menu's check only write a line to the system log.
class SparkleUpdaterWrapper {
public:
  static SparkleUpdaterWrapper &getInstance();
  void start();
  void checkForUpdates();
  // Shown with the menu item.
  static constexpr const char *UpdatesNote = "Updates come from the system's package manager.";

private:
  SparkleUpdaterWrapper() = default;
};
