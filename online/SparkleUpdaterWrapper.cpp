/*
 * Both actions only log UpdatesNote, on one shared instance that the first call of getInstance
 * creates.
 */
#include "online/SparkleUpdaterWrapper.h"

#include "platform/linux/SystemLog.h"

SparkleUpdaterWrapper &SparkleUpdaterWrapper::getInstance() {
  static SparkleUpdaterWrapper instance;
  return instance;
}

void SparkleUpdaterWrapper::start() { systemLog("Updater: %s", UpdatesNote); }

void SparkleUpdaterWrapper::checkForUpdates() { systemLog("Updater: no check: %s", UpdatesNote); }
