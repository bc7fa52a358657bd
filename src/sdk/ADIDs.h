// Advert placement ids, the texts handed to the host plug-in with each advert request.
// Kinds: *_video rewarded video, id_splash splash, *_full full-screen video, *_inter interstitial,
// *_feed bottom feed banner. Some are reserved and passed nowhere (rank interstitial, tree feed).
// NOTE: `id_furit_plant_btm_feed` keeps its established spelling.
#pragma once

namespace sdk {

struct ADIDs {
    static constexpr const char* id_muchui_video = "20002";
    static constexpr const char* id_tanhuangquan_video = "20013";
    static constexpr const char* id_tiekuai_video = "20014";
    static constexpr const char* id_redpack_passlevel_video = "20004";
    static constexpr const char* id_redpack_fangkuai_video = "20005";
    static constexpr const char* id_redpack_piaofu_video = "20006";
    static constexpr const char* id_redpack_garden_piaofu_video = "20015";
    static constexpr const char* id_water_video = "20007";
    static constexpr const char* id_worm_video = "20008";
    static constexpr const char* id_unlockground_video = "20009";
    static constexpr const char* id_spin_video = "20010";

    static constexpr const char* id_splash = "20011";

    static constexpr const char* id_lvl_redpack_view_full = "20012";
    static constexpr const char* id_rand_full = "20016";

    static constexpr const char* id_gold_tixian_inter = "20017";
    static constexpr const char* id_person_inter = "20018";
    static constexpr const char* id_order_view_inter = "20019";
    static constexpr const char* id_rank_view_inter = "20020";
    static constexpr const char* id_sign_view_inter = "20021";
    static constexpr const char* id_box_view_inter = "20022";

    static constexpr const char* id_furit_plant_btm_feed = "20023";
    static constexpr const char* id_tree_cd_btm_feed = "20024";
    static constexpr const char* id_water_btm_feed = "20025";
    static constexpr const char* id_worm_btm_feed = "20026";
};

} // namespace sdk
