#pragma once
// OrderedMap<K, V>: a dictionary that enumerates in insertion order. Replacing the value of a key keeps the key's
// place; removing a key closes the gap (later keys move up by one). Lookups are hashed.
//
// Iteration: references and iterators stay valid across Set() of an existing key; Add, a Set of a new key,
// Remove and Clear invalidate them. Mutating the map while iterating it is not allowed.

#include <cstddef>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Errors.h"

namespace OrderedMapDetail {
template <class T>
std::string KeyText(const T& key) {
    if constexpr (requires(std::ostream& os, const T& k) { os << k; }) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else {
        return "?";
    }
}
}  // namespace OrderedMapDetail

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    /// Adds a new key; a key that is already present fails with the duplicate-key std::invalid_argument.
    V& Add(K key, V value) {
        if (index_.contains(key))
            throw std::invalid_argument(DuplicateKeyMessage(OrderedMapDetail::KeyText(key)));
        index_.emplace(key, items_.size());
        items_.emplace_back(std::move(key), std::move(value));
        return items_.back().second;
    }

    /// Sets the value of `key`: replaces it in place when present, else appends the key at the end.
    V& Set(const K& key, V value) {
        if (auto it = index_.find(key); it != index_.end()) {
            items_[it->second].second = std::move(value);
            return items_[it->second].second;
        }
        return Add(key, std::move(value));
    }

    /// The value of `key`; std::out_of_range when absent (use TryGet).
    [[nodiscard]] V& Get(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end())
            throw std::out_of_range("The given key '" + OrderedMapDetail::KeyText(key) +
                                    "' was not present in the dictionary.");
        return items_[it->second].second;
    }
    [[nodiscard]] const V& Get(const K& key) const { return const_cast<OrderedMap*>(this)->Get(key); }

    /// The value of `key`, or null when absent. Borrowed: valid until the map is next changed structurally.
    [[nodiscard]] V* TryGet(const K& key) noexcept {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    [[nodiscard]] const V* TryGet(const K& key) const noexcept { return const_cast<OrderedMap*>(this)->TryGet(key); }

    [[nodiscard]] bool Contains(const K& key) const noexcept { return index_.contains(key); }

    /// Removes `key`; false when it was absent.
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        std::size_t at = it->second;
        index_.erase(it);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < items_.size(); ++i) index_[items_[i].first] = i;
        return true;
    }

    void Clear() noexcept {
        items_.clear();
        index_.clear();
    }

    [[nodiscard]] std::size_t Count() const noexcept { return items_.size(); }
    [[nodiscard]] bool IsEmpty() const noexcept { return items_.empty(); }

    /// The i-th entry in insertion order; std::out_of_range past the end.
    [[nodiscard]] value_type& At(std::size_t i) { return items_.at(i); }
    [[nodiscard]] const value_type& At(std::size_t i) const { return items_.at(i); }

    iterator begin() noexcept { return items_.begin(); }
    iterator end() noexcept { return items_.end(); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }

private:
    std::vector<value_type> items_;
    std::unordered_map<K, std::size_t, Hash> index_;
};
