/*
 * Decodes one big-endian record through a cursor that the field readers share. readFromBytes sets
 * buffer and cursor, then readImpl calls the readers, and each gets its bytes through take, which
 * checks the bound before it advances. Fields carry no tags, so one wrong read shifts those after
 * it.
 */
#include "config/table/LocalBean.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

namespace config {

std::int32_t LocalBean::readFromBytes(std::span<const std::uint8_t> bytes, std::int32_t startPos) {
    raws = bytes;
    position = startPos;
    messageLength = readShort();
    const bool ok = readImpl();
    raws = {};
    return ok ? position : -1;
}

std::size_t LocalBean::take(std::size_t n) {
    // The size minus the cursor is compared with n, as a sum could wrap for a huge n; the two
    // tests before it keep the subtraction from underflowing.
    if (position < 0 || static_cast<std::size_t>(position) > raws.size() ||
        raws.size() - static_cast<std::size_t>(position) < n) {
        throw BeanReadError(fmt::format("read past the end of the table at byte {} ({} bytes wanted, {} in the file)", position, n, raws.size()));
    }
    const auto at = static_cast<std::size_t>(position);
    position += static_cast<std::int32_t>(n);
    return at;
}

namespace {
template <typename U>
U bigEndian(std::span<const std::uint8_t> raws, std::size_t at) {
    U v = 0;
    // The first byte ends up highest: 01 02 gives 0x0102, which is 258.
    for (std::size_t i = 0; i < sizeof(U); ++i) v = static_cast<U>((v << 8) | raws[at + i]);
    return v;
}
} // namespace

std::int16_t LocalBean::readShort() { return static_cast<std::int16_t>(bigEndian<std::uint16_t>(raws, take(2))); }

std::int32_t LocalBean::readInt() { return static_cast<std::int32_t>(bigEndian<std::uint32_t>(raws, take(4))); }

std::int64_t LocalBean::readLong() { return static_cast<std::int64_t>(bigEndian<std::uint64_t>(raws, take(8))); }

bool LocalBean::readBool() { return readShort() == 1; }

float LocalBean::readFloat() { return std::bit_cast<float>(bigEndian<std::uint32_t>(raws, take(4))); }

double LocalBean::readDouble() { return std::bit_cast<double>(bigEndian<std::uint64_t>(raws, take(8))); }

std::int64_t LocalBean::readDate() {
    const std::int64_t ms = readLong();
    std::int64_t ticks = 0;
    // The milliseconds come from the file, so both steps are checked for overflow. 0 ms gives
    // t19700101; a negative value is a date before 1970 and passes while the ticks stay at 0 or
    // above.
    if (__builtin_mul_overflow(ms, static_cast<std::int64_t>(time_factor), &ticks) ||
        __builtin_add_overflow(ticks, t19700101, &ticks) || ticks < 0 || ticks > maxDateTicks) {
        throw BeanReadError(fmt::format("date out of range: {} ms", ms));
    }
    return ticks;
}

std::string LocalBean::readLocalString() {
    const std::int16_t len = readShort();
    // The stored length counts its own two bytes: 2 is an empty string, 7 means five bytes of
    // text.
    if (len < 2) throw BeanReadError(fmt::format("string length {} below 2 at byte {}", len, position - 2));
    const auto n = static_cast<std::size_t>(len - 2);
    const auto at = take(n);
    return std::string(reinterpret_cast<const char*>(raws.data() + at), n);
}

std::string LocalBean::readCommonString() { return readLocalString(); }

void LocalBean::readBytes(std::span<std::uint8_t> dest, std::int32_t n) {
    if (n < 0 || static_cast<std::size_t>(n) > dest.size())
        throw BeanReadError(fmt::format("byte count {} does not fit the destination", n));
    const auto at = take(static_cast<std::size_t>(n));
    // An empty span may have a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (n > 0) std::memcpy(dest.data(), raws.data() + at, static_cast<std::size_t>(n));
}

} // namespace config
