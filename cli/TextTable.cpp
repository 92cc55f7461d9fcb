// The text table's layout: each column as wide as its widest cell.
#include "TextTable.h"

#include <algorithm>
#include <string_view>

namespace {

// The characters of UTF-8 text: the bytes that do not continue a sequence.
std::size_t Width(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

std::string TTextTable::Text() const {
    std::vector<std::size_t> widths;
    for (const auto &row : FRows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], Width(row[i]));
    }
    std::string text;
    for (const auto &row : FRows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string pad(widths[i] - Width(row[i]), ' ');
            if (i > 0)
                line += "  ";
            line += i + FNumeric >= row.size() ? pad + row[i] : row[i] + pad;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + '\n';
    }
    return text;
}
