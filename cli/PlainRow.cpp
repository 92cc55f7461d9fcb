// One pass over a plain data line: each field is read where it stands, and the first byte that
// the plain form does not allow ends the pass.
#include "PlainRow.h"

#include <bit>
#include <cstring>

namespace {

bool IsDigit(char c) noexcept {
    return static_cast<unsigned char>(c - '0') < 10;
}

// A byte of an id that needs neither quoting nor a check of its encoding.
bool IsPlainIdByte(char c) noexcept {
    return c >= ' ' && c <= '~' && c != '"';
}

// The bytes of one field and the first past it; the field ends at the delimiter or the line's end.
// Its readers of numbers are inlined into the loop over the fields, so that the position stays in
// a register.
class TFieldScanner {
public:
    TFieldScanner(const char *p, const char *end, char delimiter) noexcept
        : FPos(p), FEnd(end), FDelimiter(delimiter) {}

    bool AtFieldEnd() const noexcept { return FPos == FEnd || *FPos == FDelimiter; }
    bool AtLineEnd() const noexcept { return FPos == FEnd; }

    // Passes the delimiter after a field that is not the last.
    bool NextField() noexcept {
        if (FPos == FEnd || *FPos != FDelimiter)
            return false;
        ++FPos;
        return true;
    }

    // Up to `most` (at most 17) digits as a number; gives their count, or `most` + 1 where there
    // are more.
    [[gnu::always_inline]] int Digits(int64_t &value, int most) noexcept {
        if (FEnd - FPos >= 8) {
            const int count = EightBytesDigits(value);
            if (count < 8 && count <= most) {
                FPos += count;
                return count;
            }
        }
        int64_t number = 0;
        int count = 0;
        while (FPos != FEnd && IsDigit(*FPos) && count <= most) {
            number = number * 10 + (*FPos - '0');
            ++FPos;
            ++count;
        }
        value = number;
        return count;
    }

    // An amount; an empty field is 0, except in a required column, where it is not plain.
    [[gnu::always_inline]] bool Amount(THaler &value, bool required) noexcept {
        constexpr int maxCrowns = 16;
        int64_t crowns = 0;
        const int digits = Digits(crowns, maxCrowns);
        if (digits == 0) {
            value = 0;
            return !required && AtFieldEnd();
        }
        if (digits > maxCrowns)
            return false;
        int64_t haler = 0;
        if (FPos != FEnd && (*FPos == '.' || (*FPos == ',' && FDelimiter != ','))) {
            ++FPos;
            const int decimals = Digits(haler, 2);
            if (decimals == 0 || decimals > 2)
                return false;
            haler *= decimals == 1 ? 10 : 1;
        }
        value = crowns * HalerPerCrown + haler;
        return AtFieldEnd();
    }

    // A count; an empty field gives the default.
    bool Count(int32_t &value, int32_t fallback) noexcept {
        constexpr int maxDigits = 9;
        int64_t number = 0;
        const int digits = Digits(number, maxDigits);
        value = digits == 0 ? fallback : static_cast<int32_t>(number);
        return digits <= maxDigits && AtFieldEnd();
    }

    // 0 or 1; an empty field gives the default.
    bool Flag(bool &value, bool fallback) noexcept {
        value = fallback;
        if (FPos != FEnd && (*FPos == '0' || *FPos == '1')) {
            value = *FPos == '1';
            ++FPos;
        }
        return AtFieldEnd();
    }

    // An id: printable ASCII without a quote, not empty, no blank at either end.
    bool Id(std::string_view &value) noexcept {
        const char *begin = FPos;
        while (FPos != FEnd && *FPos != FDelimiter) {
            if (!IsPlainIdByte(*FPos))
                return false;
            ++FPos;
        }
        if (FPos == begin || *begin == ' ' || FPos[-1] == ' ')
            return false;
        value = std::string_view(begin, static_cast<std::size_t>(FPos - begin));
        return true;
    }

private:
    // The digits that start the next eight bytes, read at once: a byte is a digit where x, the
    // byte with the bits of '0' flipped, is below 10, which the top bit of (x + 0x76) | x tells.
    // Gives their count, 8 where all are digits (and `value` is then not formed).
    int EightBytesDigits(int64_t &value) const noexcept {
        static_assert(std::endian::native == std::endian::little);
        uint64_t bytes;
        std::memcpy(&bytes, FPos, sizeof bytes);
        const uint64_t x = bytes ^ 0x3030'3030'3030'3030;
        const uint64_t notDigits = ((x + 0x7676'7676'7676'7676) | x) & 0x8080'8080'8080'8080;
        // A carry runs only into later bytes, past the first that is not a digit.
        const int count = std::countr_zero(notDigits) / 8;
        // Counts and haléře have one or two digits, which need no multiplications by powers.
        if (count <= 2)
            value = count == 0   ? 0
                    : count == 1 ? static_cast<int64_t>(x & 0xF)
                                 : static_cast<int64_t>((x & 0xF) * 10 + (x >> 8 & 0xF));
        else
            value = count < 8 ? EightDigits(x << (64 - 8 * count)) : 0;
        return count;
    }

    // The number of eight digit values, a byte each, the first in the lowest byte: pairs, then
    // fours, then all eight combined by multiplications.
    static int64_t EightDigits(uint64_t digits) noexcept {
        const uint64_t pairs = digits * 10 + (digits >> 8);
        constexpr uint64_t mask = 0x0000'00FF'0000'00FF;
        constexpr uint64_t hundredsAndMillions = 100 + (uint64_t{1'000'000} << 32);
        constexpr uint64_t onesAndTenThousands = 1 + (uint64_t{10'000} << 32);
        return static_cast<int64_t>(((pairs & mask) * hundredsAndMillions +
                                     ((pairs >> 16) & mask) * onesAndTenThousands) >>
                                    32);
    }

    const char *FPos;
    const char *FEnd;
    char FDelimiter;
};

} // namespace

void TPlainRowReader::Prepare(const TBatchHeader &header) noexcept {
    FFieldCount = header.FieldCount;
    FDelimiter = header.Delimiter;
    FHasId = header.Place[static_cast<std::size_t>(TBatchColumn::Id)] != TBatchHeader::Missing;
    for (std::size_t column = 0; column < BatchColumnCount; ++column)
        if (const int place = header.Place[column]; place != TBatchHeader::Missing)
            FColumnAt[static_cast<std::size_t>(place)] = static_cast<TBatchColumn>(column);
}

bool TPlainRowReader::Read(std::string_view line, std::uint64_t lineNumber, TBatchRow &row) const {
    TFieldScanner scan(line.data(), line.data() + line.size(), FDelimiter);
    // The defaults of the general reader for every column that the file does not have. The
    // fields are read straight into the row: a copy of inputs just formed would wait for them.
    TGarnishmentInputs &in = row.Inputs;
    in = TGarnishmentInputs{};
    std::string_view id;
    bool haveNet = false;
    for (std::size_t i = 0; i < FFieldCount; ++i) {
        if (i > 0 && !scan.NextField())
            return false;
        bool read = false;
        switch (FColumnAt[i]) {
            using enum TBatchColumn;
        case Id:
            read = scan.Id(id);
            break;
        case Net:
            read = haveNet = scan.Amount(in.NetWage, true);
            break;
        case Spouse:
            read = scan.Flag(in.Spouse, false);
            break;
        case SpousePension:
            read = scan.Flag(in.SpousePension, false);
            break;
        case Children:
            read = scan.Count(in.Children, 0);
            break;
        case OtherDependants:
            read = scan.Count(in.OtherDependants, 0);
            break;
        case Priority:
            read = scan.Amount(in.PriorityClaims, false);
            break;
        case Other:
            read = scan.Amount(in.OtherClaims, false);
            break;
        case Executions:
            read = scan.Count(in.Executions, 1);
            break;
        case EmployerFee:
            read = scan.Flag(in.EmployerFeeCharged, true);
            break;
        }
        if (!read)
            return false;
    }
    if (!haveNet || !scan.AtLineEnd())
        return false;
    // Without an id column the line is named by its number, as the general reader names it.
    if (FHasId) {
        row.Id = id;
    } else {
        row.LineNumberText = std::to_string(lineNumber);
        row.Id = row.LineNumberText;
    }
    return true;
}
