#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

// The services of one run of the app, or of one test: each is made on its first getService()
// and lives as long as the context, so a new context starts from services in their start-up
// state. getService() reads the current context.
class ServiceContext {
public:
  ServiceContext() = default;
  // Destroys its services in the reverse of the order set with keepInOrder, then the others
  // newest first. Each is gone from the context before its destructor runs; a service that a
  // destructor reaches again is made anew and destroyed in turn.
  ~ServiceContext();
  ServiceContext(const ServiceContext &) = delete;
  ServiceContext &operator=(const ServiceContext &) = delete;

  // The context getService() reads: the one made current last, else one that lasts for the
  // whole program (a tool that makes none of its own).
  static ServiceContext &current();
  // Null goes back to the program's own context.
  static void makeCurrent(ServiceContext *context);

  // This context's service of the type, or null before it is made.
  template <class Service> Service *find() const { return static_cast<Service *>(slots[slot<Service>()].load()); }
  // Keeps the service until the context ends. It is found at once, so its setup may reach it.
  template <class Service> Service *add(std::unique_ptr<Service> service) {
    Service *found = service.get();
    keep(slot<Service>(), std::shared_ptr<void>(std::move(service)));
    slots[slot<Service>()] = found;
    return found;
  }
  // Sets where the service stands in the order of destruction, before it is made: services
  // destroy in the reverse order of these calls.
  template <class Service> void keepInOrder() { owned.push_back({slot<Service>(), nullptr}); }

private:
  static constexpr size_t MaxServices = 40;
  // A number of its own for each type of service, given on its first use.
  static size_t nextSlot();
  template <class Service> static size_t slot() {
    static const size_t index = nextSlot();
    return index;
  }
  void keep(size_t slot, std::shared_ptr<void> service);

  struct Owned {
    size_t slot;
    std::shared_ptr<void> service;
  };
  // Read from any thread (the MIDI thread finds its Parameters); written on the main thread.
  std::array<std::atomic<void *>, MaxServices> slots{};
  std::vector<Owned> owned;
};
