// Small copy and text helpers shared by the economy screens.
//
// DeepCopy: the records it is used on (GroundOrder, GroundInfo) hold scalars only, so a value copy
// is the member-wise deep clone. SimpleName masks a nickname for the withdrawal tickers: the
// protocol library's rule, which the server applies to the names it sends.
#pragma once

#include "protocol/Names.h"

#include <string>
#include <string_view>

namespace economy {

struct mStaticFunc {
    template <class T>
    static T DeepCopy(const T& obj) {
        return T(obj);
    }
    // Fewer than 2 characters: unchanged; otherwise the first character followed by "**".
    static std::string SimpleName(std::string_view name) { return protocol::SimpleName(name); }
};

} // namespace economy
