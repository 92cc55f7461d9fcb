// The fields of one CSV line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The fields of the last line split, kept in buffers that the next line reuses.
class TCsvFields {
public:
    /// Splits the line at `delimiter`. A field may be enclosed in double quotes, inside which the
    /// delimiter stands for itself and two quotes for one; spaces and tabs around a field are
    /// dropped. Gives nullptr, or the reason in Czech when a quote is left open or text follows a
    /// closing quote. A record never continues on the next line.
    const char *Split(std::string_view line, char delimiter);

    std::size_t Size() const noexcept { return FCount; }
    std::string_view operator[](std::size_t i) const noexcept { return FFields[i]; }

private:
    std::string &NextField();

    std::vector<std::string> FFields;
    std::size_t FCount = 0;
};
