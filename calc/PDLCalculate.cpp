// Every operation runs in the extended format with rounding to nearest. Each result is checked as
// it is formed, so that an overflow raises EOverflow and an invalid operation EInvalidOp instead of
// leaving an infinity or a NaN behind.
#include "PDLCalculate.h"

#include "FloatEnvironment.h"

namespace {
constexpr Amount Quarter = 0.25L;
constexpr Amount Hundred = 100.0L;
constexpr Amount One = 1.0L;

// Assigns and checks in one step, so that no result is left unchecked.
inline void Store(Amount &field, Amount value) {
    CheckFinite(value);
    field = value;
}
} // namespace

void TCalculate::SetNetEarnings(Amount netEarnings) {
    FNetEarnings = netEarnings;
}

void TCalculate::SetSubsistence(Amount subsistence) {
    FSubsistence = subsistence;
}

void TCalculate::SetSpendingOnLiving(int32_t municipality, int32_t housingType, int32_t persons) {
    const bool inTable = municipality >= 0 && municipality < 5 && housingType >= 0 &&
                         housingType < 2 && persons >= 0 && persons < 4;
    FSpendingOnLiving = inTable ? HousingCostTable[housingType][persons][municipality] : 0;
    CalcSubTotal(FSpendingOnLiving, FSubsistence);
}

void TCalculate::CalcSubTotal(Amount spendingOnLiving, Amount subsistence) {
    Store(FSubTotal, spendingOnLiving + subsistence);
}

void TCalculate::SetDeptor(bool applies) {
    Store(FDeptor, applies ? FSubTotal * TwoThirds : 0);
}

void TCalculate::SetWife(bool dependent) {
    Store(FWife, dependent ? FDeptor * Quarter : 0);
}

void TCalculate::SetKids(int32_t count) {
    Store(FKids, FDeptor * Quarter * count);
}

void TCalculate::SetPerson(int32_t count) {
    Store(FPerson, FDeptor * Quarter * count);
}

void TCalculate::CalcNCT() {
    Store(FNCT, FDeptor + FWife + FKids + FPerson);
    if (FNCT != 0) {
        Amount hundredths;
        Store(hundredths, FNCT * Hundred);
        FNCT = RoundToInt64(hundredths) / Hundred;
    }
    const Amount whole = TruncToInt64(FNCT);
    FNCT = FNCT != whole ? whole + One : whole;
}

void TCalculate::CalcConfiscation() {
    CalcNCT();
    CalcSubsistenceWithoutNCT();
    CalcFullConfiscate();
    CalcRestOfSubsistence();
    CalcTretRestOfSubsistence();
}

void TCalculate::CalcClaims() {
    CalcPriorityClaim();
    CalcNoPriorityClaim();
    CalcNCFNetEarnings();
}

void TCalculate::SetPriorityClaimAmount(Amount total) {
    FPriorityClaimAmount = total;
    CalcPriorityClaimCover();
    CalcPriorityClaimRest();
}

void TCalculate::SetNoPriorityClaimAmount(Amount total) {
    FNoPriorityClaimAmount = total;
    CalcNoPriorityClaimCover();
    CalcNoPriorityClaimRest();
}

void TCalculate::CalcSubsistenceWithoutNCT() {
    Store(FSubsistenceWithoutNCT, FNetEarnings < FNCT ? 0 : FNetEarnings - FNCT);
}

void TCalculate::CalcFullConfiscate() {
    Store(FFullConfiscate,
          FSubsistenceWithoutNCT < FSubTotal ? 0 : FSubsistenceWithoutNCT - FSubTotal);
}

void TCalculate::CalcRestOfSubsistence() {
    Store(FRestOfSubsistence, FSubsistenceWithoutNCT - FFullConfiscate);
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

void TCalculate::CalcTretRestOfSubsistence() {
    Store(FTretRestOfSubsistence, FRestOfSubsistence * OneThird);
}

void TCalculate::CalcPriorityClaim() {
    Store(FPriorityClaim,
          FFullConfiscate > 0 ? FTretRestOfSubsistence + FFullConfiscate : FTretRestOfSubsistence);
}

void TCalculate::CalcNoPriorityClaim() {
    Store(FNoPriorityClaim, FTretRestOfSubsistence);
}

void TCalculate::CalcNCFNetEarnings() {
    Store(FNCFNetEarnings, FNetEarnings - (FPriorityClaim + FNoPriorityClaim));
}

void TCalculate::CalcPriorityClaimCover() {
    Amount unused;
    Store(unused, FNoPriorityClaim - FNoPriorityClaimAmount);
    if (unused >= 0)
        Store(FPriorityClaim, unused + FPriorityClaim);
    FPriorityClaimCover =
        FPriorityClaim >= FPriorityClaimAmount ? FPriorityClaimAmount : FPriorityClaim;
    CalcNetEarningsTakeHome();
}

void TCalculate::CalcNoPriorityClaimCover() {
    // What the priority claims leave of their seizable amount goes to the other claims, but only
    // up to the fully seizable part: the priority claims' own third never passes to other claims.
    Amount unused;
    Store(unused, FPriorityClaim - FPriorityClaimAmount);
    if (unused >= 0)
        Store(FNoPriorityClaim,
              FNoPriorityClaim + (unused <= FFullConfiscate ? unused : FFullConfiscate));
    FNoPriorityClaimCover =
        FNoPriorityClaim >= FNoPriorityClaimAmount ? FNoPriorityClaimAmount : FNoPriorityClaim;
    CalcNetEarningsTakeHome();
}

void TCalculate::CalcPriorityClaimRest() {
    Store(FPriorityClaimRest, FPriorityClaimAmount - FPriorityClaimCover);
}

void TCalculate::CalcNoPriorityClaimRest() {
    Store(FNoPriorityClaimRest, FNoPriorityClaimAmount - FNoPriorityClaimCover);
}

void TCalculate::CalcNetEarningsTakeHome() {
    Store(FNetEarningsTakeHome, FNetEarnings - (FPriorityClaimCover + FNoPriorityClaimCover));
}
