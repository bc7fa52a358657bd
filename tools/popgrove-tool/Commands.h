// The commands of popgrove-tool; each returns the process exit status (0 ok, 1 problems found).
#pragma once

#include <string>

namespace tool {

int TableBuild(const std::string& csvPath, const std::string& outPath);
int TableDump(const std::string& binaryPath, const std::string& kind);
int LevelsCheck(const std::string& folder, const std::string& cataloguePath);

} // namespace tool
