// The batch of claims: the JSON object reader, the long form of CSV and JSON Lines, the debtors
// they give, the skipped debtors and every line accounted for.
#include "ClaimsBatch.h"
#include "BatchTestSupport.h"
#include "Claims.h"
#include "JsonLine.h"
#include "WagePeriods.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(JsonLineTest, ReadsFlatMembersAndOneLevelOfArrays) {
    TJsonLine json;
    ASSERT_EQ(json.Read(R"( {"a":"x\"\u00e9\ud83d\ude00", "n":-12.5e+3, "t":true, "f":false,)"
                        R"( "z":null, "c":[{"k":"v"},{},{"k":1}]} )"),
              "");
    const auto &members = json.Members();
    ASSERT_EQ(members.size(), 6u);
    EXPECT_EQ(members[0].Text, "x\"é\xF0\x9F\x98\x80");
    EXPECT_EQ(members[1].Text, "-12.5e+3");
    EXPECT_EQ(members[2].Text, "1");
    EXPECT_EQ(members[3].Text, "0");
    EXPECT_EQ(members[4].Text, "");
    ASSERT_TRUE(members[5].IsArray);
    ASSERT_EQ(members[5].Count, 3u);
    EXPECT_EQ(json.Object(members[5].First)[0].Text, "v");
    EXPECT_TRUE(json.Object(members[5].First + 1).empty());
    EXPECT_EQ(json.Object(members[5].First + 2)[0].Text, "1");
}

TEST(JsonLineTest, RefusesWhatIsNoFlatObjectAtItsByte) {
    const struct {
        const char *Line;
        const char *Reason;
    } cases[] = {
        {"", "JSON, bajt 1: čeká se „{“"},
        {"[1]", "JSON, bajt 1: čeká se „{“"},
        {R"({"a":1} x)", "JSON, bajt 9: za objektem je ještě text"},
        {R"({"a":1,"a":2})", "JSON, bajt 8: klíč „a“ je tam dvakrát"},
        {R"({"a":{"b":1}})", "JSON, bajt 6: objekt zde nelze"},
        {R"({"a":[{"b":[]}]})", "JSON, bajt 12: pole zde nelze"},
        {R"({"a":[1]})", "JSON, bajt 7: čeká se „{“"},
        {R"({"a":01})", "JSON, bajt 8: číslo nezačíná nulou"},
        {R"({"a":1.})", "JSON, bajt 8: za desetinnou tečkou chybí číslice"},
        {R"({"a":+1})", "JSON, bajt 6: čeká se hodnota: řetězec, číslo, true, false nebo null"},
        {R"({"a":"\x"})", "JSON, bajt 8: neznámá sekvence \\"},
        {R"({"a":"\ud800"})", "JSON, bajt 13: chybí druhá část dvojice \\u"},
        {"{\"a\":\"\t\"}", "JSON, bajt 7: řídicí znak v řetězci"},
        {R"({"a":"x)", "JSON, bajt 8: řetězec nemá konec"},
        {R"({"a" 1})", "JSON, bajt 6: čeká se „:“"},
        {R"({"a":1)", "JSON, bajt 7: čeká se „,“ nebo „}“"},
        {R"({a:1})", "JSON, bajt 2: čeká se řetězec v uvozovkách"},
    };
    TJsonLine json;
    for (const auto &c : cases)
        EXPECT_EQ(json.Read(c.Line), c.Reason) << c.Line;
}

// The period of 2026 for every line that gives no dates.
TRun RunLines(std::string_view input, std::optional<TBatchOutput> output = std::nullopt) {
    using namespace std::chrono;
    return RunBatchText(input, MaxJsonLineLength, 2026y / March / 1, "--period 2026-03", output);
}

const char *const kClaimsHeader =
    "id,period,claim,name,kind,delivered,deducted,received,rest,employer_fee,deducted_total,"
    "take_home,month,paid,period_choice\n";

// Jana's maintenance takes 9500 (3500 current, 6000 arrears) of the 35 000, Banka 4382.
const char *const kTwoClaimsCsv =
    "E1,2026-01-01,1,Jana,maintenance,2025-04-01,9500.00,9500.00,0.00,50.00,13932.00,21068.00,,,"
    "period\n"
    "E1,2026-01-01,2,Banka,other,2025-09-15,4382.00,4382.00,45618.00,50.00,13932.00,21068.00,,,"
    "period\n";

TEST(ClaimsBatchTest, LongFormAndJsonLinesGiveTheSameDivision) {
    const TRun csv = RunLines("ID,Net,Name,Kind,Delivered,Amount,Monthly\n"
                              "E1,35000,Jana,maintenance,2025-04-01,6000,3500\n"
                              "\n"
                              "E1,35000.00,Banka,other,2025-09-15,50000,\n");
    EXPECT_EQ(csv.Errors, "");
    EXPECT_EQ(csv.Output, std::string(kClaimsHeader) + kTwoClaimsCsv);
    const char *const json =
        R"({"id":"E1","net":35000,"claims":[{"name":"Jana","kind":"maintenance",)"
        R"("delivered":"2025-04-01","amount":"6000","monthly":3500},{"name":"Banka",)"
        R"("kind":"other","delivered":"2025-09-15","amount":50000,"monthly":null}]})"
        "\n";
    const TRun jsonToCsv = RunLines(json, TBatchOutput::Csv);
    EXPECT_EQ(jsonToCsv.Output, csv.Output);
    const TRun jsonLines = RunLines(json);
    EXPECT_EQ(jsonLines.Output,
              R"({"id":"E1","period":"2026-01-01","month":null,"paid":null,)"
              R"("period_choice":"period","claims":[{"name":"Jana","kind":"maintenance",)"
              R"("delivered":"2025-04-01","deducted":9500.00,"received":9500.00,"rest":0.00},)"
              R"({"name":"Banka","kind":"other","delivered":"2025-09-15","deducted":4382.00,)"
              R"("received":4382.00,"rest":45618.00}],"employer_fee":50.00,)"
              R"("deducted_total":13932.00,"take_home":21068.00})"
              "\n");
    for (const TRun *run : {&csv, &jsonLines}) {
        EXPECT_EQ(run->Summary.Debtors, 1u);
        EXPECT_EQ(run->Summary.DebtorsSkipped, 0u);
        EXPECT_TRUE(run->Summary.Claims);
    }
    EXPECT_EQ(csv.Outcomes,
              (std::vector<std::pair<std::uint64_t, TLineOutcome>>{{1, TLineOutcome::Header},
                                                                   {2, TLineOutcome::Result},
                                                                   {3, TLineOutcome::Blank},
                                                                   {4, TLineOutcome::Result}}));
}

TEST(ClaimsBatchTest, ADebtorWithABadLineIsSkippedAndEveryLineAccountedFor) {
    const TRun run =
        RunLines("id,net,name,kind,delivered,amount\n"
                 "A,20000,X,other,2025-01-01,100\n"
                 "A,20001,Y,other,2025-01-01,100\n" // a wage that differs from the first line's
                 "B,20000,X,other,2025-01-01,1a\n"  // a bad claim
                 "B,,Y,other,2025-01-01,100\n"
                 "C,20000,X,other,2025-01-01,100\n"
                 "\"C,20000\n" // whose debtor cannot be told: C and D are both skipped
                 "D,20000,X,other,2025-01-01,100\n"
                 "E,20000,X,other,2025-01-01,100\n"
                 ",20000,X,other,2025-01-01,100\n" // no id: a debtor of its own line
                 ",20000,X,other,2025-01-01,100\n");
    EXPECT_EQ(run.Errors,
              "řádek 3: sloupec net: „20001“ se liší od prvního řádku zaměstnance (řádek 2: "
              "„20000“)\n"
              "zaměstnanec „A“ (řádky 2 až 3) se nepočítá: chybný řádek 3\n"
              "řádek 4: pohledávka č. 1 „X“: sloupec amount: „1a“ není částka v korunách "
              "(číslice, nejvýše dvě desetinná místa za čárkou nebo tečkou)\n"
              "zaměstnanec „B“ (řádky 4 až 5) se nepočítá: chybný řádek 4\n"
              "řádek 7: neuzavřené uvozovky\n"
              "zaměstnanec „C“ (řádek 6) se nepočítá: chybný řádek 7\n"
              "zaměstnanec „D“ (řádek 8) se nepočítá: chybný řádek 7\n");
    EXPECT_EQ(run.Summary.Lines, 11u);
    EXPECT_EQ(run.Summary.Errors, 3u);
    EXPECT_EQ(run.Summary.Results, 7u);
    EXPECT_EQ(run.Summary.Debtors, 3u);
    EXPECT_EQ(run.Summary.DebtorsSkipped, 4u);
    ASSERT_EQ(run.Outcomes.size(), 11u);
    for (std::size_t i = 0; i < run.Outcomes.size(); ++i)
        EXPECT_EQ(run.Outcomes[i].first, i + 1);
    const std::string &out = run.Output;
    EXPECT_NE(out.find("\nE,"), std::string::npos);
    EXPECT_NE(out.find("\n10,"), std::string::npos);
    EXPECT_NE(out.find("\n11,"), std::string::npos);
}

TEST(ClaimsBatchTest, RepeatedWageFieldsAgreeByValue) {
    const TRun run = RunLines("id,net,children,executions,name,kind,delivered,amount\n"
                              "A,20000,1,,X,other,2025-01-01,100\n"
                              "A,20000.00,01,,Y,other,2025-01-01,100\n"
                              "A,,,,Z,other,2025-01-01,100\n");
    EXPECT_EQ(run.Errors, "");
    EXPECT_EQ(run.Summary.Debtors, 1u);
}

TEST(ClaimsBatchTest, TheEngineRefusingADebtorNamesTheLineOfTheClaim) {
    const TRun run = RunLines("id,net,name,kind,delivered,amount,monthly\n"
                              "A,20000,X,other,2025-01-01,100,\n"
                              "A,,Y,other,2025-01-01,100,5\n");
    EXPECT_EQ(run.Errors, "řádek 3: Běžné výživné pohledávky č. 2 „Y“ 5.00 lze zadat jen u "
                          "výživného a náhradního výživného.; zaměstnanec „A“ (řádky 2 až 3) se "
                          "nepočítá\n");
    EXPECT_EQ(run.Summary.DebtorsSkipped, 1u);
    EXPECT_EQ(run.Summary.Errors, 0u);
}

TEST(ClaimsBatchTest, HeadersOfClaimsThatAreRefused) {
    const struct {
        const char *Header;
        const char *Reason;
    } cases[] = {
        {"id,net,priority,name,kind,delivered,amount",
         "sloupec priority nelze použít se sloupci pohledávek (name, kind, delivered, amount, "
         "monthly), které nesou každou pohledávku zvlášť"},
        {"net,name,first,kind,delivered,amount", "sloupec first nelze použít"},
        {"net,name,delivered,amount", "chybí sloupec kind"},
        {"id,name,kind,delivered,amount", "chybí sloupec net (čistá mzda)"},
        {"net,name,kind,delivered,amount,Name", "sloupec name je tam dvakrát"},
        {"net,net,name,kind,delivered,amount", "sloupec net je tam dvakrát"},
        {"net,name,kind,delivered,amount,x", "neznámý sloupec „x“"},
    };
    for (const auto &c : cases) {
        const TRun run = RunLines(std::string(c.Header) + "\n1,2,3\n");
        EXPECT_TRUE(run.Summary.HeaderRefused) << c.Header;
        EXPECT_TRUE(run.Errors.starts_with(std::string("řádek 1: hlavička: ") + c.Reason))
            << run.Errors;
        EXPECT_EQ(run.Summary.Lines, 1u) << c.Header;
    }
}

TEST(ClaimsBatchTest, BadJsonLinesAreDebtorsSkipped) {
    const char *const claim = R"({"name":"X","kind":"other","delivered":"2025-01-01","amount":1})";
    const struct {
        std::string Line;
        const char *Message;
    } cases[] = {
        {R"({"net":20000})", "chybí klíč claims (pole pohledávek)"},
        {R"({"net":20000,"claims":[]})", "klíč claims: žádná pohledávka"},
        {R"({"net":20000,"claims":"x"})", "klíč claims: čeká se pole pohledávek […]"},
        {std::string(R"({"net":20000,"other":5,"claims":[)") + claim + "]}",
         "neznámý klíč „other“ (známé: id, net, spouse, children, other_dependants, executions, "
         "spouse_pension, employer_fee, month, paid, insolvency, decided, administrator_vat, "
         "joint, before_approval, claims)"},
        {std::string(R"({"net":"1a","claims":[)") + claim + "]}", "klíč net: „1a“ není částka"},
        {std::string(R"({"net":20000,"spouse":2,"claims":[)") + claim + "]}",
         "klíč spouse: „2“ není 0 ani 1"},
        {R"({"net":20000,"claims":[{"name":"X","kind":"other","amount":1}]})",
         "pohledávka č. 1 „X“: chybí klíč delivered"},
        {R"({"net":20000,"claims":[{"name":"X","kind":"loan","delivered":"2025-01-01"}]})",
         "pohledávka č. 1 „X“: klíč kind: „loan“ není žádný z druhů"},
        {R"({"net":20000,"claims":[{"nam":"X"}]})", "pohledávka č. 1: neznámý klíč „nam“"},
        {std::string(R"({"net":20000,"month":"2026-13","claims":[)") + claim + "]}",
         "sloupec month: „2026-13“ není měsíc"},
        {R"({"net":20000,"claims":[{"name":"X")", "JSON, bajt 35: čeká se „,“ nebo „}“"},
    };
    for (const auto &c : cases) {
        // After a blank line, which the batch passes over before it knows its form.
        const TRun run = RunLines("\n" + c.Line + "\n");
        EXPECT_TRUE(run.Errors.starts_with(std::string("řádek 2: ") + c.Message)) << run.Errors;
        EXPECT_EQ(run.Output, "") << c.Line;
        EXPECT_EQ(run.Summary.Errors, 1u) << c.Line;
        EXPECT_EQ(run.Summary.DebtorsSkipped, 1u) << c.Line;
        EXPECT_EQ(run.Outcomes.back(), std::make_pair(std::uint64_t{2}, TLineOutcome::Error));
    }
}

TEST(ClaimsBatchTest, LineLengthsOfEachForm) {
    const std::string claim = R"({"name":"X","kind":"other","delivered":"2025-01-01","amount":1})";
    std::string many = R"({"net":20000,"claims":[)" + claim;
    for (std::size_t i = 1; i < MaxClaimCount; ++i)
        many += "," + claim;
    many += "]}\n";
    ASSERT_GT(many.size(), 4096u * 10);
    const TRun json = RunLines(many);
    EXPECT_EQ(json.Errors, "");
    EXPECT_EQ(json.Summary.Debtors, 1u);

    const TRun longCsv = RunLines("net,name,kind,delivered,amount\n20000,X,other,2025-01-01," +
                                  std::string(4096, '1') + "\n");
    EXPECT_EQ(longCsv.Errors, "řádek 2: řádek je delší než 4096 bajtů\n");
    const TRun longPlain = RunLines("net\n" + std::string(5000, ' ') + "\n");
    EXPECT_EQ(longPlain.Errors, "řádek 2: řádek je delší než 4096 bajtů\n");
    EXPECT_FALSE(longPlain.Summary.Claims);
}

} // namespace
