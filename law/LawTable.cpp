// The table's periods from the records compiled into the program, and the resolution of a date of
// payout to a period.
#include "LawTable.h"

#include <algorithm>

using namespace std::chrono;

const TValueSource *FindSource(const TLawPeriod &period, std::string_view what) {
    for (const TValueSource &source : period.Sources)
        if (source.What == what)
            return &source;
    return nullptr;
}

TLawTable TLawTable::FromRecords(std::span<const TPeriodRecord> records) {
    if (records.empty())
        throw ELawTable("Tabulka období nemá žádné období.");
    std::vector<TLawPeriod> periods;
    periods.reserve(records.size());
    for (const TPeriodRecord &record : records) {
        TLawPeriod period;
        period.From = record.From;
        period.Verified = record.Verified;
        period.Reason = record.Reason;
        period.DecidingDate = record.DecidingDate;
        period.Rules = record.Rules;
        period.HousingReference = record.HousingReference;
        period.HousingParts.reserve(record.HousingParts.size());
        for (const THousingPartRecord &part : record.HousingParts)
            period.HousingParts.push_back({part.Label, part.Amount, part.Source});
        period.EmployerFeeNote = record.EmployerFeeNote;
        period.Sources.reserve(record.Sources.size());
        for (const TSourceRecord &source : record.Sources)
            period.Sources.push_back({source.What, source.Source});
        if (!periods.empty()) {
            TLawPeriod &previous = periods.back();
            if (period.From <= previous.From)
                throw ELawTable("Tabulka období: období od " + IsoDateText(period.From) +
                                " nenavazuje na období od " + IsoDateText(previous.From) +
                                ": období musí jít po sobě se vzrůstajícím datem začátku, " +
                                "jinak se překrývají.");
            previous.Until = year_month_day{sys_days{period.From} - days{1}};
        }
        periods.push_back(std::move(period));
    }
    return TLawTable(std::move(periods));
}

const TLawPeriod *TLawTable::InForceOn(year_month_day day) const noexcept {
    const auto after = std::upper_bound(
        FPeriods.begin(), FPeriods.end(), day,
        [](const year_month_day &d, const TLawPeriod &period) { return d < period.From; });
    return after == FPeriods.begin() ? nullptr : &*(after - 1);
}

const TLawPeriod &TLawTable::Resolve(year_month_day payout) const {
    if (!payout.ok())
        throw ELawPeriod("Datum " + IsoDateText(payout) + " neexistuje.");
    const TLawPeriod *period = InForceOn(payout);
    // NV 595/2006 Sb., § 4 in its wording until 2024: a change applies to the wage for the whole
    // calendar month in which it takes effect.
    const TLawPeriod *atMonthEnd = InForceOn(
        year_month_day{year_month_day_last{payout.year(), month_day_last{payout.month()}}});
    if (atMonthEnd != period && atMonthEnd->DecidingDate == TDecidingDate::WagePeriod)
        period = atMonthEnd;
    if (period == nullptr)
        throw ELawPeriod("Pro mzdu vyplacenou " + CzechDateText(payout) +
                         " tabulka nemá hodnoty: její první období začíná " +
                         CzechDateText(FPeriods.front().From) + ".");
    // From 2025 (§ 4 as amended by NV 441/2024 Sb.): the values in force on 1 January of the
    // year of payout.
    if (period->DecidingDate == TDecidingDate::PayoutYearStart) {
        if (const TLawPeriod *atYearStart = InForceOn(payout.year() / January / 1))
            period = atYearStart;
    }
    if (!period->Verified)
        throw ELawPeriod("Pro mzdu vyplacenou " + CzechDateText(payout) + " platí hodnoty " +
                         "období od " + CzechDateText(period->From) +
                         ", které nejsou ověřené, a proto se nepoužijí: " + period->Reason);
    return *period;
}
