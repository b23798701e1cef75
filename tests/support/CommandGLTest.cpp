/*
 * Turns the live graph and the saved config into values that tests can compare directly, with
 * links identified by their ends, type and slots.
 */
#include "support/CommandGLTest.h"

#include "core/ConfigService.h"

std::set<CommandGLTest::Link> CommandGLTest::links() {
  // As a set, it holds two connections with equal ends, type and slots only once.
  std::set<Link> result;
  for (auto &[id, connection] : graph()->connections)
    result.emplace(connection->start->id(), connection->end->id(), connection->type, connection->outputSlot,
                   connection->inputSlot);
  return result;
}

nlohmann::json CommandGLTest::savedConfig() {
  ConfigService::JsonFileState state;
  return ConfigService::readJsonFile(ConfigService::getService()->configPath(), state);
}

nlohmann::json CommandGLTest::savedConfigIgnoringLinkIds() {
  auto config = savedConfig();
  std::set<Link> saved;
  // The order must match Link: both slots are ints, so swapping them would still compile.
  for (auto &[id, connection] : config["connections"].items())
    saved.emplace(connection["start"], connection["end"], connection["type"], connection["outputSlot"],
                  connection["inputSlot"]);
  config["connections"] = saved;
  return config;
}
