#include "config/table/TableWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace config {
namespace {
template <typename U>
void putBigEndian(std::vector<std::uint8_t>& out, U v) {
    for (int shift = static_cast<int>(sizeof(U) * 8) - 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}
} // namespace

void TableWriter::BeginRecord() {
    recordStart = body.size();
    writeShort(0);
}

void TableWriter::EndRecord() {
    const std::size_t len = std::min<std::size_t>(body.size() - recordStart - 2, 32767);
    body[recordStart] = static_cast<std::uint8_t>(len >> 8);
    body[recordStart + 1] = static_cast<std::uint8_t>(len & 0xFF);
    ++count;
}

void TableWriter::writeShort(std::int16_t v) { putBigEndian(body, static_cast<std::uint16_t>(v)); }
void TableWriter::writeInt(std::int32_t v) { putBigEndian(body, static_cast<std::uint32_t>(v)); }
void TableWriter::writeLong(std::int64_t v) { putBigEndian(body, static_cast<std::uint64_t>(v)); }
void TableWriter::writeBool(bool v) { writeShort(v ? 1 : 0); }
void TableWriter::writeFloat(float v) { putBigEndian(body, std::bit_cast<std::uint32_t>(v)); }
void TableWriter::writeDouble(double v) { putBigEndian(body, std::bit_cast<std::uint64_t>(v)); }

void TableWriter::writeString(std::string_view text) {
    if (text.size() > maxStringBytes)
        throw std::length_error(fmt::format("text of {} bytes is longer than {}", text.size(), maxStringBytes));
    writeShort(static_cast<std::int16_t>(text.size() + 2));
    body.insert(body.end(), text.begin(), text.end());
}

std::vector<std::uint8_t> TableWriter::Finish() const {
    std::vector<std::uint8_t> out;
    out.reserve(body.size() + 4);
    putBigEndian(out, static_cast<std::uint32_t>(count));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace config
