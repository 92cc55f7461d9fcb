// The texts are put together from the table's values and sources; none of them adds a legal value.
#include "PeriodTexts.h"

#include <algorithm>

namespace {

std::vector<std::string> Pieces(std::string_view label) {
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at <= label.size();) {
        const std::size_t comma = std::min(label.find(", ", at), label.size());
        pieces.emplace_back(label.substr(at, comma - at));
        at = comma + 2;
    }
    return pieces;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string Span(const TLawPeriod &period) {
    std::string span = "od " + CzechDateText(period.From);
    if (period.Until)
        span += " do " + CzechDateText(*period.Until);
    return span;
}

} // namespace

std::string PeriodCaption(const TLawPeriod &period) {
    return "předpisy " + Span(period);
}

THousingChoice HousingChoice(const TLawPeriod &period) {
    THousingChoice choice;
    if (period.HousingParts.empty())
        return choice;
    const std::vector<std::string> pieces = Pieces(period.HousingParts.front().Label);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::string &piece = pieces[i];
        if (StartsWith(piece, "obec "))
            choice.Domicial = piece.substr(5);
        else if (Contains(piece, "byt"))
            choice.Living = piece;
        else if (Contains(piece, "osob") || Contains(piece, "domácnost"))
            choice.PersonInHome = piece;
    }
    if (choice.Living.empty()) {
        for (const THousingPart &part : period.HousingParts) {
            const std::string kind = Pieces(part.Label).front();
            if (!Contains(choice.Living, kind))
                choice.Living += (choice.Living.empty() ? "" : " + ") + kind;
        }
    }
    return choice;
}

std::string ShortCitation(std::string_view source) {
    std::string text(source.substr(0, source.find(" (")));
    const std::string regulation = "nařízení vlády č. ";
    for (std::size_t at; (at = text.find(regulation)) != std::string::npos;)
        text.replace(at, regulation.size(), "NV ");
    // The title follows the number as ", o …," up to the next comma.
    if (const std::size_t title = text.find(", o "); title != std::string::npos)
        text.erase(title, text.find(',', title + 1) - title);
    return text;
}

std::vector<std::string> NoteParagraphs(const TLawPeriod &period, std::string_view spouseCaption) {
    std::vector<std::string> paragraphs;
    const TValueSource *housing = FindSource(period, "náklady na bydlení");
    std::string note = "Náklady na bydlení";
    if (housing)
        note += " podle " + ShortCitation(housing->Source);
    paragraphs.push_back(note + ": " + period.HousingReference + ".");
    if (period.Rules.SpouseRule == TSpouseRule::PensionRequired)
        paragraphs.push_back(std::string(spouseCaption) +
                             " zaškrtněte, jen pobírá-li povinný nebo manžel/ka starobní, "
                             "invalidní (2. nebo 3. stupně) nebo sirotčí důchod.");
    return paragraphs;
}

std::string KnownPeriodsText(const TLawTable &table) {
    std::string text;
    for (const TLawPeriod &period : table.Periods()) {
        text += Span(period);
        if (!period.Verified)
            text += " – neověřeno, odmítá se: " + period.Reason;
        text += '\n';
    }
    return text;
}
