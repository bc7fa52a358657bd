// One row of the level catalogue "Pack/ExcelData/Level_General". Loadable like every table; no game
// logic interprets its fields (level layouts come from the JSON blocks of config/level).
#pragma once

#include "config/table/LocalBean.h"

#include <cstdint>
#include <string>

namespace config {

class Level_General : public LocalBean {
public:
    static constexpr const char* data_file = "Level_General";

    std::int32_t ID = 0;
    std::int32_t Type = 0;
    std::int32_t Chpt = 0;
    std::int32_t Level = 0;
    std::string MapItems;
    std::string EnemyItems;
    std::string Award;
    std::int32_t MiniMap = 0;

    std::string GetFilename() const override { return data_file; }
    std::unique_ptr<LocalBean> createBean() const override { return std::make_unique<Level_General>(); }

protected:
    bool readImpl() override;
};

} // namespace config
