#include "Commands.h"

#include "config/level/LevelCheck.h"
#include "config/table/TableCsv.h"

#include <fmt/format.h>

#include <filesystem>
#include <iostream>

namespace tool {

int LevelsCheck(const std::string& folder, const std::string& cataloguePath) {
    std::filesystem::path catalogueFile = cataloguePath;
    if (catalogueFile.empty())
        catalogueFile = std::filesystem::path(folder).parent_path() / "Pack" / "ExcelData" / "ElementInfo_General.csv";
    std::vector<std::string> errors;
    auto model = config::LoadElementCatalogueFile(catalogueFile, errors);
    if (!model || model->GetAllElements().empty()) {
        for (const auto& e : errors) std::cerr << e << "\n";
        std::cerr << catalogueFile.string() << ": no element catalogue to check against\n";
        return 1;
    }
    std::vector<const config::ElementInfo_General*> rows;
    for (const auto& r : model->GetAllElements()) rows.push_back(r.get());
    const config::CatalogueIndex catalogue(rows);

    auto problems = config::CheckCatalogue(catalogue);
    auto result = config::CheckLevelFolder(folder, catalogue);
    problems.insert(problems.end(), result.problems.begin(), result.problems.end());
    for (const auto& p : problems) std::cerr << p << "\n";
    std::cout << fmt::format("{}: {} blocks, {} levels, {} catalogue rows: {}\n", folder, result.blocks, result.levels, rows.size(),
                             problems.empty() ? "no problems" : fmt::format("{} problem(s)", problems.size()));
    return problems.empty() ? 0 : 1;
}

} // namespace tool
