// The calculation explained step by step in Czech, each step with its amount and the paragraph of
// the law it comes from, as a clerk hands it to a debtor.
#pragma once

#include "LawTable.h"

#include <string>

/// The explanation of `result`, which the engine gave for the resolved period and the inputs: which
/// date decided the period and why, then every step. `table` is the one that resolved the period;
/// where the deciding day is beyond the day it was last checked, the explanation says so.
std::string ExplainText(const TLawTable &table, const TPeriodResolution &resolution,
                        const TGarnishmentInputs &inputs, const TGarnishmentResult &result);

/// What the wage is deducted for, where its claims are explained apart.
enum class TWageDeduction {
    Executions, ///< claims of executions: the parts that each kind of claim may take
    Insolvency, ///< oddlužení: no executions, the deduction is explained apart
};

/// The explanation's opening and its steps up to the parts of the wage, for a wage whose claims
/// are explained apart: the inputs' line names no totals of claims. `steps` is the number of
/// steps written, which the claims' steps go on from.
std::string ExplainWageParts(const TLawTable &table, const TPeriodResolution &resolution,
                             const TGarnishmentInputs &inputs, const TGarnishmentResult &result,
                             int &steps, TWageDeduction deduction = TWageDeduction::Executions);
