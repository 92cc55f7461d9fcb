// The table of periods: the built-in table (sources, continuity, the window's values of 2009,
// the resolver at the real boundaries), the resolver's rules on a small table, and a refusal for
// each kind of bad table.
#include "LawTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace std::chrono;

namespace {

std::string Fixture(const std::string &name) {
    std::ifstream file(std::string(PRADOLIN_LAW_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

constexpr year_month_day Day(int y, unsigned m, unsigned d) {
    return year_month_day{year(y), month(m), day(d)};
}

TEST(BuiltInLawTableTest, GivesEveryValueItsSource) {
    const TLawTable &table = TLawTable::BuiltIn();
    ASSERT_FALSE(table.Periods().empty());
    for (const TLawPeriod &period : table.Periods()) {
        SCOPED_TRACE(IsoDateText(period.From));
        // The deciding date, S, H, each part of H, three shares, the spouse rule, the fee, the
        // four-executions rule and the rounding.
        EXPECT_EQ(period.Sources.size(), 10 + period.HousingParts.size());
        for (const TValueSource &source : period.Sources) {
            EXPECT_FALSE(source.What.empty());
            EXPECT_FALSE(source.Source.empty()) << source.What;
        }
        for (const THousingPart &part : period.HousingParts)
            EXPECT_FALSE(part.Source.empty()) << part.Label;
        EXPECT_FALSE(period.HousingReference.empty());
        EXPECT_EQ(period.Verified, period.Reason.empty());
    }
}

TEST(BuiltInLawTableTest, PeriodsFollowEachOtherWithoutGapOrOverlap) {
    const std::vector<TLawPeriod> &periods = TLawTable::BuiltIn().Periods();
    EXPECT_EQ(periods.front().From, Day(2009, 1, 1));
    for (size_t i = 0; i + 1 < periods.size(); ++i) {
        SCOPED_TRACE(IsoDateText(periods[i].From));
        ASSERT_TRUE(periods[i].Until.has_value());
        EXPECT_LT(periods[i].From, periods[i + 1].From);
        EXPECT_LE(periods[i].From, *periods[i].Until);
        EXPECT_EQ(sys_days{*periods[i].Until} + days{1}, sys_days{periods[i + 1].From});
    }
    EXPECT_FALSE(periods.back().Until.has_value());
}

// The differential test of the exact engine against the window stands on these.
TEST(BuiltInLawTableTest, HoldsTheWindowsValuesIn2009) {
    const TPeriodRules &rules = TLawTable::BuiltIn().Resolve(Day(2009, 6, 15)).Rules;
    EXPECT_EQ(rules.Subsistence, 312600);
    EXPECT_EQ(rules.Housing, 380400);
    EXPECT_EQ(rules.DebtorShare, (TFraction{2, 3}));
    EXPECT_EQ(rules.DependantShare, (TFraction{1, 4}));
    EXPECT_EQ(rules.ThresholdMultiple, (TFraction{1, 1}));
    EXPECT_EQ(rules.SpouseRule, TSpouseRule::Always);
    EXPECT_EQ(rules.EmployerFee, 0);
    EXPECT_FALSE(rules.FourExecutionsRule);
}

TEST(BuiltInLawTableTest, EveryPeriodComputes) {
    TGarnishmentInputs inputs;
    inputs.NetWage = 4'000'000;
    inputs.Spouse = true;
    inputs.Children = 2;
    inputs.PriorityClaims = 100'000'000;
    inputs.OtherClaims = 100'000'000;
    for (const TLawPeriod &period : TLawTable::BuiltIn().Periods()) {
        SCOPED_TRACE(IsoDateText(period.From));
        const TGarnishmentResult r = CalculateGarnishment(period.Rules, inputs);
        EXPECT_GT(r.NonSeizable, 0);
        EXPECT_GT(r.TakeHome, r.NonSeizable);
    }
}

// Where each date falls: the first day of each change, the day before it, and the newest
// period open towards the future.
TEST(BuiltInLawTableTest, ResolvesAtTheBoundaries) {
    struct TCase {
        year_month_day Payout, From;
    };
    const TCase cases[] = {
        {Day(2009, 1, 1), Day(2009, 1, 1)},
        {Day(2009, 12, 31), Day(2009, 1, 1)},
        {Day(2010, 1, 1), Day(2010, 1, 1)},
        {Day(2019, 5, 31), Day(2019, 1, 1)},
        {Day(2019, 6, 1), Day(2019, 6, 1)},
        {Day(2020, 6, 30), Day(2020, 4, 1)},
        {Day(2020, 7, 1), Day(2020, 7, 1)},
        {Day(2022, 9, 30), Day(2022, 7, 1)},
        {Day(2023, 1, 1), Day(2023, 1, 1)},
        {Day(2024, 9, 30), Day(2024, 1, 1)},
        {Day(2024, 10, 1), Day(2024, 10, 1)},
        {Day(2024, 12, 31), Day(2024, 10, 1)},
        {Day(2025, 1, 1), Day(2025, 1, 1)},
        {Day(2025, 12, 31), Day(2025, 1, 1)},
        {Day(2026, 1, 1), Day(2026, 1, 1)},
        {Day(2040, 6, 15), Day(2026, 1, 1)},
        // From 2025 the year of payout decides: December's wage paid in January takes the new
        // year's values.
        {Day(2026, 1, 12), Day(2026, 1, 1)},
    };
    const TLawTable &table = TLawTable::BuiltIn();
    for (const TCase &c : cases)
        EXPECT_EQ(IsoDateText(table.Resolve(c.Payout).From), IsoDateText(c.From))
            << IsoDateText(c.Payout);
}

void ExpectRefused(const TLawTable &table, year_month_day payout,
                   const std::vector<std::string> &fragments) {
    try {
        const TLawPeriod &period = table.Resolve(payout);
        ADD_FAILURE() << IsoDateText(payout) << " resolved to " << IsoDateText(period.From);
    } catch (const ELawPeriod &error) {
        for (const std::string &fragment : fragments)
            EXPECT_NE(error.Message().find(fragment), std::string::npos)
                << IsoDateText(payout) << ": " << error.Message();
    }
}

TEST(BuiltInLawTableTest, RefusesUnverifiedPeriodsAndDatesBeforeTheFirst) {
    const TLawTable &table = TLawTable::BuiltIn();
    ExpectRefused(table, Day(2008, 12, 31), {"31. 12. 2008", "1. 1. 2009"});
    for (const TLawPeriod &period : table.Periods()) {
        if (period.Verified)
            continue;
        ExpectRefused(table, period.From, {CzechDateText(period.From), "nejsou ověřené"});
        ExpectRefused(table, *period.Until, {period.Reason});
    }
}

TEST(LawTableResolverTest, FollowsTheWagePeriodAndThePayoutYear) {
    const TLawTable table = TLawTable::FromJson(Fixture("resolver.json"));
    struct TCase {
        year_month_day Payout, From;
    };
    const TCase cases[] = {
        {Day(2020, 1, 1), Day(2020, 1, 1)},
        // A change on 28 January applies to the whole January wage.
        {Day(2022, 1, 1), Day(2022, 1, 28)},
        {Day(2022, 1, 27), Day(2022, 1, 28)},
        {Day(2021, 12, 31), Day(2020, 1, 1)},
        {Day(2024, 12, 31), Day(2023, 1, 1)},
        // From 2025 the values in force on 1 January of the year of payout: a change on 1 July
        // counts from the next year's payouts.
        {Day(2025, 1, 1), Day(2025, 1, 1)},
        {Day(2025, 7, 1), Day(2025, 1, 1)},
        {Day(2025, 12, 31), Day(2025, 1, 1)},
        {Day(2026, 1, 1), Day(2025, 7, 1)},
        {Day(2026, 12, 31), Day(2025, 7, 1)},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(IsoDateText(table.Resolve(c.Payout).From), IsoDateText(c.From))
            << IsoDateText(c.Payout);
    ExpectRefused(table, Day(2022, 10, 1), {"1. 10. 2022", "test: neověřeno"});
    ExpectRefused(table, Day(2019, 12, 31), {"1. 1. 2020"});
    ExpectRefused(table, year_month_day{year(2023), month(2), day(30)}, {"2023-02-30"});
}

TEST(LawTableResolverTest, FindsThePeriodInForceOnADay) {
    const TLawTable table = TLawTable::FromJson(Fixture("resolver.json"));
    EXPECT_EQ(table.InForceOn(Day(2019, 12, 31)), nullptr);
    EXPECT_EQ(table.InForceOn(Day(2022, 1, 27))->From, Day(2020, 1, 1));
    EXPECT_EQ(table.InForceOn(Day(2022, 10, 1))->From, Day(2022, 10, 1));
    EXPECT_FALSE(table.InForceOn(Day(2022, 10, 1))->Verified);
    EXPECT_EQ(table.InForceOn(Day(2025, 7, 1))->From, Day(2025, 7, 1));
}

TEST(LawTableReaderTest, ReadsEveryFieldOfAPeriod) {
    const TLawTable table = TLawTable::FromJson(Fixture("resolver.json"));
    const TLawPeriod &period = table.Periods().back();
    EXPECT_EQ(period.From, Day(2025, 7, 1));
    EXPECT_FALSE(period.Until.has_value());
    EXPECT_TRUE(period.Verified);
    EXPECT_EQ(period.DecidingDate, TDecidingDate::PayoutYearStart);
    EXPECT_EQ(period.Rules.Subsistence, 312600);
    EXPECT_EQ(period.Rules.Housing, 440000);
    ASSERT_EQ(period.HousingParts.size(), 1u);
    EXPECT_EQ(period.HousingParts[0].Amount, 440000);
    EXPECT_EQ(period.HousingParts[0].Label, "test: část");
    EXPECT_EQ(period.HousingReference, "test: bydlení");
    EXPECT_EQ(period.Sources.front().Source, "test: rozhodné datum");
    EXPECT_EQ(period.Sources.back().Source, "test: zaokrouhlení");
}

struct TBadTable {
    const char *File;
    const char *Fragment;
};

class LawTableRefusalTest : public testing::TestWithParam<TBadTable> {};

TEST_P(LawTableRefusalTest, RefusesTheTableNamingWhatIsWrong) {
    try {
        TLawTable::FromJson(Fixture(GetParam().File));
        ADD_FAILURE() << GetParam().File << " was accepted";
    } catch (const ELawTable &error) {
        EXPECT_NE(error.Message().find(GetParam().Fragment), std::string::npos) << error.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LawTableRefusalTest,
    testing::Values(TBadTable{"missing_source.json", "\"subsistence.source\""},
                    TBadTable{"empty_source.json", "\"rounding.source\""},
                    TBadTable{"missing_part_source.json", "\"housing.parts.source\""},
                    TBadTable{"overlap.json", "nenavazuje"},
                    TBadTable{"out_of_order.json", "období od 2009-01-01 nenavazuje"},
                    TBadTable{"amount_with_comma.json", "\"3126,00\""},
                    TBadTable{"amount_as_number.json", "\"subsistence.amount\""},
                    TBadTable{"amount_three_decimals.json", "\"3126.125\""},
                    TBadTable{"amount_negative.json", "\"employer_fee.amount\""},
                    TBadTable{"housing_parts_sum.json", "součet částí 4924.00"},
                    TBadTable{"fraction_zero_denominator.json", "\"debtor_share\""},
                    TBadTable{"fraction_not_whole.json", "\"threshold_multiple\""},
                    TBadTable{"share_above_one.json", "Podíl na vyživovanou osobu 5/4"},
                    TBadTable{"missing_field.json", "\"four_executions\""},
                    TBadTable{"unverified_without_reason.json", "\"reason\""},
                    TBadTable{"bad_date.json", "\"2009-02-30\""},
                    TBadTable{"bad_rule.json", "\"deciding_date.rule\""},
                    TBadTable{"not_json.json", "není platný JSON"},
                    TBadTable{"no_periods.json", "\"periods\""}),
    [](const testing::TestParamInfo<TBadTable> &test) {
        std::string name = test.param.File;
        name.resize(name.size() - 5);
        return name;
    });

} // namespace
