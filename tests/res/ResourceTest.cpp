// Checks the resources of the program file: the icon's format, and the resource script as
// compiled by windres (languages, icon group, manifest, fixed version and string table).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Throws when the file cannot be opened, so a missing file is not mistaken for an empty one.
// Binary mode keeps the bytes unchanged on every platform.
TBytes ReadFile(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a little-endian number: the bytes 34 12 give 0x1234. Both bytes must lie inside the data,
// so a damaged file ends in an exception, not in a stray read. U32 and the string reader get their
// bounds check from here.
std::uint16_t U16(const TBytes &b, std::size_t at) {
    if (at + 2 > b.size())
        throw std::out_of_range("read past the end");
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(const TBytes &b, std::size_t at) {
    // The upper half is widened before the shift; as an int, a half such as 0xFEEF would overflow.
    return U16(b, at) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
std::size_t Align4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// Reads a NUL-terminated UTF-16 string of ASCII characters; `at` moves past the terminator.
std::string Utf16Z(const TBytes &b, std::size_t &at) {
    std::string s;
    // A string without its terminator runs to the end of the data, where U16 throws.
    for (std::uint16_t c = U16(b, at); c != 0; c = U16(b, at)) {
        s += static_cast<char>(c);
        at += 2;
    }
    at += 2;
    return s;
}

const std::filesystem::path ResDir = PRADOLIN_RES_DIR;

// PaletteSize counts colours, not bytes. Mask keeps the file's layout, with the bottom row first,
// one bit per pixel and rows padded to four bytes.
struct TIconImage {
    int Width, Height, BitCount;
    std::uint32_t PaletteSize;
    std::size_t MaskBytes;
    TBytes Mask;
};

// The single image of an .ico, checked for being a palette bitmap with an AND mask.
TIconImage ParseIco(const TBytes &ico) {
    // These checks do not stop the function, so one run can report several mismatches.
    EXPECT_EQ(U16(ico, 0), 0);
    EXPECT_EQ(U16(ico, 2), 1) << "not an icon";
    EXPECT_EQ(U16(ico, 4), 1) << "one image expected";
    // The directory entry follows a header of six bytes. Within it, width and height are single
    // bytes at 0 and 1, the bit count is at 6, the image size at 8 and the image's offset at 12.
    const std::size_t entry = 6;
    const std::uint32_t size = U32(ico, entry + 8);
    const std::uint32_t offset = U32(ico, entry + 12);
    // The image must reach exactly to the end of the file; the mask is later taken as everything
    // up to there.
    EXPECT_EQ(offset + size, ico.size());
    EXPECT_EQ(ico[entry + 0], 32);
    EXPECT_EQ(ico[entry + 1], 32);
    EXPECT_EQ(U16(ico, entry + 6), 8) << "directory entry's bit count";

    TIconImage image{};
    const std::size_t h = offset;
    EXPECT_EQ(U32(ico, h), 40u) << "BITMAPINFOHEADER";
    image.Width = static_cast<int>(U32(ico, h + 4));
    // The height stored in an icon counts picture and mask together, so 64 stands for 32 rows.
    image.Height = static_cast<int>(U32(ico, h + 8)) / 2;
    EXPECT_EQ(U16(ico, h + 12), 1) << "planes";
    image.BitCount = U16(ico, h + 14);
    EXPECT_EQ(U32(ico, h + 16), 0u) << "uncompressed";
    const std::uint32_t used = U32(ico, h + 32);
    // Zero means a full palette: 1 << 8 = 256 colours at 8 bits.
    image.PaletteSize = used == 0 ? 1u << image.BitCount : used;
    // For 32 x 32 at 8 bits this is 1024 bytes. Rows of 32 bytes need no padding, so none is
    // counted.
    const std::size_t pixels = std::size_t(image.Width) * image.Height * image.BitCount / 8;
    const std::size_t maskStride = Align4((image.Width + 7) / 8);
    // The mask comes after header, palette and pixels: 40 + 256 * 4 + 1024 = 2088 bytes into the
    // image. With rows of 4 bytes, 32 * 4 = 128 bytes must remain.
    const std::size_t maskStart = h + 40 + image.PaletteSize * 4 + pixels;
    image.MaskBytes = size - (maskStart - offset);
    EXPECT_EQ(image.MaskBytes, maskStride * image.Height) << "1-bit AND mask";
    image.Mask.assign(ico.begin() + maskStart, ico.end());
    return image;
}

bool Transparent(const TIconImage &i, int x, int y) {
    const std::size_t stride = Align4((i.Width + 7) / 8);
    // Rows are stored bottom up, so y = 0 is the last one, at byte 31 * 4 = 124. Within a byte the
    // leftmost pixel is the highest bit: x = 12 is bit 3 of the second byte.
    const std::size_t row = std::size_t(i.Height - 1 - y) * stride;
    return (i.Mask.at(row + x / 8) >> (7 - x % 8)) & 1;
}

TEST(Icon, IsOne32x32ImageOf256ColoursWithAMask) {
    const TIconImage i = ParseIco(ReadFile(ResDir / "Pradolin.ico"));
    EXPECT_EQ(i.Width, 32);
    EXPECT_EQ(i.Height, 32);
    EXPECT_EQ(i.BitCount, 8);
    EXPECT_EQ(i.PaletteSize, 256u);
    // The mask must really cut the picture out: corners see through, the middle does not.
    EXPECT_TRUE(Transparent(i, 0, 0));
    EXPECT_TRUE(Transparent(i, 31, 0));
    EXPECT_FALSE(Transparent(i, 12, 16));
}

// One entry of a compiled .res file, with its data copied out.
struct TResource {
    std::string Type; // "#n" for a numbered type
    std::string Name; // "#n" for a numbered name
    std::uint16_t Language;
    TBytes Data;
};

// The value 0xFFFF announces a number in the next two bytes: FF FF 03 00 gives "#3". Anything else
// is the start of a name. Either way `at` ends behind what was read, so calls can follow one
// another.
std::string IdOrName(const TBytes &b, std::size_t &at) {
    if (U16(b, at) == 0xFFFF) {
        const std::string id = "#" + std::to_string(U16(b, at + 2));
        at += 4;
        return id;
    }
    return Utf16Z(b, at);
}

// Walks the entries one after another. Each has its two sizes, type, name, padding and a fixed
// part, followed by the data. An entry that claims more data than the file holds throws.
std::vector<TResource> ParseRes(const TBytes &res) {
    std::vector<TResource> list;
    std::size_t at = 0;
    while (at < res.size()) {
        const std::uint32_t dataSize = U32(res, at);
        const std::uint32_t headerSize = U32(res, at + 4);
        std::size_t p = at + 8;
        TResource r;
        r.Type = IdOrName(res, p);
        r.Name = IdOrName(res, p);
        // Offsets are counted from the start of the file. That works for the padding because each
        // entry begins at a multiple of four.
        p = Align4(p);
        // Six bytes of data version and memory flags come before the language.
        r.Language = U16(res, p + 6);
        const std::size_t data = at + headerSize;
        if (data + dataSize > res.size())
            throw std::out_of_range("resource past the end");
        r.Data.assign(res.begin() + data, res.begin() + data + dataSize);
        // A 32-bit .res file opens with an empty entry of type 0, which is no resource and would
        // upset the counts in the tests.
        if (!(dataSize == 0 && r.Type == "#0"))
            list.push_back(std::move(r));
        at = Align4(data + dataSize);
    }
    return list;
}

// One node of a version resource: key, value and children.
struct TVersionNode {
    std::string Key;
    bool Text = false;
    TBytes Value;
    std::vector<TVersionNode> Children;

    // Looks at direct children only and gives null when none has the key. The pointer is into
    // Children, so it is good only while this node lives unchanged.
    const TVersionNode *Child(const std::string &k) const {
        for (const auto &c : Children)
            if (c.Key == k)
                return &c;
        return nullptr;
    }
    std::string TextValue() const {
        std::string s;
        // Zero units are dropped, which removes the terminator; an empty value gives an empty
        // string.
        for (std::size_t i = 0; i + 1 < Value.size(); i += 2)
            if (const std::uint16_t c = U16(Value, i); c != 0)
                s += static_cast<char>(c);
        return s;
    }
};

// Reads the node at `at` and, by calling itself, those inside it. The node's length covers its
// children as well, and `at` has to be a multiple of four for the padding to come out right.
TVersionNode ParseVersionNode(const TBytes &b, std::size_t at) {
    const std::size_t length = U16(b, at);
    const std::size_t valueLength = U16(b, at + 2);
    TVersionNode n;
    n.Text = U16(b, at + 4) == 1;
    std::size_t p = at + 6;
    n.Key = Utf16Z(b, p);
    p = Align4(p);
    const std::size_t valueBytes = n.Text ? valueLength * 2 : valueLength;
    n.Value.assign(b.begin() + p, b.begin() + p + valueBytes);
    p = Align4(p + valueBytes);
    while (p < at + length) {
        n.Children.push_back(ParseVersionNode(b, p));
        // A child's length leaves out the padding behind it, so the next one is found by rounding
        // up.
        p = Align4(p + U16(b, p));
    }
    return n;
}

// Compiles the resource script with windres once per run; the results are shared by the tests.
class TCompiledScript : public ::testing::Test {
protected:
    // Each test process compiles into its own file, so that tests may run in parallel.
    static TBytes Compile(const char *format) {
        const std::filesystem::path out = std::filesystem::path(PRADOLIN_TEST_OUT) /
                                          ("Pradolin-" + std::to_string(getpid()) + "." + format);
        // Paths are quoted for the shell. The definitions are not, so that the shell can split
        // them into separate arguments.
        const std::string cmd = "'" + std::string(PRADOLIN_WINDRES) + "' --preprocessor='" +
                                PRADOLIN_CPP + "' " + PRADOLIN_RC_DEFINITIONS + " -I '" +
                                ResDir.string() + "' -O " + format + " -o '" + out.string() +
                                "' '" + (ResDir / "Pradolin.rc").string() + "'";
        const int status = std::system(cmd.c_str());
        // The output is read before it is removed, and removed before a failure is thrown, so no
        // run leaves its file behind.
        TBytes bytes = status == 0 ? ReadFile(out) : TBytes{};
        std::filesystem::remove(out);
        if (status != 0)
            throw std::runtime_error("windres failed: " + cmd);
        return bytes;
    }

    void SetUp() override {
        // CMake stores a value ending in NOTFOUND for a program it did not find. Skipping here
        // keeps the test body from running the compiler at all.
        if (std::string(PRADOLIN_WINDRES).ends_with("NOTFOUND"))
            GTEST_SKIP() << "x86_64-w64-mingw32-windres is not installed";
    }

    static const std::vector<TResource> &Resources() {
        // Compiled on first use and kept for the life of the process. If compiling throws, the
        // list stays uninitialised and the next call tries again.
        static const std::vector<TResource> list = ParseRes(Compile("res"));
        return list;
    }

    // Throws when nothing matches, so callers need no null check. The reference points into the
    // shared list and stays valid until the process ends.
    static const TResource &Find(const std::string &type, const std::string &name) {
        for (const auto &r : Resources())
            if (r.Type == type && r.Name == name)
                return r;
        throw std::runtime_error("no resource " + type + "/" + name);
    }
};

// Written in the "#n" form that IdOrName produces, so they can be compared with a resource's type
// directly.
constexpr const char *RT_ICON = "#3";
constexpr const char *RT_GROUP_ICON = "#14";
constexpr const char *RT_VERSION = "#16";
constexpr const char *RT_MANIFEST = "#24";

TEST_F(TCompiledScript, EveryResourceIsCzech) {
    // Without this an empty list would pass, as the loop would have nothing to check.
    ASSERT_FALSE(Resources().empty());
    for (const auto &r : Resources())
        EXPECT_EQ(r.Language, 0x0405) << r.Type << "/" << r.Name;
}

TEST_F(TCompiledScript, HoldsExactlyTheIconGroupTheIconTheManifestAndTheVersion) {
    // A multimap keeps two resources of the same type apart, so the size counts resources and not
    // types. The icon's own number is left open here; the next test follows it from the group.
    std::multimap<std::string, std::string> kinds;
    for (const auto &r : Resources())
        kinds.emplace(r.Type, r.Name);
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds.count(RT_ICON), 1u);
    EXPECT_EQ(kinds.find(RT_GROUP_ICON)->second, "MAINICON");
    EXPECT_EQ(kinds.find(RT_MANIFEST)->second, "#1");
    EXPECT_EQ(kinds.find(RT_VERSION)->second, "#1");
}

TEST_F(TCompiledScript, IconGroupNamesTheOne32x32Image) {
    const TBytes &group = Find(RT_GROUP_ICON, "MAINICON").Data;
    ASSERT_EQ(U16(group, 4), 1) << "images in the group";
    EXPECT_EQ(group[6], 32);
    EXPECT_EQ(group[7], 32);
    EXPECT_EQ(U16(group, 6 + 6), 8) << "bits per pixel";
    // A group entry is laid out like one in an .ico, but ends in the number of the icon resource
    // where the file has an offset.
    const std::string iconId = "#" + std::to_string(U16(group, 6 + 12));

    const TBytes ico = ReadFile(ResDir / "Pradolin.ico");
    // From the image's offset to the end of the file; the compiled icon must match it byte for
    // byte.
    const TBytes image(ico.begin() + U32(ico, 6 + 12), ico.end());
    EXPECT_EQ(Find(RT_ICON, iconId).Data, image);
}

TEST_F(TCompiledScript, ManifestAsksForCommonControls6AndNoElevation) {
    const TBytes &data = Find(RT_MANIFEST, "#1").Data;
    const std::string manifest(data.begin(), data.end());
    // Each attribute is looked for by itself, so their order and the line breaks of the manifest
    // do not matter.
    for (const char *needle :
         {"name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
          "publicKeyToken=\"6595b64144ccf1df\"", "language=\"*\"", "processorArchitecture=\"*\"",
          "level=\"asInvoker\"", "uiAccess=\"false\"", "type=\"win32\""})
        EXPECT_NE(manifest.find(needle), std::string::npos) << needle;
}

TEST_F(TCompiledScript, FixedVersionPart) {
    const TVersionNode root = ParseVersionNode(Find(RT_VERSION, "#1").Data, 0);
    EXPECT_EQ(root.Key, "VS_VERSION_INFO");
    const TBytes &f = root.Value;
    // Stops the test on a wrong size, because the reads below go up to byte 48 + 4 = 52.
    ASSERT_EQ(f.size(), 52u) << "VS_FIXEDFILEINFO";
    struct TField {
        const char *Name;
        std::size_t Offset;
        std::uint32_t Expected;
    };
    for (const TField &field :
         {TField{"signature", 0, 0xFEEF04BD}, TField{"file version MS", 8, 0x00010000},
          TField{"file version LS", 12, 0}, TField{"product version MS", 16, 0x00010000},
          TField{"product version LS", 20, 0}, TField{"flags mask", 24, 0x3F},
          TField{"flags", 28, 0}, TField{"OS", 32, 0x00000004}, TField{"file type", 36, 0x00000001},
          TField{"file subtype", 40, 0}, TField{"date MS", 44, 0}, TField{"date LS", 48, 0}})
        EXPECT_EQ(U32(f, field.Offset), field.Expected) << field.Name;
}

TEST_F(TCompiledScript, OneCzechStringTableWithTheTenEntries) {
    const TVersionNode root = ParseVersionNode(Find(RT_VERSION, "#1").Data, 0);
    const TVersionNode *strings = root.Child("StringFileInfo");
    ASSERT_NE(strings, nullptr);
    ASSERT_EQ(strings->Children.size(), 1u);
    const TVersionNode &table = strings->Children.front();
    // The key is the language and the code page in hexadecimal: 0x0405 and 0x04E2, which is 1250.
    // The binary Translation value checked at the end must name the same pair.
    EXPECT_EQ(table.Key, "040504E2");

    std::map<std::string, std::string> entries;
    for (const auto &e : table.Children) {
        EXPECT_TRUE(e.Text) << e.Key;
        entries[e.Key] = e.TextValue();
    }
    const std::map<std::string, std::string> expected = {
        {"CompanyName", "Tarnel software"},
        {"FileDescription", ""},
        {"FileVersion", "1.0.0.0"},
        {"InternalName", ""},
        {"LegalCopyright", ""},
        {"LegalTrademarks", ""},
        {"OriginalFilename", ""},
        {"ProductName", ""},
        {"ProductVersion", "1.0.0.0"},
        {"Comments", ""},
    };
    // The whole maps are compared, so an extra entry fails as well as a missing one. Those with an
    // empty value must be present too.
    EXPECT_EQ(entries, expected);

    const TVersionNode *var = root.Child("VarFileInfo");
    ASSERT_NE(var, nullptr);
    const TVersionNode *translation = var->Child("Translation");
    ASSERT_NE(translation, nullptr);
    ASSERT_EQ(translation->Value.size(), 4u);
    EXPECT_EQ(U16(translation->Value, 0), 0x0405);
    EXPECT_EQ(U16(translation->Value, 2), 1250);
}

// Puts a zero byte after each character, the UTF-16 form of ASCII text, for searching in raw
// bytes. No terminator is added.
std::string Utf16(const std::string &ascii) {
    std::string s;
    for (char c : ascii) {
        s += c;
        s += '\0';
    }
    return s;
}

// The text value that follows a version key in the binary, past its terminator and padding.
std::string Utf16ValueAfter(const std::string &bytes, const std::string &key) {
    // The terminator is part of the search, so a longer key that merely begins with this one is
    // not taken. If the key is absent, the text returned names it in the failure message.
    const std::size_t at = bytes.find(Utf16(key) + std::string(2, '\0'));
    if (at == std::string::npos)
        return "<no key " + key + ">";
    std::size_t p = at + Utf16(key).size();
    // Skips terminator and padding together, two bytes at a time. An empty value would be skipped
    // as well, so this suits only keys that have one.
    while (p + 1 < bytes.size() && bytes[p] == '\0' && bytes[p + 1] == '\0')
        p += 2;
    std::string value;
    for (; p + 1 < bytes.size() && bytes[p + 1] == '\0' && bytes[p] != '\0'; p += 2)
        value += bytes[p];
    return value;
}

TEST_F(TCompiledScript, ObjectFileCarriesVersionStringsAndManifest) {
    // Compiled a second time, now as an object file for the linker. It is searched as raw bytes:
    // the version strings as UTF-16, the manifest as plain single-byte text.
    const TBytes object = Compile("coff");
    const std::string bytes(object.begin(), object.end());
    EXPECT_EQ(Utf16ValueAfter(bytes, "FileVersion"), "1.0.0.0");
    EXPECT_EQ(Utf16ValueAfter(bytes, "ProductVersion"), "1.0.0.0");
    for (const char *needle : {"level=\"asInvoker\"", "uiAccess=\"false\"",
                               "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""})
        EXPECT_NE(bytes.find(needle), std::string::npos) << needle;
}

} // namespace
