// The exact engine at the values of 2009 against the window's settled results: TCalculate driven
// by the window's pass, twice with the same inputs, over random whole-crown inputs. Then the known
// cases where the two differ, each with both results.
#include "FloatEnvironment.h"
#include "Garnishment.h"
#include "HalerText.h"
#include "PassTestSupport.h"
#include "PeriodRulesFixtures.h"
#include "Recalculation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

namespace {

using enum TResultField;

// The window's settled results for the exact engine's inputs, in crowns.
TRecorder SettledWindow(const TGarnishmentInputs &in) {
    return ::SettledWindow(WindowInputs(static_cast<Amount>(in.NetWage) / HalerPerCrown, in.Spouse,
                                        in.Children, in.OtherDependants,
                                        static_cast<Amount>(in.PriorityClaims) / HalerPerCrown,
                                        static_cast<Amount>(in.OtherClaims) / HalerPerCrown));
}

// The window's amount as an exact fraction of haléře, where it is one of a whole number of
// haléře over the denominator; nothing where it is not (a third of a haléř, a rounding residue).
std::optional<int64_t> ScaledHalere(Amount value, int64_t den) {
    const Amount scaled = value * HalerPerCrown * den;
    if (!(std::fabs(scaled) < 0x1p62L) || scaled != std::trunc(scaled))
        return std::nullopt;
    return static_cast<int64_t>(scaled);
}

std::string Text(Amount value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.10Lf", value);
    return text;
}

// How a window amount meets the exact one: exactly, or as the window shows it, rounded to haléře.
enum class TMatch { Exactly, ToTheHaler };

bool Matches(Amount window, const TExactHaler &exact, TMatch match) {
    if (match == TMatch::Exactly)
        return ScaledHalere(window, exact.Den) == exact.Num;
    return RoundToInt64(window * HalerPerCrown) == RoundedHaler(exact);
}

std::string ExactText(const TExactHaler &exact) {
    return exact.Den == 1 ? HalerText(exact.Num)
                          : std::to_string(exact.Num) + "/" + std::to_string(exact.Den) + " h";
}

// The fields of the window that differ from the exact result, with both values.
std::string Differences(const TRecorder &w, const TGarnishmentInputs &in,
                        const TGarnishmentResult &r, TMatch match) {
    struct TPair {
        TResultField Field;
        const char *Name;
        TExactHaler Exact;
    };
    auto whole = [](THaler value) { return TExactHaler{value, 1}; };
    const TPair pairs[] = {
        {ESubsistence, "ESubsistence", whole(Rules2009().Subsistence)},
        {ESpendingOnLiving, "ESpendingOnLiving", whole(Rules2009().Housing)},
        {ESubTotal, "ESubTotal", whole(r.Base)},
        {EDeptor, "EDeptor", r.DebtorAmount},
        {EWife, "EWife", r.SpouseCounted ? r.DependantAmount : whole(0)},
        {ENCT, "ENCT", whole(r.NonSeizable)},
        {ESubsistenceWithoutNCT, "ESubsistenceWithoutNCT", whole(r.RestAboveNonSeizable)},
        {EFullConfiscate, "EFullConfiscate", whole(r.FullySeizable)},
        {ERestOfSubsistence, "ERestOfSubsistence", whole(r.DivisibleByThree)},
        {ETretRestOfSubsistence, "ETretRestOfSubsistence", whole(r.Third)},
        {EPriorityClaim, "EPriorityClaim", whole(r.PrioritySeizable)},
        {ENoPriorotyClaim, "ENoPriorotyClaim", whole(r.OtherSeizable)},
        {ENCFNetEarnings, "ENCFNetEarnings", whole(r.LeftAfterSeizable)},
        {ENoPriorityClaimCover, "ENoPriorityClaimCover", whole(r.OtherDeducted)},
        {ENoPriorityClaimRest, "ENoPriorityClaimRest", whole(r.OtherRest)},
        {EPriorityClaimCover, "EPriorityClaimCover", whole(r.PriorityDeducted)},
        {EPriorityClaimRest, "EPriorityClaimRest", whole(r.PriorityRest)},
        {ENetEarningsTakeHome, "ENetEarningsTakeHome", whole(r.TakeHome)},
    };
    std::string found;
    for (const TPair &p : pairs) {
        const TExactHaler &exact = p.Exact;
        if (!Matches(w[p.Field], exact, match))
            found += std::string(" ") + p.Name + ": window " + Text(w[p.Field]) + ", exact " +
                     ExactText(exact) + ";";
    }
    // The children's and the other persons' shares, per head in the exact result.
    const TExactHaler &d = r.DependantAmount;
    if (!Matches(w[EKids], {d.Num * in.Children, d.Den}, match))
        found += " EKids: window " + Text(w[EKids]) + ";";
    if (!Matches(w[EPerson], {d.Num * in.OtherDependants, d.Den}, match))
        found += " EPerson: window " + Text(w[EPerson]) + ";";
    return found;
}

std::string Describe(const TGarnishmentInputs &in) {
    return "net " + HalerText(in.NetWage) + ", spouse " + std::to_string(in.Spouse) +
           ", children " + std::to_string(in.Children) + ", others " +
           std::to_string(in.OtherDependants) + ", priority " + HalerText(in.PriorityClaims) +
           ", other " + HalerText(in.OtherClaims);
}

unsigned Seed() {
    if (const char *given = std::getenv("PRADOLIN_SEED"))
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

class GarnishmentWindowTest : public testing::Test {
protected:
    void SetUp() override { InitFloatEnvironment(); }
};

// Random inputs about the thresholds, sometimes anywhere up to the bounds: wages in whole crowns,
// claims in whole crowns or with haléře.
class TRandomInputs {
public:
    explicit TRandomInputs(unsigned seed) : FRandom(seed) {}

    TGarnishmentInputs Next(bool claimsWithHalere) {
        TGarnishmentInputs in;
        in.NetWage = Crowns(60'000);
        in.Spouse = FRandom() % 2;
        in.Children = Count();
        in.OtherDependants = Count();
        in.PriorityClaims = Crowns(30'000) + (claimsWithHalere ? Halere() : 0);
        in.OtherClaims = Crowns(30'000) + (claimsWithHalere ? Halere() : 0);
        return in;
    }

private:
    THaler Crowns(int64_t typical) {
        const int64_t high = FRandom() % 8 == 0 ? MaxInputAmount / HalerPerCrown - 1 : typical;
        const int64_t value =
            FRandom() % 5 == 0 ? 0 : std::uniform_int_distribution<int64_t>(0, high)(FRandom);
        return value * HalerPerCrown;
    }
    THaler Halere() { return static_cast<THaler>(FRandom() % HalerPerCrown); }
    int32_t Count() {
        return static_cast<int32_t>(FRandom() % 10 == 0 ? FRandom() % (MaxDependantCount + 1)
                                                        : FRandom() % 5);
    }

    std::mt19937_64 FRandom;
};

void ExpectWindowAgrees(bool claimsWithHalere, TMatch match) {
    const unsigned seed = Seed();
    std::printf("seed %u (rerun with PRADOLIN_SEED=%u)\n", seed, seed);
    TRandomInputs random(seed);
    const TPeriodRules rules = Rules2009();
    int failures = 0;
    for (int i = 0; i < 300'000 && failures < 10; ++i) {
        const TGarnishmentInputs in = random.Next(claimsWithHalere);
        const std::string found =
            Differences(SettledWindow(in), in, CalculateGarnishment(rules, in), match);
        if (!found.empty()) {
            ++failures;
            ADD_FAILURE() << Describe(in) << ":" << found;
        }
    }
}

// The domain: whole crowns, amounts and counts from 0 up to the exact engine's bounds. Outside it
// the two are not meant to agree: negative amounts and counts, which the window takes as they
// come, the exact engine refuses; a wage with haléře follows the law here and the window's own
// rounding there (see the known differences below).
TEST_F(GarnishmentWindowTest, EqualsTheWindowsSettledResultsForWholeCrowns) {
    ExpectWindowAgrees(false, TMatch::Exactly);
}

// Claims with haléře never reach the rounding of the rest: the window's covers, rests and
// take-home, which then carry binary residues of the haléře, show the exact amounts.
TEST_F(GarnishmentWindowTest, ShowsTheExactAmountsForClaimsWithHalere) {
    ExpectWindowAgrees(true, TMatch::ToTheHaler);
}

// Where the law and the window part: a wage with haléře whose rest above the non-seizable total
// lies below the threshold. The law rounds the rest down to whole crowns divisible by three; the
// window lowers it in whole crowns and keeps its haléře, testing the rest rounded to the nearest
// crown (halves to even), so that its rest may lie up to three crowns above or a crown below the
// law's. (At other values of the law the window would also differ in the non-seizable total,
// which it rounds to haléře before raising it to crowns; at those of 2009 it has no fraction.)
TEST_F(GarnishmentWindowTest, PartsFromTheLawForAWageWithHalere) {
    struct TCase {
        THaler Net;
        bool Spouse;
        int32_t Children;
        THaler WindowRest, LawRest;
    };
    const TCase cases[] = {
        {462050, false, 0, 50, 0},           // rest 0.50
        {463050, false, 0, 650, 900},        // rest 10.50
        {500050, false, 0, 37850, 37800},    // rest 380.50
        {590060, false, 0, 128060, 127800},  // rest 1280.60
        {1374467, true, 2, 565767, 565800},  // rest 5659.67
        {1154999, false, 0, 692999, 692700}, // rest 6929.99, a haléř below the threshold
    };
    for (const TCase &c : cases) {
        TGarnishmentInputs in;
        in.NetWage = c.Net;
        in.Spouse = c.Spouse;
        in.Children = c.Children;
        SCOPED_TRACE(Describe(in));
        EXPECT_EQ(RoundToInt64(SettledWindow(in)[ERestOfSubsistence] * HalerPerCrown),
                  c.WindowRest);
        const TGarnishmentResult law = CalculateGarnishment(Rules2009(), in);
        EXPECT_EQ(law.DivisibleByThree, c.LawRest);
        EXPECT_EQ(law.Third * 3, c.LawRest);
    }
}

} // namespace
