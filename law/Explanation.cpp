// The explanation. The values' sources are the table's; the rules' paragraphs are those of the
// civil procedure code and of NV 595/2006 Sb. that the engine applies. Shares and multiples are
// written in words, as a clerk writes them ("tři čtvrtiny", "85 %", "1,9násobek").
#include "Explanation.h"

#include "CzechAmount.h"
#include "LawTexts.h"
#include "PeriodTexts.h"

namespace {

using namespace std::chrono;

constexpr const char *kAbbreviations =
    "Zkratky: o.s.ř. = zákon č. 99/1963 Sb., občanský soudní řád; NV = nařízení vlády.";
constexpr const char *kWageMonthRule =
    "Rozhodují hodnoty platné ve výplatním období (měsíci), za které se mzda vyplácí; změna "
    "během měsíce platí pro mzdu za celý ten měsíc (NV 595/2006 Sb., § 4 odst. 1; NV 91/2019 Sb. "
    "a NV 62/2020 Sb., čl. II).";
constexpr const char *kPayoutYearRule =
    "Rozhodují hodnoty platné k 1. lednu kalendářního roku, v němž se mzda vyplácí "
    "(NV 595/2006 Sb., § 4 ve znění NV 441/2024 Sb.).";
constexpr const char *kNonSeizableRounding =
    "NV 595/2006 Sb., § 3 („Základní částka, která nesmí být povinnému sražena z měsíční mzdy, "
    "se zaokrouhluje na celé koruny nahoru.“)";
constexpr const char *kRestRounding = "o.s.ř. § 279 odst. 1 věta první";
constexpr const char *kThirds =
    "Z první třetiny se srážejí všechny pohledávky, z druhé jen přednostní (o.s.ř. § 279 odst. 1 "
    "věta první a druhá); třetí třetina zůstává povinnému.";
constexpr const char *kPriorityFirstFromSecond =
    "Přednostní pohledávky se uspokojují nejprve z druhé třetiny a teprve, nestačí-li, spolu "
    "s ostatními z první třetiny (o.s.ř. § 279 odst. 1 věta třetí).";
constexpr const char *kOrderInFirstThird =
    "V první třetině se pohledávky uspokojují podle svého pořadí, bez ohledu na druh; pořadí "
    "určuje den, kdy bylo nařízení doručeno plátci mzdy (o.s.ř. § 280 odst. 1 a 3). ";
constexpr const char *kOtherDeliveredFirst =
    "Počítá se s tím, že dříve bylo doručeno nařízení pro ostatní pohledávky (opak: volba "
    "--first priority).";
constexpr const char *kPriorityDeliveredFirst =
    "Zadáno, že dříve bylo doručeno nařízení pro přednostní pohledávky.";
constexpr const char *kFourExecutionsLaw = "o.s.ř. § 279 ve znění zákona č. 252/2024 Sb.";
constexpr const char *kFeeLaw =
    "vyhláška č. 330/2001 Sb., § 24a; exekuční řád § 87 odst. 3; o.s.ř. § 270";

// An unrounded amount: exact where it is a whole number of haléře, else to the nearest haléř.
std::string ExactAmountText(const TExactHaler &amount) {
    if (amount.Den == 1)
        return CzechAmount(amount.Num);
    return "přibližně " + CzechAmount(RoundedHaler(amount));
}

class TExplanation {
public:
    TExplanation(const TLawTable &table, const TPeriodResolution &resolution,
                 const TGarnishmentInputs &inputs, const TGarnishmentResult &result,
                 bool withTotals = true, TWageDeduction deduction = TWageDeduction::Executions)
        : FTable(table), FResolution(resolution), FPeriod(*resolution.Period), FIn(inputs),
          FR(result), FWithTotals(withTotals),
          FForExecutions(deduction == TWageDeduction::Executions) {}

    std::string Text() {
        WageParts();
        Deductions();
        return FOut;
    }

    void WageParts() {
        Heading();
        NonSeizable();
        Division();
    }

    std::string &Out() noexcept { return FOut; }
    int Steps() const noexcept { return FStep; }

private:
    void Line(const std::string &text) { FOut += text + "\n"; }
    void Step(const std::string &text) { Line(std::to_string(++FStep) + ". " + text); }
    void Detail(const std::string &text) { Line("   " + text); }
    void SourceLine(const std::string &source) { Detail("Předpis: " + source); }
    void TableSource(std::string_view what) {
        const TValueSource *source = FindSource(FPeriod, what);
        SourceLine(source != nullptr ? source->Source
                                     : std::string("viz zdroje období (pradolin-calc "
                                                   "--list-periods)"));
    }

    void Heading() {
        Line("Výpočet srážek ze mzdy podle předpisů platných od " + CzechDateText(FPeriod.From));
        DecidingDate();
        if (FResolution.BeyondChecked)
            Line("Tabulka předpisů byla naposledy ověřena " + CzechDateText(FTable.CheckedOn()) +
                 ". Pozdější změny předpisů tato verze programu nezná; pro rozhodný den " +
                 CzechDateText(FResolution.DecidingDay) +
                 " se počítá s posledními známými hodnotami, platnými od " +
                 CzechDateText(FPeriod.From) + ".");
        const bool pensionAsked = FPeriod.Rules.SpouseRule == TSpouseRule::PensionRequired;
        Line("\nZadáno: čistá mzda " + CzechAmount(FIn.NetWage) + "; manžel/ka " +
             (FIn.Spouse ? "ano" : "ne") +
             (FIn.Spouse && pensionAsked && FIn.SpousePension ? " (přiznání důchodu doloženo)"
                                                              : "") +
             "; děti " + std::to_string(FIn.Children) + "; ostatní vyživované osoby " +
             std::to_string(FIn.OtherDependants) +
             (FWithTotals ? "; přednostní pohledávky " + CzechAmount(FIn.PriorityClaims) +
                                "; ostatní pohledávky " + CzechAmount(FIn.OtherClaims)
                          : std::string()) +
             (FForExecutions ? "; počet exekucí " + std::to_string(FIn.Executions) : "") + ".");
        Line(kAbbreviations);
        Line("");
    }

    void DecidingDate() {
        if (!FResolution.Wage) {
            Line("Počítá se se zvoleným obdobím, které obsahuje den " +
                 CzechDateText(FResolution.DecidingDay) +
                 "; měsíc mzdy ani den výplaty se nezkoumají.");
            return;
        }
        const TWageDates &wage = *FResolution.Wage;
        const year_month paidMonth{wage.Paid.year(), wage.Paid.month()};
        Line("Mzda za " + CzechMonthText(wage.Month) + ", vyplacená " +
             (wage.PaidGiven ? CzechDateText(wage.Paid) : CzechInMonthText(paidMonth)) + ".");
        if (FResolution.Choice == TPeriodChoice::PayoutYear) {
            Line(std::string(kPayoutYearRule) + " Použijí se hodnoty platné k " +
                 CzechDateText(FResolution.DecidingDay) + ".");
            const TLawPeriod *ofMonth = FTable.InForceOn(year_month_day{wage.Month / last});
            if (ofMonth != nullptr && ofMonth->DecidingDate == TDecidingDate::WagePeriod)
                Line("Za tento měsíc ještě platilo pravidlo výplatního období; přechodné "
                     "ustanovení NV 441/2024 Sb. (čl. II) pro takovou mzdu program neověřil a "
                     "počítá podle pravidla platného v den výplaty.");
        } else
            Line(std::string(kWageMonthRule) + " Použijí se hodnoty platné " +
                 CzechInMonthText(wage.Month) + ".");
    }

    void NonSeizable() {
        const TPeriodRules &rules = FPeriod.Rules;
        Step("Životní minimum jednotlivce: " + CzechAmount(rules.Subsistence));
        TableSource("životní minimum jednotlivce");
        Step("Náklady na bydlení (" + FPeriod.HousingReference +
             "): " + CzechAmount(rules.Housing));
        if (FPeriod.HousingParts.size() == 1)
            Detail("Výši stanoví: " + FPeriod.HousingParts.front().Source);
        else
            for (const THousingPart &part : FPeriod.HousingParts)
                Detail("z toho " + part.Label + ": " + CzechAmount(part.Amount) + " (" +
                       part.Source + ")");
        TableSource("náklady na bydlení");
        Step("Součet životního minima a nákladů na bydlení: " + CzechAmount(FR.Base));
        Step("Nezabavitelná částka na povinného: " + ShareText(rules.DebtorShare) + " součtu, " +
             ExactAmountText(FR.DebtorAmount));
        TableSource("nezabavitelná částka na povinného");
        Dependants();
        Step("Nezabavitelná částka celkem: " + ExactAmountText(FR.NonSeizableExact) +
             ", zaokrouhleno na celé koruny nahoru: " + CzechAmount(FR.NonSeizable));
        SourceLine(kNonSeizableRounding);
    }

    void Dependants() {
        const bool amended = FPeriod.Rules.SpouseRule == TSpouseRule::PensionRequired;
        Step("Nezabavitelná částka na každou vyživovanou osobu: " +
             ShareText(FPeriod.Rules.DependantShare) + " částky na povinného, " +
             ExactAmountText(FR.DependantAmount) +
             "; započteno osob: " + std::to_string(FR.DependantsCounted));
        TableSource("nezabavitelná částka na vyživovanou osobu");
        // NV 441/2024 Sb. put a sentence before this one when it brought the spouse's condition.
        Detail(std::string("Nezapočítává se osoba, v jejíž prospěch byl nařízen výkon rozhodnutí "
                           "(exekuce) pro výživné, dokud trvá (NV 595/2006 Sb., § 1 odst. 2 ") +
               (amended ? "věta čtvrtá, ve znění NV 441/2024 Sb.)." : "věta třetí)."));
        if (!FIn.Spouse)
            return;
        if (!FR.SpouseCounted)
            Detail(std::string(SpouseNotCountedNote()));
        else if (amended)
            Detail(std::string(SpouseCountedWithPensionNote()));
        else
            Detail("Manžel/ka se započítává jako vyživovaná osoba, i když má samostatný příjem.");
        TableSource("manžel jako vyživovaná osoba");
    }

    void Division() {
        const TPeriodRules &rules = FPeriod.Rules;
        Step("Zbytek čisté mzdy po odečtení nezabavitelné částky: " + CzechAmount(FIn.NetWage) +
             " − " + CzechAmount(FR.NonSeizable) + " = " + CzechAmount(FR.RestAboveNonSeizable) +
             (FIn.NetWage < FR.NonSeizable ? " (mzda nepřevyšuje nezabavitelnou částku)" : ""));
        Step("Hranice, nad kterou se zbytek mzdy srazí bez omezení: " +
             MultipleOfSumText(rules.ThresholdMultiple) + ", " + ExactAmountText(FR.Threshold));
        TableSource("částka, nad kterou se zbytek mzdy srazí bez omezení");
        Step("Zbytek do hranice: " + ExactAmountText(FR.PartUpToThreshold) +
             ", zaokrouhleno dolů na celé koruny dělitelné třemi: " +
             CzechAmount(FR.DivisibleByThree));
        if (FR.RemainderToDebtor > 0)
            Detail("Zbytek po zaokrouhlení dolů na částku dělitelnou třemi, " +
                   CzechAmount(FR.RemainderToDebtor) + ", zůstává povinnému.");
        SourceLine(kRestRounding);
        Step("Jedna třetina: " + CzechAmount(FR.Third) + ". " + kThirds);
        FourExecutions();
        Step("Zbytek nad hranicí, srazí se bez omezení: " + CzechAmount(FR.FullySeizable));
        TableSource("částka, nad kterou se zbytek mzdy srazí bez omezení");
        if (!FForExecutions)
            return;
        Step("Lze srazit pro přednostní pohledávky (druhá třetina a zbytek nad hranicí): " +
             CzechAmount(FR.PrioritySeizable));
        Detail(kPriorityFirstFromSecond);
        Detail("Lze srazit pro ostatní pohledávky (" +
               std::string(FR.FourExecutionsApplied ? "obě třetiny" : "první třetina") +
               "): " + CzechAmount(FR.OtherSeizable) +
               "; k tomu ze zbytku nad hranicí, co nevyčerpají přednostní pohledávky");
        // With one kind of claim the order in the first third changes nothing.
        if (FIn.PriorityClaims > 0 && FIn.OtherClaims > 0)
            Detail(std::string(kOrderInFirstThird) + (FIn.First == TFirstInLine::Other
                                                          ? kOtherDeliveredFirst
                                                          : kPriorityDeliveredFirst));
        Detail("Povinnému zůstává v každém případě: " + CzechAmount(FR.LeftAfterSeizable));
    }

    void FourExecutions() {
        if (FR.FourExecutionsApplied) {
            Detail("Při " + std::to_string(FIn.Executions) +
                   " exekucích se ostatní pohledávky srážejí i z druhé třetiny, pokud ji "
                   "nevyčerpají přednostní pohledávky (" +
                   kFourExecutionsLaw +
                   "). Výjimka pro povinné s nízkým důchodem podle téhož ustanovení se nezkoumá; "
                   "program ji nepočítá.");
            TableSource("čtyři a více exekucí");
        } else if (FIn.Executions >= 4) {
            Detail(std::string("Pravidlo pro čtyři a více exekucí (") + kFourExecutionsLaw +
                   ") v tomto období neplatí.");
        }
    }

    void Deductions() {
        if (FR.EmployerFee > 0 || FPeriod.Rules.EmployerFee > 0) {
            std::string fee = "Paušální náhrada plátce mzdy " + CzechAmount(FR.EmployerFee) + " (" +
                              kFeeLaw + ")";
            if (!FIn.EmployerFeeCharged)
                fee += " se neúčtuje";
            else {
                fee += " se sráží z první třetiny před všemi pohledávkami, navíc k nim";
                if (FPeriod.Rules.EmployerFeeCapped)
                    fee += ", nejvýše " + ShareText(FPeriod.Rules.EmployerFeeCap) +
                           " celkové sražené částky zaokrouhlená na celé koruny nahoru";
            }
            Step(fee + "; věřitelé přednostních pohledávek obdrží " +
                 CzechAmount(FR.PriorityReceived) + ", věřitelé ostatních pohledávek " +
                 CzechAmount(FR.OtherReceived) + ".");
            if (!FPeriod.EmployerFeeNote.empty())
                Detail(FPeriod.EmployerFeeNote);
        }
        Step("Sráží se pro přednostní pohledávky: " + CzechAmount(FR.PriorityDeducted) +
             " (zbývá zaplatit " + CzechAmount(FR.PriorityRest) + ")");
        Detail("Sráží se pro ostatní pohledávky: " + CzechAmount(FR.OtherDeducted) +
               " (zbývá zaplatit " + CzechAmount(FR.OtherRest) + ")");
        Step("Vyplatí se povinnému (čistá mzda po srážkách" +
             std::string(FR.EmployerFee > 0 ? " a paušální náhradě" : "") +
             "): " + CzechAmount(FR.TakeHome));
    }

    const TLawTable &FTable;
    const TPeriodResolution &FResolution;
    const TLawPeriod &FPeriod;
    const TGarnishmentInputs &FIn;
    const TGarnishmentResult &FR;
    const bool FWithTotals;
    const bool FForExecutions;
    std::string FOut;
    int FStep = 0;
};

} // namespace

std::string ExplainText(const TLawTable &table, const TPeriodResolution &resolution,
                        const TGarnishmentInputs &inputs, const TGarnishmentResult &result) {
    return TExplanation(table, resolution, inputs, result).Text();
}

std::string ExplainWageParts(const TLawTable &table, const TPeriodResolution &resolution,
                             const TGarnishmentInputs &inputs, const TGarnishmentResult &result,
                             int &steps, TWageDeduction deduction) {
    TExplanation explanation(table, resolution, inputs, result, false, deduction);
    explanation.WageParts();
    steps = explanation.Steps();
    return std::move(explanation.Out());
}
