// Listing the periods. The amounts that follow from a period's values (the debtor's amount, the
// threshold) come from the engine, run with no wage.
#include "PeriodList.h"

#include "TextForms.h"

namespace {

std::string SpouseRuleText(TSpouseRule rule) {
    return rule == TSpouseRule::Always
               ? "počítá se vždy, když ho povinný vyživuje"
               : "počítá se, jen když povinný nebo manžel/ka pobírá starobní důchod, invalidní "
                 "důchod druhého nebo třetího stupně nebo sirotčí důchod (--spouse-pension)";
}

std::string FeeText(const TPeriodRules &rules) {
    if (rules.EmployerFee == 0)
        return "žádná";
    std::string text = CzechAmount(rules.EmployerFee) + " měsíčně";
    if (rules.EmployerFeeCapped)
        text += ", nejvýše " + FractionText(rules.EmployerFeeCap) +
                " srážky zaokrouhlená na celé koruny nahoru";
    return text;
}

void AppendPeriod(std::string &out, const TLawPeriod &period) {
    out += "Od " + CzechDateText(period.From);
    out += period.Until ? " do " + CzechDateText(*period.Until) : std::string(" (dosud)");
    out += period.Verified ? " — ověřeno\n" : " — neověřeno, nepoužije se: " + period.Reason + "\n";
    const TPeriodRules &rules = period.Rules;
    TGarnishmentResult shares;
    try {
        shares = CalculateGarnishment(rules, TGarnishmentInputs{});
    } catch (const EGarnishmentInput &error) {
        out += "  Hodnoty nelze použít: " + error.Message() + "\n\n";
        return;
    }
    const auto item = [&](const std::string &label, const std::string &value) {
        out += "  " + label + ": " + value + "\n";
    };
    item("Životní minimum jednotlivce", CzechAmount(rules.Subsistence));
    item("Náklady na bydlení", CzechAmount(rules.Housing) + " (" + period.HousingReference + ")");
    item("Součet", CzechAmount(shares.Base));
    item("Nezabavitelná částka na povinného",
         FractionText(rules.DebtorShare) + " součtu = " + CzechAmount(shares.DebtorAmount));
    item("Na každou vyživovanou osobu",
         FractionText(rules.DependantShare) +
             " částky na povinného = " + CzechAmount(shares.DependantAmount));
    item("Hranice, nad kterou se zbytek mzdy srazí bez omezení",
         FractionText(rules.ThresholdMultiple) + " součtu = " + CzechAmount(shares.Threshold));
    item("Manžel/ka jako vyživovaná osoba", SpouseRuleText(rules.SpouseRule));
    item("Paušální náhrada plátce mzdy", FeeText(rules));
    item("Čtyři a více exekucí", rules.FourExecutionsRule
                                     ? "ostatní pohledávky se srážejí i z druhé třetiny"
                                     : "bez zvláštního pravidla");
    item("Rozhodné datum", period.DecidingDate == TDecidingDate::WagePeriod
                               ? "měsíc, za který se mzda vyplácí"
                               : "1. leden roku, v němž se mzda vyplácí");
    out += "  Zdroje:\n";
    for (const TValueSource &source : period.Sources)
        out += "    - " + source.What + ": " + source.Source + "\n";
    out += "\n";
}

} // namespace

std::string FractionText(const TFraction &fraction) {
    if (fraction.Den == 1)
        return std::to_string(fraction.Num) + "×";
    return std::to_string(fraction.Num) + "/" + std::to_string(fraction.Den);
}

std::string PeriodListText(const TLawTable &table) {
    std::string out = "Období předpisů o srážkách ze mzdy (pro mzdu vyplacenou v daném "
                      "období); neověřená období se odmítají.\n\n";
    for (const TLawPeriod &period : table.Periods())
        AppendPeriod(out, period);
    return out;
}
