// The spreadsheet form of tables: parsing, bad rows reported by line, and the round trip.
#include "config/level/LevelCheck.h"
#include "config/table/TableCsv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace config;

namespace {
// Returns the registered schema itself, not a copy, so tests can compare addresses to see which
// schema a header selected.
const TableSchema& elementSchema() { return *FindTableSchema("ElementInfo_General"); }
const char* header = "ID,Code,ResName,EleType,UpperCode,ConnectCode\n";

// The environment variable wins over the path compiled into the test, so the binary can be pointed
// at another source tree.
std::filesystem::path sourceDir() {
    const char* env = std::getenv("POPGROVE_SOURCE_DIR");
    return env ? env : POPGROVE_TEST_SOURCE_DIR;
}
} // namespace

TEST(TableCsv, ParsesQuotesBomCrlfAndBlankLines) {
    std::string error;
    auto csv = ParseCsv("\xEF\xBB\xBF"
                        "ID,Code,ResName,EleType,UpperCode,ConnectCode\r\n"
                        "1,1,\"block, \"\"red\"\"\",red,0,1\r\n"
                        "\r\n"
                        "2,2,\"two\nlines\",blue,0,2\n"
                        "3,3,plain,green,0,3",
                        error);
    ASSERT_TRUE(csv) << error;
    EXPECT_EQ(SchemaForHeader(csv->header), &elementSchema());
    ASSERT_EQ(csv->rows.size(), 3u);
    EXPECT_EQ(csv->rows[0].cells[2], "block, \"red\"");
    EXPECT_EQ(csv->rows[1].cells[2], "two\nlines");
    EXPECT_EQ(csv->rows[1].line, 4);
    EXPECT_EQ(csv->rows[2].line, 6); // counted past the line inside the quotes
}

TEST(TableCsv, UnclosedQuoteIsAnError) {
    std::string error;
    EXPECT_FALSE(ParseCsv(std::string(header) + "1,1,\"open,red,0,1\n", error));
    // The open quote swallows the rest of the text, its line break included. The error names the
    // line where the field began, not the end of the text.
    EXPECT_EQ(error, "line 2: quoted field is not closed");
}

TEST(TableCsv, BadRowsAreReportedByLineAndNothingIsBuilt) {
    struct Case {
        const char* row;
        const char* problem;
    };
    // 4294967296 is 2^32 and must be refused, not wrapped round to 0. In the UTF-8 cases each bad
    // byte is shown as one U+FFFD mark, four for the four GBK bytes, so that the message itself is
    // valid UTF-8.
    const Case cases[] = {
        {"1,1,a,red,0\n", "line 2: 5 fields, expected 6"},
        {"1,x,a,red,0,1\n", "line 2: field Code: \"x\" is not a 32-bit integer"},
        {"1,4294967296,a,red,0,1\n", "line 2: field Code: \"4294967296\" is not a 32-bit integer"},
        {"1,,a,red,0,1\n", "line 2: field Code: \"\" is not a 32-bit integer"},
        {"1,1.5,a,red,0,1\n", "line 2: field Code: \"1.5\" is not a 32-bit integer"},
        // A sheet saved in a legacy encoding (GBK "气球") is caught, not built into garbage.
        {"1,1,\xC6\xF8\xC7\xF2,red,0,1\n",
         "line 2: field ResName: text is not UTF-8 (byte 1 of \"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\")"},
        {"1,1,ab\xED\xA0\x80,red,0,1\n",
         "line 2: field ResName: text is not UTF-8 (byte 3 of \"ab\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\")"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto csv = ParseCsv(std::string(header) + c.row, error);
        // These rows are sound CSV, even the one with five fields. Field counts, numbers and
        // encoding are judged by BuildTable, which knows the schema.
        ASSERT_TRUE(csv);
        std::vector<std::string> errors;
        EXPECT_FALSE(BuildTable(elementSchema(), *csv, errors)) << c.row;
        ASSERT_EQ(errors.size(), 1u) << c.row;
        EXPECT_EQ(errors[0], c.problem);
    }
    std::string error;
    auto csv = ParseCsv(std::string(header) + "5,1,a,red,0,1\n\n5,2,b,blue,0,2\n", error);
    std::vector<std::string> errors;
    EXPECT_FALSE(BuildTable(elementSchema(), *csv, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "line 4: ID 5 repeats the row of line 2");

    // The table format gives a string a signed 16-bit length that includes its own two bytes,
    // which leaves 32767 - 2 = 32765 bytes of text.
    auto longText = ParseCsv(std::string(header) + "1,1," + std::string(40000, 'a') + ",red,0,1\n", error);
    errors.clear();
    EXPECT_FALSE(BuildTable(elementSchema(), *longText, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("longer than 32765"), std::string::npos);
}

TEST(TableCsv, BuildThenDumpGivesTheSameRows) {
    std::string error;
    // Covers a comma inside quotes, a negative number, multi-byte text and an empty field.
    auto csv = ParseCsv(std::string(header) + "1,1,\"a,b\",red,0,1\n2,-7,\xE6\xB0\x94\xE7\x90\x83,qq,0,0\n3,3,,e,0,0\n",
                        error);
    std::vector<std::string> errors;
    auto bytes = BuildTable(elementSchema(), *csv, errors);
    ASSERT_TRUE(bytes);
    auto back = ReadTableGeneric(elementSchema(), *bytes);
    ASSERT_TRUE(back.ok) << back.error;
    ASSERT_EQ(back.rows.size(), 3u);
    // Cells are compared as text, so numbers must come back in the spelling they had in the sheet,
    // such as "-7".
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(back.rows[i], csv->rows[i].cells);
    auto again = ParseCsv(WriteCsv(elementSchema(), back.rows), error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->rows[0].cells[2], "a,b");

    // The typed reader sees the same bytes the same way.
    ElementInfo_GeneralModel model(TableBytes{*bytes, "t"});
    ASSERT_NE(model.GetElementById(2), nullptr);
    EXPECT_EQ(model.GetElementById(2)->Code, -7);
    EXPECT_EQ(model.GetElementById(2)->ResName, "\xE6\xB0\x94\xE7\x90\x83");

    // One byte short, the third record can no longer be read. The reader reports the failure and
    // still returns the two complete rows.
    bytes->pop_back();
    auto cut = ReadTableGeneric(elementSchema(), *bytes);
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.rows.size(), 2u);
}

TEST(PackagedContent, CatalogueAndLevelsPassTheChecks) {
    std::vector<std::string> errors;
    auto model = LoadElementCatalogueFile(sourceDir() / "assets/Pack/ExcelData/ElementInfo_General.csv", errors);
    ASSERT_TRUE(model) << (errors.empty() ? "" : errors[0]);
    std::vector<const ElementInfo_General*> rows;
    // The model owns the rows and `catalogue` works on plain pointers to them, so the model has to
    // stay alive until the end of the test.
    for (const auto& r : model->GetAllElements()) rows.push_back(r.get());
    CatalogueIndex catalogue(rows);
    EXPECT_TRUE(CheckCatalogue(catalogue).empty());
    // The effects warmed at start-up name these removal codes.
    for (int code : {1, 2, 3, 4, 12, 13, 15}) EXPECT_NE(catalogue.Find(code), nullptr) << code;
    auto result = CheckLevelFolder(sourceDir() / "assets/Levels", catalogue);
    // Fixed totals, to be updated when level files are added or removed. They also keep an empty
    // or misplaced folder from passing for want of problems.
    EXPECT_EQ(result.blocks, 11);
    EXPECT_EQ(result.levels, 221);
    // Each problem becomes a failure of its own, so one run lists them all.
    for (const auto& p : result.problems) ADD_FAILURE() << p;
}
