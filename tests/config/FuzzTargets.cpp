/*
 * Feeds arbitrary bytes to the table and level readers and aborts the process when a property that
 * must hold for every input does not, so a fuzz driver sees a broken property just as it sees a
 * crash. Input the readers refuse is a normal result. The two seed functions build well-formed
 * input for a driver to mutate, since random bytes alone would seldom get past the first checks.
 */
#include "FuzzTargets.h"

#include "config/level/LevelCheck.h"
#include "config/level/LevelData.h"
#include "config/table/TableCsv.h"
#include "config/table/TableModels.h"
#include "config/table/TableWriter.h"

#include <cstdlib>
#include <string_view>

namespace fuzz_config {
namespace {
// Aborts directly instead of using assert, which vanishes under NDEBUG, or a gtest macro, which
// the libFuzzer programs could not rely on.
void require(bool ok) {
    if (!ok) std::abort();
}
} // namespace

void FuzzTableReader(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    config::ElementInfo_GeneralModel elements(config::TableBytes{bytes, "fuzz"});
    config::Level_GeneralModel levels(config::TableBytes{bytes, "fuzz"});
    // Each record takes at least its 2-byte prefix plus 20 bytes of fields.
    require(elements.GetAllElements().size() * 22 <= size);
    // Must hold for repeated IDs too: the lookup may return another row with that ID, but never
    // null.
    for (const auto& row : elements.GetAllElements()) require(elements.GetElementById(row->ID) != nullptr);
    // The schema-driven reader and the typed model must stop at the same record on damaged input,
    // so their row counts are compared.
    auto generic = config::ReadTableGeneric(*config::FindTableSchema("ElementInfo_General"), bytes);
    require(generic.rows.size() == elements.GetAllElements().size());
}

void FuzzLevelBlock(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto block = config::ParseLevelDataArray(text, error)) {
        const auto again = config::ParseLevelDataArray(config::ToJsonText(*block), error);
        require(again.has_value() && again->list.size() == block->list.size());
        // The catalogue knows code 1 only, so other codes in the input exercise the checker's
        // handling of unknown codes. Its findings are dropped: here it only has to return.
        config::ElementInfo_General red;
        red.ID = red.Code = red.ConnectCode = 1;
        red.ResName = "block_red";
        red.EleType = "red";
        const config::CatalogueIndex catalogue({&red});
        for (const auto& level : block->list) (void)config::CheckLevel(level, catalogue, "fuzz");
    } else {
        // A refusal without a message would leave the caller nothing to report.
        require(!error.empty());
    }
    (void)config::ParseLevelData(text, error);
}

std::vector<std::uint8_t> TableSeed() {
    config::TableWriter w;
    for (int i = 1; i <= 3; ++i) {
        w.BeginRecord();
        w.writeInt(i);
        w.writeInt(i);
        w.writeString("block_\xE7\xBA\xA2");
        w.writeString("red");
        w.writeInt(0);
        w.writeInt(i);
        w.EndRecord();
    }
    return w.Finish();
}

std::vector<std::uint8_t> BlockSeed() {
    const std::string_view seed =
        R"({"list":[{"lvl":21,"sizeX":9,"sizeY":9,"data":[{"x":0,"y":0,"code":"1"},{"x":1,"y":2,"code":"-1"},)"
        R"({"x":2,"y":2,"code":"14|15"}],"target":{"limitType":0,"limitNum":25,"randCodes":[1,2,3],)"
        R"("randCodesWeight":[10,10,10],"taskCodeNum":{"mkeys":[1,13],"mvalues":[30,2]}}}]})";
    return {seed.begin(), seed.end()};
}

} // namespace fuzz_config
