// Writing a month of oddlužení.
#include "InsolvencyFormat.h"

#include "ClaimsExplanation.h"
#include "ClaimsFormat.h"
#include "ClaimsInput.h"
#include "CzechAmount.h"
#include "Dates.h"
#include "HalerText.h"
#include "TextForms.h"
#include "TextTable.h"

#include <algorithm>

namespace {

std::string OptionalJson(const std::optional<bool> &value) {
    return !value ? "null" : *value ? "true" : "false";
}

std::string_view MinimumCsv(const TPlanTest &test) {
    return !test.Met ? "" : *test.Met ? "yes" : "no";
}

// The columns of a batch's CSV that only a debtor in oddlužení fills, after the claims' own.
constexpr std::string_view kInsolvencyColumns =
    "insolvency,decided,current_maintenance,arrears,creditor,administrator,minimum_met";
// What an execution debtor writes in them, after a delimiter of its own.
constexpr std::string_view kExecutionColumns = "no,,,,,,";

std::string ClaimsJson(const std::vector<TClaim> &claims,
                       const std::vector<TInsolvencyShare> &shares, bool parts) {
    std::string out = "[";
    for (std::size_t i = 0; i < claims.size(); ++i) {
        const TInsolvencyShare &s = shares[i];
        out += (i > 0 ? ",{" : "{") + JsonMember("name", claims[i].Name);
        if (parts)
            out += "," + JsonMember("kind", ClaimKindName(claims[i].Kind)) + "," +
                   JsonAmount("current_maintenance", s.CurrentMaintenance) + "," +
                   JsonAmount("arrears", s.Arrears) + "," + JsonAmount("creditor", s.Creditor);
        out += "," + JsonAmount("received", s.Received) + "," + JsonAmount("rest", s.Rest) + "}";
    }
    return out + "]";
}

} // namespace

std::string InsolvencyText(const TInsolvencyOutput &o) {
    const TGarnishmentResult &wage = o.Month.Division;
    std::string text;
    const auto line = [&](std::string_view label, const std::string &value) {
        text.append(label).append(": ").append(value) += '\n';
    };
    text += "Oddlužení plněním splátkového kalendáře\n";
    line("Rozhodnutí o úpadku",
         CzechDateText(o.Facts.Decided) +
             (o.Facts.DecidedGiven ? "" : " (nezadáno: první den měsíce mzdy)"));
    line("Předpisy platné od", std::string(o.Context.PeriodCzech));
    line("Čistá mzda", CzechAmount(o.Context.Inputs->NetWage));
    line("Vyživované osoby započtené", std::to_string(wage.DependantsCounted));
    line("Nezabavitelná částka celkem", CzechAmount(wage.NonSeizable));
    line("Jedna třetina zbytku mzdy do hranice", CzechAmount(wage.Third));
    line("Zbytek nad hranicí", CzechAmount(wage.FullySeizable));
    line("Sráží se a posílá insolvenčnímu správci", CzechAmount(o.Month.Deducted));
    line("Vyplatí se dlužníkovi", CzechAmount(o.Month.TakeHome));
    text += '\n';
    const TAdministratorTerms &a = o.Administrator;
    line(std::string("Insolvenční správce (odměna ") + CzechAmount(a.Due.Remuneration) +
             " a hotové výdaje " + CzechAmount(a.Due.Expenses) +
             (a.VatPercent > 0 ? ", s DPH " + std::to_string(a.VatPercent) + " %" : ", bez DPH") +
             (o.Facts.Joint ? ", manželé" : "") +
             (o.Facts.BeforeApproval ? ", před schválením" : "") + ")",
         CzechAmount(o.Month.Administrator));
    text += '\n';
    TTextTable rows(5);
    rows.Row({"Pohledávka", "Druh", "Výživné", "Nedoplatek", "Věřiteli", "Obdrží", "Zbývá"});
    for (std::size_t i = 0; i < o.Claims.size(); ++i) {
        const TInsolvencyShare &s = o.Month.Shares[i];
        rows.Row({ClaimCell(i, o.Claims[i]), ClaimKindText(o.Claims[i].Kind),
                  CzechAmount(s.CurrentMaintenance), CzechAmount(s.Arrears),
                  CzechAmount(s.Creditor), CzechAmount(s.Received), CzechAmount(s.Rest)});
    }
    text += rows.Text() + '\n';
    line("Běžné výživné", CzechAmount(o.Month.CurrentMaintenance));
    line("Nedoplatky výživného", CzechAmount(o.Month.Arrears));
    line("Nezajištění věřitelé", CzechAmount(o.Month.Creditors));
    if (o.Month.Undistributed > 0)
        line("Nerozděleno (pohledávky uhrazeny)", CzechAmount(o.Month.Undistributed));
    if (!o.Test.Text.empty())
        text += '\n' + o.Test.Text + '\n';
    if (o.Term == nullptr)
        return text;
    const TInsolvencyTerm &term = *o.Term;
    text += "\nZa " + std::to_string(term.Months.size()) +
            " měsíců se stejnou mzdou a hodnotami tohoto měsíce:\n";
    TTextTable termRows(2);
    termRows.Row({"  Pohledávka", "Obdrží", "Zbývá"});
    for (std::size_t i = 0; i < o.Claims.size(); ++i)
        termRows.Row({"  " + ClaimCell(i, o.Claims[i]), CzechAmount(term.Received[i]),
                      CzechAmount(term.Months.back().Shares[i].Rest)});
    text += termRows.Text();
    const std::string share = TermShareText(term);
    line("Nezajištění věřitelé celkem", CzechAmount(term.UnsecuredReceived) + " z " +
                                            CzechAmount(term.UnsecuredOwed) +
                                            (share.empty() ? "" : " (" + share + ")"));
    return text;
}

std::string InsolvencyJson(const TInsolvencyOutput &o) {
    const TAdministratorTerms &a = o.Administrator;
    std::string out =
        "{" + JsonMember("period", o.Context.Period) + "," + JsonMember("month", o.Context.Month) +
        "," + JsonMember("paid", o.Context.Paid) + "," +
        JsonMember("period_choice", o.Context.Choice) + "," +
        JsonMember("decided", IsoDateText(o.Facts.Decided)) + ",\"administrator\":{" +
        JsonAmount("remuneration", a.Due.Remuneration) + "," +
        JsonAmount("expenses", a.Due.Expenses) +
        ",\"vat_percent\":" + std::to_string(a.VatPercent) + "," +
        JsonAmount("due", a.Due.Total()) + "," + JsonAmount("paid", o.Month.Administrator) +
        "},\"claims\":" + ClaimsJson(o.Claims, o.Month.Shares, true) + "," +
        JsonAmount("deducted_total", o.Month.Deducted) + "," +
        JsonAmount("maintenance", o.Month.CurrentMaintenance + o.Month.Arrears) + "," +
        JsonAmount("creditors", o.Month.Creditors) + "," +
        JsonAmount("undistributed", o.Month.Undistributed) + "," +
        JsonAmount("take_home", o.Month.TakeHome) + ",\"minimum_met\":" + OptionalJson(o.Test.Met);
    if (o.Term != nullptr) {
        const TInsolvencyTerm &term = *o.Term;
        out += ",\"term\":{\"months\":" + std::to_string(term.Months.size()) +
               ",\"fulfilled_in_3_years\":" + OptionalJson(o.Test.EarlyFulfilment) + "," +
               JsonAmount("unsecured_owed", term.UnsecuredOwed) + "," +
               JsonAmount("unsecured_received", term.UnsecuredReceived) + ",\"claims\":[";
        for (std::size_t i = 0; i < o.Claims.size(); ++i)
            out += (i > 0 ? ",{" : "{") + JsonMember("name", o.Claims[i].Name) + "," +
                   JsonAmount("received", term.Received[i]) + "," +
                   JsonAmount("rest", term.Months.back().Shares[i].Rest) + "}";
        out += "]}";
    }
    if (o.Term != nullptr && o.MonthByMonth) {
        const TInsolvencyTerm &term = *o.Term;
        out += ",\"months\":[";
        for (std::size_t m = 0; m < term.Months.size(); ++m) {
            const TInsolvencyMonth &month = term.Months[m];
            out += (m > 0 ? ",{" : "{") + std::string("\"month\":") + std::to_string(m + 1) + "," +
                   JsonAmount("administrator", month.Administrator) + "," +
                   JsonAmount("creditors", month.Creditors) + "," +
                   JsonAmount("undistributed", month.Undistributed) +
                   ",\"claims\":" + ClaimsJson(o.Claims, month.Shares, false) + "}";
        }
        out += "]";
    }
    return out + "}\n";
}

std::string InsolvencyJson(const TInsolvencyOutput &output, std::string_view id) {
    std::string out = InsolvencyJson(output);
    out.insert(1, "\"id\":" + JsonString(id) + ",");
    return out;
}

std::string InsolvencyCsvHeader(TCsvStyle style) {
    std::string header = "period,month,paid,decided,claim,name,kind,current_maintenance,arrears,"
                         "creditor,received,rest,administrator,deducted_total,take_home,"
                         "minimum_met";
    if (style == TCsvStyle::Semicolon)
        std::ranges::replace(header, ',', ';');
    return header + "\n";
}

std::string InsolvencyCsv(const TInsolvencyOutput &o, TCsvStyle style) {
    const char delimiter = style == TCsvStyle::Semicolon ? ';' : ',';
    const char decimal = style == TCsvStyle::Semicolon ? ',' : '.';
    const std::string minimum(MinimumCsv(o.Test));
    std::string out;
    for (std::size_t i = 0; i < o.Claims.size(); ++i) {
        const TInsolvencyShare &s = o.Month.Shares[i];
        const std::string name = CsvFieldText(o.Claims[i].Name, delimiter);
        std::string line;
        for (const std::string &field :
             {std::string(o.Context.Period), std::string(o.Context.Month),
              std::string(o.Context.Paid), IsoDateText(o.Facts.Decided), std::to_string(i + 1),
              name, std::string(ClaimKindName(o.Claims[i].Kind))})
            line += field + delimiter;
        for (const THaler amount : {s.CurrentMaintenance, s.Arrears, s.Creditor, s.Received, s.Rest,
                                    o.Month.Administrator, o.Month.Deducted, o.Month.TakeHome})
            line += HalerText(amount, decimal) + delimiter;
        out += line + minimum + "\n";
    }
    return out;
}

std::string InsolvencyBatchCsvHeader(TCsvStyle style) {
    std::string header =
        ClaimsCsvHeader(true, TCsvStyle::Comma) + "," + std::string(kInsolvencyColumns);
    if (style == TCsvStyle::Semicolon)
        std::ranges::replace(header, ',', ';');
    return header + "\n";
}

std::size_t ExecutionColumnsLength() noexcept {
    return kExecutionColumns.size() + 1;
}

char *WithExecutionColumns(char *begin, char *end, TCsvStyle style) noexcept {
    const char delimiter = style == TCsvStyle::Semicolon ? ';' : ',';
    const auto lines = static_cast<std::size_t>(std::count(begin, end, '\n'));
    char *const newEnd = end + lines * ExecutionColumnsLength();
    // From the last line back, so that each line moves once into the room after it.
    char *to = newEnd;
    for (char *from = end; from != begin;) {
        char *const lineEnd = from - 1;
        char *lineStart = lineEnd;
        while (lineStart != begin && lineStart[-1] != '\n')
            --lineStart;
        *--to = '\n';
        for (auto c = kExecutionColumns.rbegin(); c != kExecutionColumns.rend(); ++c)
            *--to = *c == ',' ? delimiter : *c;
        *--to = delimiter;
        to = std::copy_backward(lineStart, lineEnd, to);
        from = lineStart;
    }
    return newEnd;
}

void AppendInsolvencyBatchCsv(std::string &out, const TInsolvencyOutput &o, std::string_view id,
                              TCsvStyle style) {
    const char delimiter = style == TCsvStyle::Semicolon ? ';' : ',';
    const char decimal = style == TCsvStyle::Semicolon ? ',' : '.';
    const std::string idField = CsvFieldText(id, delimiter);
    const std::string decided = IsoDateText(o.Facts.Decided);
    const auto field = [&](std::string_view text) { out.append(text) += delimiter; };
    const auto amount = [&](THaler value) { field(HalerText(value, decimal)); };
    for (std::size_t i = 0; i < o.Claims.size(); ++i) {
        const TClaim &claim = o.Claims[i];
        const TInsolvencyShare &s = o.Month.Shares[i];
        field(idField);
        field(o.Context.Period);
        field(std::to_string(i + 1));
        field(CsvFieldText(claim.Name, delimiter));
        field(ClaimKindName(claim.Kind));
        field(IsoDateText(claim.Delivered));
        for (const THaler value :
             {s.Received, s.Received, s.Rest, THaler{0}, o.Month.Deducted, o.Month.TakeHome})
            amount(value);
        for (const std::string_view text : {o.Context.Month, o.Context.Paid, o.Context.Choice,
                                            std::string_view("yes"), std::string_view(decided)})
            field(text);
        for (const THaler value :
             {s.CurrentMaintenance, s.Arrears, s.Creditor, o.Month.Administrator})
            amount(value);
        out.append(MinimumCsv(o.Test)) += '\n';
    }
}
