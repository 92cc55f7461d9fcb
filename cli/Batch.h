// The batch calculation: a CSV file of debtors in, one result line out for each of its lines, in
// the same order, read and written as it goes, so that memory does not grow with the file.
#pragma once

#include "CsvFields.h"
#include "Garnishment.h"
#include "LineReader.h"
#include "ResultFormat.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TLawTable;

/// The columns a batch file may have, in the order of the documented header.
enum class TBatchColumn {
    Id,
    Net,
    Spouse,
    Children,
    OtherDependants,
    Priority,
    Other,
    Executions,
    SpousePension,
    EmployerFee,
    Month,
    Paid,
    First,
    Insolvency,
    Decided,
    AdministratorVat,
    Joint,
    BeforeApproval,
};
inline constexpr std::size_t BatchColumnCount = 18;

/// Whether the column is one of the facts of oddlužení (insolvency, decided, administrator_vat,
/// joint, before_approval), which only a batch of claims takes.
bool IsInsolvencyColumn(TBatchColumn column) noexcept;

/// The column's name in the header ("other_dependants").
const char *BatchColumnName(TBatchColumn column) noexcept;

/// The columns of a file and where each stands; a missing column has no place and defaults.
struct TBatchHeader {
    static constexpr int Missing = -1;
    std::array<int, BatchColumnCount> Place{};
    std::size_t FieldCount = 0;
    char Delimiter = ',';
};

/// Reads the header line: column names in any order, each at most once, `net` among them, no
/// other names and none of the facts of oddlužení; ';' separates them where the line has a ';' and
/// no ','. Gives an empty text, or the reason in Czech.
std::string ReadBatchHeader(std::string_view line, TBatchHeader &header, TCsvFields &fields);

/// One data line read: the id, the wage's dates as given and the inputs. The id is the field of
/// the line, valid as long as the fields are, or the line number where the file has none. An
/// empty month or payout stands for the file's default.
struct TBatchRow {
    std::string_view Id;
    std::string LineNumberText;
    std::string_view Month;
    std::string_view Paid;
    TGarnishmentInputs Inputs;
};

/// Reads the fields of a data line into the row, `first` where the line does not say which
/// claims stand first. Gives false with the reason in Czech, naming the column and quoting the
/// value.
bool ReadBatchRow(const TBatchHeader &header, const TCsvFields &fields, std::uint64_t lineNumber,
                  TBatchRow &row, std::string &reason, TFirstInLine first = TFirstInLine::Other);

/// A line's texts by column, empty where the line gives none.
using TBatchValues = std::array<std::string_view, BatchColumnCount>;

/// Reads the texts into the row as ReadBatchRow reads a line's fields; `label` names a column in
/// a reason ("sloupec", or "klíč" for a key of a JSON line).
bool ReadBatchValues(const TBatchValues &values, std::uint64_t lineNumber, TBatchRow &row,
                     std::string &reason, TFirstInLine first, std::string_view label);

enum class TBatchOutput { Csv, JsonLines };

/// What became of one line of the file.
enum class TLineOutcome { Header, Blank, Result, Error };

/// Told of every line as it is done: to draw progress, or to check that each is accounted for.
class TBatchObserver {
public:
    virtual ~TBatchObserver() = default;
    virtual void OnLine(std::uint64_t lineNumber, TLineOutcome outcome,
                        std::uint64_t bytesRead) = 0;
};

/// The period that a line's wage is calculated for, prepared, and its texts as the results write
/// them (see TResultContext).
struct TBatchPeriod {
    const TGarnishmentCalculator *Calculator = nullptr;
    std::string Period;
    std::string Month;
    std::string Paid;
    std::string_view Choice;
    std::chrono::year_month WageMonth{}; ///< the month the wage is for (see WageMonthOf)
};

/// Where the batch finds the period of each line.
class TBatchPeriods {
public:
    virtual ~TBatchPeriods() = default;
    /// The period for a line's month and payout fields, empty where the line gives none. Gives
    /// nullptr with the reason in Czech, naming the column and quoting the value. The period stays
    /// valid until the next call.
    virtual const TBatchPeriod *ForLine(std::string_view month, std::string_view paid,
                                        std::string &reason) = 0;
};

/// What the command line gives each debtor of a batch of claims whose lines do not say: whether
/// it is in oddlužení and the facts of its case; where a fact is not given either, the first day
/// of the wage's month, a VAT payer, no joint petition, after approval.
struct TBatchInsolvency {
    const TLawTable *Table = nullptr; ///< the administrator's terms
    bool Insolvency = false;
    std::optional<std::chrono::year_month_day> Decided;
    std::optional<bool> VatPayer;
    bool Joint = false;
    bool BeforeApproval = false;
};

/// The first option of oddlužení that the settings hold ("--insolvency", "--decided", …), or an
/// empty text where they hold none.
std::string_view InsolvencyOptionGiven(const TBatchInsolvency &insolvency) noexcept;

struct TBatchSettings {
    TBatchPeriods *Periods = nullptr;
    /// None: CSV for a CSV file, JSON Lines for a file of JSON lines.
    std::optional<TBatchOutput> Output = std::nullopt;
    /// The style of CSV output; none: as the file's header is delimited, so that a file saved by
    /// a Czech spreadsheet with ';' comes back in the form that it opens.
    std::optional<TCsvStyle> CsvStyle = std::nullopt;
    /// The claims that stand first in the first third where a line does not say (other where
    /// none is given); a batch of claims, whose claims each have their day, refuses it.
    std::optional<TFirstInLine> First = std::nullopt;
    TBatchInsolvency Insolvency = {};
};

/// How the run went. With a refused header nothing after it is read. In a batch of claims a
/// result is a line read into its debtor's claims; the debtors are counted apart.
struct TBatchSummary {
    std::uint64_t Lines = 0;
    std::uint64_t Results = 0;
    std::uint64_t Errors = 0;
    std::uint64_t Blank = 0;
    bool HeaderRefused = false;
    bool Claims = false;
    std::uint64_t Debtors = 0;        ///< debtors whose claims were divided
    std::uint64_t DebtorsSkipped = 0; ///< debtors with a bad line, or refused by the engine
};

/// The longest line of a CSV batch file, whatever the reader takes.
inline constexpr std::size_t MaxCsvLineLength = TLineReader::MaxLineLength;

/// The reason a line is refused for its length: "řádek je delší než 4096 bajtů".
std::string TooLongLineText(std::size_t longest);

/// Runs the batch: the first line that is not blank is the header; blank lines (nothing but
/// spaces and tabs) are passed over; every other line gives a result on `output` or a message on
/// `errors` ("řádek 7: sloupec net: …"). A header with claim columns, or a first line that is a
/// JSON object, makes it a batch of claims (ClaimsBatch.h). Raises EStreamError when the input
/// cannot be read or the output written, and what the periods raise.
TBatchSummary RunBatch(TLineReader &reader, const TBatchSettings &settings, TByteSink &output,
                       TByteSink &errors, TBatchObserver *observer);
