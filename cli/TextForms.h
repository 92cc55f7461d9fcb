// Small text forms of the command line: counts, amounts as the batch writes them, values quoted
// into messages, and JSON and CSV strings.
#pragma once

#include "Garnishment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Reads a count: an optional '-' and one to nine decimal digits (leading zeros aside). Whether
/// the count is in range is the engine's to decide.
std::optional<int32_t> ReadCount(std::string_view text) noexcept;

/// ReadCount into `count`, which is left unchanged where it gives false; the batch's form, for
/// the reason that ReadHaler has one.
bool ReadCount(std::string_view text, int32_t &count) noexcept;

/// Whether the text has the form of a count, whatever its size: an optional '-' and digits.
bool IsCountForm(std::string_view text) noexcept;

/// Whether the text has the form of an amount that ReadHaler reads, whatever its size.
bool IsAmountForm(std::string_view text) noexcept;

/// A count or an amount of that form as the engine writes it in a refusal: without leading
/// zeros, an amount with two decimals after a '.' ("-0012,5" as "-12.50").
std::string EngineNumberText(std::string_view text, bool amount);

/// A value as a message shows it, in Czech quotation marks: bytes that are not printable UTF-8,
/// and those of the characters HasLineOrDirectionMark finds, written as \xNN, and at most 40 bytes
/// of it followed by "…".
std::string QuotedValue(std::string_view value);

/// Whether the text is valid UTF-8 without control characters.
bool IsPrintableUtf8(std::string_view text) noexcept;

/// Whether the text holds a character that other programs take as a line break (U+0085, U+2028,
/// U+2029) or that reorders or hides text (U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069,
/// U+FEFF).
bool HasLineOrDirectionMark(std::string_view text) noexcept;

/// The most bytes that WriteJsonString writes for a text of `size` bytes, and WriteCsvField.
constexpr std::size_t MaxJsonStringLength(std::size_t size) noexcept {
    return 6 * size + 2;
}
constexpr std::size_t MaxCsvFieldLength(std::size_t size) noexcept {
    return 2 * size + 2;
}

/// Writes the text as a JSON string in quotes at `out` and gives the end; the text must be valid
/// UTF-8.
char *WriteJsonString(char *out, std::string_view text) noexcept;

/// Writes the text as a CSV field at `out`, quoted where it holds the delimiter, a quote, or
/// spaces at an end, and gives the end. A text that a spreadsheet would run as a formula (begun
/// with '=', '+', '-', '@', a tab or a carriage return) is written after an apostrophe, which the
/// spreadsheet takes for the mark of a text and does not show.
char *WriteCsvField(char *out, std::string_view text, char delimiter = ',') noexcept;

/// The text as a JSON string in quotes.
std::string JsonString(std::string_view text);

/// `"name":` and the text as a JSON string, or null where it is empty.
std::string JsonMember(std::string_view name, std::string_view text);

/// `"name":` and the amount in crowns with two decimals.
std::string JsonAmount(std::string_view name, THaler amount);

/// The text as a CSV field, as WriteCsvField writes it.
std::string CsvFieldText(std::string_view text, char delimiter);
