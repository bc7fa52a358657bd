#include "economy/record/NestedRecords.h"

#include "economy/record/JsonRead.h"
#include "economy/time/mTools.h"

namespace economy {

void GroundInfo::Reset() {
    const bool unlocked = isUnlcok;
    *this = GroundInfo{};
    isUnlcok = unlocked;
}

bool GroundInfo::IsSame(const GroundInfo& o) const {
    return isUnlcok == o.isUnlcok && plantSeed == o.plantSeed && plantTime == o.plantTime &&
           isRandWorm == o.isRandWorm && wormShowTime == o.wormShowTime && wormMissTime == o.wormMissTime &&
           isComplete == o.isComplete && waterCutTime == o.waterCutTime;
}

DateTime MoneyWithdrawalRecord::CreateTime() const { return mTools::GetTimeMillisToLocal(createAt); }

void to_json(engine::OrderedJson& j, const GroundInfo& g) {
    j = engine::OrderedJson::object();
    j["isUnlcok"] = g.isUnlcok;
    j["plantSeed"] = g.plantSeed;
    j["plantTime"] = g.plantTime;
    j["isRandWorm"] = g.isRandWorm;
    j["wormShowTime"] = g.wormShowTime;
    j["wormMissTime"] = g.wormMissTime;
    j["isComplete"] = g.isComplete;
    j["waterCutTime"] = g.waterCutTime;
}

void to_json(engine::OrderedJson& j, const GroundOrder& o) {
    j = engine::OrderedJson::object();
    j["targetNum"] = o.targetNum;
    j["completeNum"] = o.completeNum;
}

void to_json(engine::OrderedJson& j, const MoneyWithdrawalRecord& r) {
    j = engine::OrderedJson::object();
    j["typeId"] = r.typeId;
    j["type"] = r.type;
    j["price"] = r.price;
    j["createAt"] = r.createAt;
}

void from_json(const engine::Json& j, GroundInfo& g) {
    using jsonread::Read;
    Read(j, "isUnlcok", g.isUnlcok);
    Read(j, "plantSeed", g.plantSeed);
    Read(j, "plantTime", g.plantTime);
    Read(j, "isRandWorm", g.isRandWorm);
    Read(j, "wormShowTime", g.wormShowTime);
    Read(j, "wormMissTime", g.wormMissTime);
    Read(j, "isComplete", g.isComplete);
    Read(j, "waterCutTime", g.waterCutTime);
}

void from_json(const engine::Json& j, GroundOrder& o) {
    jsonread::Read(j, "targetNum", o.targetNum);
    jsonread::Read(j, "completeNum", o.completeNum);
}

void from_json(const engine::Json& j, MoneyWithdrawalRecord& r) {
    using jsonread::Read;
    Read(j, "typeId", r.typeId);
    Read(j, "type", r.type);
    // A numeric price is accepted too and kept as its JSON text.
    if (const auto* p = jsonread::Member(j, "price")) {
        if (p->is_number()) r.price = p->dump();
        else r.price = jsonread::ToString(*p, "price");
    }
    Read(j, "createAt", r.createAt);
}

} // namespace economy
