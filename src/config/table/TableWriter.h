// Encoder of the binary table format: a big-endian record count, then records, each a 16-bit length
// prefix and its fields. The reader never relies on the prefix; we write the record body's byte
// length, saturated at 32767.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace config {

class TableWriter {
public:
    void BeginRecord();
    void EndRecord();

    void writeShort(std::int16_t v);
    void writeInt(std::int32_t v);
    void writeLong(std::int64_t v);
    void writeBool(bool v);
    void writeFloat(float v);
    void writeDouble(double v);
    void writeDate(std::int64_t millisSince1970) { writeLong(millisSince1970); }
    // Throws std::length_error when the text does not fit a 16-bit length (more than 32765 bytes).
    void writeString(std::string_view text);

    // The finished table: count followed by the records written so far.
    std::vector<std::uint8_t> Finish() const;

    static constexpr std::size_t maxStringBytes = 32765;

private:
    std::vector<std::uint8_t> body;
    std::int32_t count = 0;
    std::size_t recordStart = 0;
};

} // namespace config
