// Text forms shared by the single calculation and the batch.
#include "TextForms.h"

#include "HalerText.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kMaxCountDigits = 9;
constexpr std::size_t kMaxQuotedBytes = 40;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the UTF-8 sequence at the start of the text, 0 where it is not one. Overlong
// forms, surrogates and code points above U+10FFFF do not count.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80)
        return 1;
    std::size_t length;
    uint32_t code;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

// A spreadsheet runs a field begun so as a formula.
bool IsFormulaStart(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// The code point of the valid UTF-8 sequence of `length` bytes at the start of the text.
uint32_t CodePoint(std::string_view text, std::size_t length) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    uint32_t code = static_cast<unsigned char>(text[0]) & kLeadMask[length];
    for (std::size_t i = 1; i < length; ++i)
        code = code << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
    return code;
}

bool IsLineOrDirectionMark(uint32_t code) {
    return code == 0x85 || code == 0x200E || code == 0x200F || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

// Whether the sequence of `length` bytes at the start of the text is shown as \xNN.
bool IsEscaped(std::string_view text, std::size_t length) {
    if (length == 0)
        return true;
    if (length == 1)
        return IsControl(static_cast<unsigned char>(text[0]));
    return IsLineOrDirectionMark(CodePoint(text, length));
}

} // namespace

std::optional<int32_t> ReadCount(std::string_view text) noexcept {
    int32_t count;
    if (!ReadCount(text, count))
        return std::nullopt;
    return count;
}

bool ReadCount(std::string_view text, int32_t &count) noexcept {
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty())
        return false;
    std::size_t i = 0;
    while (i + 1 < text.size() && text[i] == '0')
        ++i;
    if (text.size() - i > kMaxCountDigits)
        return false;
    int32_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
    }
    count = negative ? -magnitude : magnitude;
    return true;
}

namespace {

// The digits at the start of the text, taken off it.
std::string_view TakeDigits(std::string_view &text) noexcept {
    std::size_t i = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    const std::string_view digits = text.substr(0, i);
    text.remove_prefix(i);
    return digits;
}

std::string_view WithoutSign(std::string_view text) noexcept {
    return text.starts_with('-') ? text.substr(1) : text;
}

} // namespace

bool IsCountForm(std::string_view text) noexcept {
    text = WithoutSign(text);
    return !TakeDigits(text).empty() && text.empty();
}

bool IsAmountForm(std::string_view text) noexcept {
    text = WithoutSign(text);
    if (TakeDigits(text).empty())
        return false;
    if (text.empty())
        return true;
    if (text[0] != ',' && text[0] != '.')
        return false;
    text.remove_prefix(1);
    const std::size_t decimals = TakeDigits(text).size();
    return text.empty() && decimals >= 1 && decimals <= 2;
}

std::string EngineNumberText(std::string_view text, bool amount) {
    std::string written = text.starts_with('-') ? "-" : "";
    text = WithoutSign(text);
    std::string_view whole = TakeDigits(text);
    while (whole.size() > 1 && whole[0] == '0')
        whole.remove_prefix(1);
    written.append(whole);
    if (amount) {
        const std::string_view decimals = text.empty() ? text : text.substr(1);
        written.append(".").append(decimals).append(2 - decimals.size(), '0');
    }
    return written;
}

bool IsPrintableUtf8(std::string_view text) noexcept {
    while (!text.empty()) {
        const unsigned char first = static_cast<unsigned char>(text[0]);
        if (first >= 0x20 && first < 0x7F) {
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = Utf8Length(text);
        if (length == 0 || (length == 1 && IsControl(static_cast<unsigned char>(text[0]))))
            return false;
        text.remove_prefix(length);
    }
    return true;
}

bool HasLineOrDirectionMark(std::string_view text) noexcept {
    while (!text.empty()) {
        // Every mark begins with C2, E2 or EF, none of which continues a sequence: any other
        // byte is passed over alone.
        const unsigned char first = static_cast<unsigned char>(text[0]);
        if (first != 0xC2 && first != 0xE2 && first != 0xEF) {
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = std::max<std::size_t>(Utf8Length(text), 1);
        if (length > 1 && IsLineOrDirectionMark(CodePoint(text, length)))
            return true;
        text.remove_prefix(length);
    }
    return false;
}

std::string QuotedValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "„";
    std::size_t taken = 0;
    while (!value.empty() && taken < kMaxQuotedBytes) {
        const std::size_t length = Utf8Length(value);
        if (IsEscaped(value, length)) {
            for (std::size_t i = 0; i < std::max<std::size_t>(length, 1); ++i) {
                const unsigned char byte = static_cast<unsigned char>(value[i]);
                quoted += "\\x";
                quoted += kHex[byte >> 4];
                quoted += kHex[byte & 0xF];
            }
            taken += std::max<std::size_t>(length, 1);
            value.remove_prefix(std::max<std::size_t>(length, 1));
        } else {
            quoted.append(value.substr(0, length));
            value.remove_prefix(length);
            taken += length;
        }
    }
    if (!value.empty())
        quoted += "…";
    quoted += "“";
    return quoted;
}

char *WriteJsonString(char *out, std::string_view text) noexcept {
    static constexpr char kHex[] = "0123456789abcdef";
    *out++ = '"';
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            *out++ = '\\';
            *out++ = c;
        } else if (byte < 0x20) {
            std::memcpy(out, "\\u00", 4);
            out[4] = kHex[byte >> 4];
            out[5] = kHex[byte & 0xF];
            out += 6;
        } else {
            *out++ = c;
        }
    }
    *out++ = '"';
    return out;
}

char *WriteCsvField(char *out, std::string_view text, char delimiter) noexcept {
    // Copied as it is while no byte asks for quotes, which is the usual case; otherwise written
    // again, quoted, over what was copied. The apostrophe takes the place of a quote that the
    // first byte, being none, never doubles, so MaxCsvFieldLength still holds.
    const bool blankEnd = !text.empty() && (text.front() == ' ' || text.back() == ' ' ||
                                            text.front() == '\t' || text.back() == '\t');
    const bool formula = !text.empty() && IsFormulaStart(text.front());
    bool quote = blankEnd;
    char *at = out + (formula ? 1 : 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        quote = quote || c == delimiter || c == '"' || c == '\r' || c == '\n';
        at[i] = c;
    }
    if (formula)
        *out = '\'';
    if (!quote)
        return at + text.size();
    *out++ = '"';
    if (formula)
        *out++ = '\'';
    for (const char c : text) {
        if (c == '"')
            *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

std::string JsonString(std::string_view text) {
    std::string out(MaxJsonStringLength(text.size()), '\0');
    out.resize(static_cast<std::size_t>(WriteJsonString(out.data(), text) - out.data()));
    return out;
}

std::string JsonMember(std::string_view name, std::string_view text) {
    return "\"" + std::string(name) + "\":" + (text.empty() ? "null" : JsonString(text));
}

std::string JsonAmount(std::string_view name, THaler amount) {
    return "\"" + std::string(name) + "\":" + HalerText(amount);
}

std::string CsvFieldText(std::string_view text, char delimiter) {
    std::string field(MaxCsvFieldLength(text.size()), '\0');
    field.resize(
        static_cast<std::size_t>(WriteCsvField(field.data(), text, delimiter) - field.data()));
    return field;
}
