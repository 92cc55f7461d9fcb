// The one table of the window's result fields: for each result of the pass, the TFormMain member
// that shows it, the component's name and the format of its amount text.
#pragma once

#include "PDLMain.h"
#include "Recalculation.h"

#include <array>
#include <cstdint>

/// A result field of the window.
struct TResultFieldEntry {
    TResultField Field;
    TDWNumberEdit *TFormMain::*Member;
    const char *Name;
    uint16_t Digits;
    uint16_t Decimals;
};

/// The result fields in the order of TResultField. The subsistence minimum is the one field with
/// four digits.
inline constexpr std::array<TResultFieldEntry, ResultFieldCount> ResultFieldTable = {{
    {TResultField::ESubsistence, &TFormMain::ESubsistence, "ESubsistence", 4, 2},
    {TResultField::ESpendingOnLiving, &TFormMain::ESpendingOnLiving, "ESpendingOnLiving", 16, 2},
    {TResultField::ESubTotal, &TFormMain::ESubTotal, "ESubTotal", 16, 2},
    {TResultField::EDeptor, &TFormMain::EDeptor, "EDeptor", 16, 2},
    {TResultField::EWife, &TFormMain::EWife, "EWife", 16, 2},
    {TResultField::EKids, &TFormMain::EKids, "EKids", 16, 2},
    {TResultField::EPerson, &TFormMain::EPerson, "EPerson", 16, 2},
    {TResultField::ENCT, &TFormMain::ENCT, "ENCT", 16, 2},
    {TResultField::ESubsistenceWithoutNCT, &TFormMain::ESubsistenceWithoutNCT,
     "ESubsistenceWithoutNCT", 16, 2},
    {TResultField::EFullConfiscate, &TFormMain::EFullConfiscate, "EFullConfiscate", 16, 2},
    {TResultField::ERestOfSubsistence, &TFormMain::ERestOfSubsistence, "ERestOfSubsistence", 16, 2},
    {TResultField::ETretRestOfSubsistence, &TFormMain::ETretRestOfSubsistence,
     "ETretRestOfSubsistence", 16, 2},
    {TResultField::EPriorityClaim, &TFormMain::EPriorityClaim, "EPriorityClaim", 16, 2},
    {TResultField::ENoPriorotyClaim, &TFormMain::ENoPriorotyClaim, "ENoPriorotyClaim", 16, 2},
    {TResultField::ENCFNetEarnings, &TFormMain::ENCFNetEarnings, "ENCFNetEarnings", 16, 2},
    {TResultField::ENoPriorityClaimCover, &TFormMain::ENoPriorityClaimCover,
     "ENoPriorityClaimCover", 16, 2},
    {TResultField::ENoPriorityClaimRest, &TFormMain::ENoPriorityClaimRest, "ENoPriorityClaimRest",
     16, 2},
    {TResultField::EPriorityClaimCover, &TFormMain::EPriorityClaimCover, "EPriorityClaimCover", 16,
     2},
    {TResultField::EPriorityClaimRest, &TFormMain::EPriorityClaimRest, "EPriorityClaimRest", 16, 2},
    {TResultField::ENetEarningsTakeHome, &TFormMain::ENetEarningsTakeHome, "ENetEarningsTakeHome",
     16, 2},
}};

namespace ResultFieldsDetail {
constexpr bool InEnumOrder() {
    for (int i = 0; i < ResultFieldCount; ++i)
        if (static_cast<int>(ResultFieldTable[i].Field) != i)
            return false;
    return true;
}
} // namespace ResultFieldsDetail
static_assert(ResultFieldsDetail::InEnumOrder(), "ResultFieldTable is indexed by TResultField");

/// The entry of a result field.
constexpr const TResultFieldEntry &ResultFieldEntry(TResultField field) {
    return ResultFieldTable[static_cast<int>(field)];
}
