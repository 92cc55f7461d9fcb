// Splitting a CSV line: quoting as RFC 4180 has it, within one line.
#include "CsvFields.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::string &TCsvFields::NextField() {
    if (FCount == FFields.size())
        FFields.emplace_back();
    std::string &field = FFields[FCount++];
    field.clear();
    return field;
}

const char *TCsvFields::Split(std::string_view line, char delimiter) {
    FCount = 0;
    std::size_t i = 0;
    for (;;) {
        std::string &field = NextField();
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i < line.size() && line[i] == '"') {
            for (++i;; ++i) {
                if (i == line.size())
                    return "neuzavřené uvozovky";
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i];
            }
            while (i < line.size() && IsBlank(line[i]))
                ++i;
            if (i < line.size() && line[i] != delimiter)
                return "text za uzavírací uvozovkou";
        } else {
            const std::size_t begin = i;
            while (i < line.size() && line[i] != delimiter) {
                if (line[i] == '"')
                    return "uvozovky uprostřed pole";
                ++i;
            }
            std::size_t end = i;
            while (end > begin && IsBlank(line[end - 1]))
                --end;
            field.assign(line.substr(begin, end - begin));
        }
        if (i == line.size())
            return nullptr;
        ++i;
    }
}
