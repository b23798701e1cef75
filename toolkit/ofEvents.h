#pragma once
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Listeners run in ascending priority; the app's own update counts as 100, so 200 runs after it.
constexpr int OF_EVENT_ORDER_BEFORE_APP = 0;
constexpr int OF_EVENT_ORDER_APP = 100;
constexpr int OF_EVENT_ORDER_AFTER_APP = 200;

struct ofEventArgs {};

namespace ofEventsInternal {
// The listener list shared by every event type. A listener is known by its owner and priority,
// so its owner can remove it, also while the event is being delivered.
template <typename Function> class ListenerList {
public:
  void add(const void *owner, Function function, int priority) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto entry = std::make_shared<Entry>();
    entry->owner = owner;
    entry->priority = priority;
    entry->function = std::move(function);
    auto place = std::upper_bound(entries.begin(), entries.end(), priority,
                                  [](int p, const std::shared_ptr<Entry> &e) { return p < e->priority; });
    entries.insert(place, entry);
  }
  void remove(const void *owner, int priority) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    for (auto it = entries.begin(); it != entries.end();) {
      if ((*it)->owner == owner && (*it)->priority == priority) {
        (*it)->removed = true;
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
  }
  size_t size() {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    return entries.size();
  }
  template <typename Call> void forEach(Call call) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    // A copy, so listeners may add or remove listeners; a listener removed meanwhile is skipped.
    auto current = entries;
    for (auto &entry : current)
      if (!entry->removed) call(entry->function);
  }

private:
  struct Entry {
    const void *owner = nullptr;
    int priority = 0;
    Function function;
    std::atomic<bool> removed{false};
  };
  std::recursive_mutex mutex;
  std::vector<std::shared_ptr<Entry>> entries;
};
} // namespace ofEventsInternal

// A notification with an argument of type T that listeners receive by reference.
template <typename T> class ofEvent {
public:
  void add(const void *owner, std::function<void(T &)> listener, int priority = OF_EVENT_ORDER_AFTER_APP) {
    listeners.add(owner, std::move(listener), priority);
  }
  void remove(const void *owner, int priority = OF_EVENT_ORDER_AFTER_APP) { listeners.remove(owner, priority); }
  void notify(T &args) {
    listeners.forEach([&](const std::function<void(T &)> &listener) { listener(args); });
  }
  size_t size() { return listeners.size(); }

private:
  ofEventsInternal::ListenerList<std::function<void(T &)>> listeners;
};

template <> class ofEvent<void> {
public:
  void add(const void *owner, std::function<void()> listener, int priority = OF_EVENT_ORDER_AFTER_APP) {
    listeners.add(owner, std::move(listener), priority);
  }
  void remove(const void *owner, int priority = OF_EVENT_ORDER_AFTER_APP) { listeners.remove(owner, priority); }
  void notify() {
    listeners.forEach([](const std::function<void()> &listener) { listener(); });
  }
  size_t size() { return listeners.size(); }

private:
  ofEventsInternal::ListenerList<std::function<void()>> listeners;
};

// The main window's events.
struct ofCoreEvents {
  // After every update of the main window's app.
  ofEvent<ofEventArgs> update;
};

ofCoreEvents &ofEvents();
