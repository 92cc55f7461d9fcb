// Prints the text on the Windows clipboard in UTF-8, or empties the clipboard when given "clear".
// The end-to-end check reads the window's results and error box back through the clipboard, as a
// user copies them.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string Utf8(const wchar_t *text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

} // namespace

int main(int argc, char *argv[]) {
    // Another program may hold the clipboard for a moment.
    bool open = false;
    for (int attempt = 0; attempt < 50 && !(open = OpenClipboard(nullptr)); ++attempt)
        Sleep(20);
    if (!open) {
        std::fputs("the clipboard cannot be opened\n", stderr);
        return 2;
    }
    if (argc > 1 && std::strcmp(argv[1], "clear") == 0) {
        const bool emptied = EmptyClipboard();
        CloseClipboard();
        return emptied ? 0 : 2;
    }
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *wide = static_cast<const wchar_t *>(GlobalLock(data))) {
            text = Utf8(wide);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
