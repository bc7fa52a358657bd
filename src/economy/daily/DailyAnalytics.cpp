/*
 * Builds the daily screens' analytics events and interstitial requests and hands them to the
 * advert sink. The pop-up helpers read the level from the PlayArea service at the moment of the
 * call and go through Track, which fills one event and sends it at once.
 */
#include "economy/daily/DailyAnalytics.h"

#include "economy/controller/GameMgr.h"
#include "economy/controller/Links.h"
#include "economy/ports/PlayArea.h"

#include <spdlog/spdlog.h>

namespace economy {

namespace daily {

void Track(const std::string& name, std::map<std::string, std::string> strings, std::map<std::string, long long> ints) {
    AnalyticsEvent e;
    e.name = name;
    e.strings = std::move(strings);
    e.ints = std::move(ints);
    links::Adverts().Send(e);
}

void TrackPopShow(const std::string& title) {
    Track("pop_show", {{"pop_title", title}}, {{"level_number", engine::Services::Get<PlayArea>().curLevel()}});
}

void TrackPopClose() {
    Track("pop_click", {{"pop_button_element", "点击关闭"}}, {{"level_number", engine::Services::Get<PlayArea>().curLevel()}});
}

void ShowViewInter(const std::string& placementId) {
    // Without a controller the chance and delay come from a default GameADConfig, so the request
    // is still made.
    const GameMgr* g = GameMgr::Instacne;
    const GameADConfig ad = g ? g->adConfig : GameADConfig{};
    links::Adverts().ShowRandomInter(placementId, ad.p_inter_view_show, ad.t_inter_view_delay);
}

} // namespace daily
} // namespace economy
