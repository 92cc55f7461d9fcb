// Every operation runs in the extended format with rounding to nearest; the public ones are
// guarded, so that an invalid operation, a division by zero or an overflow raises an error
// instead of leaving an infinity or a NaN behind unnoticed.
#include "PDLCalculate.h"

#include "FloatChecks.h"

namespace {
constexpr Amount Quarter = 0.25L;
constexpr Amount Hundred = 100.0L;
constexpr Amount One = 1.0L;
} // namespace

void TCalculate::SetNetEarnings(Amount netEarnings) { FNetEarnings = netEarnings; }

void TCalculate::SetSubsistence(Amount subsistence) { FSubsistence = subsistence; }

void TCalculate::SetSpendingOnLiving(int32_t municipality, int32_t housingType, int32_t persons) {
    const bool inTable = municipality >= 0 && municipality < 5 && housingType >= 0 &&
                         housingType < 2 && persons >= 0 && persons < 4;
    FSpendingOnLiving = inTable ? HousingCostTable[housingType][persons][municipality] : 0;
    CalcSubTotal(FSpendingOnLiving, FSubsistence);
}

void TCalculate::CalcSubTotal(Amount spendingOnLiving, Amount subsistence) {
    GuardFloat([&] { FSubTotal = spendingOnLiving + subsistence; });
}

void TCalculate::SetDeptor(bool applies) {
    GuardFloat([&] { FDeptor = applies ? FSubTotal * TwoThirds : 0; });
}

void TCalculate::SetWife(bool dependent) {
    GuardFloat([&] { FWife = dependent ? FDeptor * Quarter : 0; });
}

void TCalculate::SetKids(int32_t count) {
    GuardFloat([&] { FKids = FDeptor * Quarter * count; });
}

void TCalculate::SetPerson(int32_t count) {
    GuardFloat([&] { FPerson = FDeptor * Quarter * count; });
}

void TCalculate::CalcNCT() {
    GuardFloat([&] {
        FNCT = FDeptor + FWife + FKids + FPerson;
        if (FNCT != 0)
            FNCT = RoundToInt64(FNCT * Hundred) / Hundred;
        const Amount whole = TruncToInt64(FNCT);
        FNCT = FNCT != whole ? whole + One : whole;
    });
}

void TCalculate::CalcConfiscation() {
    CalcNCT();
    GuardFloat([&] {
        CalcSubsistenceWithoutNCT();
        CalcFullConfiscate();
        CalcRestOfSubsistence();
        CalcTretRestOfSubsistence();
    });
}

void TCalculate::CalcClaims() {
    GuardFloat([&] {
        CalcPriorityClaim();
        CalcNoPriorityClaim();
        CalcNCFNetEarnings();
    });
}

void TCalculate::SetPriorityClaimAmount(Amount total) {
    GuardFloat([&] {
        FPriorityClaimAmount = total;
        CalcPriorityClaimCover();
        CalcPriorityClaimRest();
    });
}

void TCalculate::SetNoPriorityClaimAmount(Amount total) {
    GuardFloat([&] {
        FNoPriorityClaimAmount = total;
        CalcNoPriorityClaimCover();
        CalcNoPriorityClaimRest();
    });
}

void TCalculate::CalcSubsistenceWithoutNCT() {
    FSubsistenceWithoutNCT = FNetEarnings < FNCT ? 0 : FNetEarnings - FNCT;
}

void TCalculate::CalcFullConfiscate() {
    FFullConfiscate = FSubsistenceWithoutNCT < FSubTotal ? 0 : FSubsistenceWithoutNCT - FSubTotal;
}

void TCalculate::CalcRestOfSubsistence() {
    FRestOfSubsistence = FSubsistenceWithoutNCT - FFullConfiscate;
    if (FSubTotal <= FRestOfSubsistence)
        FRestOfSubsistence = FSubTotal;
    if (FRestOfSubsistence <= 0)
        return;
    // Lowers the rest in whole crowns until its rounded value is divisible by 3. It never goes
    // below zero, and a rest too large to round raises EInvalidOp, so the loop always ends.
    while (RoundToInt64(FRestOfSubsistence) % 3 != 0) {
        if (FRestOfSubsistence - One < 0) {
            FRestOfSubsistence = 0;
            return;
        }
        FRestOfSubsistence = FRestOfSubsistence - One;
    }
}

void TCalculate::CalcTretRestOfSubsistence() { FTretRestOfSubsistence = FRestOfSubsistence * OneThird; }

void TCalculate::CalcPriorityClaim() {
    FPriorityClaim = FFullConfiscate > 0 ? FTretRestOfSubsistence + FFullConfiscate
                                         : FTretRestOfSubsistence;
}

void TCalculate::CalcNoPriorityClaim() { FNoPriorityClaim = FTretRestOfSubsistence; }

void TCalculate::CalcNCFNetEarnings() {
    FNCFNetEarnings = FNetEarnings - (FPriorityClaim + FNoPriorityClaim);
}

void TCalculate::CalcPriorityClaimCover() {
    const Amount unused = FNoPriorityClaim - FNoPriorityClaimAmount;
    if (unused >= 0)
        FPriorityClaim = unused + FPriorityClaim;
    FPriorityClaimCover = FPriorityClaim >= FPriorityClaimAmount ? FPriorityClaimAmount
                                                                 : FPriorityClaim;
    CalcNetEarningsTakeHome();
}

void TCalculate::CalcNoPriorityClaimCover() {
    // What the priority claims leave of their seizable amount goes to the other claims, but only
    // up to the fully seizable part: the third of the rest stays reserved for priority claims.
    const Amount unused = FPriorityClaim - FPriorityClaimAmount;
    if (unused >= 0)
        FNoPriorityClaim = FNoPriorityClaim + (unused <= FFullConfiscate ? unused : FFullConfiscate);
    FNoPriorityClaimCover = FNoPriorityClaim >= FNoPriorityClaimAmount ? FNoPriorityClaimAmount
                                                                       : FNoPriorityClaim;
    CalcNetEarningsTakeHome();
}

void TCalculate::CalcPriorityClaimRest() {
    FPriorityClaimRest = FPriorityClaimAmount - FPriorityClaimCover;
}

void TCalculate::CalcNoPriorityClaimRest() {
    FNoPriorityClaimRest = FNoPriorityClaimAmount - FNoPriorityClaimCover;
}

void TCalculate::CalcNetEarningsTakeHome() {
    FNetEarningsTakeHome = FNetEarnings - (FPriorityClaimCover + FNoPriorityClaimCover);
}
