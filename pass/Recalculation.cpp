// The order of the steps is the order of the window: each result is shown right after its step,
// so the two seizable amounts are shown before the cover steps raise them inside the engine.
#include "Recalculation.h"

namespace {
using enum TResultField;

// The other claims' cover is decided with the priority claims total that the engine holds, the
// one of the pass before. The claim steps run once without their results being shown, which
// hands the engine this pass's total, and CalcClaims then sets the two seizable amounts afresh:
// the claim steps after this give the settled results, those of a second pass with the same
// inputs.
void HandOverPriorityClaimAmount(TCalculate &engine, const TPassInputs &inputs) {
    engine.SetNoPriorityClaimAmount(inputs.NoPriorityClaimAmount);
    engine.SetPriorityClaimAmount(inputs.PriorityClaimAmount);
    engine.CalcClaims();
}
} // namespace

void PrepareEngine(TCalculate &engine, TResultDisplay &display) {
    engine.SetSubsistence(SubsistenceMinimum);
    display.Show(ESubsistence, engine.GetSubsistence());
}

void Recalculate(TCalculate &engine, const TPassInputs &inputs, TResultDisplay &display) {
    engine.SetSubsistence(SubsistenceMinimum);
    display.Show(ESubsistence, engine.GetSubsistence());
    engine.SetNetEarnings(inputs.NetEarnings);
    engine.SetSpendingOnLiving(inputs.Domicial, inputs.Living, inputs.PersonInHome);
    display.Show(ESubsistence, engine.GetSubsistence());
    display.Show(ESpendingOnLiving, engine.GetSpendingOnLiving());
    display.Show(ESubTotal, engine.GetSubTotal());
    engine.SetDeptor(inputs.Deptor);
    display.Show(EDeptor, engine.GetDeptor());
    engine.SetWife(inputs.Wife);
    display.Show(EWife, engine.GetWife());
    engine.SetKids(inputs.Kids);
    display.Show(EKids, engine.GetKids());
    engine.SetPerson(inputs.Person);
    display.Show(EPerson, engine.GetPerson());
    engine.CalcConfiscation();
    display.Show(ENCT, engine.GetNCT());
    display.Show(ESubsistenceWithoutNCT, engine.GetSubsistenceWithoutNCT());
    display.Show(EFullConfiscate, engine.GetFullConfiscate());
    display.Show(ERestOfSubsistence, engine.GetRestOfSubsistence());
    display.Show(ETretRestOfSubsistence, engine.GetTretRestOfSubsistence());
    engine.CalcClaims();
    display.Show(EPriorityClaim, engine.GetPriorityClaim());
    display.Show(ENoPriorotyClaim, engine.GetNoPriorityClaim());
    display.Show(ENCFNetEarnings, engine.GetNCFNetEarnings());
    HandOverPriorityClaimAmount(engine, inputs);
    engine.SetNoPriorityClaimAmount(inputs.NoPriorityClaimAmount);
    display.Show(ENoPriorityClaimCover, engine.GetNoPriorityClaimCover());
    display.Show(ENoPriorityClaimRest, engine.GetNoPriorityClaimRest());
    engine.SetPriorityClaimAmount(inputs.PriorityClaimAmount);
    display.Show(EPriorityClaimCover, engine.GetPriorityClaimCover());
    display.Show(EPriorityClaimRest, engine.GetPriorityClaimRest());
    display.Show(ENetEarningsTakeHome, engine.GetNetEarningsTakeHome());
}
