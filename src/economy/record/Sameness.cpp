/*
 * Compares collections by content through one shared dictionary template and a separate membership
 * test for int lists; sizes are checked first, so a differing count ends the work early.
 */
#include "economy/record/Sameness.h"

#include <algorithm>

namespace economy {

namespace {

// With equal counts and distinct keys, looking up the keys of `a` is enough: {1:5, 2:6} against
// {1:5, 3:6} fails at key 2. `eq` decides what equal values are.
template <class V, class Eq>
bool sameDict(const Dictionary_Ser<int, V>& a, const Dictionary_Ser<int, V>& b, Eq eq) {
    if (a.Count() != b.Count()) return false;
    for (const auto& [key, value] : a) {
        const V* other = b.Find(key);
        if (!other || !eq(value, *other)) return false;
    }
    return true;
}

} // namespace

bool IsSame(const Dictionary_Ser<int, int>& a, const Dictionary_Ser<int, int>& b) {
    return sameDict(a, b, [](int x, int y) { return x == y; });
}

bool IsSame1(const Dictionary_Ser<int, bool>& a, const Dictionary_Ser<int, bool>& b) {
    return sameDict(a, b, [](bool x, bool y) { return x == y; });
}

bool IsSame2(const Dictionary_Ser<int, GroundOrder>& a, const Dictionary_Ser<int, GroundOrder>& b) {
    return sameDict(a, b, [](const GroundOrder& x, const GroundOrder& y) { return x.IsSame(y); });
}

bool IsSame3(const Dictionary_Ser<int, GroundInfo>& a, const Dictionary_Ser<int, GroundInfo>& b) {
    return sameDict(a, b, [](const GroundInfo& x, const GroundInfo& y) { return x.IsSame(y); });
}

// Each element is searched for linearly, so this suits short lists; [3,7] and [7,3] are the same.
bool IsSame5(const std::vector<int>& a, const std::vector<int>& b) {
    if (a.size() != b.size()) return false;
    return std::all_of(a.begin(), a.end(), [&b](int v) { return std::find(b.begin(), b.end(), v) != b.end(); });
}

} // namespace economy
