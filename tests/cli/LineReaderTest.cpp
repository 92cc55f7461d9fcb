// The line reader and the CSV fields: line ends, the byte order mark, the bound on a line's
// length and quoting, each also with the input arriving a byte at a time.
#include "LineReader.h"
#include "CsvFields.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// Gives at most `step` bytes a read, so that lines cross the reader's refills.
class TTrickleSource final : public TByteSource {
public:
    TTrickleSource(std::string_view bytes, std::size_t step) : FBytes(bytes), FStep(step) {}
    std::size_t Read(char *buffer, std::size_t size) override {
        TMemorySource part(FBytes.substr(0, std::min({size, FStep, FBytes.size()})));
        const std::size_t count = part.Read(buffer, size);
        FBytes.remove_prefix(count);
        return count;
    }

private:
    std::string_view FBytes;
    std::size_t FStep;
};

// "<text>" for a line, "!" for one too long.
std::vector<std::string> Lines(std::string_view bytes, std::size_t step) {
    TTrickleSource source(bytes, step);
    TLineReader reader(source);
    std::vector<std::string> lines;
    TLine line;
    while (reader.Next(line)) {
        EXPECT_EQ(line.Number, lines.size() + 1);
        lines.push_back(line.TooLong ? "!" : std::string(line.Text));
    }
    EXPECT_EQ(reader.BytesRead(), bytes.size());
    return lines;
}

const std::string kLongest(TLineReader::MaxLineLength, 'x');

struct TLinesCase {
    const char *Name;
    std::string Bytes;
    std::vector<std::string> Expected;
};

class LineReaderTest : public testing::TestWithParam<TLinesCase> {};

TEST_P(LineReaderTest, SplitsAtEveryReadSize) {
    for (const std::size_t step :
         {std::size_t{1}, std::size_t{3}, std::size_t{4097}, std::size_t{1} << 20})
        EXPECT_EQ(Lines(GetParam().Bytes, step), GetParam().Expected) << "reads of " << step;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineReaderTest,
    testing::Values(
        TLinesCase{"Empty", "", {}}, TLinesCase{"OneLineWithoutEnd", "a,b", {"a,b"}},
        TLinesCase{"NewlineEnds", "a\nb\n", {"a", "b"}},
        TLinesCase{"CrLfEnds", "a\r\nb\r\n", {"a", "b"}},
        TLinesCase{"CrLfWithoutLastEnd", "a\r\nb\r", {"a", "b"}},
        TLinesCase{"LoneCrStaysInTheLine", "a\rb\n", {"a\rb"}},
        TLinesCase{"EmptyLinesCount", "\n\na\n\n", {"", "", "a", ""}},
        TLinesCase{"ByteOrderMarkDropped", "\xEF\xBB\xBFid,net\n1,2\n", {"id,net", "1,2"}},
        TLinesCase{"ByteOrderMarkOnlyAtTheStart",
                   "a\n\xEF\xBB\xBF"
                   "b\n",
                   {"a", "\xEF\xBB\xBF"
                         "b"}},
        TLinesCase{
            "LongestLineFits", kLongest + "\n" + kLongest + "\r\nz", {kLongest, kLongest, "z"}},
        TLinesCase{"OneByteMoreIsTooLong", "a\n" + kLongest + "y\nb", {"a", "!", "b"}},
        TLinesCase{"VeryLongLineSkippedWhole", std::string(300000, 'q') + "\nb\n", {"!", "b"}},
        TLinesCase{"VeryLongLastLine", "a\n" + std::string(300000, 'q'), {"a", "!"}},
        TLinesCase{"NulBytesKept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
        // Lines of every length around the sixteen bytes that are searched at a time.
        TLinesCase{"LinesOfEveryShortLength",
                   [] {
                       std::string bytes;
                       for (std::size_t length = 0; length <= 40; ++length)
                           bytes += std::string(length, static_cast<char>('a' + length % 26)) +
                                    (length % 2 ? "\r\n" : "\n");
                       return bytes;
                   }(),
                   [] {
                       std::vector<std::string> lines;
                       for (std::size_t length = 0; length <= 40; ++length)
                           lines.emplace_back(length, static_cast<char>('a' + length % 26));
                       return lines;
                   }()}),
    [](const testing::TestParamInfo<TLinesCase> &test) { return test.param.Name; });

// Zero bytes without end, as /dev/zero gives them.
class TEndlessSource final : public TByteSource {
public:
    std::size_t Read(char *buffer, std::size_t size) override {
        std::fill_n(buffer, size, '\0');
        return size;
    }
};

TEST(LineReaderTest, TooLongLineIsToldBeforeItsEndIsSought) {
    TEndlessSource source;
    TLineReader reader(source);
    TLine line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_TRUE(line.TooLong);
    EXPECT_EQ(line.Number, 1u);
    EXPECT_LT(reader.BytesRead(), 2 * TLineReader::MaxLineLength + 128 * 1024);
}

struct TFieldsCase {
    const char *Line;
    char Delimiter;
    std::vector<std::string> Fields; ///< empty where the line is refused
};

class CsvFieldsTest : public testing::TestWithParam<TFieldsCase> {};

TEST_P(CsvFieldsTest, Splits) {
    TCsvFields fields;
    const char *reason = fields.Split(GetParam().Line, GetParam().Delimiter);
    if (GetParam().Fields.empty()) {
        EXPECT_NE(reason, nullptr) << GetParam().Line;
        return;
    }
    ASSERT_EQ(reason, nullptr) << GetParam().Line << ": " << reason;
    std::vector<std::string> got;
    for (std::size_t i = 0; i < fields.Size(); ++i)
        got.emplace_back(fields[i]);
    EXPECT_EQ(got, GetParam().Fields) << GetParam().Line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFieldsTest,
    testing::Values(TFieldsCase{"", ',', {""}}, TFieldsCase{"a,b,c", ',', {"a", "b", "c"}},
                    TFieldsCase{",,", ',', {"", "", ""}}, TFieldsCase{" a ,\tb\t", ',', {"a", "b"}},
                    TFieldsCase{"\"1,5\",2", ',', {"1,5", "2"}},
                    TFieldsCase{"\"say \"\"hi\"\"\"", ',', {"say \"hi\""}},
                    TFieldsCase{" \"a\" ,b", ',', {"a", "b"}},
                    TFieldsCase{"\"\",x", ',', {"", "x"}},
                    TFieldsCase{"a;1,5;c", ';', {"a", "1,5", "c"}}, TFieldsCase{"\"open", ',', {}},
                    TFieldsCase{"\"a\"b,c", ',', {}}, TFieldsCase{"a\"b", ',', {}},
                    TFieldsCase{"\"a\"\"", ',', {}}));

TEST(CsvFieldsTest, BuffersAreReusedWithoutStaleFields) {
    TCsvFields fields;
    ASSERT_EQ(fields.Split("a,b,c,d", ','), nullptr);
    ASSERT_EQ(fields.Split("x", ','), nullptr);
    ASSERT_EQ(fields.Size(), 1u);
    EXPECT_EQ(fields[0], "x");
}

} // namespace
