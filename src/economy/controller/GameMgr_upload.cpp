// Upload of the player record's differences from the last known server copy.
#include "economy/controller/GameMgr.h"

#include "economy/controller/Links.h"
#include "economy/controller/ServerAnswers.h"
#include "economy/record/JsonRead.h"
#include "economy/record/Sameness.h"
#include "engine/util/Check.h"
#include "protocol/PlayerRecord.h"

#include <spdlog/spdlog.h>

namespace economy {

namespace {

bool same(const Dictionary_Ser<int, int>& a, const Dictionary_Ser<int, int>& b) { return IsSame(a, b); }
bool same(const Dictionary_Ser<int, bool>& a, const Dictionary_Ser<int, bool>& b) { return IsSame1(a, b); }
bool same(const Dictionary_Ser<int, GroundOrder>& a, const Dictionary_Ser<int, GroundOrder>& b) { return IsSame2(a, b); }
bool same(const Dictionary_Ser<int, GroundInfo>& a, const Dictionary_Ser<int, GroundInfo>& b) { return IsSame3(a, b); }
bool same(const std::vector<int>& a, const std::vector<int>& b) { return IsSame5(a, b); }

// One member of the record's table, when it is uploaded and differs from the server copy: a scalar
// under its name, a collection (when the server copy has it) as the text of its stored form under
// the table's upload name. The scalars pass first, then the collections.
template <class T>
void putDifference(engine::OrderedJson& j, const UserInfo& l, const UserInfo& s,
                   const protocol::Field<protocol::PlayerRecord, T>& f, bool collections) {
    if (!(f.flags & protocol::kUploaded)) return;
    const T& mine = l.*f.member;
    const T& theirs = s.*f.member;
    constexpr bool collection = requires { same(mine, theirs); };
    if (collection != collections) return;
    if constexpr (collection) {
        const auto c = CollectionNamed(f.name);
        POPGROVE_CHECK(c.has_value(), "every collection of the record has its presence mark");
        if (s.Has(*c) && !same(mine, theirs)) j[protocol::FindPlayerField(f.name)->uploadName()] = l.CollectionJson(*c).dump();
    } else if constexpr (std::is_same_v<T, float>) {
        if (mine != theirs) j[f.name] = jsonread::FloatForJson(mine);
    } else {
        if (mine != theirs) j[f.name] = mine;
    }
}

} // namespace

std::optional<engine::OrderedJson> GameMgr::BuildUploadJson() const {
    if (!user_server) return std::nullopt;
    const UserInfo& l = UserInfo::Instance();
    const UserInfo& s = *user_server;
    engine::OrderedJson j = engine::OrderedJson::object();
    // What is uploaded is the protocol's field flags (protocol/PlayerRecord.h).
    for (const bool collections : {false, true})
        std::apply([&](const auto&... f) { (putDifference(j, l, s, f, collections), ...); },
                   protocol::Schema<protocol::PlayerRecord>::fields);
    if (j.empty()) return std::nullopt;
    j["uid"] = l.uid;
    j["appVersion"] = AppVersion();
    return j;
}

void GameMgr::CheckUserDataLocalAndServer() {
    const auto body = BuildUploadJson();
    if (!body) return;
    // The copy is what the server will hold once it confirms; uploads are not serialised.
    auto sent = std::make_shared<UserInfo>(UserInfo::Instance().Copy());
    engine::Weak<GameMgr> self(this);
    links::Server().SaveUserData(body->dump(), [self, sent](bool ok, const std::string& text) {
        auto* g = self.get();
        if (!g || !ReadEnvelope("save", ok, text)) return;
        g->user_server = std::make_unique<UserInfo>(*sent);
    });
}

} // namespace economy
