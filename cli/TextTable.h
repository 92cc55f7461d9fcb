// A plain-text table for the command's Czech output, aligned by characters, not bytes, since
// names and amounts hold Czech letters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// Rows whose first cells are left-aligned and whose last `numeric` ones are right-aligned, two
/// spaces apart, each line without trailing spaces.
class TTextTable {
public:
    explicit TTextTable(std::size_t numeric) : FNumeric(numeric) {}

    void Row(std::vector<std::string> cells) { FRows.push_back(std::move(cells)); }

    std::string Text() const;

private:
    std::size_t FNumeric;
    std::vector<std::vector<std::string>> FRows;
};
