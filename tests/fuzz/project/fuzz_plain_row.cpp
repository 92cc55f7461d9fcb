// The one-pass reader of plain batch lines: on any bytes it never fails, and wherever it reads a
// line, the general reader reads it to the same row. The first byte picks the header; the rest
// is the line.
#include "PlainRow.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_plain_row: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    static const char *const headers[] = {
        ("id,net,spouse,children,other_dependants,priority,other,executions,spouse_pension,"
         "employer_fee"),
        "net",
        "other;net;id;children",
        "executions,employer_fee,net,spouse_pension,spouse",
    };
    const std::string_view header = headers[data[0] % std::size(headers)];
    const std::string_view line(reinterpret_cast<const char *>(data + 1), size - 1);

    TBatchHeader columns;
    TCsvFields fields;
    Check(ReadBatchHeader(header, columns, fields).empty(), "a header refused");
    TPlainRowReader plain;
    plain.Prepare(columns);
    TBatchRow fast;
    if (!plain.Read(line, 3, fast))
        return 0;
    TBatchRow general;
    std::string reason;
    Check(fields.Split(line, columns.Delimiter) == nullptr, "a plain line that does not split");
    Check(ReadBatchRow(columns, fields, 3, general, reason), "a plain line the general reader refuses");
    Check(fast.Id == general.Id, "another id");
    Check(fast.Inputs == general.Inputs, "other inputs");
    return 0;
}
