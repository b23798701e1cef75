#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

// How a service starts in a context: made, or made and then set up once it is reachable, so a
// setup that reaches the service itself finds it.
enum class ServiceStart { Made, SetUp };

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

  // The context getService() reads: the one made current last. Reached while none is, a debug
  // build or a test program aborts, naming the service; a release build goes on with a context
  // that lasts for the whole program.
  static ServiceContext &current(const char *service = "a service");
  static void makeCurrent(ServiceContext *context);
  // Makes a release build abort too when a service is reached outside any context: the test
  // programs, where that is a test leaking work past its end.
  static void failOutsideContexts();

  // The current context's service of the type, made there on its first use.
  template <class Service, ServiceStart start = ServiceStart::Made> static Service *obtain() {
    ServiceContext &context = current(typeid(Service).name());
    if (auto *service = context.find<Service>()) return service;
    auto *service = context.add(std::unique_ptr<Service>(new Service()));
    if constexpr (start == ServiceStart::SetUp) service->setup();
    return service;
  }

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

// What a service derives from: Service::getService() is its instance in the current context. A
// service whose constructor (or setup) is private befriends ServiceContext, which makes it.
template <class Service, ServiceStart start = ServiceStart::Made> class ContextService {
public:
  static Service *getService() { return ServiceContext::obtain<Service, start>(); }
};
