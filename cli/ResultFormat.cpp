// Writing a result. JSON and CSV share one list of columns, so both carry the same figures in the
// same order.
#include "ResultFormat.h"

#include "TextForms.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

enum class TColumnKind { Amount, Exact, Flag, Count };

struct TColumn {
    const char *Name;
    TColumnKind Kind;
    THaler TGarnishmentResult::*Amount = nullptr;
    TExactHaler TGarnishmentResult::*Exact = nullptr;
    bool TGarnishmentResult::*Flag = nullptr;
    int32_t TGarnishmentResult::*Count = nullptr;
};

using R = TGarnishmentResult;
constexpr TColumn AmountColumn(const char *name, THaler R::*field) {
    return {name, TColumnKind::Amount, field};
}

constexpr std::array kColumns{
    AmountColumn("non_seizable_total", &R::NonSeizable),
    TColumn{"threshold", TColumnKind::Exact, nullptr, &R::Threshold},
    AmountColumn("priority_seizable", &R::PrioritySeizable),
    AmountColumn("other_seizable", &R::OtherSeizable),
    AmountColumn("priority_deducted", &R::PriorityDeducted),
    AmountColumn("other_deducted", &R::OtherDeducted),
    AmountColumn("employer_fee", &R::EmployerFee),
    AmountColumn("priority_received", &R::PriorityReceived),
    AmountColumn("other_received", &R::OtherReceived),
    AmountColumn("priority_rest", &R::PriorityRest),
    AmountColumn("other_rest", &R::OtherRest),
    AmountColumn("take_home", &R::TakeHome),
    TColumn{"spouse_counted", TColumnKind::Flag, nullptr, nullptr, &R::SpouseCounted},
    TColumn{"dependants_counted", TColumnKind::Count, nullptr, nullptr, nullptr,
            &R::DependantsCounted},
    TColumn{"four_executions_applied", TColumnKind::Flag, nullptr, nullptr,
            &R::FourExecutionsApplied},
};

// The longest value: an amount, or a count of at most 10 digits with its sign.
constexpr std::size_t kMaxValueLength = MaxHalerTextLength;

// Writes the value at `out`, which has room for kMaxValueLength bytes, and gives the end.
char *WriteValue(char *out, const TColumn &column, const R &result, bool json) {
    switch (column.Kind) {
    case TColumnKind::Amount:
        return WriteHaler(out, result.*column.Amount);
    case TColumnKind::Exact:
        // Only a threshold of a fraction of a haléř is not exact; it shows to the nearest haléř.
        return WriteHaler(out, RoundedHaler(result.*column.Exact));
    case TColumnKind::Flag: {
        const std::string_view flag =
            result.*column.Flag ? (json ? "true" : "1") : (json ? "false" : "0");
        return std::copy(flag.begin(), flag.end(), out);
    }
    case TColumnKind::Count:
        return std::to_chars(out, out + kMaxValueLength, result.*column.Count).ptr;
    }
    return out;
}

constexpr std::size_t kMaxNameLength = 32;
static_assert(std::ranges::all_of(kColumns, [](const TColumn &column) {
    return std::string_view(column.Name).size() <= kMaxNameLength;
}));

// The columns' values, each after its separator and, in JSON, its name: written into one buffer
// on the stack and appended at once.
void AppendColumns(std::string &out, const R &result, bool json) {
    char text[kColumns.size() * (kMaxNameLength + 4 + kMaxValueLength)];
    char *p = text;
    for (const TColumn &column : kColumns) {
        *p++ = ',';
        if (json) {
            *p++ = '"';
            const std::string_view name = column.Name;
            p = std::copy(name.begin(), name.end(), p);
            *p++ = '"';
            *p++ = ':';
        }
        p = WriteValue(p, column, result, json);
    }
    out.append(text, static_cast<std::size_t>(p - text));
}

} // namespace

std::string ResultCsvHeader(bool withId) {
    std::string header = withId ? "id,period" : "period";
    for (const TColumn &column : kColumns) {
        header += ',';
        header += column.Name;
    }
    return header;
}

void AppendResultCsv(std::string &out, const TResultContext &context, const R &result,
                     const std::string_view *id) {
    if (id != nullptr) {
        AppendCsvField(out, *id);
        out += ',';
    }
    out += context.Period;
    AppendColumns(out, result, false);
    out += '\n';
}

void AppendResultJson(std::string &out, const TResultContext &context, const R &result,
                      const std::string_view *id) {
    out += '{';
    if (id != nullptr) {
        out += "\"id\":";
        AppendJsonString(out, *id);
        out += ',';
    }
    out += "\"period\":";
    AppendJsonString(out, context.Period);
    AppendColumns(out, result, true);
    const std::string note = SpouseNote(*context.Inputs, result);
    if (!note.empty()) {
        out += ",\"note\":";
        AppendJsonString(out, note);
    }
    out += "}\n";
}

std::string SpouseNote(const TGarnishmentInputs &inputs, const R &result) {
    if (!inputs.Spouse || result.SpouseCounted)
        return {};
    return "Manžel/ka se v tomto období za vyživovanou osobu nepočítá: jen když povinný nebo "
           "manžel/ka pobírá starobní důchod, invalidní důchod druhého nebo třetího stupně nebo "
           "sirotčí důchod (volba --spouse-pension).";
}

std::string ResultText(const TResultContext &context, const R &result) {
    const TGarnishmentInputs &in = *context.Inputs;
    std::string text;
    const auto line = [&](std::string_view label, const std::string &value) {
        text.append(label);
        text += ": ";
        text += value;
        text += '\n';
    };
    line("Předpisy platné od", std::string(context.PeriodCzech));
    line("Čistá mzda", CzechAmount(in.NetWage));
    line("Vyživované osoby započtené", std::to_string(result.DependantsCounted));
    line("Nezabavitelná částka celkem", CzechAmount(result.NonSeizable));
    line("Hranice, nad kterou se sráží bez omezení", CzechAmount(result.Threshold));
    line("Lze srazit, nejprve pro přednostní pohledávky (druhá třetina a zbytek nad hranicí)",
         CzechAmount(result.PrioritySeizable));
    line(result.FourExecutionsApplied
             ? "Lze srazit, nejprve pro ostatní pohledávky (obě třetiny)"
             : "Lze srazit, nejprve pro ostatní pohledávky (první třetina)",
         CzechAmount(result.OtherSeizable));
    line("Sráží se pro přednostní pohledávky", CzechAmount(result.PriorityDeducted));
    line("Sráží se pro ostatní pohledávky", CzechAmount(result.OtherDeducted));
    line("Z toho paušální náhrada plátce mzdy", CzechAmount(result.EmployerFee));
    line("Přednostní pohledávky: zbývá zaplatit", CzechAmount(result.PriorityRest));
    line("Ostatní pohledávky: zbývá zaplatit", CzechAmount(result.OtherRest));
    line("Vyplatí se povinnému", CzechAmount(result.TakeHome));
    const std::string note = SpouseNote(in, result);
    if (!note.empty())
        text += "Upozornění: " + note + '\n';
    if (result.FourExecutionsApplied)
        text += "Pro ostatní pohledávky se při čtyřech a více exekucích sráží i druhá třetina.\n";
    return text;
}
