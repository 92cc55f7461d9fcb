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

TBytes ReadFile(const std::filesystem::path &Path) {
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        throw std::runtime_error("cannot read " + Path.string());
    return TBytes(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

std::uint16_t U16(const TBytes &B, std::size_t At) {
    if (At + 2 > B.size())
        throw std::out_of_range("read past the end");
    return static_cast<std::uint16_t>(B[At] | B[At + 1] << 8);
}

std::uint32_t U32(const TBytes &B, std::size_t At) {
    return U16(B, At) | static_cast<std::uint32_t>(U16(B, At + 2)) << 16;
}

std::size_t Align4(std::size_t N) {
    return (N + 3) & ~std::size_t{3};
}

// Reads a NUL-terminated UTF-16 string of ASCII characters; At moves past the terminator.
std::string Utf16Z(const TBytes &B, std::size_t &At) {
    std::string S;
    for (std::uint16_t C = U16(B, At); C != 0; C = U16(B, At)) {
        S += static_cast<char>(C);
        At += 2;
    }
    At += 2;
    return S;
}

const std::filesystem::path ResDir = PRADOLIN_RES_DIR;

struct TIconImage {
    int Width, Height, BitCount;
    std::uint32_t PaletteSize;
    std::size_t MaskBytes;
    TBytes Mask;
};

// The single image of an .ico, checked for being a palette bitmap with an AND mask.
TIconImage ParseIco(const TBytes &Ico) {
    EXPECT_EQ(U16(Ico, 0), 0);
    EXPECT_EQ(U16(Ico, 2), 1) << "not an icon";
    EXPECT_EQ(U16(Ico, 4), 1) << "one image expected";
    const std::size_t Entry = 6;
    const std::uint32_t Size = U32(Ico, Entry + 8);
    const std::uint32_t Offset = U32(Ico, Entry + 12);
    EXPECT_EQ(Offset + Size, Ico.size());
    EXPECT_EQ(Ico[Entry + 0], 32);
    EXPECT_EQ(Ico[Entry + 1], 32);
    EXPECT_EQ(U16(Ico, Entry + 6), 8) << "directory entry's bit count";

    TIconImage Image{};
    const std::size_t H = Offset;
    EXPECT_EQ(U32(Ico, H), 40u) << "BITMAPINFOHEADER";
    Image.Width = static_cast<int>(U32(Ico, H + 4));
    Image.Height = static_cast<int>(U32(Ico, H + 8)) / 2;
    EXPECT_EQ(U16(Ico, H + 12), 1) << "planes";
    Image.BitCount = U16(Ico, H + 14);
    EXPECT_EQ(U32(Ico, H + 16), 0u) << "uncompressed";
    const std::uint32_t Used = U32(Ico, H + 32);
    Image.PaletteSize = Used == 0 ? 1u << Image.BitCount : Used;
    const std::size_t Pixels = std::size_t(Image.Width) * Image.Height * Image.BitCount / 8;
    const std::size_t MaskStride = Align4((Image.Width + 7) / 8);
    const std::size_t MaskStart = H + 40 + Image.PaletteSize * 4 + Pixels;
    Image.MaskBytes = Size - (MaskStart - Offset);
    EXPECT_EQ(Image.MaskBytes, MaskStride * Image.Height) << "1-bit AND mask";
    Image.Mask.assign(Ico.begin() + MaskStart, Ico.end());
    return Image;
}

bool Transparent(const TIconImage &I, int X, int Y) {
    const std::size_t Stride = Align4((I.Width + 7) / 8);
    const std::size_t Row = std::size_t(I.Height - 1 - Y) * Stride;
    return (I.Mask.at(Row + X / 8) >> (7 - X % 8)) & 1;
}

TEST(Icon, IsOne32x32ImageOf256ColoursWithAMask) {
    const TIconImage I = ParseIco(ReadFile(ResDir / "Pradolin.ico"));
    EXPECT_EQ(I.Width, 32);
    EXPECT_EQ(I.Height, 32);
    EXPECT_EQ(I.BitCount, 8);
    EXPECT_EQ(I.PaletteSize, 256u);
    // The mask must really cut the picture out: corners see through, the middle does not.
    EXPECT_TRUE(Transparent(I, 0, 0));
    EXPECT_TRUE(Transparent(I, 31, 0));
    EXPECT_FALSE(Transparent(I, 12, 16));
}

struct TResource {
    std::string Type; // "#n" for a numbered type
    std::string Name; // "#n" for a numbered name
    std::uint16_t Language;
    TBytes Data;
};

std::string IdOrName(const TBytes &B, std::size_t &At) {
    if (U16(B, At) == 0xFFFF) {
        const std::string Id = "#" + std::to_string(U16(B, At + 2));
        At += 4;
        return Id;
    }
    return Utf16Z(B, At);
}

std::vector<TResource> ParseRes(const TBytes &Res) {
    std::vector<TResource> List;
    std::size_t At = 0;
    while (At < Res.size()) {
        const std::uint32_t DataSize = U32(Res, At);
        const std::uint32_t HeaderSize = U32(Res, At + 4);
        std::size_t P = At + 8;
        TResource R;
        R.Type = IdOrName(Res, P);
        R.Name = IdOrName(Res, P);
        P = Align4(P);
        R.Language = U16(Res, P + 6);
        const std::size_t Data = At + HeaderSize;
        if (Data + DataSize > Res.size())
            throw std::out_of_range("resource past the end");
        R.Data.assign(Res.begin() + Data, Res.begin() + Data + DataSize);
        if (!(DataSize == 0 && R.Type == "#0"))
            List.push_back(std::move(R));
        At = Align4(Data + DataSize);
    }
    return List;
}

// One node of a version resource: key, value and children.
struct TVersionNode {
    std::string Key;
    bool Text = false;
    TBytes Value;
    std::vector<TVersionNode> Children;

    const TVersionNode *Child(const std::string &K) const {
        for (const auto &C : Children)
            if (C.Key == K)
                return &C;
        return nullptr;
    }
    std::string TextValue() const {
        std::string S;
        for (std::size_t I = 0; I + 1 < Value.size(); I += 2)
            if (const std::uint16_t C = U16(Value, I); C != 0)
                S += static_cast<char>(C);
        return S;
    }
};

TVersionNode ParseVersionNode(const TBytes &B, std::size_t At) {
    const std::size_t Length = U16(B, At);
    const std::size_t ValueLength = U16(B, At + 2);
    TVersionNode N;
    N.Text = U16(B, At + 4) == 1;
    std::size_t P = At + 6;
    N.Key = Utf16Z(B, P);
    P = Align4(P);
    const std::size_t ValueBytes = N.Text ? ValueLength * 2 : ValueLength;
    N.Value.assign(B.begin() + P, B.begin() + P + ValueBytes);
    P = Align4(P + ValueBytes);
    while (P < At + Length) {
        N.Children.push_back(ParseVersionNode(B, P));
        P = Align4(P + U16(B, P));
    }
    return N;
}

// Compiles the resource script with windres once per run; the results are shared by the tests.
class TCompiledScript : public ::testing::Test {
protected:
    // Each test process compiles into its own file, so that tests may run in parallel.
    static TBytes Compile(const char *Format) {
        const std::filesystem::path Out = std::filesystem::path(PRADOLIN_TEST_OUT) /
                                          ("Pradolin-" + std::to_string(getpid()) + "." + Format);
        const std::string Cmd = "'" + std::string(PRADOLIN_WINDRES) + "' --preprocessor='" +
                                PRADOLIN_CPP + "' " + PRADOLIN_RC_DEFINITIONS + " -I '" +
                                ResDir.string() + "' -O " + Format + " -o '" + Out.string() +
                                "' '" + (ResDir / "Pradolin.rc").string() + "'";
        const int Status = std::system(Cmd.c_str());
        TBytes Bytes = Status == 0 ? ReadFile(Out) : TBytes{};
        std::filesystem::remove(Out);
        if (Status != 0)
            throw std::runtime_error("windres failed: " + Cmd);
        return Bytes;
    }

    void SetUp() override {
        if (std::string(PRADOLIN_WINDRES).ends_with("NOTFOUND"))
            GTEST_SKIP() << "x86_64-w64-mingw32-windres is not installed";
    }

    static const std::vector<TResource> &Resources() {
        static const std::vector<TResource> List = ParseRes(Compile("res"));
        return List;
    }

    static const TResource &Find(const std::string &Type, const std::string &Name) {
        for (const auto &R : Resources())
            if (R.Type == Type && R.Name == Name)
                return R;
        throw std::runtime_error("no resource " + Type + "/" + Name);
    }
};

constexpr const char *RT_ICON = "#3";
constexpr const char *RT_GROUP_ICON = "#14";
constexpr const char *RT_VERSION = "#16";
constexpr const char *RT_MANIFEST = "#24";

TEST_F(TCompiledScript, EveryResourceIsCzech) {
    ASSERT_FALSE(Resources().empty());
    for (const auto &R : Resources())
        EXPECT_EQ(R.Language, 0x0405) << R.Type << "/" << R.Name;
}

TEST_F(TCompiledScript, HoldsExactlyTheIconGroupTheIconTheManifestAndTheVersion) {
    std::multimap<std::string, std::string> Kinds;
    for (const auto &R : Resources())
        Kinds.emplace(R.Type, R.Name);
    ASSERT_EQ(Kinds.size(), 4u);
    EXPECT_EQ(Kinds.count(RT_ICON), 1u);
    EXPECT_EQ(Kinds.find(RT_GROUP_ICON)->second, "MAINICON");
    EXPECT_EQ(Kinds.find(RT_MANIFEST)->second, "#1");
    EXPECT_EQ(Kinds.find(RT_VERSION)->second, "#1");
}

TEST_F(TCompiledScript, IconGroupNamesTheOne32x32Image) {
    const TBytes &Group = Find(RT_GROUP_ICON, "MAINICON").Data;
    ASSERT_EQ(U16(Group, 4), 1) << "images in the group";
    EXPECT_EQ(Group[6], 32);
    EXPECT_EQ(Group[7], 32);
    EXPECT_EQ(U16(Group, 6 + 6), 8) << "bits per pixel";
    const std::string IconId = "#" + std::to_string(U16(Group, 6 + 12));

    const TBytes Ico = ReadFile(ResDir / "Pradolin.ico");
    const TBytes Image(Ico.begin() + U32(Ico, 6 + 12), Ico.end());
    EXPECT_EQ(Find(RT_ICON, IconId).Data, Image);
}

TEST_F(TCompiledScript, ManifestAsksForCommonControls6AndNoElevation) {
    const TBytes &Data = Find(RT_MANIFEST, "#1").Data;
    const std::string Manifest(Data.begin(), Data.end());
    for (const char *Needle :
         {"name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"",
          "publicKeyToken=\"6595b64144ccf1df\"", "language=\"*\"", "processorArchitecture=\"*\"",
          "level=\"asInvoker\"", "uiAccess=\"false\"", "type=\"win32\""})
        EXPECT_NE(Manifest.find(Needle), std::string::npos) << Needle;
}

TEST_F(TCompiledScript, FixedVersionPart) {
    const TVersionNode Root = ParseVersionNode(Find(RT_VERSION, "#1").Data, 0);
    EXPECT_EQ(Root.Key, "VS_VERSION_INFO");
    const TBytes &F = Root.Value;
    ASSERT_EQ(F.size(), 52u) << "VS_FIXEDFILEINFO";
    struct TField {
        const char *Name;
        std::size_t Offset;
        std::uint32_t Expected;
    };
    for (const TField &Field :
         {TField{"signature", 0, 0xFEEF04BD}, TField{"file version MS", 8, 0x00010000},
          TField{"file version LS", 12, 0}, TField{"product version MS", 16, 0x00010000},
          TField{"product version LS", 20, 0}, TField{"flags mask", 24, 0x3F},
          TField{"flags", 28, 0}, TField{"OS", 32, 0x00000004}, TField{"file type", 36, 0x00000001},
          TField{"file subtype", 40, 0}, TField{"date MS", 44, 0}, TField{"date LS", 48, 0}})
        EXPECT_EQ(U32(F, Field.Offset), Field.Expected) << Field.Name;
}

TEST_F(TCompiledScript, OneCzechStringTableWithTheTenEntries) {
    const TVersionNode Root = ParseVersionNode(Find(RT_VERSION, "#1").Data, 0);
    const TVersionNode *Strings = Root.Child("StringFileInfo");
    ASSERT_NE(Strings, nullptr);
    ASSERT_EQ(Strings->Children.size(), 1u);
    const TVersionNode &Table = Strings->Children.front();
    EXPECT_EQ(Table.Key, "040504E2");

    std::map<std::string, std::string> Entries;
    for (const auto &E : Table.Children) {
        EXPECT_TRUE(E.Text) << E.Key;
        Entries[E.Key] = E.TextValue();
    }
    const std::map<std::string, std::string> Expected = {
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
    EXPECT_EQ(Entries, Expected);

    const TVersionNode *Var = Root.Child("VarFileInfo");
    ASSERT_NE(Var, nullptr);
    const TVersionNode *Translation = Var->Child("Translation");
    ASSERT_NE(Translation, nullptr);
    ASSERT_EQ(Translation->Value.size(), 4u);
    EXPECT_EQ(U16(Translation->Value, 0), 0x0405);
    EXPECT_EQ(U16(Translation->Value, 2), 1250);
}

std::string Utf16(const std::string &Ascii) {
    std::string S;
    for (char C : Ascii) {
        S += C;
        S += '\0';
    }
    return S;
}

// The text value that follows a version key in the binary, past its terminator and padding.
std::string Utf16ValueAfter(const std::string &Bytes, const std::string &Key) {
    const std::size_t At = Bytes.find(Utf16(Key) + std::string(2, '\0'));
    if (At == std::string::npos)
        return "<no key " + Key + ">";
    std::size_t P = At + Utf16(Key).size();
    while (P + 1 < Bytes.size() && Bytes[P] == '\0' && Bytes[P + 1] == '\0')
        P += 2;
    std::string Value;
    for (; P + 1 < Bytes.size() && Bytes[P + 1] == '\0' && Bytes[P] != '\0'; P += 2)
        Value += Bytes[P];
    return Value;
}

TEST_F(TCompiledScript, ObjectFileCarriesVersionStringsAndManifest) {
    const TBytes Object = Compile("coff");
    const std::string Bytes(Object.begin(), Object.end());
    EXPECT_EQ(Utf16ValueAfter(Bytes, "FileVersion"), "1.0.0.0");
    EXPECT_EQ(Utf16ValueAfter(Bytes, "ProductVersion"), "1.0.0.0");
    for (const char *Needle : {"level=\"asInvoker\"", "uiAccess=\"false\"",
                               "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""})
        EXPECT_NE(Bytes.find(Needle), std::string::npos) << Needle;
}

} // namespace
