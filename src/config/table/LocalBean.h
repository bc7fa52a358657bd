// Record base of the binary configuration tables and its field readers.
//
// A table file is a big-endian record count followed by records back to back; each record is a
// 16-bit length prefix (kept, never used for positioning) and its fields. LocalBean reads one record
// from a borrowed byte buffer with a cursor; a read past the end or a malformed string length throws
// BeanReadError, which the table loader catches (nothing reaches the table's caller).
// Depends on nothing but the standard library.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace config {

// A record that cannot be read: truncated buffer, bad string length, date out of range.
class BeanReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalBean;

// What a table asks of its record kind: fresh records and the file name. A record instance serves
// as the builder of its own table.
class BeanBuilder {
public:
    virtual ~BeanBuilder() = default;
    virtual std::unique_ptr<LocalBean> createBean() const = 0;
    virtual std::string GetFilename() const = 0;
};

class LocalBean : public BeanBuilder {
public:
    // Date ticks (100 ns since 0001-01-01) of 1970-01-01 00:00:00, and ticks per millisecond.
    static constexpr std::int64_t t19700101 = 621355968000000000LL;
    static constexpr std::int32_t time_factor = 10000;
    // Largest date tick count a date may have (9999-12-31 23:59:59.9999999).
    static constexpr std::int64_t maxDateTicks = 3155378975999999999LL;
    static constexpr const char* encoding = "UTF-8";

    // Reads this record from `bytes` at `startPos`: the length prefix, then readImpl(). Returns the
    // position after the record, or -1 when readImpl() reports failure. Throws BeanReadError on a
    // read past the end. `bytes` is borrowed only for the duration of the call.
    std::int32_t readFromBytes(std::span<const std::uint8_t> bytes, std::int32_t startPos);

    std::int16_t getLength() const { return messageLength; }
    // Identity hook for text lookups; tables that translate texts would override it.
    virtual std::string toCommonString(const std::string& key) const { return key; }

protected:
    // Reads the kind's fields in file order; true on success.
    virtual bool readImpl() = 0;

    std::int16_t readShort();
    std::int32_t readInt();
    std::int64_t readLong();
    bool readBool();  // a 16-bit value; true exactly when it is 1
    float readFloat();
    double readDouble();
    std::int64_t readDate();  // date ticks, from milliseconds since 1970 (no time-zone conversion)
    std::string readLocalString();
    std::string readCommonString();
    // Copies n raw bytes into dest; dest must hold at least n.
    void readBytes(std::span<std::uint8_t> dest, std::int32_t n);

    std::int16_t messageLength = 0;
    std::int32_t position = 0;
    std::span<const std::uint8_t> raws;

private:
    // Checks that n more bytes exist and returns the cursor before advancing it by n.
    std::size_t take(std::size_t n);
};

} // namespace config
