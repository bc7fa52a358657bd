// The player record: the whole persisted state of one player, one instance per process.
//
// Stored as JSON text under the settings key "UserData" (members in declaration order, collections
// as Dictionary_Ser's "mkeys"/"mvalues"), mirrored to the server: the login merges the server copy
// in (ReadServerUserInfo), the controller uploads differences (GameMgr::CheckUserDataLocalAndServer).
// A stored text that cannot be read starts a new record; the unreadable text is kept under a backup
// key and logged. Main thread only. Day rollover: UserInfo_day.h; sameness: Sameness.h.
#pragma once

#include "economy/record/NestedRecords.h"
#include "protocol/PlayerRecord.h"
#include "engine/util/Json.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace economy {

using protocol::Dictionary_Ser;

// The record's collections. A record read from outside JSON may lack one (member absent or null):
// the merge and the upload then leave that collection alone.
enum class UserCollection {
    seedCodeNumDic,
    curGardenOrderDic,
    nextGardenOrderDic,
    mGroundDic,
    orderRewardDayDic,
    toolsNumDic,
    signDayRewardList,
};
inline constexpr int kUserCollectionCount = 7;
// The collection a record member is, by its wire name; none for a scalar.
std::optional<UserCollection> CollectionNamed(std::string_view name);

// The fields, their order, new-record values and who keeps them are the protocol library's
// (protocol/PlayerRecord.h); this class adds the store, the merge and the copy.
class UserInfo : public protocol::PlayerRecord {
public:
    // Whether a collection is present (always, for records built here or read from the store).
    bool Has(UserCollection c) const { return present_.test(static_cast<std::size_t>(c)); }
    void SetPresent(UserCollection c, bool present) { present_.set(static_cast<std::size_t>(c), present); }

    // The single record; the first call reads it from the store.
    static UserInfo& Instance();
    // Drops the single record so the next Instance() reads the store again (tests only).
    static void ResetInstanceForTests();

    // The record under "UserData": a new record when missing or empty; members absent from the text
    // keep their new-record values. An unreadable text is backed up (see file comment).
    static UserInfo ReadUserInfo();
    // What SaveUserInfo(true) runs after the write: the controller's upload of differences. Set by
    // the controller while it exists; empty means no upload.
    static void SetUploadHandler(std::function<void()> handler);
    // Writes the whole record under "UserData" (one committed write); with sendServer the controller
    // then uploads the differences.
    void SaveUserInfo(bool sendServer) const;
    // Merges a server copy into the single record and saves it locally without upload.
    static void ReadServerUserInfo(const UserInfo& user);
    // An independent copy of the scalars of the merge list and of every collection (absent ones stay
    // absent). inviteId and uid are not copied.
    UserInfo Copy() const;

    // The stored JSON form, and its reading (throws RecordError or nlohmann exceptions on a text of
    // the wrong shape). Reading marks collections absent or null in `j` as absent.
    engine::OrderedJson ToJson() const;
    static UserInfo FromJson(const engine::Json& j);

    // The stored JSON form of one collection (the {"mkeys","mvalues"} object), or of the int list.
    engine::OrderedJson CollectionJson(UserCollection c) const;

    // Settings key of the record and the prefix of backups of unreadable texts.
    static constexpr const char* kStoreKey = "UserData";
    static constexpr const char* kBackupKeyPrefix = "UserData_unreadable_";

private:
    std::bitset<kUserCollectionCount> present_ = std::bitset<kUserCollectionCount>().set();
    static std::unique_ptr<UserInfo>& instanceSlot();
};

void to_json(engine::OrderedJson& j, const UserInfo& u);
void from_json(const engine::Json& j, UserInfo& u);

} // namespace economy
