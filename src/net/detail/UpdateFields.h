#pragma once
// The update-prompt members shared by the credit and withdrawal answers: canWithdrawal, isUpdate,
// updateUrl, updateDesc. Read whole first (Read fails when a present member has the wrong type),
// then applied: absent members are not copied, and with skipEmptyTexts neither are empty texts.

#include "engine/util/Json.h"
#include "net/ClientState.h"

#include <optional>
#include <string>

namespace net::detail {

struct UpdateFields {
    std::optional<bool> canWithdrawal;
    std::optional<int> isUpdate;
    std::optional<std::string> updateUrl, updateDesc;

    bool Read(const engine::Json& data, bool skipEmptyTexts);
    void Apply(ClientState& state) const;
};

} // namespace net::detail
