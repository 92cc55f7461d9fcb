// The usual data line of a batch file read in one pass over its bytes, for speed: a payroll
// export writes every line in the same plain form, and the general reader of fields and values
// is left for every other line.
#pragma once

#include "Batch.h"

#include <array>
#include <string_view>

/// Reads a data line in which every field has its plainest form: no quotes and no blanks around
/// a field; an amount as digits with one or two decimals after '.' (or after ',' where ';'
/// separates the fields), of at most 16 digits of crowns; a count as one to nine digits; a flag
/// as 0 or 1; an id of printable ASCII that is not empty. Any field may be empty where the
/// general reader gives it a default. Where it reads a line, its row is the one that
/// ReadBatchRow gives; every other line is left to ReadBatchRow, which reads it or says why not.
class TPlainRowReader {
public:
    /// Reads the lines of the file with this header.
    void Prepare(const TBatchHeader &header) noexcept;

    /// Gives false for a line not in the plain form, with the row's inputs left unfinished.
    bool Read(std::string_view line, std::uint64_t lineNumber, TBatchRow &row) const;

private:
    std::array<TBatchColumn, BatchColumnCount> FColumnAt{};
    std::size_t FFieldCount = 0;
    char FDelimiter = ',';
    bool FHasId = false;
};
