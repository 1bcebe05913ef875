#pragma once
// A dictionary that keeps its keys in insertion order and finds them in
// constant time: the type for dictionaries in saved and scene data, whose
// files list keys in the order they were added (a new key goes at the end).
// Iterators and references stay valid until their own entry is erased.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

namespace detail {
// Text keys are looked up by string_view too, without building a string.
template <class K> struct OrderedMapHash : std::hash<K> {};
template <> struct OrderedMapHash<std::string> {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <class K> struct OrderedMapEqual : std::equal_to<K> {};
template <> struct OrderedMapEqual<std::string> : std::equal_to<> {};
}  // namespace detail

template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& e : entries) insert_or_assign(e.first, e.second);
    }
    OrderedMap(const OrderedMap& other) : _entries(other._entries) { Reindex(); }
    // Keys are const, so entries can't be assigned over: copy, then move in.
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) *this = OrderedMap(other);
        return *this;
    }
    // A moved list keeps its nodes, so the index stays valid.
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    template <class Key> iterator find(const Key& key) {
        auto it = _index.find(key);
        return it == _index.end() ? _entries.end() : it->second;
    }
    template <class Key> const_iterator find(const Key& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? _entries.end() : const_iterator(it->second);
    }
    template <class Key> bool contains(const Key& key) const { return _index.find(key) != _index.end(); }
    template <class Key> size_t count(const Key& key) const { return contains(key) ? 1 : 0; }

    template <class Key> V& at(const Key& key) {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at: no such key");
        return it->second;
    }
    template <class Key> const V& at(const Key& key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at: no such key");
        return it->second;
    }

    // A missing key is appended with a default value.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    // Appends when the key is new; an existing entry keeps its value and place.
    template <class... Args> std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (auto it = _index.find(key); it != _index.end()) return {it->second, false};
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        auto last = std::prev(_entries.end());
        _index.emplace(key, last);
        return {last, true};
    }
    // An existing key keeps its place and takes the new value.
    template <class M> std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto [it, inserted] = try_emplace(key, std::forward<M>(value));
        if (!inserted) it->second = std::forward<M>(value);
        return {it, inserted};
    }
    std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }

    // The entries after it keep their order.
    iterator erase(const_iterator it) {
        _index.erase(it->first);
        return _entries.erase(it);
    }
    iterator erase(iterator it) { return erase(const_iterator(it)); }
    template <class Key> size_t erase(const Key& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return 0;
        _entries.erase(it->second);
        _index.erase(it);
        return 1;
    }
    void clear() {
        _index.clear();
        _entries.clear();
    }

    // Equal when they hold the same entries in the same order.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    void Reindex() {
        _index.clear();
        _index.reserve(_entries.size());
        for (auto it = _entries.begin(); it != _entries.end(); ++it) _index.emplace(it->first, it);
    }

    std::list<value_type> _entries;
    std::unordered_map<K, iterator, detail::OrderedMapHash<K>, detail::OrderedMapEqual<K>> _index;
};

}  // namespace engine
