// The binary table reader: field encodings, the file layout, and what survives bad files.
#include "LogCapture.h"

#include "config/table/LocalModelManager.h"
#include "config/table/TableWriter.h"
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace config;
using testing_config::LogCapture;

namespace {

// Takes int so that tests can mix numbers such as 0xFF with characters such as 'a'; each value is
// cut to one byte.
std::vector<std::uint8_t> bytesOf(std::initializer_list<int> v) {
    std::vector<std::uint8_t> out;
    for (int b : v) out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

// Exposes the field readers on a raw buffer.
class ProbeBean : public LocalBean {
public:
    std::string GetFilename() const override { return "Probe"; }
    std::unique_ptr<LocalBean> createBean() const override { return std::make_unique<ProbeBean>(); }
    // Puts the read position back to 0, so one probe can be started again on new bytes. The bytes
    // are moved into the probe and so stay with it during the reads.
    void Start(std::vector<std::uint8_t> b) {
        buffer = std::move(b);
        raws = buffer;
        position = 0;
    }
    std::vector<std::uint8_t> buffer;
    using LocalBean::position;
    using LocalBean::readBool;
    using LocalBean::readBytes;
    using LocalBean::readDate;
    using LocalBean::readDouble;
    using LocalBean::readFloat;
    using LocalBean::readInt;
    using LocalBean::readLocalString;
    using LocalBean::readLong;
    using LocalBean::readShort;

protected:
    // The tests call the field readers themselves, so there is no record to read here.
    bool readImpl() override { return true; }
};

void writeElement(TableWriter& w, int id, int code, const std::string& res, const std::string& type, int upper = 0,
                  int connect = 0) {
    // The order of these writes is the record layout: fields carry no names in the bytes, so a
    // swapped pair would be read into the wrong members.
    w.BeginRecord();
    w.writeInt(id);
    w.writeInt(code);
    w.writeString(res);
    w.writeString(type);
    w.writeInt(upper);
    w.writeInt(connect);
    w.EndRecord();
}

TableBytes threeElements() {
    TableWriter w;
    writeElement(w, 1, 1, "block_red", "red", 0, 1);
    writeElement(w, 2, 2, "block_yellow", "yellow", 0, 2);
    writeElement(w, 3, 12, "balloon", "qq");
    return {w.Finish(), "Pack/ExcelData/ElementInfo_General"};
}

} // namespace

TEST(LocalBeanReaders, BooleanIsTrueOnlyForOne) {
    ProbeBean b;
    // A boolean takes two bytes. The four values here are 1, 2, -1 and 0, and just the first
    // counts as true.
    b.Start(bytesOf({0, 1, 0, 2, 0xFF, 0xFF, 0, 0}));
    EXPECT_TRUE(b.readBool());
    EXPECT_FALSE(b.readBool());
    EXPECT_FALSE(b.readBool());
    EXPECT_FALSE(b.readBool());
}

TEST(LocalBeanReaders, StringsCountTheirPrefixAndBytes) {
    ProbeBean b;
    // Prefix 2: empty. Prefix 7: five bytes, here "é" (2 bytes) + "abc".
    b.Start(bytesOf({0, 2, 0, 7, 0xC3, 0xA9, 'a', 'b', 'c', 'z'}));
    EXPECT_EQ(b.readLocalString(), "");
    // The literal is in two parts because a, b and c are hex digits and would otherwise be read as
    // part of the \xA9 escape.
    EXPECT_EQ(b.readLocalString(), "\xC3\xA9"
                                   "abc");
    // Two bytes for the empty string and seven for the second make 9. The 'z' stays unread, so the
    // prefix alone decides where a string ends.
    EXPECT_EQ(b.position, 9);
}

TEST(LocalBeanReaders, BadStringLengthsAndShortBuffersThrow) {
    ProbeBean b;
    // A prefix of 1 is impossible, since the prefix counts its own two bytes. The cases after it
    // are a negative length, a prefix of 9 that promises seven bytes where one is left, and an int
    // with three of its four bytes.
    b.Start(bytesOf({0, 1}));
    EXPECT_THROW(b.readLocalString(), BeanReadError);
    b.Start(bytesOf({0xFF, 0xFE})); // -2
    EXPECT_THROW(b.readLocalString(), BeanReadError);
    b.Start(bytesOf({0, 9, 'a'}));
    EXPECT_THROW(b.readLocalString(), BeanReadError);
    b.Start(bytesOf({0, 0, 1}));
    EXPECT_THROW(b.readInt(), BeanReadError);
}

TEST(LocalBeanReaders, NumbersAreBigEndian) {
    ProbeBean b;
    // The bytes hold a short, an int, a long, a float and a double: 2 + 4 + 8 + 4 + 8 = 26. The
    // reads below must keep that order, as each starts where the one before it stopped.
    b.Start(bytesOf({0xFF, 0xFE, 0x00, 0x00, 0x00, 0x02, 0x80, 0,    0,    0,    0,    0,    0,
                     1,    0x3F, 0xC0, 0,    0,    0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18}));
    EXPECT_EQ(b.readShort(), -2);
    EXPECT_EQ(b.readInt(), 2);
    EXPECT_EQ(b.readLong(), std::numeric_limits<std::int64_t>::min() + 1);
    EXPECT_FLOAT_EQ(b.readFloat(), 1.5f);
    EXPECT_DOUBLE_EQ(b.readDouble(), 3.141592653589793);
}

TEST(LocalBeanReaders, DatesAreMillisecondsSince1970) {
    ProbeBean b;
    TableWriter w;
    w.writeDate(0);
    w.writeDate(86400000);
    w.writeDate(std::numeric_limits<std::int64_t>::max());
    auto bytes = w.Finish();
    // Finish puts a four-byte record count in front of the data. The probe reads bare fields, so
    // the count has to go.
    bytes.erase(bytes.begin(), bytes.begin() + 4);
    b.Start(bytes);
    EXPECT_EQ(b.readDate(), LocalBean::t19700101);
    // Dates are held in ticks of 100 ns, 10000 to the millisecond: one day is 86400000 * 10000 =
    // 864000000000 ticks.
    EXPECT_EQ(b.readDate(), LocalBean::t19700101 + 864000000000LL);
    EXPECT_THROW(b.readDate(), BeanReadError); // beyond any date: an error, not an overflow
}

TEST(LocalBeanReaders, ReadBytesCopiesExactly) {
    ProbeBean b;
    b.Start(bytesOf({1, 2, 3}));
    std::vector<std::uint8_t> dest(2);
    b.readBytes(dest, 2);
    EXPECT_EQ(dest, bytesOf({1, 2}));
    // One byte is left after the first read, so asking for three must throw instead of copying
    // what there is.
    EXPECT_THROW(b.readBytes(dest, 3), BeanReadError);
}

TEST(ElementTable, ReadsRecordsInFileOrderWithMap) {
    LogCapture log;
    ElementInfo_GeneralModel model(threeElements());
    ASSERT_EQ(model.GetAllElements().size(), 3u);
    EXPECT_EQ(model.GetAllElements()[2]->ResName, "balloon");
    const auto* row = model.GetElementById(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->EleType, "yellow");
    EXPECT_EQ(row->ConnectCode, 2);
    // Checked before the lookup of 7, so loading and successful lookups are shown to log nothing.
    // A miss returns null and leaves one warning.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(model.GetElementById(7), nullptr);
    EXPECT_TRUE(log.Has("warning|ElementInfo_GeneralModelImpl find element Error key = 7"));
}

TEST(ElementTable, CountZeroIsAnEmptyTableWithoutMessages) {
    LogCapture log;
    // The four bytes are the record count by itself. An empty table in this form is valid, in
    // contrast to a resource with no bytes, which is reported as not found.
    ElementInfo_GeneralModel model(TableBytes{bytesOf({0, 0, 0, 0}), "x"});
    EXPECT_TRUE(model.GetAllElements().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ElementTable, CountIsBigEndian) {
    // 02 00 00 00 would announce 33554432 records: the two present are read, then the end is hit.
    auto table = threeElements();
    auto& b = *table.bytes;
    // The count is now 2 while three records follow: reading stops at the count and the third is
    // ignored without an error.
    b[3] = 2;
    ElementInfo_GeneralModel two(table);
    EXPECT_EQ(two.GetAllElements().size(), 2u);
    // The bytes are now 02 00 00 00. Read in the wrong order they would mean 2 and give two
    // records; getting all three shows that the first byte is the highest.
    b[0] = 2;
    b[3] = 0;
    LogCapture log;
    ElementInfo_GeneralModel many(table);
    EXPECT_EQ(many.GetAllElements().size(), 3u);
    // The huge count ends at the first failed read, with a single message and not one per
    // announced record.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(ElementTable, DuplicateIdsKeepBothInListLaterInMap) {
    TableWriter w;
    writeElement(w, 4, 1, "first", "red");
    writeElement(w, 4, 2, "second", "blue");
    ElementInfo_GeneralModel model(TableBytes{w.Finish(), "x"});
    // The list keeps file order and both rows, while the lookup by ID answers with the later one,
    // so the two views may differ in size.
    EXPECT_EQ(model.GetAllElements().size(), 2u);
    ASSERT_NE(model.GetElementById(4), nullptr);
    EXPECT_EQ(model.GetElementById(4)->ResName, "second");
}

TEST(ElementTable, TruncatedInThirdRecordKeepsTwo) {
    auto table = threeElements();
    // The cut reaches into the third record while the count still says 3. A record that is read in
    // part must not appear in the list.
    table.bytes->resize(table.bytes->size() - 6);
    LogCapture log;
    ElementInfo_GeneralModel model(table); // nothing thrown
    ASSERT_EQ(model.GetAllElements().size(), 2u);
    EXPECT_NE(model.GetElementById(2), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].starts_with("error|read past the end"));
}

TEST(ElementTable, MissingOrEmptyResourceLogsNotFind) {
    const auto dir = std::filesystem::temp_directory_path() / ("pg_tables_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Pack/ExcelData");
    // The resource roots are shared by the whole process, so they are kept here and put back at
    // the end for the tests that follow.
    const auto previous = engine::Resources::Roots();
    engine::Resources::SetRoots({dir});
    {
        LogCapture log;
        LocalModelManager manager;
        auto& model = manager.GetElementInfo_GeneralModelInstance();
        EXPECT_TRUE(model.GetAllElements().empty());
        EXPECT_TRUE(log.Has("error|Config file:Pack/ExcelData/ElementInfo_General not Find"));
        // The same address on the second call shows that the model is kept, even though its file
        // was missing. It can still be asked for rows and answers null with the usual warning.
        EXPECT_EQ(&manager.GetElementInfo_GeneralModelInstance(), &model); // loaded once
        EXPECT_EQ(model.GetElementById(1), nullptr);
        EXPECT_TRUE(log.Has("warning|ElementInfo_GeneralModelImpl find element Error key = 1"));
    }
    {
        // Opening the stream is what creates the file; nothing is written to it. A file without
        // even a record count is treated like a missing one.
        std::ofstream(dir / "Pack/ExcelData/Level_General.bytes").flush(); // present, no bytes
        LogCapture log;
        // A new manager is needed, since each keeps the models it has loaded.
        LocalModelManager manager;
        EXPECT_TRUE(manager.GetLevel_GeneralModelInstance().GetAllElements().empty());
        EXPECT_TRUE(log.Has("error|Config file:Pack/ExcelData/Level_General not Find"));
    }
    {
        // A real file through the resource lookup, with every Level_General field.
        TableWriter w;
        w.BeginRecord();
        // The order is the record layout: four ints, three strings and a last int. The ID is 9,
        // and Level is the fourth value, 3.
        for (int v : {9, 1, 2, 3}) w.writeInt(v);
        for (const char* s : {"m", "", "award"}) w.writeString(s);
        w.writeInt(5);
        w.EndRecord();
        const auto bytes = w.Finish();
        // Binary mode matters here: text mode could alter bytes that look like line endings on
        // some platforms.
        std::ofstream(dir / "Pack/ExcelData/Level_General.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        LocalModelManager manager;
        const auto* row = manager.GetLevel_GeneralModelInstance().GetElementById(9);
        // The row is reached through the manager and the resource roots, so this covers the path
        // from file to field, with MiniMap last to show that nothing before it was misread.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Level, 3);
        EXPECT_EQ(row->Award, "award");
        EXPECT_EQ(row->MiniMap, 5);
    }
    engine::Resources::SetRoots(previous);
    std::filesystem::remove_all(dir);
}
