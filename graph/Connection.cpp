/*
 * Builds a link between two nodes and writes it as JSON, with the nodes reduced to their ids.
 */
#include "graph/Connection.h"

#include "core/Uuid.h"

Connection::Connection(std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> end, ConnectionType type,
                       int outputSlot, int inputSlot)
    : id(generateUuid()), start(std::move(start)), end(std::move(end)), type(type), inputSlot(inputSlot),
      outputSlot(outputSlot) {}

nlohmann::json Connection::serialize() {
  nlohmann::json j;
  j["id"] = id;
  // A missing end becomes an empty string, so the key is present either way.
  j["start"] = start ? start->id() : std::string();
  j["end"] = end ? end->id() : std::string();
  j["type"] = static_cast<uint32_t>(type);
  j["inputSlot"] = static_cast<uint32_t>(inputSlot);
  j["outputSlot"] = static_cast<uint32_t>(outputSlot);
  return j;
}
