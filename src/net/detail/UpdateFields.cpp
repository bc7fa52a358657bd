/*
 * Handles the update-prompt members in two phases, so a malformed answer cannot leave the client
 * state half changed: Read fills the optionals or clears them all, and Apply passes on those that
 * hold a value.
 */
#include "net/detail/UpdateFields.h"

#include "net/detail/AnswerFields.h"

namespace net::detail {

bool UpdateFields::Read(const engine::Json& d, bool skipEmptyTexts) {
    const engine::Json* cw = Member(d, "canWithdrawal");
    const engine::Json* iu = Member(d, "isUpdate");
    const engine::Json* url = Member(d, "updateUrl");
    const engine::Json* desc = Member(d, "updateDesc");
    canWithdrawal = AsBool(cw);
    isUpdate = AsInt(iu);
    updateUrl = AsText(url);
    updateDesc = AsText(desc);
    // A pointer that is set while its typed value is empty means a wrong type: isUpdate sent as
    // "1" fails the whole read, while an absent or null one passes.
    if ((cw && !canWithdrawal) || (iu && !isUpdate) || (url && !updateUrl) || (desc && !updateDesc)) {
        *this = UpdateFields{};
        return false;
    }
    // Runs after the type check, so an empty text counts as absent, not as an error.
    if (skipEmptyTexts && updateUrl && updateUrl->empty()) updateUrl.reset();
    if (skipEmptyTexts && updateDesc && updateDesc->empty()) updateDesc.reset();
    return true;
}

void UpdateFields::Apply(ClientState& state) const {
    if (canWithdrawal) state.SetCanWithdrawal(*canWithdrawal);
    if (isUpdate) state.SetIsUpdate(*isUpdate);
    if (updateUrl) state.SetUpdateUrl(*updateUrl);
    if (updateDesc) state.SetUpdateDesc(*updateDesc);
}

} // namespace net::detail
