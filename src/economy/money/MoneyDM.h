// The withdrawal model: the gold and red-packet tier lists, which tier is current, the uses left,
// the condition texts, progress texts and ratios the withdrawal, reward and home screens show, and the
// pseudo-money price ladder.
//
// Uses are counted over the controller's withdrawal history (GameMgr::moneyRecordList); the
// red-packet mode (daily or classic), the day (NowTime, counted in the server's day zone) and the
// video count (the server's) come from the controller. Without a controller the history is empty,
// the configuration the default, the day the device's. Lists come from the money-configuration
// message, else from the packaged defaults "Config/gold_config" and "Config/redpack_config".
// The rules themselves (current tier, uses, conditions, and the cost a tier's conditions include)
// are the protocol's (protocol/Tiers.h), which the server judges every withdrawal by.
#pragma once

#include "economy/config/TierConfigs.h"
#include "shell/model/DataModelBase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace economy {

// A gold tier's progress: target text, done flag (0/1), message, condition kind (1 gold, 2 orders).
struct GoldProcess {
    std::string target;
    int done = 0;
    std::string message;
    int kind = 0;
};

// A red-packet tier's progress: condition text, progress text "{current}/{needed}", ratio (>= 1 met).
struct RedpackProcess {
    std::string condition;
    std::string progress;
    double ratio = 0;
};

class MoneyDM : public shell::DataModelBase {
public:
    MoneyDM();
    ~MoneyDM() override;

    std::optional<GoldConfigDataArray> goldData;
    std::optional<RedPackageConfigDataArray> redpackData;
    std::vector<FalseConfig> falseConfigs;
    bool requestInFlight = false;

    // NOTE: `goldConifgs`, `redpackConifgs` and `HasCanGollectGold` keep their established spellings.
    const std::vector<GoldConfig>* goldConifgs() const { return goldData ? &goldData->list : nullptr; }
    const std::vector<RedPackageConfig>* redpackConifgs() const { return redpackData ? &redpackData->list : nullptr; }

    // Makes sure the lists are loaded. `complete(true)` once they are (also after a failed request,
    // with the packaged defaults); not called at all while another request is in flight.
    void RequestConfig(std::function<void(bool)> complete);
    // Stores the lists; a missing one is read from the packaged default.
    void SetMoneyConfig(std::optional<RedPackageConfigDataArray> red, std::optional<GoldConfigDataArray> gold);
    void SetFalseConfig(std::vector<FalseConfig> list) { falseConfigs = std::move(list); }

    const GoldConfig* GetCurGoldConfig() const;
    int GetLeftNumForGold(const GoldConfig& conf) const;
    GoldProcess GetCurGoldProcess(const GoldConfig& conf) const;

    const RedPackageConfig* GetCurRedpackConfig() const;
    int GetLeftNumForRedpack(const RedPackageConfig& rp) const;
    // `rp` null gives ("当前不可提现", "", 0).
    RedpackProcess GetCurRedpackProcess(const RedPackageConfig* rp) const;

    // Whether the server would pay a withdrawal of this tier now: it is the current tier, has a use
    // left and meets its conditions (protocol/Tiers.h, the rules the server judges by).
    bool CanWithdrawGold(const GoldConfig& conf) const;
    bool CanWithdrawRedpack(const RedPackageConfig& rp) const;

    bool HasCanGollectGold() const;
    bool HasCanCollectRedpack() const;

    // The tier's price in its shortest form; "0" when no tier has the id.
    std::string GetPriceGold(int id) const;
    std::string GetPriceRedpack(int id) const;

    float GetCurFalseConfigPrice() const;
    std::string GetCurFalseConfigPriceDesc() const;

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

} // namespace economy
