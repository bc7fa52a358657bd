// One row of the element catalogue: every board element's code, sprite, type tag, the code it
// becomes when hit (`UpperCode`, 0 = removed) and its colour (`ConnectCode`).
// Read from "Pack/ExcelData/ElementInfo_General"; the board and the level model interpret the fields.
#pragma once

#include "config/table/LocalBean.h"

#include <cstdint>
#include <string>

namespace config {

class ElementInfo_General : public LocalBean {
public:
    static constexpr const char* data_file = "ElementInfo_General";

    std::int32_t ID = 0;
    std::int32_t Code = 0;
    std::string ResName;
    std::string EleType;
    std::int32_t UpperCode = 0;
    std::int32_t ConnectCode = 0;

    std::string GetFilename() const override { return data_file; }
    std::unique_ptr<LocalBean> createBean() const override { return std::make_unique<ElementInfo_General>(); }

protected:
    bool readImpl() override;
};

} // namespace config
