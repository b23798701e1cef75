#pragma once
#include <functional>
#include <vector>

namespace observable {

template <typename Signature> class subject;

// A list of callables notified together. Subscriptions last as long as the subject.
template <typename... Args> class subject<void(Args...)> {
public:
  void subscribe(std::function<void(Args...)> observer) { observers.push_back(std::move(observer)); }
  void notify(Args... args) const {
    // A copy, so an observer that subscribes another one does not invalidate the loop.
    auto current = observers;
    for (auto &observer : current) observer(args...);
  }
  size_t size() const { return observers.size(); }

private:
  std::vector<std::function<void(Args...)>> observers;
};

} // namespace observable
