// The one-pass reader of plain data lines against the general reader: where it reads a line it
// gives the general reader's row, and it reads the lines a payroll export writes.
#include "PlainRow.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

struct TReaders {
    explicit TReaders(std::string_view headerLine) {
        EXPECT_EQ(ReadBatchHeader(headerLine, Header, Fields), "") << headerLine;
        Plain.Prepare(Header);
    }

    // Whether the plain reader reads the line; where it does, the general one must read the same.
    bool PlainReads(std::string_view line) {
        constexpr std::uint64_t lineNumber = 7;
        TBatchRow plain;
        if (!Plain.Read(line, lineNumber, plain))
            return false;
        TBatchRow general;
        std::string reason;
        EXPECT_EQ(Fields.Split(line, Header.Delimiter), nullptr) << line;
        EXPECT_TRUE(ReadBatchRow(Header, Fields, lineNumber, general, reason)) << line << reason;
        EXPECT_EQ(plain.Id, general.Id) << line;
        EXPECT_TRUE(plain.Inputs == general.Inputs) << line;
        return true;
    }

    TBatchHeader Header;
    TCsvFields Fields;
    TPlainRowReader Plain;
};

constexpr std::string_view kAllColumns =
    "id,net,spouse,children,other_dependants,priority,other,executions,spouse_pension,"
    "employer_fee";

TEST(PlainRowTest, ReadsPlainLinesAsTheGeneralReaderDoes) {
    const struct {
        const char *Header;
        const char *Line;
        bool Plain;
    } cases[] = {
        {kAllColumns.data(), "E1,23000.50,1,2,0,1500,100000.5,4,1,0", true},
        {kAllColumns.data(), "E1,23000,,,,,,,,", true},
        {kAllColumns.data(), "Jan Novak,007.05,0,003,0,0,0,0012,0,1", true},
        {kAllColumns.data(), "E1,9999999999999999.99,0,999999999,0,0,0,1,0,1", true},
        {"net", "12345.6", true},
        {"net;other;id", "1234,56;100,5;A,B", true},
        {"NET,ID", "1,x", true},
        // Everything else is left to the general reader, which reads it or says why not.
        {kAllColumns.data(), "E1,10000000000000000,0,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), "E1,1,0,1000000000,0,0,0,1,0,1", false},
        {kAllColumns.data(), "E1,-1,0,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), "E1, 1,0,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), " E1,1,0,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), "\"E1\",1,0,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), "Novák,1,0,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), ",1,0,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), "E1,,0,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), "E1,1,01,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), "E1,1,2,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), "E1,1.,0,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), "E1,.5,0,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), "E1,1.234,0,0,0,0,0,1,0,1", false},
        {kAllColumns.data(), "E1,1,0,0,0,0,0,1,0", false},
        {kAllColumns.data(), "E1,1,0,0,0,0,0,1,0,1,", false},
        {kAllColumns.data(), "E1,1,0,0,0,0,0,1,0,1\t", false},
        {"net,other", "1,2,5", false},
    };
    for (const auto &c : cases) {
        TReaders readers(c.Header);
        EXPECT_EQ(readers.PlainReads(c.Line), c.Plain) << c.Header << " / " << c.Line;
    }
}

TEST(PlainRowTest, WithoutAnIdTheLineIsNamedByItsNumber) {
    TReaders readers("net,other");
    TBatchRow row;
    ASSERT_TRUE(readers.Plain.Read("1,2", 41, row));
    EXPECT_EQ(row.Id, "41");
}

// Random lines from the bytes that matter to either reader, under several headers: wherever the
// plain reader reads one, the general reader gives the same row.
TEST(PlainRowTest, AgreesWithTheGeneralReaderOnRandomLines) {
    const char *headers[] = {kAllColumns.data(), "net,id,executions,spouse", "other;net;children"};
    constexpr std::string_view bytes = "0123456789012345678901234567890.,;,;- \t\"xé";
    std::mt19937 random(20261218);
    int plain = 0;
    for (const char *header : headers) {
        TReaders readers(header);
        for (int i = 0; i < 200'000; ++i) {
            std::string line;
            const std::size_t length = random() % 40;
            for (std::size_t k = 0; k < length; ++k)
                line += bytes[random() % bytes.size()];
            plain += readers.PlainReads(line) ? 1 : 0;
        }
    }
    // The random lines reach the plain reader's every branch only if some of them are plain.
    EXPECT_GT(plain, 100);
}

} // namespace
