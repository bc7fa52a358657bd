/*
 * Provides the fallback player record: one object for the whole process, so changes stay visible
 * to later callers until exit, while Save() does nothing.
 */
#include "shell/model/UserRecord.h"

namespace shell {

namespace {

class MemoryRecord final : public UserRecord {
public:
    protocol::PlayerRecord& Get() override { return record_; }
    void Save() override {}

private:
    protocol::PlayerRecord record_;
};

} // namespace

UserRecord& UserRecord::Fallback() {
    static MemoryRecord fallback;
    return fallback;
}

} // namespace shell
