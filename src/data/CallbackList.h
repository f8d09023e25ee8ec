#pragma once
// A list of callbacks without arguments that can be invoked together (an event). Callbacks may
// add or remove callbacks while the list is being invoked: removed ones are not called any
// more, added ones are called from the next invocation on.

#include <functional>
#include <vector>

namespace Brenvik::Core {

class CallbackList {
 public:
  using Callback = std::function<void()>;

  int Add(Callback callback) {  // returns the id for Remove (always > 0)
    entries_.push_back({++lastId_, std::move(callback)});
    return lastId_;
  }
  void Remove(int id) {
    for (auto& e : entries_) {
      if (e.id == id) e.id = 0;
    }
    if (depth_ == 0) Compact();
  }
  bool Empty() const {
    for (const auto& e : entries_) {
      if (e.id != 0) return false;
    }
    return true;
  }
  void Clear() {
    for (auto& e : entries_) e.id = 0;
    if (depth_ == 0) Compact();
  }
  void Invoke() {
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].id == 0) continue;
      Callback copy = entries_[i].callback;  // the entry may move while it runs
      copy();
    }
    if (--depth_ == 0) Compact();
  }

 private:
  struct Entry {
    int id = 0;  // 0: removed
    Callback callback;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
  }
  std::vector<Entry> entries_;
  int lastId_ = 0;
  int depth_ = 0;
};

}  // namespace Brenvik::Core
