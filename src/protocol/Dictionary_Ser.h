// A dictionary that keeps insertion order and persists as two parallel JSON lists, "mkeys" and
// "mvalues". Setting an existing key replaces its value in place (order unchanged); reading sets
// mkeys[i] -> mvalues[i] for every i both lists have (later duplicates win, surplus is ignored).
// Used by level goals and by the player record; JSON through nlohmann's ADL hooks, so K and V need
// their own to_json/from_json.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

namespace protocol {

template <class K, class V>
class Dictionary_Ser {
public:
    using value_type = std::pair<K, V>;

    void Set(const K& key, V value) {
        if (auto it = index.find(key); it != index.end()) {
            entries[it->second].second = std::move(value);
            return;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
    }
    // The value of `key`, inserted default-constructed at the end when absent.
    V& operator[](const K& key) {
        if (auto it = index.find(key); it != index.end()) return entries[it->second].second;
        index.emplace(key, entries.size());
        return entries.emplace_back(key, V{}).second;
    }
    const V* Find(const K& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    V* Find(const K& key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    bool ContainsKey(const K& key) const { return index.count(key) != 0; }
    bool Remove(const K& key) {
        auto it = index.find(key);
        if (it == index.end()) return false;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(it->second));
        index.clear();
        for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
        return true;
    }
    void Clear() {
        entries.clear();
        index.clear();
    }
    std::size_t Count() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }

    // Same entries in the same order.
    friend bool operator==(const Dictionary_Ser& a, const Dictionary_Ser& b) { return a.entries == b.entries; }

private:
    std::vector<value_type> entries;
    std::map<K, std::size_t> index;
};

// Works with both nlohmann trees (sorted `json`, insertion-ordered `ordered_json`).
template <class BasicJsonType, class K, class V,
          std::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void to_json(BasicJsonType& j, const Dictionary_Ser<K, V>& d) {
    auto keys = BasicJsonType::array();
    auto values = BasicJsonType::array();
    for (const auto& [k, v] : d) {
        keys.push_back(k);
        values.push_back(v);
    }
    j = BasicJsonType::object();
    j["mkeys"] = std::move(keys);
    j["mvalues"] = std::move(values);
}

// The reading rule with caller-supplied element conversions (checked conversions of outside input):
// readKey(const BasicJsonType&) -> K, readValue(const BasicJsonType&) -> V; whatever they throw
// propagates. Throws nlohmann's type_error when `j` is not an object or a list is not an array.
template <class BasicJsonType, class K, class V, class ReadKey, class ReadValue>
void FromParallelLists(const BasicJsonType& j, Dictionary_Ser<K, V>& d, ReadKey&& readKey, ReadValue&& readValue) {
    d.Clear();
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "Dictionary_Ser must be an object", &j);
    const auto keys = j.find("mkeys");
    const auto values = j.find("mvalues");
    if (keys == j.end() || values == j.end() || keys->is_null() || values->is_null()) return;
    if (!keys->is_array() || !values->is_array())
        throw nlohmann::json::type_error::create(302, "mkeys and mvalues must be arrays", &j);
    const std::size_t n = std::min(keys->size(), values->size());
    for (std::size_t i = 0; i < n; ++i) d.Set(readKey((*keys)[i]), readValue((*values)[i]));
}

// Throws nlohmann::json exceptions when the members have the wrong types.
template <class BasicJsonType, class K, class V,
          std::enable_if_t<nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>
void from_json(const BasicJsonType& j, Dictionary_Ser<K, V>& d) {
    FromParallelLists(
        j, d, [](const BasicJsonType& k) { return k.template get<K>(); },
        [](const BasicJsonType& v) { return v.template get<V>(); });
}

} // namespace protocol
