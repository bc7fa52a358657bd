#include "economy/config/TierConfigs.h"

#include "economy/record/JsonRead.h"

namespace economy {

using jsonread::FloatForJson;
using jsonread::Read;

void to_json(engine::OrderedJson& j, const GoldConfig& c) {
    j = engine::OrderedJson::object();
    j["id"] = c.id;
    j["price"] = FloatForJson(c.price);
    j["times"] = c.times;
    j["goldLimit"] = c.goldLimit;
    j["orderLimit"] = c.orderLimit;
}

void to_json(engine::OrderedJson& j, const RedPackageConfig& c) {
    j = engine::OrderedJson::object();
    j["id"] = c.id;
    j["price"] = FloatForJson(c.price);
    j["times"] = c.times;
    j["redpackLimit"] = c.redpackLimit;
    j["lvlLimit"] = c.lvlLimit;
    j["loginDay"] = c.loginDay;
    j["firendLimit"] = c.firendLimit;
    j["videoNum"] = c.videoNum;
    j["videoNumList"] = c.videoNumList;
}

void to_json(engine::OrderedJson& j, const FalseConfig& c) {
    j = engine::OrderedJson::object();
    j["id"] = c.id;
    j["price"] = FloatForJson(c.price);
}

void to_json(engine::OrderedJson& j, const GoldConfigDataArray& a) {
    j = engine::OrderedJson::object();
    j["list"] = a.list;
}

void to_json(engine::OrderedJson& j, const RedPackageConfigDataArray& a) {
    j = engine::OrderedJson::object();
    j["list"] = a.list;
}

namespace {

void requireObject(const engine::Json& j, const char* what) {
    if (!j.is_object()) throw RecordError(std::string(what) + " is not a JSON object");
}

template <class T>
std::vector<T> readList(const engine::Json& j, const char* what) {
    if (!j.is_array()) throw RecordError(std::string(what) + " is not a JSON array");
    std::vector<T> out;
    out.reserve(j.size());
    for (const auto& e : j) {
        T item;
        from_json(e, item);
        out.push_back(std::move(item));
    }
    return out;
}

} // namespace

void from_json(const engine::Json& j, GoldConfig& c) {
    requireObject(j, "a gold tier");
    Read(j, "id", c.id);
    Read(j, "price", c.price);
    Read(j, "times", c.times);
    Read(j, "goldLimit", c.goldLimit);
    Read(j, "orderLimit", c.orderLimit);
}

void from_json(const engine::Json& j, RedPackageConfig& c) {
    requireObject(j, "a red-packet tier");
    Read(j, "id", c.id);
    Read(j, "price", c.price);
    Read(j, "times", c.times);
    Read(j, "redpackLimit", c.redpackLimit);
    Read(j, "lvlLimit", c.lvlLimit);
    Read(j, "loginDay", c.loginDay);
    Read(j, "firendLimit", c.firendLimit);
    Read(j, "videoNum", c.videoNum);
    Read(j, "videoNumList", c.videoNumList);
}

void from_json(const engine::Json& j, FalseConfig& c) {
    requireObject(j, "a pseudo-money step");
    Read(j, "id", c.id);
    Read(j, "price", c.price);
}

void from_json(const engine::Json& j, GoldConfigDataArray& a) {
    requireObject(j, "a gold tier list");
    a.list.clear();
    if (const auto* l = jsonread::Member(j, "list")) a.list = readList<GoldConfig>(*l, "list");
}

void from_json(const engine::Json& j, RedPackageConfigDataArray& a) {
    requireObject(j, "a red-packet tier list");
    a.list.clear();
    if (const auto* l = jsonread::Member(j, "list")) a.list = readList<RedPackageConfig>(*l, "list");
}

std::vector<FalseConfig> FalseConfigListFromJson(const engine::Json& j) { return readList<FalseConfig>(j, "the pseudo-money list"); }

} // namespace economy
