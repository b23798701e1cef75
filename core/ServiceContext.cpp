/*
 * Keeps one current context for the whole program and owns the services made in it. Lookups go
 * through the slots, while the owned list decides the order of destruction.
 */
#include "core/ServiceContext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<ServiceContext *> currentContext{nullptr};
std::atomic<size_t> slotsGiven{0};
#ifdef NDEBUG
std::atomic<bool> outsideFails{false};
#else
std::atomic<bool> outsideFails{true};
#endif
} // namespace

ServiceContext::~ServiceContext() {
  // Destructors that reach other services find this context's.
  ServiceContext *previous = currentContext.exchange(this);
  // The list is read afresh each round because a destructor may add a service, which then goes
  // next. Clearing the slot before the reset keeps that destructor from finding the dying service.
  while (!owned.empty()) {
    Owned last = std::move(owned.back());
    owned.pop_back();
    slots[last.slot] = nullptr;
    last.service.reset();
  }
  // Leaves no context current if this one was; otherwise the one that was current returns.
  currentContext = previous == this ? nullptr : previous;
}

ServiceContext &ServiceContext::current(const char *service) {
  if (ServiceContext *context = currentContext.load()) return *context;
  if (outsideFails) {
    std::fprintf(stderr, "%s reached outside any ServiceContext (wireServices makes one)\n", service);
    std::abort();
  }
  // Never deleted, so no service in it is destroyed at program exit.
  static ServiceContext *programContext = new ServiceContext();
  return *programContext;
}

void ServiceContext::makeCurrent(ServiceContext *context) { currentContext = context; }

void ServiceContext::failOutsideContexts() { outsideFails = true; }

size_t ServiceContext::nextSlot() {
  // The counter is shared by all contexts, so a service type has the same slot in each.
  size_t index = slotsGiven++;
  if (index >= MaxServices) {
    std::fprintf(stderr, "More kinds of service than ServiceContext::MaxServices\n");
    std::abort();
  }
  return index;
}

void ServiceContext::keep(size_t slot, std::shared_ptr<void> service) {
  // Fills the place reserved by keepInOrder if it is still empty; otherwise the service joins the
  // end and is destroyed sooner.
  auto placed = std::find_if(owned.begin(), owned.end(), [&](const Owned &entry) { return entry.slot == slot; });
  if (placed != owned.end() && !placed->service)
    placed->service = std::move(service);
  else
    owned.push_back({slot, std::move(service)});
}
