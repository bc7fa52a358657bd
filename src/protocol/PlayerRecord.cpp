/*
 * Turns the player record's compile-time schema into a run-time table, built once and searched by
 * member name.
 */
#include "protocol/PlayerRecord.h"

namespace protocol {
namespace {

template <class T> struct IsCollection : std::false_type {};
template <class K, class V> struct IsCollection<Dictionary_Ser<K, V>> : std::true_type {};
template <class T> struct IsCollection<std::vector<T>> : std::true_type {};

} // namespace

const std::vector<PlayerField>& PlayerFields() {
    static const std::vector<PlayerField> fields = std::apply(
        [](const auto&... f) {
            // PlayerRecord{} sits inside decltype, so no record is constructed; only the member's
            // type is read.
            return std::vector<PlayerField>{PlayerField{
                f.name, f.flags, IsCollection<std::decay_t<decltype(PlayerRecord{}.*f.member)>>::value}...};
        },
        Schema<PlayerRecord>::fields);
    return fields;
}

const PlayerField* FindPlayerField(std::string_view name) {
    for (const auto& f : PlayerFields())
        if (f.name == name) return &f;
    return nullptr;
}

bool ServerStoresFromSave(std::string_view name) {
    const PlayerField* f = FindPlayerField(name);
    // enterGameTimes and totalVideoNum carry both flags, so they give false although uploaded; an
    // unknown name does too.
    return f && f->uploaded() && !f->serverKept();
}

} // namespace protocol
