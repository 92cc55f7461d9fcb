// pradolin-calc. The options are read by CLI11; every figure is the engine's; this file only reads
// the options, finds the period and writes what the engine gives.
#include "CalcCommand.h"

#include "ClaimSchedule.h"
#include "ClaimsBatch.h"
#include "ClaimsExplanation.h"
#include "ClaimsFormat.h"
#include "ClaimsInput.h"
#include "Dates.h"
#include "Explanation.h"
#include "HalerText.h"
#include "HelpFormatter.h"
#include "InsolvencyCase.h"
#include "InsolvencyFormat.h"
#include "LawTexts.h"
#include "PeriodTexts.h"
#include "Progress.h"
#include "ResultFormat.h"
#include "TextForms.h"
#include "WagePeriods.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Format() yields Text where --format is absent, while RunBatch starts from Csv and refuses Text,
// so the default depends on the mode and not on this type.
enum class TFormat { Text, Json, Csv };

/// A command that cannot run, with its exit status and its message.
class ECommand final : public Exception {
public:
    // The status travels with the message up to RunCalcCommand, which prints the message and
    // returns the status as the exit code of the process.
    ECommand(int status, const std::string &message) : Exception(message), FStatus(status) {}
    int Status() const noexcept { return FStatus; }

private:
    int FStatus;
};

// For a command line that is wrong in itself: an unknown option, a value of the wrong form,
// options that exclude each other. Being noreturn, it can end functions such as First() and
// Format(), which have no value to return on that path.
[[noreturn]] void Usage(const std::string &message) {
    throw ECommand(ExitUsage, message);
}

// For a well-formed command that still cannot give its result: a file that does not open, a date
// without a period, a value the engine rejects. It differs from Usage only in the exit status.
[[noreturn]] void Refuse(const std::string &message) {
    throw ECommand(ExitRefused, message);
}

// NV 595/2006 Sb., § 1 odst. 2.
constexpr std::string_view kNotCountedForExecution =
    " Nezapočítává se osoba, pro jejíž výživné probíhá výkon rozhodnutí (exekuce).";

// The options, in the order the help lists them; each is given at most once. An option with a
// value takes at most one argument, none where the next one is an option, so that a missing value
// is told as such.
class TOptions {
    // Must stay the first member. Members are initialised in the order of their declaration, and
    // the option members below call add_option and add_flag through this reference in their own
    // initialisers.
    CLI::App &FApp;

public:
    explicit TOptions(CLI::App &app) : FApp(WithoutHelpFlag(app)) {}

    // Declared ahead of the options because Value and Flag append to it while those are being
    // initialised. It keeps their order of declaration, so the checks in TCommand that walk it
    // name the earliest offending option in help order, not the first one typed.
    std::vector<CLI::Option *> All;
    CLI::Option *Month = Value("--month", "MĚSÍC",
                               "Měsíc, za který se mzda vyplácí: RRRR-MM, nebo today (tento "
                               "měsíc); bez --paid se výplata předpokládá v měsíci po něm.");
    CLI::Option *Paid = Value("--paid", "DEN",
                              "Den výplaty mzdy: RRRR-MM-DD, nebo today (dnes); bez --month jde o "
                              "mzdu za předchozí měsíc. Bez obou voleb mzda vyplacená dnes.");
    CLI::Option *Period = Value("--period", "DATUM",
                                "Období předpisů, které obsahuje DATUM (místo --month a "
                                "--paid): RRRR (1. leden), RRRR-MM (první den měsíce) nebo "
                                "RRRR-MM-DD.");
    CLI::Option *Net = Value("--net", "ČÁSTKA",
                             "Čistá měsíční mzda v Kč (desetinná čárka nebo tečka, nejvýše dvě "
                             "desetinná místa).");
    CLI::Option *Spouse =
        Flag("--spouse", "Povinný vyživuje manžela, manželku nebo registrovaného partnera.");
    CLI::Option *SpousePension = Flag("--spouse-pension", SpousePensionOptionHelp());
    CLI::Option *Children =
        Value("--children", "POČET",
              std::string("Počet vyživovaných dětí.") + std::string(kNotCountedForExecution));
    CLI::Option *OtherDependants = Value("--other-dependants", "POČET",
                                         std::string("Počet ostatních vyživovaných osob.") +
                                             std::string(kNotCountedForExecution));
    CLI::Option *Priority = Value("--priority", "ČÁSTKA", "Přednostní pohledávky celkem v Kč.");
    CLI::Option *Other = Value("--other", "ČÁSTKA", "Ostatní pohledávky celkem v Kč.");
    CLI::Option *First = Value("--first", "DRUH",
                               "Které pohledávky mají v první třetině (ze které se srážejí "
                               "všechny pohledávky) přednost podle dne doručení: other (výchozí) "
                               "nebo priority.");
    CLI::Option *Executions = Value("--executions", "POČET", "Počet exekucí na mzdu (výchozí 1).");
    CLI::Option *NoEmployerFee =
        Flag("--no-employer-fee", "Plátce mzdy si neúčtuje paušální náhradu (insolvence, "
                                  "exekuční příkaz vydaný před 1. 1. 2022).");
    CLI::Option *Claims =
        Value("--claims", "SOUBOR",
              "Jednotlivé pohledávky ze souboru CSV (- pro standardní vstup) se sloupci "
              "name,kind,delivered,amount,monthly: název, druh (maintenance, "
              "advanced-maintenance, priority nebo other), den doručení nařízení plátci mzdy "
              "(RRRR-MM-DD), dlužná částka (u výživného nedoplatek) a běžné měsíční výživné. "
              "Místo --priority, --other a --first.");
    // The one option that may be repeated: Parse leaves it out of its check for repeats, and
    // ReadClaims takes all its results instead of the first alone.
    CLI::Option *Claim = Value("--claim", "POLE",
                               "Jedna pohledávka: 'name=…;kind=…;delivered=…;amount=…;monthly=…' "
                               "(pole jako u --claims); lze zadat vícekrát.");
    CLI::Option *Insolvency =
        Flag("--insolvency", "Oddlužení plněním splátkového kalendáře: sráží se jako pro "
                             "přednostní pohledávku, bez paušální náhrady, a rozdělí se správci, "
                             "výživnému a nezajištěným věřitelům podle poměru pohledávek.");
    CLI::Option *Decided =
        Value("--decided", "DEN",
              "U --insolvency den rozhodnutí o úpadku (RRRR-MM-DD); určuje znění "
              "insolvenčního zákona. Výchozí první den měsíce mzdy.");
    CLI::Option *AdministratorVat =
        Value("--administrator-vat", "DPH",
              "U --insolvency: yes (výchozí), je-li insolvenční správce plátcem DPH, jinak no.");
    CLI::Option *Joint = Flag("--joint", "U --insolvency společné oddlužení manželů.");
    CLI::Option *BeforeApproval =
        Flag("--before-approval", "U --insolvency měsíc před schválením oddlužení (odměna správce "
                                  "od 1. 10. 2024 vyšší).");
    // Two methods read this option with different upper limits: MonthCount for the monthly
    // schedule of claims, InsolvencyMonths where --insolvency is given. A change of its form has
    // to be made in both.
    CLI::Option *Months = Value("--months", "POČET",
                                "Pohledávky měsíc po měsíci se stejnou mzdou od měsíce --month, "
                                "nejvýše " +
                                    std::to_string(MaxScheduleMonths) +
                                    " měsíců; u --insolvency doba splácení (nejvýše " +
                                    std::to_string(MaxInsolvencyMonths) +
                                    " měsíců; výchozí 5 let, pro rozhodnutí o úpadku od "
                                    "1. 10. 2024 žádná).");
    CLI::Option *UntilPaid =
        Flag("--until-paid", "Jako --months, dokud nejsou pohledávky "
                             "splaceny (nejvýše " +
                                 std::to_string(MaxScheduleMonths) + " měsíců).");
    CLI::Option *Format = Value("--format", "FORMÁT", "Výstup: text (výchozí), json nebo csv.");
    CLI::Option *CsvStyle =
        Value("--csv-style", "STYL",
              "Podoba csv: comma (čárky a desetinné tečky) nebo semicolon (středníky, "
              "desetinné čárky a na začátku značka BOM, jak soubor otevře český tabulkový "
              "procesor). Výchozí comma, "
              "u --batch podle oddělovače v hlavičce souboru.");
    CLI::Option *Explain = Flag("--explain", "Vysvětlí výpočet krok za krokem s předpisy.");
    CLI::Option *Batch =
        Value("--batch", "SOUBOR",
              "Spočítá každý řádek souboru CSV nebo JSON Lines (- pro standardní vstup).");
    CLI::Option *ListPeriods = Flag("--list-periods", "Vypíše období předpisů s jejich zdroji.");
    CLI::Option *Version = Flag("--version", "Vypíše verzi programu.");
    CLI::Option *Help = Flag("-h,--help", "Vypíše tuto nápovědu.");

private:
    // CLI11's own -h and --help go before the options are added, so that ours take the names.
    static CLI::App &WithoutHelpFlag(CLI::App &app) {
        // Called without a name, set_help_flag removes the built-in flag. If it were left in
        // place, adding our own "-h,--help" would clash with it.
        app.set_help_flag();
        return app;
    }

    // The range 0 to 1 keeps CLI11 from failing on a missing value, which Parse then finds as an
    // empty result and reports in Czech. TakeAll keeps each occurrence, so '--net 100 --net 200'
    // holds two results and Parse can see the repeat.
    CLI::Option *Value(const char *name, const char *valueName, const std::string &description) {
        CLI::Option *option = FApp.add_option(name)
                                  ->description(description)
                                  ->type_name(valueName)
                                  ->expected(0, 1)
                                  ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        All.push_back(option);
        return option;
    }

    // A flag expects no value, so its get_expected_max() is 0. Parse relies on that to tell flags
    // from the options made by Value.
    CLI::Option *Flag(const char *names, const std::string &description) {
        CLI::Option *option = FApp.add_flag(names)->description(description);
        All.push_back(option);
        return option;
    }
};

// The option's long name as the user writes it.
std::string Dashed(const CLI::Option *option) {
    // Needs an option with a long name, which each one in TOptions has; front() on an empty list
    // would be undefined. For "-h,--help" the result is "--help".
    return "--" + option->get_lnames().front();
}

// How an unknown option is named: a long one up to its "=", of short ones the first letter.
std::string UnknownOptionName(const std::string &argument) {
    // '--colour=red' gives '--colour'. Without a "=", find returns npos and substr keeps the whole
    // argument.
    if (argument.starts_with("--"))
        return argument.substr(0, argument.find('='));
    // '-xyz' gives '-x', since letters after the first could be further short options or a value.
    return argument.substr(0, 2);
}

// A file opened for reading, or standard input for "-"; `what` names it in the refusal.
class TInput {
public:
    // For "-" the caller's descriptor is used as it stands and FOwn is false. When opening fails,
    // Refuse throws out of the constructor, so the destructor does not run and the negative
    // descriptor never reaches close().
    TInput(const std::string &name, int standardInput, const std::string &what)
        : FDescriptor(standardInput), FOwn(name != "-") {
        if (!FOwn)
            return;
        FDescriptor = OpenForReading(name);
        if (FDescriptor < 0)
            Refuse(what + ": soubor nelze otevřít: " + SystemErrorText(errno));
    }
    ~TInput() {
        // Standard input belongs to whoever filled TCommandIo, so only a descriptor opened here is
        // closed.
        if (FOwn)
            ::close(FDescriptor);
    }
    // A copy would hold the same descriptor, and the two destructors would close it twice.
    TInput(const TInput &) = delete;
    TInput &operator=(const TInput &) = delete;

    int Descriptor() const noexcept { return FDescriptor; }

private:
    int FDescriptor;
    bool FOwn;
};

// One run of the program. Parse fills FOptions, Run picks the mode, and the mode's method checks
// which options go together, reads their values, asks Resolution for the period, calls the engine
// and writes the result. Two members carry state between those steps: FOversized, from reading
// values to wording a refusal, and FAsked, from Resolution to the messages. An object serves a
// single command line.
class TCommand {
public:
    TCommand(const TLawTable &table, TCommandIo &io) : FTable(table), FIo(io) {
        FApp.description(
            "Srážky ze mzdy podle českých předpisů platných pro zvolené období: nezabavitelná "
            "částka, srážky pro přednostní a ostatní pohledávky, čistá mzda po srážkách.");
        FApp.formatter(std::make_shared<THelpFormatter>());
        // Unknown arguments are collected in remaining() instead of making CLI11 throw, so that
        // Parse can name them in its own words.
        FApp.allow_extras();
        // "/name" is a file or a value, not an option, on Windows as elsewhere.
        FApp.allow_windows_style_options(false);
    }

    // Parsing is finished before any mode is chosen, so '--help --nonsense' is still refused.
    // After that --help wins over --version, then come --list-periods and --batch, and whatever is
    // left is a single calculation.
    int Run(const std::vector<std::string> &arguments) {
        Parse(arguments);
        if (Given(FOptions.Help)) {
            // The first argument is the program's name as it was called. Both this line and Parse
            // need the vector to hold at least that one element.
            FApp.name(arguments.front());
            FIo.Out.Write(FApp.help());
            return ExitSuccess;
        }
        if (Given(FOptions.Version)) {
            FIo.Out.Write("pradolin-calc " PRADOLIN_VERSION "\n");
            return ExitSuccess;
        }
        if (Given(FOptions.ListPeriods)) {
            // An empty list allows no companion at all, so '--list-periods --net 100' is a usage
            // error. --help and --version have already returned by now, and they ignore the other
            // options given.
            OnlyWith(FOptions.ListPeriods, {});
            FIo.Out.Write(PeriodListText(FTable));
            return ExitSuccess;
        }
        if (Given(FOptions.Batch))
            return RunBatch();
        return RunSingle();
    }

private:
    // Refuses, in this order, an unknown option, a value missing after an option or given to one
    // that takes none, an argument that is no option, and an option given more than once.
    void Parse(const std::vector<std::string> &arguments) {
        // What follows "--" is no option. It is set apart here, since CLI11 keeps "--" among the
        // remaining arguments only where no option before it waits for a value.
        const auto endOfOptions = std::find(arguments.begin() + 1, arguments.end(), "--");
        // CLI11 takes a vector of arguments in reverse order, last one first. The range runs from
        // just before "--" back to the argument after the program's name: {prog, --net, 100, --,
        // x} becomes {100, --net}.
        std::vector<std::string> reversed(std::make_reverse_iterator(endOfOptions),
                                          arguments.rend() - 1);
        try {
            FApp.parse(std::move(reversed));
        } catch (const CLI::ParseError &error) {
            Usage(error.what());
        }
        // A copy, because the arguments after "--" are appended to it below.
        std::vector<std::string> rest = FApp.remaining();
        // A lone "-" is let through here, being too short for an option name; it ends up among the
        // unexpected arguments instead.
        for (const std::string &argument : rest)
            if (argument.size() > 1 && argument.front() == '-')
                Usage(UnknownOptionText(QuotedValue(UnknownOptionName(argument))) +
                      " (pradolin-calc --help vypíše volby)");
        // Added only after the loop over unknown options, so that in '-- -x' the "-x" is reported
        // as an unexpected argument and not as an unknown option.
        if (endOfOptions != arguments.end())
            rest.insert(rest.end(), endOfOptions + 1, arguments.end());
        // An option given without its value has an empty one; a flag given none has "true".
        for (const CLI::Option *option : FOptions.All) {
            // 1 for options made by Value, 0 for those made by Flag.
            const bool takesValue = option->get_expected_max() > 0;
            for (const std::string &value : option->results()) {
                if (takesValue && value.empty())
                    Usage("Chybějící hodnota po '" + Dashed(option) + "'.");
                // A flag written with a value of its own, such as '--joint=no', is refused here
                // instead of being quietly taken as given, since Given looks only at the count.
                if (!takesValue && value != "true")
                    Usage("Neočekávaná hodnota po '" + Dashed(option) + "'.");
            }
        }
        // The program takes no positional arguments, so anything left over is an error. It is
        // reported after the missing values, because a forgotten value is the more precise
        // complaint.
        if (!rest.empty())
            Usage(UnexpectedArgumentText(QuotedValue(rest.front())));
        // Once this has passed, each option except --claim holds at most one result, which is what
        // allows Value to read front() alone.
        for (const CLI::Option *option : FOptions.All)
            if (option->count() > 1 && option != FOptions.Claim)
                Usage(RepeatedOptionText(Dashed(option)));
    }

    // Counts occurrences and ignores the value; that is enough for flags because Parse accepts no
    // flag value but "true".
    static bool Given(const CLI::Option *option) { return option->count() > 0; }

    // The option's value, or `fallback` where it is not given.
    static std::string Value(const CLI::Option *option, const char *fallback = "") {
        // The fallback goes through the same reading as a typed value, so callers need no separate
        // path for an option left out. For --claim this would give the first claim only;
        // ReadClaims therefore reads results() itself.
        return Given(option) ? option->results().front() : fallback;
    }

    // Refuses every option given beside `option` but those allowed.
    void OnlyWith(const CLI::Option *option,
                  std::initializer_list<const CLI::Option *> allowed) const {
        // With '--batch wages.csv --net 100' the loop reaches --net, which is given and not in the
        // allowed list, and the message says that --net cannot be used with --batch.
        for (const CLI::Option *other : FOptions.All)
            if (other != option && Given(other) &&
                std::find(allowed.begin(), allowed.end(), other) == allowed.end())
                Usage("volbu " + Dashed(other) + " nelze použít s " + Dashed(option));
    }

    TFirstInLine First() const {
        // Leaving the option out means the same as 'other' here. RunBatch has to tell the two
        // apart and so checks Given before calling.
        const std::string text = Value(FOptions.First, "other");
        if (text == "other")
            return TFirstInLine::Other;
        if (text == "priority")
            return TFirstInLine::Priority;
        Usage("--first: " + QuotedValue(text) + " není other ani priority");
    }

    TFormat Format() const {
        // The default suits a single calculation only; RunBatch asks Given first and puts CSV in
        // place of text.
        if (!Given(FOptions.Format))
            return TFormat::Text;
        const std::string text = Value(FOptions.Format);
        if (text == "text")
            return TFormat::Text;
        if (text == "json")
            return TFormat::Json;
        if (text == "csv")
            return TFormat::Csv;
        Usage("--format: " + QuotedValue(text) + " není text, json ani csv");
    }

    // The style that --csv-style asks for, which only CSV output has; none where it is not given.
    std::optional<TCsvStyle> CsvStyle(TFormat format) const {
        // No value is not the same as Comma: the single modes turn it into Comma, while RunBatch
        // passes it on so that the style can follow the input file.
        if (!Given(FOptions.CsvStyle))
            return std::nullopt;
        // The format may be text because nobody asked for one, hence the fallback: '--csv-style
        // comma' alone is refused as not usable with '--format text'.
        if (format != TFormat::Csv)
            Usage("volbu --csv-style nelze použít s --format " + Value(FOptions.Format, "text"));
        const std::string text = Value(FOptions.CsvStyle);
        if (text == "comma")
            return TCsvStyle::Comma;
        if (text == "semicolon")
            return TCsvStyle::Semicolon;
        Usage("--csv-style: " + QuotedValue(text) + " není comma ani semicolon");
    }

    // A number of the right form too large to be held goes to the engine as the farthest value of
    // its sign, which the engine refuses as out of range; the refusal then names it as given.
    THaler Amount(const CLI::Option *option, TGarnishmentField field) {
        // An amount that is not given reads as zero, for --net too, which is why RunSingle demands
        // --net before any amount is read.
        const std::string text = Value(option, "0");
        // No value comes back both for a text that is no number and for a number too large.
        // IsAmountForm below separates them: the first is a usage error, the second is left for
        // the engine to refuse.
        if (const std::optional<THaler> amount = ReadHaler(text))
            return *amount;
        if (!IsAmountForm(text))
            Usage(Dashed(option) + ": " + NotAnAmountText(QuotedValue(text)));
        // The text is stored with its field, since the engine will see only the substituted limit
        // and RangeMessage must find what the user wrote.
        FOversized.emplace_back(field, EngineNumberText(text, true));
        // The sign is kept so that the engine refuses the value on the proper side of its range.
        return text.starts_with('-') ? std::numeric_limits<THaler>::min()
                                     : std::numeric_limits<THaler>::max();
    }

    // Works as Amount does, for whole numbers. With '--children 99999999999' the value does not
    // fit 32 bits, so 2147483647 goes to the engine and the typed digits go to FOversized. The
    // fallback is text because it takes the same path as a typed value; RunClaims uses that to
    // pass the number of claims.
    int32_t Count(const CLI::Option *option, TGarnishmentField field, const char *fallback) {
        const std::string text = Value(option, fallback);
        if (const std::optional<int32_t> count = ReadCount(text))
            return *count;
        if (!IsCountForm(text))
            Usage(Dashed(option) + ": " + NotACountText(QuotedValue(text)));
        FOversized.emplace_back(field, EngineNumberText(text, false));
        return text.starts_with('-') ? std::numeric_limits<int32_t>::min()
                                     : std::numeric_limits<int32_t>::max();
    }

    // The engine's refusal, with the value as given where it was too large to be held.
    std::string RangeMessage(const EGarnishmentInput &error) const {
        // The engine's message shows the substituted limit, for example 2147483647, a number the
        // user never typed. The first occurrence of that text is replaced by what was given.
        std::string message = error.Message();
        for (const auto &[field, given] : FOversized) {
            // Several values may have been too large while the engine refused only one; the text
            // of another field must not get into this message.
            if (field != error.Field())
                continue;
            const std::size_t at = message.find(error.ValueText());
            // If the message does not contain the value's text, it is left unchanged.
            if (at != std::string::npos)
                message.replace(at, error.ValueText().size(), given);
        }
        return message;
    }

    // The period for --period, or for the wage of --month and --paid (of today without them), and
    // a note where a year alone spans several periods. FAsked then names the dates for the
    // messages.
    TPeriodResolution Resolution() {
        // Call this before anything that uses FAsked, such as BeyondCheckedWarning or ChoiceLine,
        // for it is set here. Because --period excludes the wage dates, each run takes exactly one
        // of the two ways: ForDay for a day, or ForWage for a wage.
        if (Given(FOptions.Period)) {
            for (const CLI::Option *wageDate : {FOptions.Month, FOptions.Paid})
                if (Given(wageDate))
                    Usage("volbu --period nelze použít s " + Dashed(wageDate));
            const std::string text = Value(FOptions.Period);
            const std::optional<TDateArgument> read = ReadDateArgument(text);
            if (!read)
                Usage("--period: " + NotADateText(QuotedValue(text)));
            // Set before the lookup, because the refusal below already quotes it.
            FAsked = "--period " + text;
            try {
                const TPeriodResolution resolution = FTable.ForDay(read->Day);
                // Only a bare year is ambiguous enough for a note: with a month or a day the user
                // has chosen the point in time.
                if (read->Precision == TDatePrecision::Year)
                    NoteOtherPeriodsInYear(read->Day.year(), *resolution.Period);
                return resolution;
            } catch (const ELawPeriod &error) {
                Refuse(FAsked + ": " + error.Message());
            }
        }
        const std::optional<std::chrono::year_month> month = WageMonth();
        const std::optional<std::chrono::year_month_day> paid = PayoutDay();
        // The text is built by appending, so it has to start empty. '--month 2024-03 --paid
        // 2024-04-10' gives just that text, with a space between the two, month first whatever the
        // order on the command line.
        FAsked.clear();
        for (const CLI::Option *wageDate : {FOptions.Month, FOptions.Paid})
            if (Given(wageDate))
                FAsked += (FAsked.empty() ? "" : " ") + Dashed(wageDate) + " " + Value(wageDate);
        // With neither option the wage depends on today's date, so the messages name that date
        // instead of an option.
        if (FAsked.empty())
            FAsked = "dnešní datum " + IsoDateText(FIo.Today);
        try {
            // Both dates may be absent; WageOf receives them with today's date and settles which
            // wage is meant.
            return FTable.ForWage(WageOf(month, paid, FIo.Today));
        } catch (const ELawPeriod &error) {
            Refuse(FAsked + ": " + error.Message());
        }
    }

    std::optional<std::chrono::year_month> WageMonth() const {
        if (!Given(FOptions.Month))
            return std::nullopt;
        const std::string text = Value(FOptions.Month);
        // Today comes from FIo and not from the clock, so the whole run uses one date and a caller
        // can set it.
        const std::optional<std::chrono::year_month> month = ReadWageMonth(text, FIo.Today);
        if (!month)
            Usage("--month: " + NotAMonthText(QuotedValue(text)));
        return month;
    }

    std::optional<std::chrono::year_month_day> PayoutDay() const {
        if (!Given(FOptions.Paid))
            return std::nullopt;
        const std::string text = Value(FOptions.Paid);
        const std::optional<std::chrono::year_month_day> day = ReadPayoutDay(text, FIo.Today);
        if (!day)
            Usage("--paid: " + NotADayText(QuotedValue(text)));
        return day;
    }

    // Lists the periods that begin later in the year, since a bare year stands for 1 January and
    // would pass over them. If periods began on 1 January, 1 April and 1 July 2022, '--period
    // 2022' would use the first, name the other two and suggest '--period 2022-04'. The note goes
    // to the error stream, so the result on standard output stays unmixed.
    void NoteOtherPeriodsInYear(std::chrono::year year, const TLawPeriod &used) {
        std::string others;
        std::string firstMonth;
        for (const TLawPeriod &period : FTable.Periods()) {
            // The period in use is recognised by its address, so `used` has to be the very element
            // of FTable.Periods() and not a copy of it.
            if (period.From.year() != year || &period == &used ||
                period.From.month() == std::chrono::January)
                continue;
            others += (others.empty() ? "" : ", ") + CzechDateText(period.From);
            // The first seven characters of a date such as 2022-04-01 are its year and month, in
            // the form --period accepts.
            if (firstMonth.empty())
                firstMonth = IsoDateText(period.From).substr(0, 7);
        }
        if (!others.empty())
            FIo.Err.Write("pradolin-calc: upozornění: --period " +
                          std::to_string(static_cast<int>(year)) +
                          " znamená 1. leden; v tomto roce se předpisy měnily také od " + others +
                          " (zadejte měsíc, např. --period " + firstMonth + ")\n");
    }

    // Turns the field an engine error names into the option the user can correct. Fields without
    // an option of their own are put down to --period, which selects the rules. A new input with
    // its own option needs a case here, or its refusals would name --period.
    std::string OptionOf(TGarnishmentField field) const {
        switch (field) {
        case TGarnishmentField::NetWage:
            return Dashed(FOptions.Net);
        case TGarnishmentField::Children:
            return Dashed(FOptions.Children);
        case TGarnishmentField::OtherDependants:
            return Dashed(FOptions.OtherDependants);
        case TGarnishmentField::PriorityClaims:
            return Dashed(FOptions.Priority);
        case TGarnishmentField::OtherClaims:
            return Dashed(FOptions.Other);
        case TGarnishmentField::Executions:
            return Dashed(FOptions.Executions);
        default:
            return "--period";
        }
    }

    // The debtor's wage inputs, without the totals of claims and their order.
    TGarnishmentInputs Debtor() {
        // Shared by the single calculation, the claims and the insolvency. The callers set what
        // differs between them, such as the totals and the number of executions. It is not const
        // because Amount and Count may add to FOversized.
        TGarnishmentInputs inputs;
        using enum TGarnishmentField;
        inputs.NetWage = Amount(FOptions.Net, NetWage);
        inputs.Spouse = Given(FOptions.Spouse);
        inputs.SpousePension = Given(FOptions.SpousePension);
        inputs.Children = Count(FOptions.Children, Children, "0");
        inputs.OtherDependants = Count(FOptions.OtherDependants, OtherDependants, "0");
        // The option is negative and the field positive: without --no-employer-fee the fee is
        // charged.
        inputs.EmployerFeeCharged = !Given(FOptions.NoEmployerFee);
        return inputs;
    }

    // Checks which options go together before it reads their values, so a wrong combination is
    // reported even when a value is wrong as well. Calculations with claims and with insolvency
    // also enter here, so the checks at the top hold for them too.
    int RunSingle() {
        const TFormat format = Format();
        if (!Given(FOptions.Net))
            Usage("chybí volba --net (čistá mzda), viz pradolin-calc --help");
        // No fallback is needed in this message: a format other than text can only come from a
        // given --format.
        if (Given(FOptions.Explain) && format != TFormat::Text)
            Usage("volbu --explain nelze použít s --format " + Value(FOptions.Format));
        // These four only refine --insolvency; without this check they would be ignored and the
        // user would not learn of it.
        if (!Given(FOptions.Insolvency))
            for (const CLI::Option *option : {FOptions.Decided, FOptions.AdministratorVat,
                                              FOptions.Joint, FOptions.BeforeApproval})
                if (Given(option))
                    Usage("volba " + Dashed(option) + " patří k --insolvency");
        // Branches off before the next check, which refuses --months, --until-paid and
        // --insolvency precisely because no claims were given.
        if (Given(FOptions.Claims) || Given(FOptions.Claim))
            return RunClaims(format);
        for (const CLI::Option *option : {FOptions.Months, FOptions.UntilPaid, FOptions.Insolvency})
            if (Given(option))
                Usage("volba " + Dashed(option) + " patří k --claims nebo --claim");
        const TCsvStyle style = CsvStyle(format).value_or(TCsvStyle::Comma);
        TGarnishmentInputs inputs = Debtor();
        using enum TGarnishmentField;
        inputs.PriorityClaims = Amount(FOptions.Priority, PriorityClaims);
        inputs.OtherClaims = Amount(FOptions.Other, OtherClaims);
        inputs.Executions = Count(FOptions.Executions, Executions, "1");
        inputs.First = First();
        // Comes after the amounts and counts, so a malformed value is reported ahead of a date
        // that has no period.
        const TPeriodResolution resolution = Resolution();
        const TLawPeriod &period = *resolution.Period;
        TGarnishmentResult result;
        try {
            // Range checks are the engine's; the catch only adds the option's name and restores a
            // number that was too large.
            result = CalculateGarnishment(period.Rules, inputs);
        } catch (const EGarnishmentInput &error) {
            Refuse(OptionOf(error.Field()) + ": " + RangeMessage(error));
        }
        // Tested after the engine has run, so a refusal the engine raises for another value comes
        // first. Divide, used for claims, makes the same test before it calls the engine.
        if (inputs.Executions == 0)
            Refuse(Dashed(FOptions.Executions) + ": " + NoExecutionText(MaxExecutionCount));
        // Placed after the last refusal, so the warning accompanies a result and is not printed in
        // front of an error.
        if (resolution.BeyondChecked)
            FIo.Err.Write(BeyondCheckedWarning(resolution, FTable, FAsked));
        const std::string iso = IsoDateText(period.From);
        const std::string czech = CzechDateText(period.From);
        const std::string month = MonthFieldText(resolution);
        const std::string paid = PaidFieldText(resolution);
        // The context points to `inputs` instead of owning them, so both must stay in scope until
        // the output is built.
        const TResultContext context{iso, czech, &inputs, month, paid, ChoiceFieldText(resolution)};
        // The output is gathered here and written in one call at the end. If building it throws,
        // nothing has reached standard output yet.
        std::string out;
        if (Given(FOptions.Explain)) {
            out = ExplainText(FTable, resolution, inputs, result);
        } else if (format == TFormat::Json) {
            AppendResultJson(out, context, result);
        } else if (format == TFormat::Csv) {
            // What opens a file in the chosen style must come before the header: a byte order
            // mark, as the help promises for semicolon, counts only as the very first bytes.
            out = std::string(CsvStart(style)) + ResultCsvHeader(false, style) + "\n";
            AppendResultCsv(out, context, result, style);
        } else {
            out = ChoiceLine(resolution, FAsked) + ResultText(context, result);
        }
        FIo.Out.Write(out);
        return ExitSuccess;
    }

    // The option that gave the claims, as the messages name it.
    std::string ClaimsOption() const {
        // Used only where one of the two is given. With both, messages about any claim name
        // --claims, even if the claim came from --claim.
        return Given(FOptions.Claims) ? Dashed(FOptions.Claims) : Dashed(FOptions.Claim);
    }

    // The claims of --claims, then those of each --claim in its order.
    std::vector<TClaim> ReadClaims() {
        std::vector<TClaim> claims;
        if (Given(FOptions.Claims)) {
            const std::string name = Value(FOptions.Claims);
            // "-" is shown bare, since it stands for standard input and is not a file name to be
            // quoted.
            const std::string what = "--claims " + (name == "-" ? name : QuotedValue(name));
            // Must outlive the source and the reader, which work on its descriptor; it closes the
            // file at the end of this block, also when a refusal is thrown.
            const TInput input(name, FIo.StandardInput, what);
            TFileSource source(input.Descriptor());
            TLineReader reader(source);
            try {
                claims = ReadClaimsFile(reader);
            } catch (const EClaimsText &error) {
                Refuse(what + ": " + error.Message());
            } catch (const EStreamError &error) {
                Refuse(what + ": " + error.Message());
            }
            // An empty file is refused even if --claim supplies claims as well, so a wrong file
            // does not go unnoticed.
            if (claims.empty())
                Refuse(what + ": soubor nemá žádnou pohledávku");
        }
        for (const std::string &text : FOptions.Claim->results()) {
            try {
                // The number of claims read so far goes along with the text: after a file with two
                // claims, the first --claim gets 2 and the next one 3.
                claims.push_back(ReadClaimOption(text, claims.size()));
            } catch (const EClaimsText &error) {
                // A faulty --claim is a mistake on the command line and so a usage error, whereas
                // a fault inside the --claims file above is a refusal with the other exit status.
                Usage(error.Message());
            }
        }
        return claims;
    }

    int RunClaims(TFormat format) {
        // The totals and their order would compete with the separate claims, so they are refused
        // instead of being added or ignored.
        for (const CLI::Option *totals : {FOptions.Priority, FOptions.Other, FOptions.First})
            if (Given(totals))
                Usage("volbu " + Dashed(totals) + " nelze použít s " + ClaimsOption());
        // Leaves before the schedule checks, because --months means the length of the repayment
        // term there and follows other rules.
        if (Given(FOptions.Insolvency))
            return RunInsolvency(format);
        const bool schedule = Given(FOptions.Months) || Given(FOptions.UntilPaid);
        if (Given(FOptions.Months) && Given(FOptions.UntilPaid))
            Usage("volbu --months nelze použít s --until-paid");
        // Resolution gives a wage month only on its way through --month and --paid; with --period
        // RunSchedule would have no month to start from.
        if (schedule && Given(FOptions.Period))
            Usage("volbu " + Dashed(Given(FOptions.Months) ? FOptions.Months : FOptions.UntilPaid) +
                  " nelze použít s --period (měsíce počítá od --month)");
        if (schedule && format == TFormat::Csv)
            Usage("měsíce pohledávek se píší jako text nebo json, ne --format csv");
        if (schedule && Given(FOptions.Explain))
            Usage("volbu --explain nelze použít s " +
                  Dashed(Given(FOptions.Months) ? FOptions.Months : FOptions.UntilPaid));
        // Read before the claims, so a wrong number of months is reported without opening the file
        // or waiting for standard input. The 1 is not used further when there is no schedule.
        const int months = schedule ? MonthCount() : 1;
        const TCsvStyle style = CsvStyle(format).value_or(TCsvStyle::Comma);
        TGarnishmentInputs inputs = Debtor();
        const std::vector<TClaim> claims = ReadClaims();
        // By default each claim counts as one execution, so three claims give "3", and
        // --executions overrides that. The named string has to live until Count returns, since
        // c_str() points into it.
        const std::string executions = std::to_string(std::max<std::size_t>(claims.size(), 1));
        inputs.Executions =
            Count(FOptions.Executions, TGarnishmentField::Executions, executions.c_str());
        const TPeriodResolution resolution = Resolution();
        // RunSchedule looks up a period for each month and writes its own warning and output, so
        // nothing below applies to it.
        if (schedule)
            return RunSchedule(format, resolution, inputs, claims, months);
        TClaimsResult result = Divide(resolution.Period->Rules, inputs, claims);
        if (resolution.BeyondChecked)
            FIo.Err.Write(BeyondCheckedWarning(resolution, FTable, FAsked));
        const TLawPeriod &period = *resolution.Period;
        const std::string iso = IsoDateText(period.From);
        const std::string czech = CzechDateText(period.From);
        const std::string month = MonthFieldText(resolution);
        const std::string paid = PaidFieldText(resolution);
        const TResultContext context{iso, czech, &inputs, month, paid, ChoiceFieldText(resolution)};
        std::string out;
        if (Given(FOptions.Explain)) {
            out = ExplainClaimsText(FTable, resolution, inputs, claims, result);
        } else if (format == TFormat::Json) {
            AppendClaimsJson(out, context, claims, result);
        } else if (format == TFormat::Csv) {
            out = std::string(CsvStart(style)) + ClaimsCsvHeader(false, style) + "\n";
            AppendClaimsCsv(out, context, claims, result, style);
        } else {
            out = ChoiceLine(resolution, FAsked) + ClaimsText(context, claims, result);
        }
        FIo.Out.Write(out);
        return ExitSuccess;
    }

    // The facts of the case from the options; the decision's day defaults to the wage month's
    // first, the administrator to a VAT payer.
    TInsolvencyCase InsolvencyFacts(std::chrono::year_month wageMonth) const {
        // Takes the same reading of the options as a batch does, so that both modes accept the
        // same values. The wage month is passed on for the case where --decided is absent.
        const TBatchInsolvency options = InsolvencyOptions();
        return FactsOf(options.Decided, options.VatPayer, options.Joint, options.BeforeApproval,
                       wageMonth);
    }

    // The term's months where --months asks for them; none for the act's term.
    std::optional<int> InsolvencyMonths() const {
        // No value means that no term was asked for. RunInsolvency also hands that fact to the
        // output, so it must not be replaced by a default number here.
        if (!Given(FOptions.Months))
            return std::nullopt;
        const std::string text = Value(FOptions.Months);
        const std::optional<int32_t> count = ReadCount(text);
        // Unlike in Count, a number too large for 32 bits is reported as not being a count,
        // because nothing is passed to the engine under a field name.
        if (!count)
            Usage("--months: " + NotACountText(QuotedValue(text)));
        // The form was right and only the size is wrong, so this is a refusal and not a usage
        // error. Both ends belong to the range.
        if (*count < 1 || *count > MaxInsolvencyMonths)
            Refuse("--months: Počet měsíců " + std::to_string(*count) +
                   " je mimo povolený rozsah 1 až " + std::to_string(MaxInsolvencyMonths) + ".");
        return *count;
    }

    // Oddlužení: one month of the wage, its division, the plan's test and its term.
    int RunInsolvency(TFormat format) {
        // --until-paid belongs to the schedule of claims, and the other two adjust the employer's
        // fee, which the insolvency calculation leaves out according to its help text.
        for (const CLI::Option *option :
             {FOptions.UntilPaid, FOptions.Executions, FOptions.NoEmployerFee})
            if (Given(option))
                Usage("volbu " + Dashed(option) + " nelze použít s --insolvency");
        if (Given(FOptions.Months) && Given(FOptions.BeforeApproval))
            Usage("volbu --before-approval nelze použít s --months (doba splácení běží od "
                  "schválení oddlužení)");
        if (Given(FOptions.Months) && format == TFormat::Csv)
            Usage("měsíce oddlužení se píší jako text nebo json, ne --format csv");
        const TCsvStyle style = CsvStyle(format).value_or(TCsvStyle::Comma);
        const TGarnishmentInputs inputs = Debtor();
        const std::vector<TClaim> claims = ReadClaims();
        const TPeriodResolution resolution = Resolution();
        // Taken from the resolution and not from --month, which may be absent; it serves both the
        // default day of the decision and the choice of the administrator's terms.
        const std::chrono::year_month wageMonth = WageMonthOf(resolution);
        const TInsolvencyCase facts = InsolvencyFacts(wageMonth);
        TAdministratorTerms administrator;
        try {
            // Depends on the facts as well as on the month, so the facts have to be complete by
            // now. A failure here concerns the law table and not a claim, hence it is named after
            // --insolvency.
            administrator = AdministratorFor(FTable, wageMonth, facts);
        } catch (const EInsolvencyLaw &error) {
            Refuse("--insolvency: " + error.Message());
        }
        const std::optional<int> months = InsolvencyMonths();
        TInsolvencyComputed computed;
        try {
            computed = ComputeInsolvencyMonth(resolution.Period->Rules, inputs, claims, facts,
                                              administrator, months);
        } catch (const EGarnishmentInput &error) {
            Refuse(OptionOf(error.Field()) + ": " + RangeMessage(error));
        } catch (const EClaimInput &error) {
            // Errors in a claim and errors of the insolvency case are both put down to the option
            // that gave the claims; only the engine's input errors lead back to a particular
            // option.
            Refuse(ClaimsOption() + ": " + error.Message());
        } catch (const EInsolvencyInput &error) {
            Refuse(ClaimsOption() + ": " + error.Message());
        }
        if (resolution.BeyondChecked)
            FIo.Err.Write(BeyondCheckedWarning(resolution, FTable, FAsked));
        const TInsolvencyMonth &month = computed.Month;
        // Taken from `computed`, as is the reference above, so `computed` must stay alive until
        // the output is written.
        const TInsolvencyTerm *termGiven = computed.TermGiven();
        const TLawPeriod &period = *resolution.Period;
        const std::string iso = IsoDateText(period.From);
        const std::string czech = CzechDateText(period.From);
        const std::string monthText = MonthFieldText(resolution);
        const std::string paid = PaidFieldText(resolution);
        const TResultContext context{iso,       czech, &inputs,
                                     monthText, paid,  ChoiceFieldText(resolution)};
        // The last value tells the output whether --months was given, which the term alone would
        // not show.
        const TInsolvencyOutput output{context, claims,        facts,     administrator,
                                       month,   computed.Test, termGiven, months.has_value()};
        std::string out;
        if (Given(FOptions.Explain))
            out = ExplainInsolvencyText(FTable, resolution, inputs, claims, facts, administrator,
                                        month, termGiven);
        else if (format == TFormat::Json)
            out = InsolvencyJson(output);
        else if (format == TFormat::Csv)
            out = std::string(CsvStart(style)) + InsolvencyCsvHeader(style) +
                  InsolvencyCsv(output, style);
        else
            out = ChoiceLine(resolution, FAsked) + InsolvencyText(output);
        FIo.Out.Write(out);
        return ExitSuccess;
    }

    int MonthCount() {
        // --until-paid has no number of its own, so the longest schedule serves as its limit, and
        // RunSchedule handles both options in the same way.
        if (Given(FOptions.UntilPaid))
            return MaxScheduleMonths;
        const std::string text = Value(FOptions.Months);
        const std::optional<int32_t> count = ReadCount(text);
        if (!count)
            Usage("--months: " + NotACountText(QuotedValue(text)));
        if (*count < 1 || *count > MaxScheduleMonths)
            Refuse("--months: Počet měsíců " + std::to_string(*count) +
                   " je mimo povolený rozsah 1 až " + std::to_string(MaxScheduleMonths) + ".");
        return *count;
    }

    TClaimsResult Divide(const TPeriodRules &rules, const TGarnishmentInputs &inputs,
                         const std::vector<TClaim> &claims) {
        // Tested before the engine is called, and so also before the first month of a schedule,
        // since RunSchedule calls this method for its check.
        if (inputs.Executions == 0)
            Refuse(Dashed(FOptions.Executions) + ": " + NoExecutionText(MaxExecutionCount));
        try {
            return DivideAmongClaims(rules, inputs, claims);
        } catch (const EGarnishmentInput &error) {
            Refuse(OptionOf(error.Field()) + ": " + RangeMessage(error));
        } catch (const EClaimInput &error) {
            Refuse(ClaimsOption() + ": " + error.Message());
        }
    }

    // The same wage month after month, each month with the values of its own period: the first
    // as the options resolve it, each later one as the wage of its month paid in the month after.
    int RunSchedule(TFormat format, const TPeriodResolution &first,
                    const TGarnishmentInputs &inputs, const std::vector<TClaim> &claims,
                    int months) {
        // An error is raised for the first month, as the single division raises it.
        Divide(first.Period->Rules, inputs, claims);
        // Relies on RunClaims having refused --period together with a schedule: the resolution
        // then came from ForWage, and its wage can be dereferenced.
        const std::chrono::year_month start = first.Wage->Month;
        // Runs parallel to schedule.Months: the entry at an index is the start of the period used
        // for the month at that index. This holds as long as the months are asked for once each
        // and in order, because the lambda below only appends.
        std::vector<std::chrono::year_month_day> periodFrom;
        // Kept outside the lambda so that it lasts from month to month: a long schedule past the
        // checked dates warns once, not for each month.
        bool warned = false;
        // The first month no longer wanted: from 2024-01 with 12 months it is 2025-01, so the last
        // month kept is 2024-12.
        const std::chrono::year_month horizon = start + std::chrono::months{months};
        const TRulesOfMonth rulesOf = [&](std::chrono::year_month month) -> TPeriodRules {
            // The schedule runs on past the months asked for, whose results are dropped: those
            // months take no period of their own, so that they neither warn nor refuse.
            if (month >= horizon)
                return first.Period->Rules;
            // The first month keeps the resolution made from the options, since --paid may have
            // set an unusual payout day that WageForMonth(month) would not know of.
            TPeriodResolution resolution = first;
            if (month != start) {
                try {
                    resolution = FTable.ForWage(WageForMonth(month));
                } catch (const ELawPeriod &error) {
                    Refuse(FAsked + ": " + error.Message());
                }
            }
            if (resolution.BeyondChecked && !warned) {
                FIo.Err.Write(BeyondCheckedWarning(resolution, FTable, FAsked));
                warned = true;
            }
            periodFrom.push_back(resolution.Period->From);
            return resolution.Period->Rules;
        };
        TClaimSchedule schedule = ScheduleClaims(start, rulesOf, inputs, claims);
        // Cuts off the months calculated beyond the horizon. With 12 months asked for and 30
        // returned, the first 12 stay, and the two lists keep equal length.
        if (static_cast<int>(schedule.Months.size()) > months) {
            schedule.Months.resize(static_cast<std::size_t>(months));
            periodFrom.resize(static_cast<std::size_t>(months));
            // A claim settled only after the horizon must not be shown as settled. With a start in
            // 2024-01 and 12 months, 2025-03 is cleared and 2024-11 stays.
            for (auto &settled : schedule.Settled)
                if (settled && *settled >= horizon)
                    settled.reset();
        }
        // Two cases are enough, because RunClaims has already refused CSV for a schedule.
        FIo.Out.Write(format == TFormat::Json
                          ? ScheduleJson(claims, schedule, periodFrom)
                          : ChoiceLine(first, FAsked) + ScheduleText(claims, schedule, periodFrom));
        return ExitSuccess;
    }

    // What the options of oddlužení give: the command's case, or the debtors of a batch where
    // their lines do not say.
    TBatchInsolvency InsolvencyOptions() const {
        // Only fields whose option was given are changed; the day of the decision and the VAT
        // choice otherwise stay as TBatchInsolvency starts them, so that a later step can still
        // supply them.
        TBatchInsolvency insolvency;
        insolvency.Table = &FTable;
        insolvency.Insolvency = Given(FOptions.Insolvency);
        if (Given(FOptions.Decided)) {
            const std::string text = Value(FOptions.Decided);
            insolvency.Decided = ReadDayArgument(text);
            if (!insolvency.Decided)
                Usage("--decided: " + NotADayText(QuotedValue(text)));
        }
        if (Given(FOptions.AdministratorVat)) {
            const std::string vat = Value(FOptions.AdministratorVat);
            if (vat != "yes" && vat != "no")
                Usage("--administrator-vat: " + QuotedValue(vat) + " není yes ani no");
            insolvency.VatPayer = vat == "yes";
        }
        insolvency.Joint = Given(FOptions.Joint);
        insolvency.BeforeApproval = Given(FOptions.BeforeApproval);
        return insolvency;
    }

    int RunBatch() {
        // Wages, dependants and claims come from the file's lines, so their options are refused.
        // Those allowed choose the period, the output, the order of claims and the insolvency
        // settings.
        OnlyWith(FOptions.Batch,
                 {FOptions.Period, FOptions.Month, FOptions.Paid, FOptions.First, FOptions.Format,
                  FOptions.CsvStyle, FOptions.Insolvency, FOptions.Decided,
                  FOptions.AdministratorVat, FOptions.Joint, FOptions.BeforeApproval});
        // CSV is assumed for the checks even without --format, so '--batch wages.csv --csv-style
        // semicolon' passes CsvStyle.
        const TFormat format = Given(FOptions.Format) ? Format() : TFormat::Csv;
        if (format == TFormat::Text)
            Usage("--batch píše csv nebo json, ne --format text");
        const std::optional<TCsvStyle> style = CsvStyle(format);
        // Without --format the output follows the file: CSV for CSV, JSON Lines for JSON lines.
        std::optional<TBatchOutput> output;
        // --csv-style alone also fixes the output as CSV, even for a file of JSON lines, since a
        // style has no meaning for JSON.
        if (Given(FOptions.Format) || style)
            output = format == TFormat::Json ? TBatchOutput::JsonLines : TBatchOutput::Csv;
        // Stays empty without --first, so that the batch can tell an option left out from an
        // explicit 'other'.
        const std::optional<TFirstInLine> first =
            Given(FOptions.First) ? std::optional(First()) : std::nullopt;
        const TBatchInsolvency insolvency = InsolvencyOptions();
        // The order inside the braces matters. A braced list is evaluated from left to right, so
        // Resolution() has set FAsked by the time FAsked is read as the last element; swapped, the
        // messages would get an empty text.
        TBatchDates dates{WageMonth(),          PayoutDay(),  Value(FOptions.Month),
                          Value(FOptions.Paid), Resolution(), FAsked};
        const std::string name = Value(FOptions.Batch);
        const std::string what = "--batch " + (name == "-" ? name : QuotedValue(name));
        const TInput input(name, FIo.StandardInput, what);
        const int descriptor = input.Descriptor();
        struct stat status {};
        // Only a regular file has a size known in advance. For a pipe, a terminal or a failed
        // fstat the progress bar gets 0.
        const std::uint64_t size =
            ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;

        TFileSource source(descriptor);
        TLineReader reader(source, MaxJsonLineLength);
        TProgressBar bar(FIo.Err, size);
        TMessagesBesideProgress messages(FIo.Err, bar);
        // On a terminal the messages share the screen with the progress bar and go through the
        // object that knows about it. Redirected to a file, they are written directly.
        TByteSink &errors = FIo.ErrIsTerminal ? messages : FIo.Err;
        TWagePeriods periods(FTable, FIo.Today, std::move(dates), errors);
        // Holds a pointer to `periods`, which therefore has to live until the batch is done.
        const TBatchSettings settings{&periods, output, style, first, insolvency};
        TBatchSummary summary;
        try {
            // The leading :: is needed, as this method has the same name and would hide the free
            // function. The bar is passed only for a terminal, so no progress drawing gets into a
            // redirected error stream.
            summary =
                ::RunBatch(reader, settings, FIo.Out, errors, FIo.ErrIsTerminal ? &bar : nullptr);
        } catch (const EStreamError &error) {
            // The refusal is printed later by RunCalcCommand on the same stream, so the bar must
            // be gone before it is thrown.
            bar.Clear();
            Refuse(what + ": " + error.Message());
        }
        bar.Clear();
        // From here on the results have already been written; the refusals only add a summary and
        // make the exit status show that something was left out. The header comes first, because
        // without it no line was processed and the counts would say nothing.
        if (summary.HeaderRefused)
            Refuse(what + ": soubor nezpracován");
        // With claims, several lines make up one debtor, so one bad line can drop an employee
        // whose other lines were right. The counts are therefore given in employees, and skipped
        // ones fail the run too.
        if (summary.Claims && (summary.Errors > 0 || summary.DebtorsSkipped > 0))
            Refuse(what + ": chybných řádků " + std::to_string(summary.Errors) +
                   ", vynechaných zaměstnanců " + std::to_string(summary.DebtorsSkipped) +
                   ", spočítaných zaměstnanců " + std::to_string(summary.Debtors));
        if (summary.Errors > 0)
            Refuse(what + ": chybných řádků " + std::to_string(summary.Errors) + ", výsledků " +
                   std::to_string(summary.Results));
        return ExitSuccess;
    }

    // Kept as a reference, and the resolutions point to its periods, so the table must outlive the
    // command.
    const TLawTable &FTable;
    TCommandIo &FIo;
    // Has to be declared before FOptions, whose initialiser adds the options to it and keeps
    // pointers to them.
    CLI::App FApp;
    TOptions FOptions{FApp};
    // The values too large to be held, each with its field and its text as given. Amount and Count
    // fill it, RangeMessage reads it; it stays empty as long as all numbers fit.
    std::vector<std::pair<TGarnishmentField, std::string>> FOversized;
    // The dates as the user gave them, or today's date, for use in messages. Empty until
    // Resolution has run.
    std::string FAsked;
};

} // namespace

// The only place where errors become exit codes, so the code above can throw from any depth.
// `arguments` must begin with the program's name.
int RunCalcCommand(const std::vector<std::string> &arguments, const TLawTable &table,
                   TCommandIo &io) {
    try {
        // Built inside the try, so that an error while the options are being set up is reported in
        // the same way as the rest.
        TCommand command(table, io);
        return command.Run(arguments);
    } catch (const ECommand &error) {
        // Handled before the general Exception, from which ECommand derives; in the opposite order
        // its own status would be lost.
        io.Err.Write("pradolin-calc: " + error.Message() + "\n");
        return error.Status();
    } catch (const EStreamError &error) {
        // Stream errors from reading --claims and from a batch are caught where they arise and
        // name the file, so one that gets this far comes from writing the output of the other
        // modes.
        io.Err.Write("pradolin-calc: výstup: " + error.Message() + "\n");
        return ExitRefused;
    } catch (const Exception &error) {
        // The table's values out of the engine's bounds; the table's reader refuses those first.
        io.Err.Write("pradolin-calc: " + error.Message() + "\n");
        return ExitRefused;
    }
}
