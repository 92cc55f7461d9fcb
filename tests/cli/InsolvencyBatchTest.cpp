// Debtors in oddlužení in a batch of claims: the case's facts from the columns, the keys and the
// options, the figures of the command's own month of oddlužení, the CSV with the columns of
// oddlužení, and the refusals.
#include "BatchTestSupport.h"
#include "CalcCommand.h"
#include "ClaimsBatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::chrono;

// Every line without dates under the period of March 2026, the wage month taken as March.
TRun RunLines(std::string_view input, std::optional<TBatchOutput> output = std::nullopt,
              TBatchInsolvency insolvency = {}, std::optional<TCsvStyle> style = std::nullopt) {
    return RunBatchText(input, MaxJsonLineLength, 2026y / March / 1, "--period 2026-03", output,
                        style, insolvency);
}

TBatchInsolvency InInsolvency() {
    TBatchInsolvency insolvency;
    insolvency.Insolvency = true;
    return insolvency;
}

// An execution debtor and one in oddlužení, 2026, the wage for March: E1 as a plain batch of
// claims divides it; I1 deducts 11 230 Kč, 1 089 Kč of it to the administrator, the child's
// 3 000 Kč and arrears of 4 500 Kč, and 2 641 Kč to Banka.
const char *const kMixedCsv =
    "id,net,children,insolvency,decided,name,kind,delivered,amount,monthly\n"
    "E1,35000,,no,,Jana,maintenance,2025-04-01,6000,3500\n"
    "E1,,,,,Banka,other,2025-09-15,50000,\n"
    "I1,38000,2,yes,2024-06-14,Výživné Petr,maintenance,2023-01-10,4500,3000\n"
    "I1,38000,2,yes,,Banka,other,2023-02-01,480000,\n";

const char *const kMixedJson =
    R"({"id":"E1","net":35000,"insolvency":"no","claims":[{"name":"Jana","kind":"maintenance",)"
    R"("delivered":"2025-04-01","amount":6000,"monthly":3500},{"name":"Banka","kind":"other",)"
    R"("delivered":"2025-09-15","amount":50000}]})"
    "\n"
    R"({"id":"I1","net":38000,"children":2,"insolvency":"yes","decided":"2024-06-14",)"
    R"("claims":[{"name":"Výživné Petr","kind":"maintenance","delivered":"2023-01-10",)"
    R"("amount":4500,"monthly":3000},{"name":"Banka","kind":"other","delivered":"2023-02-01",)"
    R"("amount":480000}]})"
    "\n";

TEST(InsolvencyBatchTest, AMixedFileInEachFormAndEachOutput) {
    const char *const header =
        "id,period,claim,name,kind,delivered,deducted,received,rest,employer_fee,deducted_total,"
        "take_home,month,paid,period_choice,insolvency,decided,current_maintenance,arrears,"
        "creditor,administrator,minimum_met\n";
    const std::string lines =
        "E1,2026-01-01,1,Jana,maintenance,2025-04-01,9500.00,9500.00,0.00,50.00,13932.00,"
        "21068.00,,,period,no,,,,,,\n"
        "E1,2026-01-01,2,Banka,other,2025-09-15,4382.00,4382.00,45618.00,50.00,13932.00,"
        "21068.00,,,period,no,,,,,,\n"
        "I1,2026-01-01,1,Výživné Petr,maintenance,2023-01-10,7500.00,7500.00,0.00,0.00,11230.00,"
        "26770.00,,,period,yes,2024-06-14,3000.00,4500.00,0.00,1089.00,yes\n"
        "I1,2026-01-01,2,Banka,other,2023-02-01,2641.00,2641.00,477359.00,0.00,11230.00,"
        "26770.00,,,period,yes,2024-06-14,0.00,0.00,2641.00,1089.00,yes\n";
    const TRun csv = RunLines(kMixedCsv);
    EXPECT_EQ(csv.Errors, "");
    EXPECT_EQ(csv.Output, header + lines);
    EXPECT_EQ(csv.Summary.Debtors, 2u);
    // From JSON lines, --insolvency gives CSV its columns of oddlužení; E1 says no.
    EXPECT_EQ(RunLines(kMixedJson, TBatchOutput::Csv, InInsolvency()).Output, csv.Output);

    std::string semicolon = std::string("\xEF\xBB\xBF") + header + lines;
    for (char &c : semicolon)
        c = c == ',' ? ';' : c == '.' ? ',' : c;
    EXPECT_EQ(RunLines(kMixedCsv, std::nullopt, {}, TCsvStyle::Semicolon).Output, semicolon);

    const TRun jsonLines = RunLines(kMixedJson);
    EXPECT_EQ(jsonLines.Errors, "");
    EXPECT_EQ(RunLines(kMixedCsv, TBatchOutput::JsonLines).Output, jsonLines.Output);
    const std::size_t second = jsonLines.Output.find('\n') + 1;
    EXPECT_TRUE(jsonLines.Output.starts_with(R"({"id":"E1","period":"2026-01-01",)"));
    EXPECT_TRUE(jsonLines.Output.substr(second).starts_with(
        R"({"id":"I1","period":"2026-01-01","month":null,"paid":null,)"
        R"("period_choice":"period","decided":"2024-06-14","administrator":{)"))
        << jsonLines.Output;
}

// Without the columns of oddlužení and --insolvency, a batch of claims writes as it always has.
TEST(InsolvencyBatchTest, AFileWithoutOddluzeniKeepsItsColumns) {
    const TRun run =
        RunLines("id,net,name,kind,delivered,amount\nA,20000,X,other,2025-01-01,100\n");
    EXPECT_TRUE(run.Output.starts_with(
        "id,period,claim,name,kind,delivered,deducted,received,rest,employer_fee,deducted_total,"
        "take_home,month,paid,period_choice\nA,"))
        << run.Output;
}

struct TClaimText {
    const char *Name;
    const char *Kind;
    const char *Delivered;
    const char *Amount;
    const char *Monthly;
};

// A debtor as the command takes it and as a JSON line gives it; facts by their keys, the options
// named alike.
struct TDebtorCase {
    const char *Month;
    const char *Net;
    const char *Children;
    std::vector<std::pair<const char *, const char *>> Facts;
    std::vector<TClaimText> Claims;
};

std::vector<std::string> CommandOf(const TDebtorCase &c) {
    std::vector<std::string> arguments{"pradolin-calc", "--month",    c.Month,    "--net",
                                       c.Net,           "--children", c.Children, "--insolvency",
                                       "--format",      "json"};
    for (const auto &[key, value] : c.Facts) {
        std::string option = std::string("--") + key;
        std::ranges::replace(option, '_', '-');
        arguments.push_back(option);
        if (option != "--joint" && option != "--before-approval")
            arguments.push_back(value);
    }
    for (const TClaimText &claim : c.Claims) {
        arguments.push_back("--claim");
        arguments.push_back(std::string("name=") + claim.Name + ";kind=" + claim.Kind +
                            ";delivered=" + claim.Delivered + ";amount=" + claim.Amount +
                            ";monthly=" + claim.Monthly);
    }
    return arguments;
}

std::string JsonLineOf(const TDebtorCase &c) {
    std::string line = std::string(R"({"id":"D","insolvency":"yes","month":")") + c.Month +
                       R"(","net":)" + c.Net + R"(,"children":)" + c.Children;
    for (const auto &[key, value] : c.Facts)
        line += std::string(",\"") + key + "\":\"" + value + "\"";
    line += R"(,"claims":[)";
    for (const TClaimText &claim : c.Claims)
        line += std::string(line.back() == '[' ? "" : ",") + R"({"name":")" + claim.Name +
                R"(","kind":")" + claim.Kind + R"(","delivered":")" + claim.Delivered +
                R"(","amount":)" + claim.Amount + R"(,"monthly":")" + claim.Monthly + "\"}";
    return line + "]}\n";
}

TEST(InsolvencyBatchTest, ADebtorsFiguresAreTheCommandsForTheSameCase) {
    const TDebtorCase cases[] = {
        {"2026-03",
         "38000",
         "2",
         {{"decided", "2024-06-14"}},
         {{"Výživné", "maintenance", "2023-01-10", "4500", "3000"},
          {"Banka", "other", "2023-02-01", "480000", ""},
          {"Finanční úřad", "priority", "2024-02-01", "164000", ""}}},
        // Decided before 1 June 2019: the act's five years, and the plan's test over them.
        {"2018-05", "20000", "0", {}, {{"Banka", "other", "2012-01-01", "2000000", ""}}},
        {"2025-02",
         "45000",
         "1",
         {{"decided", "2024-11-01"}, {"administrator_vat", "no"}, {"joint", "yes"}},
         {{"A", "other", "2024-01-01", "90000", ""}, {"B", "other", "2024-03-01", "10000", ""}}},
        {"2026-03",
         "30000",
         "0",
         {{"before_approval", "yes"}},
         {{"A", "other", "2024-01-01", "50000", ""}}},
    };
    for (const TDebtorCase &c : cases) {
        TStringSink out;
        TStringSink err;
        TCommandIo io{out, err, -1, false, 2026y / December / 18};
        ASSERT_EQ(RunCalcCommand(CommandOf(c), TLawTable::BuiltIn(), io), ExitSuccess)
            << err.Text();
        const TRun batch = RunLines(JsonLineOf(c));
        EXPECT_EQ(batch.Errors, "");
        ASSERT_TRUE(batch.Output.starts_with(R"({"id":"D",)")) << batch.Output;
        EXPECT_EQ("{" + batch.Output.substr(10), out.Text()) << c.Month << " " << c.Net;
    }
}

// A debtor's facts from the options where its fields leave them empty, as though it gave them:
// for JSON lines the wage month is March 2026, whose first day decides by default.
TEST(InsolvencyBatchTest, FactsDefaultToTheOptionsAndThenToTheCommandsDefaults) {
    TBatchInsolvency decidedVatJoint = InInsolvency();
    decidedVatJoint.Decided = 2024y / June / 14;
    decidedVatJoint.VatPayer = false;
    decidedVatJoint.Joint = true;
    TBatchInsolvency vatOnly;
    vatOnly.VatPayer = false;
    TBatchInsolvency jointOnly;
    jointOnly.Joint = true;
    const struct {
        TBatchInsolvency Options;
        const char *Given;
        const char *Explicit; ///< the same case with every fact in the line
    } cases[] = {
        {InInsolvency(), "",
         R"("insolvency":"yes","decided":"2026-03-01","administrator_vat":"yes","joint":"no",)"
         R"("before_approval":"no",)"},
        {decidedVatJoint, "",
         R"("insolvency":"yes","decided":"2024-06-14","administrator_vat":"no","joint":"yes",)"},
        {decidedVatJoint, R"("decided":"2019-01-01","joint":"no",)",
         R"("insolvency":"yes","decided":"2019-01-01","administrator_vat":"no",)"},
        {InInsolvency(), R"("insolvency":"no",)", ""},
        {vatOnly, R"("insolvency":"yes",)", R"("insolvency":"yes","administrator_vat":"no",)"},
        {jointOnly, "", ""},
    };
    const auto line = [](const char *facts) {
        return std::string(R"({"id":"D","month":"2026-03","net":38000,)") + facts +
               R"("claims":[{"name":"A","kind":"other","delivered":"2024-01-01",)"
               R"("amount":90000}]})"
               "\n";
    };
    for (const auto &c : cases) {
        const TRun given = RunLines(line(c.Given), std::nullopt, c.Options);
        const TRun explicitly = RunLines(line(c.Explicit));
        EXPECT_EQ(given.Errors, "") << c.Given;
        EXPECT_EQ(given.Output, explicitly.Output) << c.Given << " | " << c.Explicit;
    }
}

TEST(InsolvencyBatchTest, LaterLinesMayRepeatTheFactsByValue) {
    const TRun run = RunLines("id,net,insolvency,decided,joint,name,kind,delivered,amount\n"
                              "A,20000,yes,,,X,other,2025-01-01,100\n"
                              "A,,yes,2026-03-01,no,Y,other,2025-01-01,100\n");
    EXPECT_EQ(run.Errors, "");
    EXPECT_EQ(run.Summary.Debtors, 1u);
}

TEST(InsolvencyBatchTest, BadFactsSkipTheDebtorNamingTheLine) {
    const std::string header =
        "id,net,executions,insolvency,decided,administrator_vat,joint,before_approval,name,kind,"
        "delivered,amount,monthly\n";
    const char *const claim = "X,other,2025-01-01,100,\n";
    const auto csv = [&](std::initializer_list<const char *> debtors) {
        std::string text = header;
        for (const char *debtor : debtors)
            text += std::string(debtor) + claim;
        return text;
    };
    const char *const skipped = "zaměstnanec „A“ (řádek 2) se nepočítá: chybný řádek 2\n";
    const char *const jsonClaims =
        R"("claims":[{"name":"X","kind":"other","delivered":"2025-01-01","amount":1}]})";
    const struct {
        std::string Input;
        std::string Errors;
        std::optional<TBatchOutput> Output = std::nullopt;
    } cases[] = {
        {csv({"A,30000,,maybe,,,,,"}),
         std::string("řádek 2: sloupec insolvency: „maybe“ není yes ani no\n") + skipped},
        {csv({"A,30000,,yes,,ano,,,"}),
         std::string("řádek 2: sloupec administrator_vat: „ano“ není yes ani no\n") + skipped},
        {csv({"A,30000,,yes,2024-02-30,,,,"}),
         std::string("řádek 2: sloupec decided: „2024-02-30“ není den ve tvaru RRRR-MM-DD\n") +
             skipped},
        {csv({"A,30000,,,,,yes,,"}),
         std::string("řádek 2: sloupec joint: „yes“ patří jen k oddlužení (insolvency yes), ne k "
                     "exekuci\n") +
             skipped},
        {csv({"A,30000,2,yes,,,,,"}),
         std::string("řádek 2: sloupec executions: „2“ patří jen k exekuci, ne k oddlužení "
                     "(insolvency yes)\n") +
             skipped},
        {csv({"A,30000,,yes,2024-06-14,,,,", "A,,,,2024-06-15,,,,"}),
         "řádek 3: sloupec decided: „2024-06-15“ se liší od prvního řádku zaměstnance (řádek 2: "
         "„2024-06-14“)\nzaměstnanec „A“ (řádky 2 až 3) se nepočítá: chybný řádek 3\n"},
        {csv({"A,30000,,,,,,,", "A,30000,,yes,,,,,"}),
         "řádek 3: sloupec insolvency: „yes“ se liší od prvního řádku zaměstnance (řádek 2: „“)\n"
         "zaměstnanec „A“ (řádky 2 až 3) se nepočítá: chybný řádek 3\n"},
        {header + "A,30000,,yes,,,,,X,other,2025-01-01,100,\n"
                  "A,,,,,,,,Stát,advanced-maintenance,2025-01-01,100,10\n",
         "řádek 3: Pohledávka č. 2 „Stát“: náhradní výživné program v oddlužení nepočítá (jeho "
         "pořadí v insolvenčním zákoně nemá ověřené); zadejte ji jako druh other.; zaměstnanec "
         "„A“ (řádky 2 až 3) se nepočítá\n"},
        {std::string(R"({"net":30000,"insolvency":"ano",)") + jsonClaims + "\n",
         "řádek 1: klíč insolvency: „ano“ není yes ani no\n"},
        {std::string(R"({"net":30000,"insolvency":"yes",)") + jsonClaims + "\n",
         "řádek 1: klíč insolvency: oddlužení se do CSV zapíše jen s volbou --insolvency, která "
         "dá výstupu sloupce oddlužení\n",
         TBatchOutput::Csv},
    };
    for (const auto &c : cases) {
        const TRun run = RunLines(c.Input, c.Output);
        EXPECT_EQ(run.Errors, c.Errors) << c.Input;
        EXPECT_EQ(run.Summary.Debtors, 0u) << c.Input;
        EXPECT_EQ(run.Summary.DebtorsSkipped, 1u) << c.Input;
    }
}

// A case the law's table has no amount for: spouses' joint petition before approval in 2026.
TEST(InsolvencyBatchTest, ACaseTheLawRefusesSkipsTheDebtorAtItsFirstLine) {
    const TRun run = RunLines("id,net,insolvency,joint,before_approval,name,kind,delivered,amount\n"
                              "A,30000,yes,yes,yes,X,other,2025-01-01,100\n"
                              "A,,,,,Y,other,2025-01-01,100\n"
                              "B,30000,yes,yes,,X,other,2025-01-01,100\n");
    EXPECT_TRUE(run.Errors.starts_with("řádek 2: odměnu insolvenčního správce při společném "
                                       "oddlužení manželů"))
        << run.Errors;
    EXPECT_TRUE(run.Errors.ends_with("; zaměstnanec „A“ (řádky 2 až 3) se nepočítá\n"))
        << run.Errors;
    EXPECT_EQ(run.Summary.Debtors, 1u);
    EXPECT_NE(run.Output.find("\nB,"), std::string::npos);
}

TEST(InsolvencyBatchTest, APlainBatchRefusesOddluzeniInItsHeader) {
    TBatchInsolvency joint;
    joint.Joint = true;
    const char *const why = " patří jen k dávce pohledávek (sloupce name, kind, delivered, "
                            "amount, monthly, nebo JSON Lines): oddlužení potřebuje pohledávky "
                            "jednotlivě; soubor se nezpracuje\n";
    const struct {
        const char *Input;
        TBatchInsolvency Options;
        std::string Errors;
    } cases[] = {
        {"net,insolvency\n30000,yes\n",
         {},
         std::string("řádek 1: hlavička: sloupec insolvency") + why},
        {"id,net,Before_Approval\n",
         {},
         std::string("řádek 1: hlavička: sloupec before_approval") + why},
        {"net\n30000\n", InInsolvency(),
         std::string("řádek 1: hlavička: volba --insolvency") + why},
        {"net\n30000\n", joint, std::string("řádek 1: hlavička: volba --joint") + why},
    };
    for (const auto &c : cases) {
        const TRun run = RunLines(c.Input, std::nullopt, c.Options);
        EXPECT_TRUE(run.Summary.HeaderRefused) << c.Input;
        EXPECT_EQ(run.Errors, c.Errors);
        EXPECT_EQ(run.Output, "");
    }
}

TEST(InsolvencyBatchTest, FirstIsRefusedForABatchOfClaims) {
    for (const char *input : {kMixedCsv, kMixedJson}) {
        const TRun run =
            RunBatchText(input, MaxJsonLineLength, 2026y / March / 1, "--period 2026-03",
                         std::nullopt, std::nullopt, {}, TFirstInLine::Other);
        EXPECT_TRUE(run.Summary.HeaderRefused);
        EXPECT_EQ(run.Errors, "řádek 1: volbu --first nelze použít s dávkou pohledávek (sloupce "
                              "name, kind, delivered, amount, monthly, nebo JSON Lines), které "
                              "nesou každou pohledávku zvlášť; soubor se nezpracuje\n");
        EXPECT_EQ(run.Output, "");
        EXPECT_EQ(run.Outcomes,
                  (std::vector<std::pair<std::uint64_t, TLineOutcome>>{{1, TLineOutcome::Error}}));
    }
}

} // namespace
