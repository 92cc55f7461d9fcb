// The garnishment calculation: the engine TCalculate, which holds every input and every
// intermediate and final amount of one debtor's calculation, and the table of normative housing
// costs. The caller drives it step by step in a fixed order; nothing is recomputed behind its back.
#pragma once

#include "Amount.h"

#include <cstdint>

/// Normative monthly housing costs in whole crowns, by housing type (0 cooperative or owned flat,
/// 1 rented flat), persons in the household (1, 2, 3, 4 and more) and municipality size (Prague,
/// over 100 000, 50 000 - 99 999, 10 000 - 49 999, up to 9 999 inhabitants).
inline constexpr int32_t HousingCostTable[2][4][5] = {
    {
        {2653, 2653, 2653, 2653, 2653},
        {4055, 4055, 4055, 4055, 4055},
        {5763, 5763, 5763, 5763, 5763},
        {7385, 7385, 7385, 7385, 7385},
    },
    {
        {5088, 4045, 3804, 3380, 3165},
        {7380, 5952, 5622, 5042, 4747},
        {10140, 8274, 7842, 7083, 6698},
        {12737, 10487, 9966, 9051, 8587},
    },
};

/// Two thirds and one third, each the extended value nearest to it (significand AAAAAAAAAAAAAAAB,
/// slightly above the true fraction).
inline constexpr Amount TwoThirds = 0xA.AAAAAAAAAAAAAABp-4L;
inline constexpr Amount OneThird = 0xA.AAAAAAAAAAAAAABp-5L;
static_assert(TwoThirds == 2.0L / 3.0L && OneThird == 1.0L / 3.0L);

/// The calculation engine. A new engine holds 0 in every amount. An operation whose arithmetic
/// overflows raises EOverflow, one that is invalid (or meets a NaN) raises EInvalidOp; no amount
/// is ever left infinite or NaN.
///
/// Calling order: SetSubsistence before SetSpendingOnLiving; SetSpendingOnLiving before SetDeptor;
/// SetDeptor before SetWife, SetKids and SetPerson; all of them before CalcConfiscation; then
/// CalcClaims; then SetNoPriorityClaimAmount and SetPriorityClaimAmount.
class TCalculate {
public:
    TCalculate() = default;
    TCalculate(const TCalculate &) = delete;
    TCalculate &operator=(const TCalculate &) = delete;

    /// The debtor's monthly net wage. Nothing else changes.
    void SetNetEarnings(Amount netEarnings);
    /// The subsistence minimum. Nothing else changes; the next SetSpendingOnLiving uses it.
    void SetSubsistence(Amount subsistence);
    /// Looks up the housing costs (0 for an index outside the table), then forms the subtotal
    /// from them and the subsistence minimum.
    void SetSpendingOnLiving(int32_t municipality, int32_t housingType, int32_t persons);
    /// The subtotal: the sum of the two amounts.
    void CalcSubTotal(Amount spendingOnLiving, Amount subsistence);
    /// The debtor's own non-seizable amount: two thirds of the subtotal, or 0.
    void SetDeptor(bool applies);
    /// A dependent spouse's share: a quarter of the debtor's amount, or 0.
    void SetWife(bool dependent);
    /// The dependent children's share: a quarter of the debtor's amount per child.
    void SetKids(int32_t count);
    /// The other dependent persons' share: a quarter of the debtor's amount per person.
    void SetPerson(int32_t count);
    /// The non-seizable total: the four shares summed, cleared of last-place noise at hundredths
    /// and made a whole number (raised to the next crown where a fraction remains).
    void CalcNCT();

    /// CalcNCT, then the division of the net wage: what lies above the non-seizable total, the
    /// fully seizable part above a further subtotal, and the rest, lowered to a whole number of
    /// crowns divisible by 3 and split into thirds.
    void CalcConfiscation();
    /// The amounts seizable for priority claims and for other claims, and what remains of the
    /// net wage when both are taken in full.
    void CalcClaims();
    /// The total of the priority claims; then their cover and rest, and the take-home pay.
    void SetPriorityClaimAmount(Amount total);
    /// The total of the other claims; then their cover and rest, and the take-home pay.
    void SetNoPriorityClaimAmount(Amount total);

    Amount GetSubsistence() const noexcept { return FSubsistence; }
    Amount GetSpendingOnLiving() const noexcept { return FSpendingOnLiving; }
    Amount GetSubTotal() const noexcept { return FSubTotal; }
    Amount GetDeptor() const noexcept { return FDeptor; }
    Amount GetWife() const noexcept { return FWife; }
    Amount GetKids() const noexcept { return FKids; }
    Amount GetPerson() const noexcept { return FPerson; }
    Amount GetNCT() const noexcept { return FNCT; }
    Amount GetSubsistenceWithoutNCT() const noexcept { return FSubsistenceWithoutNCT; }
    Amount GetFullConfiscate() const noexcept { return FFullConfiscate; }
    Amount GetRestOfSubsistence() const noexcept { return FRestOfSubsistence; }
    Amount GetTretRestOfSubsistence() const noexcept { return FTretRestOfSubsistence; }
    /// The amount seizable for priority claims; raised in place by the cover steps.
    Amount GetPriorityClaim() const noexcept { return FPriorityClaim; }
    /// The amount seizable for other claims; raised in place by the cover steps.
    Amount GetNoPriorityClaim() const noexcept { return FNoPriorityClaim; }
    Amount GetNCFNetEarnings() const noexcept { return FNCFNetEarnings; }
    Amount GetPriorityClaimCover() const noexcept { return FPriorityClaimCover; }
    Amount GetNoPriorityClaimCover() const noexcept { return FNoPriorityClaimCover; }
    Amount GetPriorityClaimRest() const noexcept { return FPriorityClaimRest; }
    Amount GetNoPriorityClaimRest() const noexcept { return FNoPriorityClaimRest; }
    Amount GetNetEarningsTakeHome() const noexcept { return FNetEarningsTakeHome; }

private:
    void CalcSubsistenceWithoutNCT();
    void CalcFullConfiscate();
    void CalcRestOfSubsistence();
    void CalcTretRestOfSubsistence();
    void CalcPriorityClaim();
    void CalcNoPriorityClaim();
    void CalcNCFNetEarnings();
    void CalcPriorityClaimCover();
    void CalcNoPriorityClaimCover();
    void CalcPriorityClaimRest();
    void CalcNoPriorityClaimRest();
    void CalcNetEarningsTakeHome();

    Amount FNetEarnings = 0;
    Amount FSubsistence = 0;
    Amount FSpendingOnLiving = 0;
    Amount FSubTotal = 0;
    Amount FDeptor = 0;
    Amount FWife = 0;
    Amount FKids = 0;
    Amount FPerson = 0;
    Amount FNCT = 0;
    Amount FSubsistenceWithoutNCT = 0;
    Amount FFullConfiscate = 0;
    Amount FRestOfSubsistence = 0;
    Amount FTretRestOfSubsistence = 0;
    Amount FPriorityClaim = 0;
    Amount FNoPriorityClaim = 0;
    Amount FPriorityClaimAmount = 0;
    Amount FNoPriorityClaimAmount = 0;
    Amount FPriorityClaimCover = 0;
    Amount FNoPriorityClaimCover = 0;
    Amount FPriorityClaimRest = 0;
    Amount FNoPriorityClaimRest = 0;
    Amount FNCFNetEarnings = 0;
    Amount FNetEarningsTakeHome = 0;
};
