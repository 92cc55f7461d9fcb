// The fields of one CSV line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The fields of the last line split. A field is a view into the line, or for a quoted field with
/// doubled quotes into a buffer of its own; both stay valid until the next split or until the
/// line's bytes go.
class TCsvFields {
public:
    /// Splits the line at `delimiter`. A field may be enclosed in double quotes, inside which the
    /// delimiter stands for itself and two quotes for one; spaces and tabs around a field are
    /// dropped. Gives nullptr, or the reason in Czech when a quote is left open or text follows a
    /// closing quote. A record never continues on the next line.
    const char *Split(std::string_view line, char delimiter);

    std::size_t Size() const noexcept { return FFields.size(); }
    std::string_view operator[](std::size_t i) const noexcept { return FFields[i]; }

private:
    const char *Quoted(std::string_view line, std::size_t &i);

    std::vector<std::string_view> FFields;
    std::string FUnquoted;
};
