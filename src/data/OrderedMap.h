#pragma once
// A map that iterates in insertion order (the order of the rows in a table file), with hashed
// lookup. Keys are unique: adding an existing key is refused.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brenvik::Core {

template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;

  // False (and nothing changes) when `key` is already present.
  bool Add(const K& key, V value) {
    auto [it, inserted] = index_.try_emplace(key, entries_.size());
    if (!inserted) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace Brenvik::Core
