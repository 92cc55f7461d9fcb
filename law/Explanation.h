// The calculation explained step by step in Czech, each step with its amount and the paragraph of
// the law it comes from, as a clerk hands it to a debtor.
#pragma once

#include "LawTable.h"

#include <string>

/// The explanation of `result`, which the engine gave for the period and the inputs.
std::string ExplainText(const TLawPeriod &period, const TGarnishmentInputs &inputs,
                        const TGarnishmentResult &result);
