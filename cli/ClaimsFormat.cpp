// Writing the claims' results.
#include "ClaimsFormat.h"

#include "ClaimsExplanation.h"
#include "ClaimsInput.h"
#include "CzechAmount.h"
#include "Dates.h"
#include "HalerText.h"
#include "TextForms.h"
#include "TextTable.h"

#include <algorithm>
#include <charconv>

namespace {

// The most bytes of a claim's CSV line but its name and the id: the context's texts, six amounts,
// and the claim's number, kind and day with the separators.
constexpr std::size_t kMaxCsvClaimLength = 4 * MaxContextFieldLength + 6 * MaxHalerTextLength + 96;
// The most bytes of a claim's JSON object but its name: the names of its members, its kind, its
// day and three amounts.
constexpr std::size_t kMaxJsonClaimLength = 3 * MaxHalerTextLength + 192;
// The most bytes of a JSON object's own members but its claims and the id.
constexpr std::size_t kMaxFrameLength = 4 * MaxJsonStringLength(MaxContextFieldLength) + 256;
constexpr std::size_t kMaxCountLength = 20;

// Writes the parts of a result at a place that has room for them all; no string is made, as a
// batch writes a debtor at a time.
struct TWriter {
    char *Out;

    void Char(char c) { *Out++ = c; }
    void Text(std::string_view text) { Out = std::copy(text.begin(), text.end(), Out); }
    void Json(std::string_view text) { Out = WriteJsonString(Out, text); }
    // A JSON member with a text, or null where it is empty.
    void Member(std::string_view name, std::string_view text) {
        Text(name);
        if (text.empty())
            Text("null");
        else
            Json(text);
    }
    void Amount(THaler amount) { Out = WriteHaler(Out, amount); }
    // YYYY-MM-DD, as IsoDateText writes it.
    void Date(std::chrono::year_month_day day) {
        const int year = static_cast<int>(day.year());
        if (year < 0 || year > 9999) {
            Text(IsoDateText(day));
            return;
        }
        Digits(static_cast<unsigned>(year), 4);
        Char('-');
        Digits(static_cast<unsigned>(day.month()), 2);
        Char('-');
        Digits(static_cast<unsigned>(day.day()), 2);
    }

private:
    void Digits(unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i, value /= 10)
            Out[i] = static_cast<char>('0' + value % 10);
        Out += count;
    }
};

template <class F> void AppendWritten(std::string &out, std::size_t most, F &&write) {
    const std::size_t at = out.size();
    out.resize(at + most);
    out.resize(static_cast<std::size_t>(write(out.data() + at) - out.data()));
}

} // namespace

std::string ClaimsText(const TResultContext &context, const std::vector<TClaim> &claims,
                       const TClaimsResult &result) {
    const TGarnishmentResult &wage = result.Division;
    std::string text;
    const auto line = [&](std::string_view label, const std::string &value) {
        text.append(label).append(": ").append(value) += '\n';
    };
    line("Předpisy platné od", std::string(context.PeriodCzech));
    line("Čistá mzda", CzechAmount(context.Inputs->NetWage));
    line("Vyživované osoby započtené", std::to_string(wage.DependantsCounted));
    line("Nezabavitelná částka celkem", CzechAmount(wage.NonSeizable));
    line("Hranice, nad kterou se sráží bez omezení", CzechAmount(wage.Threshold));
    line("Jedna třetina zbytku mzdy do hranice", CzechAmount(wage.Third));
    line("Zbytek nad hranicí", CzechAmount(wage.FullySeizable));
    line("Počet exekucí", std::to_string(context.Inputs->Executions));
    text += '\n';
    TTextTable table(3);
    table.Row({"Pohledávka", "Druh", "Doručeno", "Sráží se", "Obdrží", "Zbývá"});
    for (std::size_t i = 0; i < claims.size(); ++i) {
        const TClaimShare &share = result.Shares[i];
        table.Row({ClaimCell(i, claims[i]), ClaimKindText(claims[i].Kind),
                   CzechDateText(claims[i].Delivered), CzechAmount(share.Received),
                   CzechAmount(share.Received), CzechAmount(share.Rest)});
    }
    text += table.Text() + '\n';
    line("Paušální náhrada plátce mzdy (sráží se navíc)", CzechAmount(result.EmployerFee));
    line("Sráží se celkem (s paušální náhradou)", CzechAmount(result.Withheld));
    line("Vyplatí se povinnému", CzechAmount(result.TakeHome));
    if (wage.FourExecutionsApplied)
        text += "Pro ostatní pohledávky se při čtyřech a více exekucích sráží i druhá třetina.\n";
    return text;
}

std::size_t ClaimsJsonRoom(const std::vector<TClaim> &claims, const std::string_view *id) {
    std::size_t most = kMaxFrameLength + (id != nullptr ? MaxJsonStringLength(id->size()) : 0);
    for (const TClaim &claim : claims)
        most += kMaxJsonClaimLength + MaxJsonStringLength(claim.Name.size());
    return most;
}

char *WriteClaimsJson(char *at, const TResultContext &context, const std::vector<TClaim> &claims,
                      const TClaimsResult &result, const std::string_view *id) {
    TWriter w{at};
    w.Char('{');
    if (id != nullptr) {
        w.Text("\"id\":");
        w.Json(*id);
        w.Char(',');
    }
    w.Member("\"period\":", context.Period);
    w.Member(",\"month\":", context.Month);
    w.Member(",\"paid\":", context.Paid);
    w.Member(",\"period_choice\":", context.Choice);
    w.Text(",\"claims\":[");
    for (std::size_t i = 0; i < claims.size(); ++i) {
        const TClaimShare &share = result.Shares[i];
        w.Text(i > 0 ? ",{" : "{");
        w.Member("\"name\":", claims[i].Name);
        w.Member(",\"kind\":", ClaimKindName(claims[i].Kind));
        w.Text(",\"delivered\":\"");
        w.Date(claims[i].Delivered);
        w.Text("\",\"deducted\":");
        w.Amount(share.Received);
        w.Text(",\"received\":");
        w.Amount(share.Received);
        w.Text(",\"rest\":");
        w.Amount(share.Rest);
        w.Char('}');
    }
    w.Text("],\"employer_fee\":");
    w.Amount(result.EmployerFee);
    w.Text(",\"deducted_total\":");
    w.Amount(result.Withheld);
    w.Text(",\"take_home\":");
    w.Amount(result.TakeHome);
    w.Text("}\n");
    return w.Out;
}

void AppendClaimsJson(std::string &out, const TResultContext &context,
                      const std::vector<TClaim> &claims, const TClaimsResult &result,
                      const std::string_view *id) {
    AppendWritten(out, ClaimsJsonRoom(claims, id),
                  [&](char *at) { return WriteClaimsJson(at, context, claims, result, id); });
}

std::string ClaimsCsvHeader(bool withId, TCsvStyle style) {
    const char delimiter = style == TCsvStyle::Semicolon ? ';' : ',';
    std::string header = withId ? "id" + std::string(1, delimiter) : "";
    bool first = true;
    for (const char *name :
         {"period", "claim", "name", "kind", "delivered", "deducted", "received", "rest",
          "employer_fee", "deducted_total", "take_home", "month", "paid", "period_choice"}) {
        header += (first ? "" : std::string(1, delimiter)) + name;
        first = false;
    }
    return header;
}

std::size_t ClaimsCsvRoom(const std::vector<TClaim> &claims, const std::string_view *id) {
    const std::size_t idRoom = id != nullptr ? MaxCsvFieldLength(id->size()) + 1 : 0;
    std::size_t most = 0;
    for (const TClaim &claim : claims)
        most += kMaxCsvClaimLength + idRoom + MaxCsvFieldLength(claim.Name.size());
    return most;
}

// The parts that every line of a debtor has alike, the id and period before the claim and the
// totals and dates after it, are written on the first line and copied onto the others.
char *WriteClaimsCsv(char *at, const TResultContext &context, const std::vector<TClaim> &claims,
                     const TClaimsResult &result, TCsvStyle style, const std::string_view *id) {
    const char delimiter = style == TCsvStyle::Semicolon ? ';' : ',';
    const char decimal = style == TCsvStyle::Semicolon ? ',' : '.';
    TWriter w{at};
    const auto amount = [&](THaler value) {
        w.Char(delimiter);
        w.Out = WriteHaler(w.Out, value, decimal);
    };
    std::string_view head, tail;
    for (std::size_t i = 0; i < claims.size(); ++i) {
        const TClaimShare &share = result.Shares[i];
        if (i == 0) {
            char *const start = w.Out;
            if (id != nullptr) {
                w.Out = WriteCsvField(w.Out, *id, delimiter);
                w.Char(delimiter);
            }
            w.Text(context.Period);
            w.Char(delimiter);
            head = std::string_view(start, static_cast<std::size_t>(w.Out - start));
        } else {
            w.Text(head);
        }
        w.Out = std::to_chars(w.Out, w.Out + kMaxCountLength, i + 1).ptr;
        w.Char(delimiter);
        w.Out = WriteCsvField(w.Out, claims[i].Name, delimiter);
        w.Char(delimiter);
        w.Text(ClaimKindName(claims[i].Kind));
        w.Char(delimiter);
        w.Date(claims[i].Delivered);
        // Deducted and received are the same amount.
        char *const received = w.Out;
        amount(share.Received);
        w.Text(std::string_view(received, static_cast<std::size_t>(w.Out - received)));
        amount(share.Rest);
        if (i == 0) {
            char *const start = w.Out;
            amount(result.EmployerFee);
            amount(result.Withheld);
            amount(result.TakeHome);
            for (const std::string_view text : {context.Month, context.Paid, context.Choice}) {
                w.Char(delimiter);
                w.Text(text);
            }
            w.Char('\n');
            tail = std::string_view(start, static_cast<std::size_t>(w.Out - start));
        } else {
            w.Text(tail);
        }
    }
    return w.Out;
}

void AppendClaimsCsv(std::string &out, const TResultContext &context,
                     const std::vector<TClaim> &claims, const TClaimsResult &result,
                     TCsvStyle style, const std::string_view *id) {
    AppendWritten(out, ClaimsCsvRoom(claims, id),
                  [&](char *at) { return WriteClaimsCsv(at, context, claims, result, style, id); });
}

std::string ScheduleText(const std::vector<TClaim> &claims, const TClaimSchedule &schedule,
                         const std::vector<std::chrono::year_month_day> &periodFrom) {
    std::string text;
    for (std::size_t m = 0; m < schedule.Months.size(); ++m) {
        const TScheduleMonth &month = schedule.Months[m];
        text += "Mzda za " + CzechMonthText(month.Month) + " (předpisy od " +
                CzechDateText(periodFrom[m]) + ")\n";
        TTextTable table(2);
        for (std::size_t i = 0; i < claims.size(); ++i)
            table.Row({"  " + ClaimCell(i, claims[i]), CzechAmount(month.Result.Shares[i].Received),
                       "zbývá " + CzechAmount(month.Result.Shares[i].Rest)});
        table.Row({"  Paušální náhrada plátce mzdy", CzechAmount(month.Result.EmployerFee), ""});
        table.Row({"  Vyplatí se povinnému", CzechAmount(month.Result.TakeHome), ""});
        text += table.Text();
    }
    text += "\nSplaceno:\n";
    TTextTable table(0);
    for (std::size_t i = 0; i < claims.size(); ++i) {
        const auto &settled = schedule.Settled[i];
        const bool current = claims[i].Monthly > 0;
        std::string when;
        if (!settled)
            when = "nesplaceno ani mzdou za " + CzechMonthText(schedule.Months.back().Month) +
                   ", posledním z počítaných měsíců";
        else if (current && claims[i].Owed == 0 && *settled == schedule.Months.front().Month)
            when = "bez nedoplatku; běžné výživné se sráží dál";
        else if (current)
            when = "nedoplatek splacen mzdou za " + CzechMonthText(*settled) +
                   "; běžné výživné se sráží dál";
        else
            when = "mzdou za " + CzechMonthText(*settled);
        table.Row({"  " + ClaimCell(i, claims[i]) + ":", when});
    }
    return text + table.Text();
}

std::string ScheduleJson(const std::vector<TClaim> &claims, const TClaimSchedule &schedule,
                         const std::vector<std::chrono::year_month_day> &periodFrom) {
    std::string out = "{\"months\":[";
    for (std::size_t m = 0; m < schedule.Months.size(); ++m) {
        const TScheduleMonth &month = schedule.Months[m];
        out += (m > 0 ? ",{" : "{") + JsonMember("month", IsoMonthText(month.Month)) + ',' +
               JsonMember("period", IsoDateText(periodFrom[m])) + ",\"claims\":[";
        for (std::size_t i = 0; i < claims.size(); ++i)
            out += (i > 0 ? ",{" : "{") + JsonMember("name", claims[i].Name) + ',' +
                   JsonAmount("received", month.Result.Shares[i].Received) + ',' +
                   JsonAmount("rest", month.Result.Shares[i].Rest) + '}';
        out += "]," + JsonAmount("employer_fee", month.Result.EmployerFee) + ',' +
               JsonAmount("take_home", month.Result.TakeHome) + '}';
    }
    out += "],\"paid_off\":[";
    for (std::size_t i = 0; i < claims.size(); ++i) {
        const auto &settled = schedule.Settled[i];
        out += (i > 0 ? ",{" : "{") + JsonMember("name", claims[i].Name) +
               ",\"paid_off\":" + (settled ? JsonString(IsoMonthText(*settled)) : "null") + '}';
    }
    return out + "]}\n";
}

std::string ClaimCell(std::size_t index, const TClaim &claim) {
    return std::to_string(index + 1) + ". " + claim.Name;
}
