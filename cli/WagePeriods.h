// The period of a calculation from the dates that the command or a batch line gives: the month
// the wage is for and the day it is paid, or a period of the table chosen directly; and what the
// results and the warnings say of that choice.
#pragma once

#include "Batch.h"
#include "LawTable.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

/// Reads the month a wage is for: "YYYY-MM", or "today" for the month of `today`.
std::optional<std::chrono::year_month> ReadWageMonth(std::string_view text,
                                                     std::chrono::year_month_day today) noexcept;
/// Reads the day a wage is paid: "YYYY-MM-DD", or "today".
std::optional<std::chrono::year_month_day>
ReadPayoutDay(std::string_view text, std::chrono::year_month_day today) noexcept;

/// "„2022-13“ není měsíc ve tvaru RRRR-MM, ani today".
std::string NotAMonthText(std::string_view quoted);
/// "„2023-02-30“ není den ve tvaru RRRR-MM-DD, ani today".
std::string NotADayText(std::string_view quoted);

/// The wage of the dates given: the month and the payout; the month alone, paid in the month
/// after; the payout alone, of the month before; neither, paid today.
TWageDates WageOf(std::optional<std::chrono::year_month> month,
                  std::optional<std::chrono::year_month_day> paid,
                  std::chrono::year_month_day today);

/// The texts of a choice as the results write them: the wage's month ("2022-12"), its payout
/// ("2023-01-10", or "2023-01" where only the month was assumed), both empty for a direct
/// choice, and what chose the period ("wage_month", "payout_year", "period").
std::string MonthFieldText(const TPeriodResolution &resolution);
std::string PaidFieldText(const TPeriodResolution &resolution);
std::string_view ChoiceFieldText(const TPeriodResolution &resolution) noexcept;

/// The month a wage is for: the wage's own, or for a direct choice that of the deciding day.
std::chrono::year_month WageMonthOf(const TPeriodResolution &resolution) noexcept;

/// The line that opens the text of a result: which wage, which period and why ("Mzda za
/// prosinec 2022, vyplacená 10. 1. 2023: předpisy od 1. 10. 2022 (rozhoduje měsíc, za který se
/// mzda vyplácí)."); `asked` names a direct choice ("--period 2019").
std::string ChoiceLine(const TPeriodResolution &resolution, std::string_view asked);

/// The warning, with its "\n", that the values apply beyond the day the table was last checked;
/// `asked` names a direct choice.
std::string BeyondCheckedWarning(const TPeriodResolution &resolution, const TLawTable &table,
                                 std::string_view asked);

/// The dates that apply to every line of a batch that gives none of its own, as the options
/// give them: each empty where it is not given.
struct TBatchDates {
    std::optional<std::chrono::year_month> Month;
    std::optional<std::chrono::year_month_day> Paid;
    std::string MonthText; ///< the option's value, for the messages
    std::string PaidText;
    /// The file's own resolution: of the dates above, or of --period.
    TPeriodResolution Resolution;
    std::string Asked; ///< names a direct choice ("--period 2019")
};

/// The periods of a batch from the table: each line's month and payout, the file's dates where
/// it gives none. The engine is prepared once for each period used; a warning goes to `warnings`
/// once for each wage whose values lie beyond the table's check.
class TWagePeriods final : public TBatchPeriods {
public:
    TWagePeriods(const TLawTable &table, std::chrono::year_month_day today, TBatchDates dates,
                 TByteSink &warnings);

    const TBatchPeriod *ForLine(std::string_view month, std::string_view paid,
                                std::string &reason) override;

private:
    // A wage's dates, or none for the file's own resolution.
    struct TKey {
        int Month = 0;
        int Paid = 0;
        bool PaidGiven = false;
        bool Direct = true;
        auto operator<=>(const TKey &) const = default;
    };

    static TKey KeyOf(const TWageDates &wage) noexcept;
    const TBatchPeriod *Prepared(const TKey &key, const TPeriodResolution &resolution);
    const TGarnishmentCalculator &Calculator(const TLawPeriod &period);
    std::string Source(const char *column, std::string_view lineText,
                       const std::string &optionText) const;

    const TLawTable &FTable;
    std::chrono::year_month_day FToday;
    TBatchDates FDates;
    TByteSink &FWarnings;
    TKey FDefaultKey;
    std::map<const TLawPeriod *, std::unique_ptr<const TGarnishmentCalculator>> FCalculators;
    // Bounded, so that memory does not grow with the file: a period is needed only for its line.
    std::map<TKey, TBatchPeriod> FPeriods;
    std::set<TKey> FWarned;
    // The last line's fields and their period, since neighbouring lines tend to share them.
    std::string FLastMonth;
    std::string FLastPaid;
    const TBatchPeriod *FLast = nullptr;
};
