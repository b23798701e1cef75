#pragma once
#include <cstddef>
#include <functional>
#include <map>

namespace observable {

template <typename Signature> class subject;

// A list of callables notified together, in the order subscribed. A subscription lasts until
// its handle is unsubscribed or the subject goes.
template <typename... Args> class subject<void(Args...)> {
public:
  using handle = size_t;

  handle subscribe(std::function<void(Args...)> observer) {
    observers.emplace(next, std::move(observer));
    return next++;
  }
  void unsubscribe(handle h) { observers.erase(h); }
  void notify(Args... args) const {
    // A copy, so an observer that subscribes or unsubscribes does not invalidate the loop.
    auto current = observers;
    for (auto &[h, observer] : current) observer(args...);
  }
  size_t size() const { return observers.size(); }

private:
  handle next = 0;
  std::map<handle, std::function<void(Args...)>> observers;
};

} // namespace observable
