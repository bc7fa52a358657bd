// UserRecord: the player record as the data models reach it (DataModelBase::user). The economy owns
// the record and its store; the app installs the link (engine/core/Services.h). The fallback is a
// new record in memory that is never stored, for models used alone in tests and tools.
#pragma once

#include "protocol/PlayerRecord.h"

namespace shell {

class UserRecord {
public:
    virtual ~UserRecord() = default;
    virtual protocol::PlayerRecord& Get() = 0;
    // Writes the record to the device's store (no upload).
    virtual void Save() = 0;

    static UserRecord& Fallback();
};

} // namespace shell
