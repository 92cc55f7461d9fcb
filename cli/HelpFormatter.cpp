// The columns are counted in characters, not bytes, since the texts are Czech in UTF-8.
#include "HelpFormatter.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t LineWidth = 79;
constexpr std::size_t MaxNameWidth = 50;
constexpr std::string_view Indentation = "  ";

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        characters.push_back(text.substr(at, end - at));
        at = end;
    }
    return characters;
}

std::size_t Width(std::string_view text) {
    return Characters(text).size();
}

std::string Joined(const std::vector<std::string_view> &characters, std::size_t from,
                   std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        text += characters[i];
    return text;
}

// "-h, --help" or "--net <ČÁSTKA>".
std::string OptionNames(const CLI::Option &option) {
    std::string names;
    for (const std::string &name : option.get_snames())
        names += (names.empty() ? "-" : ", -") + name;
    for (const std::string &name : option.get_lnames())
        names += (names.empty() ? "--" : ", --") + name;
    if (const std::string value = option.get_type_name(); !value.empty())
        names += " <" + value + ">";
    return names;
}

// One option: its names padded to `nameWidth`, and its description broken at the last space
// that keeps a line within the width, or in a word that fills a whole line; names longer than
// `nameWidth` continue on the following lines.
std::string OptionText(const std::string &names, std::size_t nameWidth,
                       std::string_view description) {
    const std::vector<std::string_view> nameCharacters = Characters(names);
    std::size_t nameAt = 0;
    const auto nextNames = [&] {
        const std::size_t end = std::min(nameAt + nameWidth, nameCharacters.size());
        std::string section = Joined(nameCharacters, nameAt, end);
        nameAt = end;
        return section;
    };
    const std::vector<std::string_view> text = Characters(description);
    const std::size_t max = LineWidth - (Indentation.size() + nameWidth + 1);
    const auto isSpace = [&](std::size_t i) {
        return text[i] == " " || text[i] == "\t" || text[i] == "\n";
    };
    constexpr std::size_t Nowhere = static_cast<std::size_t>(-1);
    std::string out;
    std::size_t lineStart = 0;
    std::size_t x = 0;
    std::size_t lastBreakable = Nowhere;
    for (std::size_t i = 0; i < text.size(); ++i) {
        ++x;
        if (isSpace(i))
            lastBreakable = i;
        std::size_t breakAt = Nowhere;
        std::size_t nextLineStart = 0;
        if (x > max && lastBreakable != Nowhere) {
            breakAt = lastBreakable;
            nextLineStart = lastBreakable + 1;
        } else if ((x > max - 1 && lastBreakable == Nowhere) || i == text.size() - 1) {
            breakAt = i + 1;
            nextLineStart = i + 1;
        } else if (text[i] == "\n") {
            breakAt = i;
            nextLineStart = i + 1;
        }
        if (breakAt == Nowhere)
            continue;
        const std::string section = nextNames();
        out += std::string(Indentation) + section +
               std::string(nameWidth - std::min(nameWidth, Width(section)), ' ') + ' ' +
               Joined(text, lineStart, breakAt) + '\n';
        x = 0;
        lastBreakable = Nowhere;
        lineStart = nextLineStart;
        if (lineStart < text.size() && isSpace(lineStart))
            ++lineStart;
        // The loop's step passes over the first character of the new line without counting
        // it: a following line may hold one character more than the first.
        i = lineStart;
    }
    while (nameAt < nameCharacters.size())
        out += std::string(Indentation) + nextNames() + '\n';
    return out;
}

} // namespace

std::string THelpFormatter::make_help(const CLI::App *app, std::string name,
                                      CLI::AppFormatMode) const {
    const std::vector<const CLI::Option *> options = app->get_options();
    std::string text = "Použití: " + name + " [volby]\n" + app->get_description() + "\n\nVolby:\n";
    std::vector<std::string> names;
    std::size_t longest = 0;
    for (const CLI::Option *option : options) {
        names.push_back(OptionNames(*option));
        longest = std::max(longest, Width(names.back()));
    }
    const std::size_t nameWidth = std::min(MaxNameWidth, longest + 1);
    for (std::size_t i = 0; i < options.size(); ++i)
        text += OptionText(names[i], nameWidth, options[i]->get_description());
    return text;
}
