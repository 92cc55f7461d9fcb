// The law of oddlužení: the dates of its wordings, the administrator's amounts of the decree's
// period, the plan's test and the Czech explanation of a month.
#include "InsolvencyExplanation.h"

#include "ClaimsExplanation.h"
#include "CzechAmount.h"
#include "Dates.h"
#include "Explanation.h"

using namespace std::chrono;

namespace {

constexpr year_month_day kReform2019 = 2019y / June / 1d;
constexpr year_month_day kReform2024 = 2024y / October / 1d;
constexpr int kLongestTerm = 60;

// The names of the administrator's values as the table's generator gives them.
constexpr std::string_view kRemunerationWhat = "odměna insolvenčního správce";
constexpr std::string_view kBeforeApprovalWhat =
    "odměna insolvenčního správce před schválením oddlužení";
constexpr std::string_view kVatWhat = "daň z přidané hodnoty";

constexpr const char *kAbbreviation =
    "Zkratka: IZ = zákon č. 182/2006 Sb., o úpadku a způsobech jeho řešení (insolvenční zákon).";
constexpr const char *kDeduction =
    "IZ § 398 odst. 3: dlužník splácí ze svých příjmů částku ve stejném rozsahu, v jakém z nich "
    "mohou být při výkonu rozhodnutí nebo při exekuci uspokojeny přednostní pohledávky";
constexpr const char *kAdministratorClaim =
    "odměna a hotové výdaje insolvenčního správce jsou pohledávkou za majetkovou podstatou (IZ "
    "§ 168 odst. 2 písm. a)) a hradí se před ostatními";
constexpr const char *kMaintenance =
    "výživné ze zákona je pohledávkou postavenou na roveň pohledávkám za majetkovou podstatou (IZ "
    "§ 169 odst. 1 písm. e))";
constexpr const char *kCreditors = "IZ § 398 odst. 3: částku rozvrhne dlužník prostřednictvím "
                                   "insolvenčního správce mezi nezajištěné věřitele podle poměru "
                                   "jejich pohledávek";

std::string Label(const std::vector<TClaim> &claims, std::size_t i) {
    return "pohledávka č. " + std::to_string(i + 1) + " „" + claims[i].Name + "“";
}

std::string PercentText(THaler part, THaler whole) {
    const auto hundredths = static_cast<int64_t>(__int128{part} * 10000 / whole);
    const std::string fraction = std::to_string(100 + hundredths % 100).substr(1);
    return std::to_string(hundredths / 100) + "," + fraction + " %";
}

class TInsolvencyExplanation {
public:
    TInsolvencyExplanation(const std::vector<TClaim> &claims, const TInsolvencyMonth &month)
        : FClaims(claims), FMonth(month) {}

    std::string &Out() { return FOut; }
    void Step(const std::string &text) { FOut += std::to_string(++FStep) + ". " + text + "\n"; }
    void Detail(const std::string &text) { FOut += "   " + text + "\n"; }
    void Continue(int steps) { FStep = steps; }

    void Deduction() {
        const TGarnishmentResult &d = FMonth.Division;
        Step("Srážka pro oddlužení: obě třetiny a zbytek nad hranicí, jako pro přednostní "
             "pohledávku: " +
             CzechAmount(d.Third) + " + " + CzechAmount(d.Third) + " + " +
             CzechAmount(d.FullySeizable) + " = " + CzechAmount(FMonth.Deducted));
        Detail("Předpis: " + std::string(kDeduction) + ".");
        Detail("Plátce mzdy ji posílá insolvenčnímu správci a paušální náhradu si nesráží (ta "
               "patří jen k výkonu rozhodnutí a exekuci). Vyplatí se dlužníkovi: " +
               CzechAmount(FMonth.TakeHome) + ".");
    }

    void Administrator(const TInsolvencyCase &facts, const TAdministratorTerms &a) {
        std::string what = facts.Joint ? "pro společné oddlužení manželů " : "";
        what += facts.BeforeApproval ? "za měsíc před schválením oddlužení" : "za měsíc";
        std::string amounts = "odměna " + CzechAmount(a.Remuneration) +
                              " a náhrada hotových výdajů " + CzechAmount(a.Expenses) + " " + what;
        if (a.VatPercent > 0)
            amounts += ", s DPH " + std::to_string(a.VatPercent) +
                       " %: " + CzechAmount(a.Due.Remuneration) + " + " +
                       CzechAmount(a.Due.Expenses);
        else
            amounts += ", správce není plátcem DPH";
        Step("Insolvenční správce: " + amounts + " = " + CzechAmount(a.Due.Total()) +
             "; uhrazeno " + CzechAmount(FMonth.Administrator));
        for (const TSourceRecord &source : a.Record->Sources)
            if (Applies(source.What, facts))
                Detail("Předpis (" + std::string(source.What) + "): " + source.Source);
        Detail("Pořadí: " + std::string(kAdministratorClaim) + ".");
    }

    void Maintenance() {
        Step("Běžné výživné za měsíc, každému oprávněnému celé, nestačí-li, poměrně podle jeho "
             "výše: " +
             CzechAmount(FMonth.CurrentMaintenance));
        Shares(&TInsolvencyShare::CurrentMaintenance, [](const TClaim &c) { return c.Monthly; });
        Detail("Předpis: " + std::string(kMaintenance) + ".");
        Step("Nedoplatky výživného, po běžném výživném, poměrně podle jejich výše: " +
             CzechAmount(FMonth.Arrears));
        Shares(&TInsolvencyShare::Arrears, [](const TClaim &c) { return c.Owed; });
        Detail("Nedoplatky jsou pohledávkou téže povahy (IZ § 169 odst. 1 písm. e)); že se hradí "
               "po běžném výživném a poměrně podle své výše, je výklad programu, zákon pořadí "
               "mezi nimi výslovně neuvádí.");
    }

    void Creditors() {
        Step("Nezajištěným věřitelům zbývá " +
             CzechAmount(FMonth.Creditors + FMonth.Undistributed) +
             "; rozdělí se podle poměru jejich pohledávek, v celých haléřích (zbylé haléře "
             "dostanou pohledávky s největším zbytkem), nikomu víc, než mu zbývá:");
        bool any = false;
        for (std::size_t i = 0; i < FClaims.size(); ++i) {
            if (!IsUnsecured(FClaims[i]))
                continue;
            any = true;
            Detail(Label(FClaims, i) + " (" + ClaimKindText(FClaims[i].Kind) + "): pohledávka " +
                   CzechAmount(FClaims[i].Owed) + ", obdrží " +
                   CzechAmount(FMonth.Shares[i].Creditor) + ", zbývá " +
                   CzechAmount(FMonth.Shares[i].Rest));
        }
        if (!any)
            Detail("žádný nezajištěný věřitel");
        Detail("Předpis: " + std::string(kCreditors) +
               ". Druh pohledávky (přednostní či ostatní) ani den doručení zde nerozhoduje.");
        if (FMonth.Undistributed > 0)
            Detail("Nerozděleno, všechny pohledávky jsou uhrazeny: " +
                   CzechAmount(FMonth.Undistributed));
    }

    void Term(const TInsolvencyTerm &term) {
        Step("Za " + std::to_string(term.Months.size()) +
             " měsíců se stejnou mzdou a hodnotami tohoto měsíce (zbytky pohledávek se přenášejí, "
             "poměr věřitelů zůstává podle pohledávek na začátku):");
        for (std::size_t i = 0; i < FClaims.size(); ++i)
            Detail(Label(FClaims, i) + ": obdrží " + CzechAmount(term.Received[i]) + ", zbývá " +
                   CzechAmount(term.Months.back().Shares[i].Rest));
        const std::string share = TermShareText(term);
        Detail("Nezajištění věřitelé celkem: " + CzechAmount(term.UnsecuredReceived) + " z " +
               CzechAmount(term.UnsecuredOwed) + (share.empty() ? "" : " (" + share + ")"));
    }

private:
    // The sources of the amounts the month takes: the remuneration of its phase, the expenses,
    // and VAT where it is charged.
    static bool Applies(std::string_view what, const TInsolvencyCase &facts) {
        if (what == kRemunerationWhat)
            return !facts.BeforeApproval;
        if (what == kBeforeApprovalWhat)
            return facts.BeforeApproval;
        return what != kVatWhat || facts.VatPayer;
    }

    template <class TWeight> void Shares(THaler TInsolvencyShare::*part, TWeight weight) {
        bool any = false;
        for (std::size_t i = 0; i < FClaims.size(); ++i) {
            if (IsUnsecured(FClaims[i]) || weight(FClaims[i]) == 0)
                continue;
            any = true;
            Detail(Label(FClaims, i) + ": potřebuje " + CzechAmount(weight(FClaims[i])) +
                   ", obdrží " + CzechAmount(FMonth.Shares[i].*part));
        }
        if (!any)
            Detail("žádná pohledávka");
    }

    const std::vector<TClaim> &FClaims;
    const TInsolvencyMonth &FMonth;
    std::string FOut;
    int FStep = 0;
};

// The plan ends after 3 years where the unsecured creditors have 60 % by then, otherwise it runs
// the 5 years.
void AddEarlyFulfilment(const TInsolvencyTerm &term, TPlanTest &test) {
    const THaler received = UnsecuredReceivedIn(term, EarlyFulfilmentMonths);
    const bool met =
        term.UnsecuredOwed > 0 && ShareMet(received, term.UnsecuredOwed, EarlyFulfilmentShare);
    test.EarlyFulfilment = met;
    test.Text += " Splnění oddlužení (IZ § 412a odst. 1): dostanou-li nezajištění věřitelé do 3 "
                 "let alespoň 60 % svých pohledávek, je oddlužení splněno po 3 letech, jinak "
                 "splácení trvá 5 let. Za " +
                 std::to_string(EarlyFulfilmentMonths) + " měsíců dostanou " +
                 CzechAmount(received) + " z " + CzechAmount(term.UnsecuredOwed) +
                 (term.UnsecuredOwed > 0 ? ", " + PercentText(received, term.UnsecuredOwed) : "") +
                 (met ? ": oddlužení je splněno po 3 letech." : ": splácení trvá 5 let.");
}

} // namespace

TInsolvencyRegime RegimeOfDecision(year_month_day decided) noexcept {
    if (decided < kReform2019)
        return TInsolvencyRegime::Before2019;
    return decided < kReform2024 ? TInsolvencyRegime::From2019 : TInsolvencyRegime::From2024;
}

std::optional<int> LawTermMonths(TInsolvencyRegime regime) noexcept {
    if (regime == TInsolvencyRegime::From2024)
        return std::nullopt;
    return kLongestTerm;
}

TAdministratorTerms AdministratorFor(const TLawTable &table, year_month month,
                                     const TInsolvencyCase &facts) {
    const year_month_day first = month / 1;
    const TAdministratorRecord *record = table.AdministratorOn(first);
    if (!record) {
        const auto known = table.AdministratorFirstDay();
        throw EInsolvencyLaw("odměnu insolvenčního správce program " +
                             (known ? "zná ověřenou až od " + CzechDateText(*known) +
                                          "; pro mzdu za " + CzechMonthText(month) + " ji nemá"
                                    : "v tabulce období nemá"));
    }
    if (facts.Joint && facts.BeforeApproval && !record->JointBeforeApprovalKnown)
        throw EInsolvencyLaw("odměnu insolvenčního správce při společném oddlužení manželů za "
                             "měsíc před schválením oddlužení program pro mzdu za " +
                             CzechMonthText(month) +
                             " nemá ověřenou (vyhláška č. 313/2007 Sb., § 3, ve znění vyhlášky "
                             "č. 253/2024 Sb.)");
    TAdministratorTerms terms;
    terms.Record = record;
    if (facts.BeforeApproval)
        terms.Remuneration = facts.Joint ? record->JointBeforeApproval : record->BeforeApproval;
    else
        terms.Remuneration = facts.Joint ? record->JointRemuneration : record->Remuneration;
    terms.Expenses = facts.Joint ? record->JointExpenses : record->Expenses;
    terms.VatPercent = facts.VatPayer ? record->VatPercent : 0;
    terms.Due = {WithVat(terms.Remuneration, terms.VatPercent),
                 WithVat(terms.Expenses, terms.VatPercent)};
    return terms;
}

std::string TermShareText(const TInsolvencyTerm &term) {
    return term.UnsecuredOwed == 0 ? "" : PercentText(term.UnsecuredReceived, term.UnsecuredOwed);
}

TPlanTest PlanTestOf(const TInsolvencyCase &facts, const TAdministratorTerms &administrator,
                     const TInsolvencyMonth &month, const TInsolvencyTerm *term) {
    const std::string decided = CzechDateText(facts.Decided);
    switch (RegimeOfDecision(facts.Decided)) {
    case TInsolvencyRegime::Before2019: {
        if (!term)
            return {std::nullopt, ""};
        const bool met = TermShareMet(*term, {30, 100});
        const std::string share = TermShareText(*term);
        return {met, "Podmínka oddlužení (IZ § 395 odst. 1 písm. b) ve znění do 31. 5. 2019, "
                     "rozhodnutí o úpadku " +
                         decided +
                         "): nezajištění věřitelé musí dostat alespoň 30 % svých "
                         "pohledávek. Za " +
                         std::to_string(term->Months.size()) + " měsíců dostanou " +
                         CzechAmount(term->UnsecuredReceived) + " z " +
                         CzechAmount(term->UnsecuredOwed) + (share.empty() ? "" : ", " + share) +
                         ": podmínka " + (met ? "je splněna." : "není splněna.")};
    }
    case TInsolvencyRegime::From2019: {
        TPlanTest test;
        test.Met = MonthlyMinimumMet(month, administrator.Due);
        test.Text = "Podmínka oddlužení (IZ § 395 odst. 1 písm. b) ve znění zákona č. 31/2019 Sb., "
                    "rozhodnutí o úpadku " +
                    decided +
                    "): ostatní věřitelé musí měsíčně dostat alespoň tolik, kolik činí odměna a "
                    "hotové výdaje správce, " +
                    CzechAmount(administrator.Due.Total()) + ". Nezajištění věřitelé dostanou " +
                    CzechAmount(month.Creditors) + ": podmínka " +
                    (*test.Met ? "je splněna." : "není splněna.");
        if (term && term->Months.size() >= EarlyFulfilmentMonths)
            AddEarlyFulfilment(*term, test);
        return test;
    }
    case TInsolvencyRegime::From2024:
        break;
    }
    return {std::nullopt,
            "Podmínka oddlužení: pro rozhodnutí o úpadku od 1. 10. 2024 (" + decided +
                ", insolvenční zákon ve znění zákona č. 252/2024 Sb.) program nejnižší plnění "
                "věřitelům ověřené nemá; posuďte je podle IZ § 395 v platném znění. Nezajištění "
                "věřitelé dostanou " +
                CzechAmount(month.Creditors) + " měsíčně."};
}

std::string ExplainInsolvencyText(const TLawTable &table, const TPeriodResolution &resolution,
                                  const TGarnishmentInputs &debtor,
                                  const std::vector<TClaim> &claims, const TInsolvencyCase &facts,
                                  const TAdministratorTerms &administrator,
                                  const TInsolvencyMonth &month, const TInsolvencyTerm *term) {
    TInsolvencyExplanation explanation(claims, month);
    std::string &out = explanation.Out();
    out = "Oddlužení plněním splátkového kalendáře: srážka ze mzdy a její rozdělení\n";
    out += "Rozhodnutí o úpadku: " + CzechDateText(facts.Decided) +
           (facts.DecidedGiven ? "" : " (nezadáno, bere se první den měsíce mzdy)") + ".\n";
    out += std::string(kAbbreviation) + "\n";
    int steps = 0;
    out += ExplainWageParts(table, resolution, debtor, month.Division, steps,
                            TWageDeduction::Insolvency);
    explanation.Continue(steps);
    explanation.Deduction();
    explanation.Administrator(facts, administrator);
    explanation.Maintenance();
    explanation.Creditors();
    const TPlanTest test = PlanTestOf(facts, administrator, month, term);
    if (!test.Text.empty())
        explanation.Step(test.Text);
    if (term)
        explanation.Term(*term);
    else if (facts.BeforeApproval)
        explanation.Step("Doba splácení běží od schválení oddlužení; tento měsíc je před ním.");
    else
        explanation.Step("Doba splácení: pro rozhodnutí o úpadku od 1. 10. 2024 (zákon č. "
                         "252/2024 Sb.) ji program ověřenou nemá; počet měsíců zadejte volbou "
                         "--months.");
    return out;
}
