// The dates of a wage read, the period found for them, and what is said of the choice.
#include "WagePeriods.h"

#include "Dates.h"
#include "TextForms.h"

using namespace std::chrono;

namespace {

constexpr std::size_t kMostPeriodsKept = 1024;

int MonthNumber(year_month month) {
    return static_cast<int>(month.year()) * 12 + static_cast<int>(unsigned(month.month())) - 1;
}

int DayNumber(year_month_day day) {
    return static_cast<int>(sys_days{day}.time_since_epoch().count());
}

} // namespace

std::optional<year_month> ReadWageMonth(std::string_view text, year_month_day today) noexcept {
    if (text == "today")
        return today.year() / today.month();
    return ReadMonthArgument(text);
}

std::optional<year_month_day> ReadPayoutDay(std::string_view text, year_month_day today) noexcept {
    if (text == "today")
        return today;
    return ReadDayArgument(text);
}

std::string NotAMonthText(std::string_view quoted) {
    return std::string(quoted) + " není měsíc ve tvaru RRRR-MM, ani today";
}

std::string NotADayText(std::string_view quoted) {
    return std::string(quoted) + " není den ve tvaru RRRR-MM-DD, ani today";
}

TWageDates WageOf(std::optional<year_month> month, std::optional<year_month_day> paid,
                  year_month_day today) {
    if (month && paid)
        return {*month, *paid, true};
    if (month)
        return WageForMonth(*month);
    return WagePaidOn(paid.value_or(today));
}

std::string MonthFieldText(const TPeriodResolution &resolution) {
    return resolution.Wage ? IsoMonthText(resolution.Wage->Month) : std::string();
}

std::string PaidFieldText(const TPeriodResolution &resolution) {
    if (!resolution.Wage)
        return {};
    const TWageDates &wage = *resolution.Wage;
    return wage.PaidGiven ? IsoDateText(wage.Paid)
                          : IsoMonthText(wage.Paid.year() / wage.Paid.month());
}

std::string_view ChoiceFieldText(const TPeriodResolution &resolution) noexcept {
    switch (resolution.Choice) {
    case TPeriodChoice::WageMonth:
        return "wage_month";
    case TPeriodChoice::PayoutYear:
        return "payout_year";
    default:
        return "period";
    }
}

year_month WageMonthOf(const TPeriodResolution &resolution) noexcept {
    return resolution.Wage
               ? resolution.Wage->Month
               : year_month{resolution.DecidingDay.year(), resolution.DecidingDay.month()};
}

std::string ChoiceLine(const TPeriodResolution &resolution, std::string_view asked) {
    const std::string from = CzechDateText(resolution.Period->From);
    if (!resolution.Wage)
        return "Předpisy od " + from + " (zvolené období, " + std::string(asked) + ").\n";
    const TWageDates &wage = *resolution.Wage;
    const std::string paid = wage.PaidGiven
                                 ? CzechDateText(wage.Paid)
                                 : CzechInMonthText(wage.Paid.year() / wage.Paid.month());
    const char *why = resolution.Choice == TPeriodChoice::PayoutYear
                          ? "rozhodují částky platné k 1. lednu roku výplaty"
                          : "rozhoduje měsíc, za který se mzda vyplácí";
    return "Mzda za " + CzechMonthText(wage.Month) + ", vyplacená " + paid + ": předpisy od " +
           from + " (" + why + ").\n";
}

std::string BeyondCheckedWarning(const TPeriodResolution &resolution, const TLawTable &table,
                                 std::string_view asked) {
    std::string what(asked);
    if (resolution.Wage) {
        const TWageDates &wage = *resolution.Wage;
        what = "mzdu za " + CzechMonthText(wage.Month);
        if (wage.PaidGiven)
            what += " vyplacenou " + CzechDateText(wage.Paid);
    }
    return "pradolin-calc: upozornění: pro " + what + " by platily hodnoty k " +
           CzechDateText(resolution.DecidingDay) + ", ale tabulka předpisů byla naposledy " +
           "ověřena " + CzechDateText(table.CheckedOn()) +
           "; pozdější změny předpisů tato verze nezná, počítá se s posledními známými " +
           "hodnotami (od " + CzechDateText(resolution.Period->From) + ").\n";
}

TWagePeriods::TWagePeriods(const TLawTable &table, year_month_day today, TBatchDates dates,
                           TByteSink &warnings)
    : FTable(table), FToday(today), FDates(std::move(dates)), FWarnings(warnings),
      FDefaultKey(FDates.Resolution.Wage ? KeyOf(*FDates.Resolution.Wage) : TKey{}) {}

TWagePeriods::TKey TWagePeriods::KeyOf(const TWageDates &wage) noexcept {
    return {MonthNumber(wage.Month), DayNumber(wage.Paid), wage.PaidGiven, false};
}

const TBatchPeriod *TWagePeriods::ForLine(std::string_view month, std::string_view paid,
                                          std::string &reason) {
    if (FLast != nullptr && month == FLastMonth && paid == FLastPaid)
        return FLast;
    FLast = nullptr;
    std::optional<year_month> wageMonth = FDates.Month;
    std::optional<year_month_day> payout = FDates.Paid;
    if (!month.empty() && !(wageMonth = ReadWageMonth(month, FToday))) {
        reason = "sloupec month: " + NotAMonthText(QuotedValue(month));
        return nullptr;
    }
    if (!paid.empty() && !(payout = ReadPayoutDay(paid, FToday))) {
        reason = "sloupec paid: " + NotADayText(QuotedValue(paid));
        return nullptr;
    }
    const TBatchPeriod *period = nullptr;
    if (!wageMonth && !payout) {
        period = Prepared(FDefaultKey, FDates.Resolution);
    } else {
        const TWageDates wage = WageOf(wageMonth, payout, FToday);
        const TKey key = KeyOf(wage);
        if (const auto found = FPeriods.find(key); found != FPeriods.end()) {
            period = &found->second;
        } else {
            try {
                period = Prepared(key, FTable.ForWage(wage));
            } catch (const ELawPeriod &error) {
                std::string sources = Source("month", month, FDates.MonthText);
                const std::string paidSource = Source("paid", paid, FDates.PaidText);
                sources += sources.empty() || paidSource.empty() ? "" : ", ";
                reason = sources + paidSource + ": " + error.Message();
                return nullptr;
            }
        }
    }
    FLastMonth.assign(month);
    FLastPaid.assign(paid);
    FLast = period;
    return period;
}

const TBatchPeriod *TWagePeriods::Prepared(const TKey &key, const TPeriodResolution &resolution) {
    if (const auto found = FPeriods.find(key); found != FPeriods.end())
        return &found->second;
    const TGarnishmentCalculator &calculator = Calculator(*resolution.Period);
    if (FPeriods.size() >= kMostPeriodsKept)
        FPeriods.clear();
    if (resolution.BeyondChecked && FWarned.insert(key).second)
        FWarnings.Write(BeyondCheckedWarning(resolution, FTable, FDates.Asked));
    TBatchPeriod &period = FPeriods[key];
    period.Calculator = &calculator;
    period.Period = IsoDateText(resolution.Period->From);
    period.Month = MonthFieldText(resolution);
    period.Paid = PaidFieldText(resolution);
    period.Choice = ChoiceFieldText(resolution);
    period.WageMonth = WageMonthOf(resolution);
    return &period;
}

const TGarnishmentCalculator &TWagePeriods::Calculator(const TLawPeriod &period) {
    std::unique_ptr<const TGarnishmentCalculator> &calculator = FCalculators[&period];
    if (calculator == nullptr)
        calculator = std::make_unique<const TGarnishmentCalculator>(period.Rules);
    return *calculator;
}

// Where a date of a line came from: its column with the value, or the option that the file's
// default came from; empty where neither gave it.
std::string TWagePeriods::Source(const char *column, std::string_view lineText,
                                 const std::string &optionText) const {
    if (!lineText.empty())
        return std::string("sloupec ") + column + " " + QuotedValue(lineText);
    if (!optionText.empty())
        return std::string("--") + column + " " + optionText;
    return {};
}
