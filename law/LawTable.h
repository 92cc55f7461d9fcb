// The table of periods of the garnishment law: one entry per change of the values, each value
// with its legal source, compiled into the program from law/periods.json. It resolves a date of
// payout to the period whose values apply to that wage.
#pragma once

#include "Dates.h"
#include "LawRecords.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Where one value of a period comes from.
struct TValueSource {
    std::string What;   ///< the value, in Czech ("životní minimum jednotlivce")
    std::string Source; ///< regulation or act and paragraph, or notice
};

/// One part of the housing figure (the normative rent, the energy allowance, …).
struct THousingPart {
    std::string Label; ///< Czech
    THaler Amount = 0;
    std::string Source;
};

/// One period of the law.
struct TLawPeriod {
    std::chrono::year_month_day From;                 ///< first day in force
    std::optional<std::chrono::year_month_day> Until; ///< last day in force; none for the newest
    bool Verified = false;
    std::string Reason; ///< Czech: why an unverified period is refused
    TDecidingDate DecidingDate = TDecidingDate::WagePeriod;
    /// The values; an unverified period has them too, as the table gives them, but Resolve never
    /// hands such a period out.
    TPeriodRules Rules;
    std::string HousingReference;           ///< Czech: what the housing figure is
    std::vector<THousingPart> HousingParts; ///< what the housing figure is made of
    std::string EmployerFeeNote;            ///< Czech; may be empty
    std::vector<TValueSource> Sources;      ///< every value's source, in the table's order
};

/// The source that the table gives for the value named `what` (as the table names the values,
/// "životní minimum jednotlivce"), or nullptr.
const TValueSource *FindSource(const TLawPeriod &period, std::string_view what);

/// A table that cannot be used: no periods, or periods out of order. The message is Czech.
class ELawTable final : public Exception {
public:
    using Exception::Exception;
};

/// No period of the table may be used for the date: before the first period, or an unverified
/// one. The message is Czech and meant for the user.
class ELawPeriod final : public Exception {
public:
    using Exception::Exception;
};

/// The periods in order, each ending the day before the next begins.
class TLawTable {
public:
    /// The table built into the program from law/periods.json.
    static const TLawTable &BuiltIn();
    /// A table of the records, each period ending the day before the next begins. Raises
    /// ELawTable where there is none or a period does not begin after the one before it.
    static TLawTable FromRecords(std::span<const TPeriodRecord> records);

    const std::vector<TLawPeriod> &Periods() const noexcept { return FPeriods; }

    /// The period in force on the day, verified or not; nullptr before the first period.
    const TLawPeriod *InForceOn(std::chrono::year_month_day day) const noexcept;

    /// The period whose values apply to a wage paid on the date. Under the wage-period rule the
    /// date's month is the wage period: a change taking effect within a month applies to that
    /// month's whole wage. Where the period found follows the payout-year rule, the values are
    /// those in force on 1 January of the date's year. Raises ELawPeriod for a date before the
    /// first period and where the period that applies is unverified.
    const TLawPeriod &Resolve(std::chrono::year_month_day payout) const;

private:
    explicit TLawTable(std::vector<TLawPeriod> periods) : FPeriods(std::move(periods)) {}

    std::vector<TLawPeriod> FPeriods;
};
