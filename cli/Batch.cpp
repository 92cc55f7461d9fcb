// The batch: header, data lines, and the run that streams them into results.
#include "Batch.h"

#include "ClaimsBatch.h"
#include "HalerText.h"
#include "LawTexts.h"
#include "ResultFormat.h"
#include "TextForms.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr std::array<const char *, BatchColumnCount> kColumnNames{
    "id",
    "net",
    "spouse",
    "children",
    "other_dependants",
    "priority",
    "other",
    "executions",
    "spouse_pension",
    "employer_fee",
    "month",
    "paid",
    "first",
    "insolvency",
    "decided",
    "administrator_vat",
    "joint",
    "before_approval",
};

// Why a plain batch takes no oddlužení.
constexpr const char *kInsolvencyNeedsClaims =
    " patří jen k dávce pohledávek (sloupce name, kind, delivered, amount, monthly, nebo JSON "
    "Lines): oddlužení potřebuje pohledávky jednotlivě";

std::size_t Index(TBatchColumn column) {
    return static_cast<std::size_t>(column);
}

// Nothing but spaces and tabs; a data line is told apart at its first byte.
bool IsBlankLine(std::string_view line) {
    for (const char c : line)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

bool SameName(std::string_view name, std::string_view known) {
    if (name.size() != known.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] + 32) : name[i];
        if (c != known[i])
            return false;
    }
    return true;
}

// The delimiter of a header line: ';' where it has one and no ','.
char HeaderDelimiter(std::string_view line) {
    return line.find(';') != std::string_view::npos && line.find(',') == std::string_view::npos
               ? ';'
               : ',';
}

std::string ColumnReason(TBatchColumn column, std::string_view reason) {
    return std::string("sloupec ").append(BatchColumnName(column)).append(": ").append(reason);
}

std::optional<TBatchColumn> ColumnOf(TGarnishmentField field) {
    switch (field) {
    case TGarnishmentField::NetWage:
        return TBatchColumn::Net;
    case TGarnishmentField::Children:
        return TBatchColumn::Children;
    case TGarnishmentField::OtherDependants:
        return TBatchColumn::OtherDependants;
    case TGarnishmentField::PriorityClaims:
        return TBatchColumn::Priority;
    case TGarnishmentField::OtherClaims:
        return TBatchColumn::Other;
    case TGarnishmentField::Executions:
        return TBatchColumn::Executions;
    default:
        return std::nullopt;
    }
}

// The fields of a CSV line at the places its header gives, read where they are.
struct THeaderFields {
    const TBatchHeader &Header;
    const TCsvFields &Fields;

    std::string_view operator[](std::size_t column) const {
        const int place = Header.Place[column];
        return place == TBatchHeader::Missing ? std::string_view()
                                              : Fields[static_cast<std::size_t>(place)];
    }
};

// Reads a line's texts by column from `TValues`: THeaderFields, or TBatchValues.
template <class TValues> class TRowReader {
public:
    TRowReader(const TValues &values, std::string_view label, std::string &reason)
        : FValues(values), FLabel(label), FReason(reason) {}

    std::string_view Field(TBatchColumn column) const { return FValues[Index(column)]; }

    // An amount; an empty field is 0 unless the column is required.
    bool Amount(TBatchColumn column, THaler &value, bool required) const {
        const std::string_view text = Field(column);
        if (text.empty()) {
            value = 0;
            return !required || Fail(column, "chybí částka");
        }
        return ReadHaler(text, value) || FailNotAnAmount(column, text);
    }

    // A count; an empty field gives the default.
    bool Count(TBatchColumn column, int32_t &value, int32_t fallback) const {
        const std::string_view text = Field(column);
        if (text.empty()) {
            value = fallback;
            return true;
        }
        return ReadCount(text, value) || FailNotACount(column, text);
    }

    // 0 or 1; an empty field gives the default.
    bool Flag(TBatchColumn column, bool &value, bool fallback) const {
        const std::string_view text = Field(column);
        if (text.empty()) {
            value = fallback;
            return true;
        }
        if (text != "0" && text != "1")
            return FailValue(column, text, " není 0 ani 1");
        value = text == "1";
        return true;
    }

    // "other" or "priority"; an empty field gives the default.
    bool First(TBatchColumn column, TFirstInLine &value, TFirstInLine fallback) const {
        const std::string_view text = Field(column);
        if (text.empty())
            value = fallback;
        else if (text == "other")
            value = TFirstInLine::Other;
        else if (text == "priority")
            value = TFirstInLine::Priority;
        else
            return FailValue(column, text, " není other ani priority");
        return true;
    }

    // The messages are formed apart, so that reading a good field takes no room for them.
    [[gnu::cold]] bool Fail(TBatchColumn column, std::string_view reason) const {
        FReason = std::string(FLabel).append(" ").append(BatchColumnName(column)).append(": ");
        FReason.append(reason);
        return false;
    }
    [[gnu::cold]] bool FailValue(TBatchColumn column, std::string_view text,
                                 std::string_view why) const {
        return Fail(column, QuotedValue(text).append(why));
    }

    [[gnu::cold]] bool FailNotAnAmount(TBatchColumn column, std::string_view text) const {
        return Fail(column, NotAnAmountText(QuotedValue(text)));
    }

    [[gnu::cold]] bool FailNotACount(TBatchColumn column, std::string_view text) const {
        return Fail(column, NotACountText(QuotedValue(text)));
    }

private:
    const TValues &FValues;
    std::string_view FLabel;
    std::string &FReason;
};

// Reads a line's texts into the row, taken where they are: ReadBatchRow's CSV fields by the
// header's places, or ReadBatchValues's texts by column.
template <class TValues>
bool ReadRowValues(const TValues &values, std::uint64_t lineNumber, TBatchRow &row,
                   std::string &reason, TFirstInLine first, std::string_view label) {
    const TRowReader<TValues> reader(values, label, reason);
    using enum TBatchColumn;
    const std::string_view id = reader.Field(Id);
    if (!IsPrintableUtf8(id))
        return reader.FailValue(Id, id, " obsahuje řídicí znak nebo neplatné UTF-8");
    if (HasLineOrDirectionMark(id))
        return reader.Fail(Id, LineOrDirectionMarkText(QuotedValue(id)));
    if (id.empty()) {
        row.LineNumberText = std::to_string(lineNumber);
        row.Id = row.LineNumberText;
    } else {
        row.Id = id;
    }
    row.Month = reader.Field(Month);
    row.Paid = reader.Field(Paid);
    TGarnishmentInputs &in = row.Inputs;
    return reader.Amount(Net, in.NetWage, true) && reader.Flag(Spouse, in.Spouse, false) &&
           reader.Flag(SpousePension, in.SpousePension, false) &&
           reader.Count(Children, in.Children, 0) &&
           reader.Count(OtherDependants, in.OtherDependants, 0) &&
           reader.Amount(Priority, in.PriorityClaims, false) &&
           reader.Amount(Other, in.OtherClaims, false) &&
           reader.Count(Executions, in.Executions, 1) &&
           reader.Flag(EmployerFee, in.EmployerFeeCharged, true) &&
           reader.First(First, in.First, first);
}

class TBatchRun {
public:
    TBatchRun(const TBatchSettings &settings, TByteSink &output, TByteSink &errors,
              TBatchObserver *observer)
        : FSettings(settings), FSink(output), FOutput(output), FErrors(errors), FObserver(observer),
          FLineRoom(MaxResultLength(MaxCsvLineLength)),
          FFirst(settings.First.value_or(TFirstInLine::Other)) {}

    TBatchSummary Run(TLineReader &reader) {
        TLine line;
        bool haveHeader = false;
        while (reader.Next(line)) {
            if (!haveHeader && !line.TooLong)
                if (const TClaimsBatchForm form = ClaimsBatchForm(line.Text);
                    form != TClaimsBatchForm::None)
                    return RunClaimsBatch(reader, line, form, FSettings, FSink, FErrors, FObserver,
                                          FSummary);
            // The reader may take longer lines, for a batch of JSON lines.
            if (line.Text.size() > MaxCsvLineLength)
                line = TLine{line.Number, {}, true};
            ++FSummary.Lines;
            TLineOutcome outcome;
            if (!line.TooLong && IsBlankLine(line.Text)) {
                ++FSummary.Blank;
                outcome = TLineOutcome::Blank;
            } else if (!haveHeader) {
                if (!Header(line)) {
                    FSummary.HeaderRefused = true;
                    Done(line.Number, TLineOutcome::Error, reader);
                    break;
                }
                haveHeader = true;
                outcome = TLineOutcome::Header;
            } else {
                outcome = Data(line) ? TLineOutcome::Result : TLineOutcome::Error;
            }
            Done(line.Number, outcome, reader);
        }
        if (!haveHeader && !FSummary.HeaderRefused) {
            FSummary.HeaderRefused = true;
            FErrors.Write("soubor nemá řádek s hlavičkou (sloupce id,net,…)\n");
        }
        FOutput.Flush();
        return FSummary;
    }

private:
    void Done(std::uint64_t number, TLineOutcome outcome, const TLineReader &reader) {
        if (FObserver != nullptr)
            FObserver->OnLine(number, outcome, reader.BytesRead());
    }

    void Error(std::uint64_t number, const std::string &reason) {
        ++FSummary.Errors;
        FErrors.Write("řádek " + std::to_string(number) + ": " + reason + "\n");
    }

    bool Header(const TLine &line) {
        std::string reason =
            line.TooLong ? TooLong() : ReadBatchHeader(line.Text, FHeader, FFields);
        if (const std::string_view option = InsolvencyOptionGiven(FSettings.Insolvency);
            reason.empty() && !option.empty())
            reason = std::string("volba ").append(option).append(kInsolvencyNeedsClaims);
        if (!reason.empty()) {
            Error(line.Number, "hlavička: " + reason + "; soubor se nezpracuje");
            return false;
        }
        if (FSettings.Output.value_or(TBatchOutput::Csv) == TBatchOutput::Csv) {
            const TCsvStyle style = FSettings.CsvStyle.value_or(
                FHeader.Delimiter == ';' ? TCsvStyle::Semicolon : TCsvStyle::Comma);
            FWrite = ResultCsvWriter(style);
            FOutput.Append(std::string(CsvStart(style)) + ResultCsvHeader(true, style) + "\n");
        }
        return true;
    }

    static std::string TooLong() { return TooLongLineText(MaxCsvLineLength); }

    bool Data(const TLine &line) {
        if (line.TooLong) {
            Error(line.Number, TooLong());
            return false;
        }
        if (!ReadRow(line))
            return false;
        const TBatchPeriod *period = Period();
        if (period == nullptr) {
            Error(line.Number, FReason);
            return false;
        }
        // The result is written where it is made, so that it is neither formed twice nor copied.
        try {
            period->Calculator->Calculate(FRow.Inputs, FResult);
            Write(*period, FResult);
        } catch (const EGarnishmentInput &error) {
            const std::optional<TBatchColumn> column = ColumnOf(error.Field());
            Error(line.Number, column ? ColumnReason(*column, error.Message()) : error.Message());
            return false;
        }
        FOutput.FlushIfFull();
        ++FSummary.Results;
        return true;
    }

    // The line's period; a file without dates of its own has one for all its lines, asked for once.
    const TBatchPeriod *Period() {
        if (FFilePeriod != nullptr)
            return FFilePeriod;
        const TBatchPeriod *period = FSettings.Periods->ForLine(FRow.Month, FRow.Paid, FReason);
        if (FHeader.Place[Index(TBatchColumn::Month)] == TBatchHeader::Missing &&
            FHeader.Place[Index(TBatchColumn::Paid)] == TBatchHeader::Missing)
            FFilePeriod = period;
        return period;
    }

    // Gives the reason of what it cannot read.
    bool ReadRow(const TLine &line) {
        if (const char *reason = FFields.Split(line.Text, FHeader.Delimiter)) {
            Error(line.Number, reason);
            return false;
        }
        if (!ReadBatchRow(FHeader, FFields, line.Number, FRow, FReason, FFirst)) {
            Error(line.Number, FReason);
            return false;
        }
        return true;
    }

    void Write(const TBatchPeriod &period, const TGarnishmentResult &result) {
        const TResultContext context{period.Period, {},          &FRow.Inputs,
                                     period.Month,  period.Paid, period.Choice};
        const std::string_view id = FRow.Id;
        FOutput.Commit(FWrite(FOutput.Room(FLineRoom), context, result, &id));
    }

    const TBatchSettings &FSettings;
    TByteSink &FSink;
    TBlockWriter FOutput;
    TByteSink &FErrors;
    TBatchObserver *FObserver;
    // Room for any result line: no id is longer than the line it is on.
    const std::size_t FLineRoom;
    const TFirstInLine FFirst;
    // The writer of a result line, chosen once for the file at its header.
    TResultWriter FWrite = WriteResultJson;
    TBatchHeader FHeader;
    const TBatchPeriod *FFilePeriod = nullptr;
    TCsvFields FFields;
    TBatchRow FRow;
    TGarnishmentResult FResult;
    std::string FReason;
    TBatchSummary FSummary;
};

} // namespace

std::string TooLongLineText(std::size_t longest) {
    return "řádek je delší než " + std::to_string(longest) + " bajtů";
}

const char *BatchColumnName(TBatchColumn column) noexcept {
    return kColumnNames[Index(column)];
}

bool IsInsolvencyColumn(TBatchColumn column) noexcept {
    return column >= TBatchColumn::Insolvency;
}

std::string_view InsolvencyOptionGiven(const TBatchInsolvency &insolvency) noexcept {
    if (insolvency.Insolvency)
        return "--insolvency";
    if (insolvency.Decided)
        return "--decided";
    if (insolvency.VatPayer)
        return "--administrator-vat";
    if (insolvency.Joint)
        return "--joint";
    if (insolvency.BeforeApproval)
        return "--before-approval";
    return {};
}

std::string ReadBatchHeader(std::string_view line, TBatchHeader &header, TCsvFields &fields) {
    header.Delimiter = HeaderDelimiter(line);
    if (const char *reason = fields.Split(line, header.Delimiter))
        return reason;
    header.Place.fill(TBatchHeader::Missing);
    header.FieldCount = fields.Size();
    for (std::size_t i = 0; i < fields.Size(); ++i) {
        std::size_t known = 0;
        while (known < BatchColumnCount && !SameName(fields[i], kColumnNames[known]))
            ++known;
        if (known == BatchColumnCount)
            return "neznámý sloupec " + QuotedValue(fields[i]) +
                   " (známé: id, net, spouse, children, other_dependants, priority, other, "
                   "executions, spouse_pension, employer_fee, month, paid, first)";
        if (IsInsolvencyColumn(static_cast<TBatchColumn>(known)))
            return std::string("sloupec ") + kColumnNames[known] + kInsolvencyNeedsClaims;
        if (header.Place[known] != TBatchHeader::Missing)
            return std::string("sloupec ") + kColumnNames[known] + " je tam dvakrát";
        header.Place[known] = static_cast<int>(i);
    }
    if (header.Place[Index(TBatchColumn::Net)] == TBatchHeader::Missing)
        return "chybí sloupec net (čistá mzda)";
    return {};
}

bool ReadBatchRow(const TBatchHeader &header, const TCsvFields &fields, std::uint64_t lineNumber,
                  TBatchRow &row, std::string &reason, TFirstInLine first) {
    if (fields.Size() != header.FieldCount) {
        reason = "počet polí " + std::to_string(fields.Size()) + ", v hlavičce " +
                 std::to_string(header.FieldCount);
        return false;
    }
    return ReadRowValues(THeaderFields{header, fields}, lineNumber, row, reason, first, "sloupec");
}

bool ReadBatchValues(const TBatchValues &values, std::uint64_t lineNumber, TBatchRow &row,
                     std::string &reason, TFirstInLine first, std::string_view label) {
    return ReadRowValues(values, lineNumber, row, reason, first, label);
}

TBatchSummary RunBatch(TLineReader &reader, const TBatchSettings &settings, TByteSink &output,
                       TByteSink &errors, TBatchObserver *observer) {
    TBatchRun run(settings, output, errors, observer);
    return run.Run(reader);
}
