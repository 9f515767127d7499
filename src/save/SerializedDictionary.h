#pragma once

#include <vector>

#include "base/OrderedMap.h"
#include "engine/Reflect.h"

namespace Tavro::Save {

/// An insertion-ordered map that the serializer can store: before it is written it mirrors itself into two
/// parallel lists, and after it is read it rebuilds itself from them. All map operations are OrderedMap's.
template <class K, class V>
class SerializedDictionary : public OrderedMap<K, V> {
public:
    // Mutable: they are a cache of the map, refreshed by the const write notice.
    mutable std::vector<K> keys;
    mutable std::vector<V> values;

    /// Rebuilds the lists from the map, in the map's order.
    void OnBeforeSerialize() const {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : *this) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    /// Rebuilds the map from the lists. A repeated key throws the duplicate-key std::invalid_argument and
    /// `values` shorter than `keys` throws std::out_of_range; the entries added before the failure stay.
    void OnAfterDeserialize() {
        this->Clear();
        for (std::size_t i = 0; i < keys.size(); ++i) this->Add(keys[i], values.at(i));
    }

    ENGINE_REFLECT(SerializedDictionary, keys, values)
};

}  // namespace Tavro::Save
