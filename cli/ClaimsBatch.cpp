// The batch of claims: the two forms of its input, the debtors they give, the division of each
// and its result lines.
#include "ClaimsBatch.h"

#include "ClaimsFormat.h"
#include "ClaimsInput.h"
#include "Dates.h"
#include "InsolvencyCase.h"
#include "InsolvencyFormat.h"
#include "JsonLine.h"
#include "TextForms.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using enum TBatchColumn;

// The debtor's columns that a later line of the same id may repeat.
constexpr TBatchColumn kWageColumns[] = {
    Net,   Spouse, Children,   OtherDependants, Executions,       SpousePension, EmployerFee,
    Month, Paid,   Insolvency, Decided,         AdministratorVat, Joint,         BeforeApproval};

// The facts of oddlužení, which an execution debtor leaves empty.
constexpr TBatchColumn kFactColumns[] = {Decided, AdministratorVat, Joint, BeforeApproval};
// The columns of an execution, which a debtor in oddlužení leaves empty.
constexpr TBatchColumn kExecutionColumns[] = {Executions, EmployerFee};

std::size_t Index(TBatchColumn column) {
    return static_cast<std::size_t>(column);
}

bool SameName(std::string_view name, std::string_view known) {
    if (name.size() != known.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] + 32) : name[i]) !=
            known[i])
            return false;
    return true;
}

// Names are short and mostly differ in length or first byte: compared in place, not by a call.
bool SameText(std::string_view name, std::string_view known) {
    if (name.size() != known.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] != known[i])
            return false;
    return true;
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

char HeaderDelimiter(std::string_view line) {
    return line.find(';') != std::string_view::npos && line.find(',') == std::string_view::npos
               ? ';'
               : ',';
}

// The names of the debtor's columns as views, measured once rather than at every comparison.
const std::array<std::string_view, BatchColumnCount> kColumnNames = [] {
    std::array<std::string_view, BatchColumnCount> names;
    for (std::size_t i = 0; i < BatchColumnCount; ++i)
        names[i] = BatchColumnName(static_cast<TBatchColumn>(i));
    return names;
}();

const std::array<std::string_view, ClaimColumnCount> kClaimKeys = [] {
    std::array<std::string_view, ClaimColumnCount> names;
    for (std::size_t i = 0; i < ClaimColumnCount; ++i)
        names[i] = ClaimColumnName(static_cast<TClaimColumn>(i));
    return names;
}();

// The debtor's column of a header name or a JSON key; the totals of claims and their order,
// which the claims replace, are none of them.
std::optional<TBatchColumn> DebtorColumn(std::string_view name, bool anyCase) {
    for (std::size_t i = 0; i < BatchColumnCount; ++i)
        if (anyCase ? SameName(name, kColumnNames[i]) : SameText(name, kColumnNames[i]))
            return static_cast<TBatchColumn>(i);
    return std::nullopt;
}

bool ReplacedByClaims(TBatchColumn column) {
    return column == Priority || column == Other || column == First;
}

const char *const kDebtorNames =
    "id, net, spouse, children, other_dependants, executions, spouse_pension, employer_fee, "
    "month, paid, insolvency, decided, administrator_vat, joint, before_approval";

// The facts of oddlužení as a debtor's fields give them; none where a field is empty.
struct TGivenFacts {
    std::optional<bool> Insolvency;
    std::optional<std::chrono::year_month_day> Decided;
    std::optional<bool> VatPayer;
    std::optional<bool> Joint;
    std::optional<bool> BeforeApproval;
};

// Whether a debtor is in oddlužení, and the facts of its case.
struct TDebtorCase {
    bool Insolvency = false;
    TInsolvencyCase Facts;
};

// The debtor's case: each fact as its fields give it, else as the options, else by default.
TDebtorCase CaseOf(const TGivenFacts &given, const TBatchInsolvency &options,
                   std::chrono::year_month wageMonth) {
    TDebtorCase debtor;
    debtor.Insolvency = given.Insolvency.value_or(options.Insolvency);
    debtor.Facts = FactsOf(given.Decided ? given.Decided : options.Decided,
                           given.VatPayer ? given.VatPayer : options.VatPayer,
                           given.Joint.value_or(options.Joint),
                           given.BeforeApproval.value_or(options.BeforeApproval), wageMonth);
    return debtor;
}

// Whether two lines of a debtor give a fact the same, once the defaults are taken.
bool SameFact(TBatchColumn column, const TDebtorCase &a, const TDebtorCase &b) {
    switch (column) {
    case Insolvency:
        return a.Insolvency == b.Insolvency;
    case Decided:
        return a.Facts.Decided == b.Facts.Decided;
    case AdministratorVat:
        return a.Facts.VatPayer == b.Facts.VatPayer;
    case Joint:
        return a.Facts.Joint == b.Facts.Joint;
    case BeforeApproval:
        return a.Facts.BeforeApproval == b.Facts.BeforeApproval;
    default:
        return false;
    }
}

std::string ColumnText(std::string_view label, TBatchColumn column) {
    return std::string(label).append(" ").append(BatchColumnName(column)).append(": ");
}

bool ReadYesNo(std::string_view text, std::optional<bool> &value) {
    if (text.empty())
        value.reset();
    else if (text == "yes" || text == "no")
        value = text == "yes";
    else
        return false;
    return true;
}

// Reads the facts of oddlužení from the fields (`label` names a column in a reason, as for
// ReadBatchValues) and checks that they go with the debtor's kind: facts only in oddlužení,
// the number of executions and the payer's fee only in an execution.
bool ReadFacts(const TBatchValues &values, std::string_view label, const TBatchInsolvency &options,
               TGivenFacts &facts, std::string &reason) {
    const auto fail = [&](TBatchColumn column, std::string_view why) {
        reason = ColumnText(label, column) + QuotedValue(values[Index(column)]) + std::string(why);
        return false;
    };
    for (const auto &[column, value] :
         {std::pair{Insolvency, &facts.Insolvency}, std::pair{AdministratorVat, &facts.VatPayer},
          std::pair{Joint, &facts.Joint}, std::pair{BeforeApproval, &facts.BeforeApproval}})
        if (!ReadYesNo(values[Index(column)], *value))
            return fail(column, " není yes ani no");
    const std::string_view decided = values[Index(Decided)];
    facts.Decided.reset();
    if (!decided.empty() && !(facts.Decided = ReadDayArgument(decided)))
        return fail(Decided, " není den ve tvaru RRRR-MM-DD");
    const bool insolvency = facts.Insolvency.value_or(options.Insolvency);
    for (const TBatchColumn column : insolvency ? std::span<const TBatchColumn>(kExecutionColumns)
                                                : std::span<const TBatchColumn>(kFactColumns))
        if (!values[Index(column)].empty())
            return fail(column, insolvency ? " patří jen k exekuci, ne k oddlužení (insolvency yes)"
                                           : " patří jen k oddlužení (insolvency yes), ne k "
                                             "exekuci");
    return true;
}

std::optional<TBatchColumn> ColumnOf(TGarnishmentField field) {
    switch (field) {
    case TGarnishmentField::NetWage:
        return Net;
    case TGarnishmentField::Children:
        return Children;
    case TGarnishmentField::OtherDependants:
        return OtherDependants;
    case TGarnishmentField::Executions:
        return Executions;
    default:
        return std::nullopt;
    }
}

// Whether the debtor's values of a column read from two lines are the same.
bool SameValue(TBatchColumn column, const TGarnishmentInputs &a, const TGarnishmentInputs &b) {
    switch (column) {
    case Net:
        return a.NetWage == b.NetWage;
    case Spouse:
        return a.Spouse == b.Spouse;
    case Children:
        return a.Children == b.Children;
    case OtherDependants:
        return a.OtherDependants == b.OtherDependants;
    case Executions:
        return a.Executions == b.Executions;
    case SpousePension:
        return a.SpousePension == b.SpousePension;
    case EmployerFee:
        return a.EmployerFeeCharged == b.EmployerFeeCharged;
    default:
        return false;
    }
}

std::string ClaimKeyText(TClaimColumn column) {
    return std::string("klíč ") + ClaimColumnName(column);
}

// One claim of a JSON line: its keys as the fields of --claim, the name first, so that every
// later reason names the claim.
bool ReadJsonClaim(std::span<const TJsonMember> members, TClaim &claim, std::string &reason) {
    claim = {};
    std::array<std::string_view, ClaimColumnCount> texts{};
    std::array<bool, ClaimColumnCount> given{};
    for (const TJsonMember &member : members) {
        std::size_t column = 0;
        while (column < ClaimColumnCount && !SameText(member.Key, kClaimKeys[column]))
            ++column;
        if (column == ClaimColumnCount) {
            reason = "neznámý klíč " + QuotedValue(member.Key) +
                     " (známé: name, kind, delivered, amount, monthly)";
            return false;
        }
        texts[column] = member.Text;
        given[column] = true;
    }
    for (std::size_t i = 0; i < ClaimColumnCount; ++i) {
        const auto column = static_cast<TClaimColumn>(i);
        if (!given[i] && column != TClaimColumn::Monthly) {
            reason = "chybí " + ClaimKeyText(column);
            return false;
        }
        if (!ReadClaimField(column, texts[i], claim, reason)) {
            reason.insert(0, ClaimKeyText(column) + ": ");
            return false;
        }
    }
    return true;
}

// A debtor of the long form, from its first line to its last.
struct TDebtor {
    bool Active = false;
    std::string GivenId; ///< the id field as given, which later lines must repeat
    std::string Id;      ///< the id as the results write it
    std::uint64_t FirstLine = 0;
    std::uint64_t LastLine = 0;
    std::uint64_t BadLine = 0; ///< the first bad line of the debtor, 0 while there is none
    bool WageRead = false;
    std::array<std::string, BatchColumnCount> Texts; ///< the first line's fields
    TGarnishmentInputs Inputs;
    bool ExecutionsGiven = false;
    TGivenFacts Facts;
    const TBatchPeriod *Period = nullptr;
    std::vector<TClaim> Claims;
    std::vector<std::uint64_t> ClaimLines;
};

class TClaimsBatchRun {
public:
    TClaimsBatchRun(TClaimsBatchForm form, const TBatchSettings &settings, TByteSink &output,
                    TByteSink &errors, TBatchObserver *observer, const TBatchSummary &summary)
        : FForm(form), FSettings(settings), FErrors(errors), FObserver(observer), FSummary(summary),
          FOutput(output),
          FOutputForm(settings.Output.value_or(
              form == TClaimsBatchForm::Csv ? TBatchOutput::Csv : TBatchOutput::JsonLines)) {
        FSummary.Claims = true;
        FRow.LineNumberText.reserve(24);
        FUnion = FOutputForm == TBatchOutput::Csv && settings.Insolvency.Insolvency;
    }

    TBatchSummary Run(TLineReader &reader, const TLine &first) {
        FReader = &reader;
        if (FSettings.First)
            return RefuseFirst(first);
        if (FForm == TClaimsBatchForm::JsonLines)
            StartOutput(FSettings.CsvStyle.value_or(TCsvStyle::Comma));
        bool more = Line(first);
        TLine line;
        while (more && reader.Next(line))
            more = Line(line);
        Finish();
        FOutput.Flush();
        return FSummary;
    }

private:
    // The claims' order comes from their days of delivery, not from --first.
    TBatchSummary RefuseFirst(const TLine &first) {
        ++FSummary.Lines;
        ++FSummary.Errors;
        FSummary.HeaderRefused = true;
        Message(first.Number, "volbu --first nelze použít s dávkou pohledávek (sloupce name, kind, "
                              "delivered, amount, monthly, nebo JSON Lines), které nesou každou "
                              "pohledávku zvlášť; soubor se nezpracuje");
        if (FObserver != nullptr)
            FObserver->OnLine(first.Number, TLineOutcome::Error, FReader->BytesRead());
        return FSummary;
    }

    bool Line(const TLine &line) {
        ++FSummary.Lines;
        TLineOutcome outcome;
        if (!line.TooLong && IsBlankLine(line.Text)) {
            ++FSummary.Blank;
            outcome = TLineOutcome::Blank;
        } else if (FForm == TClaimsBatchForm::Csv && !FHaveHeader) {
            FHaveHeader = Header(line);
            FSummary.HeaderRefused = !FHaveHeader;
            outcome = FHaveHeader ? TLineOutcome::Header : TLineOutcome::Error;
        } else {
            const bool read = FForm == TClaimsBatchForm::Csv ? CsvLine(line) : JsonLine(line);
            outcome = read ? TLineOutcome::Result : TLineOutcome::Error;
            ++(read ? FSummary.Results : FSummary.Errors);
        }
        if (FObserver != nullptr)
            FObserver->OnLine(line.Number, outcome, FReader->BytesRead());
        return !FSummary.HeaderRefused;
    }

    void Message(std::uint64_t number, const std::string &reason) {
        FErrors.Write("řádek " + std::to_string(number) + ": " + reason + "\n");
    }

    bool Bad(std::uint64_t number, const std::string &reason) {
        Message(number, reason);
        return false;
    }

    void StartOutput(TCsvStyle style) {
        FStyle = style;
        if (FOutputForm != TBatchOutput::Csv)
            return;
        FOutput.Append(std::string(CsvStart(style)) + (FUnion
                                                           ? InsolvencyBatchCsvHeader(style)
                                                           : ClaimsCsvHeader(true, style) + '\n'));
    }

    bool Header(const TLine &line) {
        std::string reason;
        if (line.TooLong || line.Text.size() > MaxCsvLineLength)
            reason = TooLongLineText(MaxCsvLineLength);
        else
            reason = ReadHeader(line.Text);
        if (!reason.empty()) {
            ++FSummary.Errors;
            return Bad(line.Number, "hlavička: " + reason + "; soubor se nezpracuje");
        }
        StartOutput(FSettings.CsvStyle.value_or(FDelimiter == ';' ? TCsvStyle::Semicolon
                                                                  : TCsvStyle::Comma));
        return true;
    }

    std::string ReadHeader(std::string_view line) {
        FDelimiter = HeaderDelimiter(line);
        if (const char *reason = FFields.Split(line, FDelimiter))
            return reason;
        FPlace.fill(TBatchHeader::Missing);
        FFieldCount = FFields.Size();
        std::string reason;
        for (std::size_t i = 0; i < FFields.Size() && reason.empty(); ++i) {
            const std::string_view name = FFields[i];
            if (FClaimPlaces.Take(name, static_cast<int>(i), reason))
                continue;
            const std::optional<TBatchColumn> column = DebtorColumn(name, true);
            if (!column)
                return "neznámý sloupec " + QuotedValue(name) + " (známé: " + kDebtorNames +
                       ", name, kind, delivered, amount, monthly)";
            if (ReplacedByClaims(*column))
                return std::string("sloupec ") + BatchColumnName(*column) +
                       " nelze použít se sloupci pohledávek (name, kind, delivered, amount, "
                       "monthly), které nesou každou pohledávku zvlášť";
            if (FPlace[Index(*column)] != TBatchHeader::Missing)
                return std::string("sloupec ") + BatchColumnName(*column) + " je tam dvakrát";
            FPlace[Index(*column)] = static_cast<int>(i);
        }
        if (!reason.empty())
            return reason;
        if (std::string missing = FClaimPlaces.MissingReason(); !missing.empty())
            return missing;
        if (FPlace[Index(Net)] == TBatchHeader::Missing)
            return "chybí sloupec net (čistá mzda)";
        FUnion = FUnion || (FOutputForm == TBatchOutput::Csv &&
                            FPlace[Index(Insolvency)] != TBatchHeader::Missing);
        return {};
    }

    std::string_view Field(TBatchColumn column) const {
        const int place = FPlace[Index(column)];
        return place == TBatchHeader::Missing ? std::string_view()
                                              : FFields[static_cast<std::size_t>(place)];
    }

    // The line's texts by column, empty where the header has none.
    TBatchValues Values() const {
        TBatchValues values;
        for (std::size_t i = 0; i < BatchColumnCount; ++i)
            values[i] = Field(static_cast<TBatchColumn>(i));
        return values;
    }

    // A line that cannot be given to a debtor: it may be the last line of the debtor before it
    // or the first of the one after it, so that both are skipped.
    bool Unattributed(std::uint64_t number, const std::string &reason) {
        Mark(number);
        FUnattributed = number;
        return Bad(number, reason);
    }

    void Mark(std::uint64_t number) {
        if (FDebtor.Active && FDebtor.BadLine == 0)
            FDebtor.BadLine = number;
    }

    bool CsvLine(const TLine &line) {
        if (line.TooLong || line.Text.size() > MaxCsvLineLength)
            return Unattributed(line.Number, TooLongLineText(MaxCsvLineLength));
        if (const char *reason = FFields.Split(line.Text, FDelimiter))
            return Unattributed(line.Number, reason);
        if (FFields.Size() != FFieldCount)
            return Unattributed(line.Number, "počet polí " + std::to_string(FFields.Size()) +
                                                 ", v hlavičce " + std::to_string(FFieldCount));
        const std::string_view id = Field(Id);
        const bool same = FDebtor.Active && !id.empty() && id == FDebtor.GivenId;
        if (!same) {
            Finish();
            Start(line.Number, id);
        }
        FDebtor.LastLine = line.Number;
        if (FUnattributed != 0) {
            Mark(FUnattributed);
            FUnattributed = 0;
        }
        const bool wage = same ? SameWage(line.Number) : FirstWage(line.Number, Values());
        if (wage && Claim(line.Number))
            return true;
        Mark(line.Number);
        return false;
    }

    void Start(std::uint64_t number, std::string_view id) {
        FDebtor.Active = true;
        FDebtor.GivenId.assign(id);
        if (id.empty())
            FDebtor.Id = std::to_string(number);
        else
            FDebtor.Id.assign(id);
        FDebtor.FirstLine = number;
        FDebtor.BadLine = 0;
        FDebtor.WageRead = false;
        FDebtor.Period = nullptr;
        FDebtor.Claims.clear();
        FDebtor.ClaimLines.clear();
    }

    bool FirstWage(std::uint64_t number, const TBatchValues &values) {
        if (!ReadBatchValues(values, number, FRow, FReason, TFirstInLine::Other, "sloupec") ||
            !ReadFacts(values, "sloupec", FSettings.Insolvency, FDebtor.Facts, FReason))
            return Bad(number, FReason);
        FDebtor.Period = FSettings.Periods->ForLine(FRow.Month, FRow.Paid, FReason);
        if (FDebtor.Period == nullptr)
            return Bad(number, FReason);
        for (const TBatchColumn column : kWageColumns)
            FDebtor.Texts[Index(column)].assign(values[Index(column)]);
        FDebtor.Inputs = FRow.Inputs;
        FDebtor.ExecutionsGiven = !values[Index(Executions)].empty();
        FDebtor.WageRead = true;
        return true;
    }

    // A later line of the debtor: each wage field it gives agrees with the first line's.
    bool SameWage(std::uint64_t number) {
        if (!FDebtor.WageRead)
            return true;
        // Most later lines leave the fields empty or repeat them as written.
        if (std::ranges::all_of(kWageColumns, [&](TBatchColumn column) {
                const std::string_view text = Field(column);
                return text.empty() || text == FDebtor.Texts[Index(column)];
            }))
            return true;
        const TBatchValues values = Values();
        TBatchValues merged = values;
        for (const TBatchColumn column : kWageColumns)
            if (merged[Index(column)].empty())
                merged[Index(column)] = FDebtor.Texts[Index(column)];
        TGivenFacts facts;
        if (!ReadBatchValues(merged, number, FRow, FReason, TFirstInLine::Other, "sloupec") ||
            !ReadFacts(merged, "sloupec", FSettings.Insolvency, facts, FReason))
            return Bad(number, FReason);
        const std::chrono::year_month wageMonth = FDebtor.Period->WageMonth;
        const TDebtorCase first = CaseOf(FDebtor.Facts, FSettings.Insolvency, wageMonth);
        const TDebtorCase later = CaseOf(facts, FSettings.Insolvency, wageMonth);
        for (const TBatchColumn column : kWageColumns) {
            const std::string_view text = values[Index(column)];
            const std::string &firstText = FDebtor.Texts[Index(column)];
            if (text.empty() || text == firstText ||
                (IsInsolvencyColumn(column) ? SameFact(column, first, later)
                                            : SameValue(column, FRow.Inputs, FDebtor.Inputs)))
                continue;
            return Bad(number,
                       std::string("sloupec ") + BatchColumnName(column) + ": " +
                           QuotedValue(text) + " se liší od prvního řádku zaměstnance (řádek " +
                           std::to_string(FDebtor.FirstLine) + ": " + QuotedValue(firstText) + ")");
        }
        return true;
    }

    bool Claim(std::uint64_t number) {
        if (FDebtor.Claims.size() == MaxClaimCount)
            return Bad(number,
                       "zaměstnanec má více než " + std::to_string(MaxClaimCount) + " pohledávek");
        TClaim &claim = FDebtor.Claims.emplace_back();
        if (!FClaimPlaces.Read(FFields, claim, FReason)) {
            const std::string label = ClaimLabel(FDebtor.Claims.size() - 1, claim.Name);
            FDebtor.Claims.pop_back();
            return Bad(number, label + ": " + FReason);
        }
        FDebtor.ClaimLines.push_back(number);
        return true;
    }

    std::string DebtorText() const {
        const std::string lines = FDebtor.FirstLine == FDebtor.LastLine
                                      ? "řádek " + std::to_string(FDebtor.FirstLine)
                                      : "řádky " + std::to_string(FDebtor.FirstLine) + " až " +
                                            std::to_string(FDebtor.LastLine);
        return "zaměstnanec " + QuotedValue(FDebtor.Id) + " (" + lines + ") se nepočítá";
    }

    // The debtor's claims divided and written, or the debtor skipped with a message.
    void Finish() {
        if (!FDebtor.Active)
            return;
        FDebtor.Active = false;
        if (FDebtor.BadLine != 0) {
            ++FSummary.DebtorsSkipped;
            FErrors.Write(DebtorText() + ": chybný řádek " + std::to_string(FDebtor.BadLine) +
                          "\n");
            return;
        }
        std::size_t refusedClaim = 0;
        if (DivideDebtor(*FDebtor.Period, FDebtor.Inputs, FDebtor.ExecutionsGiven, FDebtor.Facts,
                         FDebtor.Claims, FDebtor.Id, refusedClaim))
            return;
        ++FSummary.DebtorsSkipped;
        const std::uint64_t line = refusedClaim < FDebtor.ClaimLines.size()
                                       ? FDebtor.ClaimLines[refusedClaim]
                                       : FDebtor.FirstLine;
        Message(line, FReason + "; " + DebtorText());
    }

    // Divides the wage as the debtor's case is, in oddlužení or in an execution, and writes the
    // result; gives false with the reason where the engine or the law refuses, and the index of
    // the claim it names (past the claims for the wage or the case).
    bool DivideDebtor(const TBatchPeriod &period, const TGarnishmentInputs &inputs,
                      bool executionsGiven, const TGivenFacts &given,
                      const std::vector<TClaim> &claims, std::string_view id, std::size_t &claim) {
        const TDebtorCase debtorCase = CaseOf(given, FSettings.Insolvency, period.WageMonth);
        if (debtorCase.Insolvency)
            return DivideInsolvency(period, inputs, debtorCase.Facts, claims, id, claim);
        return Divide(period, inputs, executionsGiven, claims, id, claim);
    }

    // One month of oddlužení, as the command computes it for one debtor, with the term the act
    // gives.
    bool DivideInsolvency(const TBatchPeriod &period, const TGarnishmentInputs &inputs,
                          const TInsolvencyCase &facts, const std::vector<TClaim> &claims,
                          std::string_view id, std::size_t &claim) {
        if (FOutputForm == TBatchOutput::Csv && !FUnion) {
            claim = claims.size();
            FReason = "klíč insolvency: oddlužení se do CSV zapíše jen s volbou --insolvency, "
                      "která dá výstupu sloupce oddlužení";
            return false;
        }
        return Written(claims, claim, [&] {
            const TAdministratorTerms administrator =
                AdministratorFor(*FSettings.Insolvency.Table, period.WageMonth, facts);
            const TInsolvencyComputed computed = ComputeInsolvencyMonth(
                period.Calculator->Rules(), inputs, claims, facts, administrator, std::nullopt);
            const TResultContext context{period.Period, {},          &inputs,
                                         period.Month,  period.Paid, period.Choice};
            const TInsolvencyOutput output{context,
                                           claims,
                                           facts,
                                           administrator,
                                           computed.Month,
                                           computed.Test,
                                           computed.TermGiven()};
            if (FOutputForm == TBatchOutput::JsonLines) {
                FOutput.Append(InsolvencyJson(output, id));
            } else {
                FText.clear();
                AppendInsolvencyBatchCsv(FText, output, id, FStyle);
                FOutput.Append(FText);
            }
        });
    }

    // Runs `write`, which divides the debtor's wage and writes the result, and counts the debtor;
    // gives false with the reason where the engine or the law refuses, and the index of the claim
    // it names (past the claims for the wage or the case).
    template <class TWrite>
    bool Written(const std::vector<TClaim> &claims, std::size_t &claim, TWrite &&write) {
        claim = claims.size();
        try {
            write();
        } catch (const EInsolvencyLaw &error) {
            FReason = error.Message();
            return false;
        } catch (const EInsolvencyInput &error) {
            claim = error.Index();
            FReason = error.Message();
            return false;
        } catch (const EGarnishmentInput &error) {
            FReason = EngineReason(error);
            return false;
        } catch (const EClaimInput &error) {
            claim = error.Field() == TClaimField::ClaimCount ? claims.size() : error.Index();
            FReason = error.Message();
            return false;
        }
        ++FSummary.Debtors;
        FOutput.FlushIfFull();
        return true;
    }

    static std::string EngineReason(const EGarnishmentInput &error) {
        const std::optional<TBatchColumn> column = ColumnOf(error.Field());
        return column ? std::string("sloupec ") + BatchColumnName(*column) + ": " + error.Message()
                      : error.Message();
    }

    // Divides the wage among the claims and writes the result; gives false with the reason where
    // the engine refuses, and the index of the claim it names (past the claims for the wage).
    bool Divide(const TBatchPeriod &period, TGarnishmentInputs inputs, bool executionsGiven,
                const std::vector<TClaim> &claims, std::string_view id, std::size_t &claim) {
        if (!executionsGiven)
            inputs.Executions = static_cast<int32_t>(claims.size());
        return Written(claims, claim, [&] {
            FDivider.Divide(period.Calculator->Rules(), inputs, claims, FResult);
            const TResultContext context{period.Period, {},          &inputs,
                                         period.Month,  period.Paid, period.Choice};
            if (FOutputForm == TBatchOutput::JsonLines) {
                FOutput.Commit(WriteClaimsJson(FOutput.Room(ClaimsJsonRoom(claims, &id)), context,
                                               claims, FResult, &id));
            } else if (!FUnion) {
                FOutput.Commit(WriteClaimsCsv(FOutput.Room(ClaimsCsvRoom(claims, &id)), context,
                                              claims, FResult, FStyle, &id));
            } else {
                char *const start = FOutput.Room(ClaimsCsvRoom(claims, &id) +
                                                 claims.size() * ExecutionColumnsLength());
                char *const end = WriteClaimsCsv(start, context, claims, FResult, FStyle, &id);
                FOutput.Commit(WithExecutionColumns(start, end, FStyle));
            }
        });
    }

    bool JsonLine(const TLine &line) {
        if (line.TooLong)
            return Bad(line.Number, TooLongLineText(FReader->MaxLength()));
        return ReadJson(line);
    }

    // Reads a JSON line into the debtor's row and claims, and divides; a bad line is the debtor.
    bool ReadJson(const TLine &line) {
        const std::uint64_t number = line.Number;
        if (std::string reason = FJson.Read(line.Text); !reason.empty())
            return SkipJson(number, reason);
        TBatchValues values{};
        const TJsonMember *claims = nullptr;
        for (const TJsonMember &member : FJson.Members()) {
            if (SameText(member.Key, "claims")) {
                if (!member.IsArray)
                    return SkipJson(number, "klíč claims: čeká se pole pohledávek […]");
                claims = &member;
                continue;
            }
            const std::optional<TBatchColumn> column = DebtorColumn(member.Key, false);
            if (!column || ReplacedByClaims(*column))
                return SkipJson(number, "neznámý klíč " + QuotedValue(member.Key) +
                                            " (známé: " + kDebtorNames + ", claims)");
            if (member.IsArray)
                return SkipJson(number, std::string("klíč ") + BatchColumnName(*column) +
                                            ": pole zde nelze");
            values[Index(*column)] = member.Text;
        }
        if (claims == nullptr)
            return SkipJson(number, "chybí klíč claims (pole pohledávek)");
        if (claims->Count == 0)
            return SkipJson(number, "klíč claims: žádná pohledávka");
        if (claims->Count > MaxClaimCount)
            return SkipJson(number, "více než " + std::to_string(MaxClaimCount) + " pohledávek");
        TGivenFacts facts;
        if (!ReadBatchValues(values, number, FRow, FReason, TFirstInLine::Other, "klíč") ||
            !ReadFacts(values, "klíč", FSettings.Insolvency, facts, FReason))
            return SkipJson(number, FReason);
        FClaims.resize(claims->Count);
        for (std::size_t i = 0; i < claims->Count; ++i)
            if (!ReadJsonClaim(FJson.Object(claims->First + i), FClaims[i], FReason))
                return SkipJson(number, ClaimLabel(i, FClaims[i].Name) + ": " + FReason);
        const TBatchPeriod *period = FSettings.Periods->ForLine(FRow.Month, FRow.Paid, FReason);
        if (period == nullptr)
            return SkipJson(number, FReason);
        std::size_t claim = 0;
        return DivideDebtor(*period, FRow.Inputs, !values[Index(Executions)].empty(), facts,
                            FClaims, FRow.Id, claim) ||
               SkipJson(number, FReason);
    }

    bool SkipJson(std::uint64_t number, const std::string &reason) {
        ++FSummary.DebtorsSkipped;
        return Bad(number, reason);
    }

    TClaimsBatchForm FForm;
    const TBatchSettings &FSettings;
    TByteSink &FErrors;
    TBatchObserver *FObserver;
    TBatchSummary FSummary;
    TBlockWriter FOutput;
    TBatchOutput FOutputForm;
    TCsvStyle FStyle = TCsvStyle::Comma;
    TLineReader *FReader = nullptr;
    std::string FReason;
    TBatchRow FRow;
    TClaimsDivider FDivider;
    TClaimsResult FResult;
    // CSV with the columns of oddlužení, and a debtor's lines in oddlužení as they are written.
    bool FUnion = false;
    std::string FText;
    // The long form: its header, the debtor being read, and a bad line that could not be given
    // to a debtor, which also marks the debtor of the next line.
    bool FHaveHeader = false;
    char FDelimiter = ',';
    std::array<int, BatchColumnCount> FPlace{};
    std::size_t FFieldCount = 0;
    TClaimPlaces FClaimPlaces;
    TCsvFields FFields;
    TDebtor FDebtor;
    std::uint64_t FUnattributed = 0;
    // JSON Lines: the object of the line and its claims.
    TJsonLine FJson;
    std::vector<TClaim> FClaims;
};

} // namespace

TClaimsBatchForm ClaimsBatchForm(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return TClaimsBatchForm::None;
    if (line[start] == '{')
        return TClaimsBatchForm::JsonLines;
    if (line.size() > MaxCsvLineLength)
        return TClaimsBatchForm::None;
    TCsvFields fields;
    if (fields.Split(line, HeaderDelimiter(line)) != nullptr)
        return TClaimsBatchForm::None;
    TClaimPlaces places;
    std::string reason;
    for (std::size_t i = 0; i < fields.Size(); ++i)
        if (places.Take(fields[i], static_cast<int>(i), reason))
            return TClaimsBatchForm::Csv;
    return TClaimsBatchForm::None;
}

TBatchSummary RunClaimsBatch(TLineReader &reader, const TLine &first, TClaimsBatchForm form,
                             const TBatchSettings &settings, TByteSink &output, TByteSink &errors,
                             TBatchObserver *observer, TBatchSummary summary) {
    TClaimsBatchRun run(form, settings, output, errors, observer, summary);
    return run.Run(reader, first);
}
