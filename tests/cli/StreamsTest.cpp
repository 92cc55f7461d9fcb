// Files by their names as given, and the system's reasons in Czech.
#include "Streams.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Holds file names and system errors to what a user meets: sixteen common errno values must give a
// text other than strerror's, with the bare number as the fallback, and names that are not valid
// Unicode must still convert or open.
TEST(SystemErrorTextTest, CzechForTheErrorsOfFilesAndTheNumberOtherwise) {
    for (const int error : {ENOENT, EACCES, EPERM, ENOTDIR, ENAMETOOLONG, EISDIR, EMFILE, ENFILE,
                            EIO, EAGAIN, EBADF, ENXIO, ENOMEM, EINVAL, ENOSPC, EPIPE}) {
        const std::string text = SystemErrorText(error);
        EXPECT_NE(text, std::strerror(error)) << error;
        EXPECT_EQ(text.find("chyba č."), std::string::npos) << error;
    }
    EXPECT_EQ(SystemErrorText(99999), "systémová chyba č. 99999");
}

#ifdef _WIN32
TEST(ArgumentTextTest, KeepsEveryWideNameIncludingUnpairedSurrogates) {
    // The literal is split because a hex escape takes all hex digits after it, so the b would join
    // \x8D.
    EXPECT_EQ(ArgumentText(L"a\u010Db"), "a\xC4\x8D"
                                         "b");
    EXPECT_EQ(ArgumentText(L"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(ArgumentText(L"x\xD800y"), "x\xED\xA0\x80y");
}
#else
TEST(OpenForReadingTest, OpensANameThatIsNotUtf8) {
    const std::filesystem::path name = std::filesystem::temp_directory_path() /
                                       ("pradolin-\xFF-" + std::to_string(::getpid()) + ".csv");
    // The temporary stream closes at the end of this statement, so the four bytes are on disk
    // before the read.
    std::ofstream(name) << "net\n";
    const int descriptor = OpenForReading(name.string());
    EXPECT_GE(descriptor, 0) << std::strerror(errno);
    char bytes[8];
    EXPECT_EQ(::read(descriptor, bytes, sizeof bytes), 4);
    ::close(descriptor);
    std::filesystem::remove(name);
}
#endif

} // namespace
