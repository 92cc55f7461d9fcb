// pradolin-calc. The options are Qt's; every figure is the engine's; this file only reads the
// options, finds the period and writes what the engine gives.
#include "CalcCommand.h"

#include "DateArgument.h"
#include "Explanation.h"
#include "HalerText.h"
#include "LawTexts.h"
#include "PeriodTexts.h"
#include "Progress.h"
#include "ResultFormat.h"
#include "TextForms.h"

#include <QCommandLineParser>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// The batch file's bytes as they are (Windows would read CRLF as LF), and not inherited by
// programs started later, where the platform has the flag.
#ifdef O_BINARY
constexpr int BatchOpenFlags = O_RDONLY | O_BINARY;
#else
constexpr int BatchOpenFlags = O_RDONLY | O_CLOEXEC;
#endif

namespace {

enum class TFormat { Text, Json, Csv };

/// A command that cannot run, with its exit status and its message.
class ECommand final : public Exception {
public:
    ECommand(int status, const std::string &message) : Exception(message), FStatus(status) {}
    int Status() const noexcept { return FStatus; }

private:
    int FStatus;
};

[[noreturn]] void Usage(const std::string &message) {
    throw ECommand(ExitUsage, message);
}

[[noreturn]] void Refuse(const std::string &message) {
    throw ECommand(ExitRefused, message);
}

std::string Utf8(const QString &text) {
    return text.toStdString();
}

struct TOptions {
    QCommandLineOption Period{"period",
                              "Datum výplaty mzdy: RRRR (1. leden), RRRR-MM (první den "
                              "měsíce) nebo RRRR-MM-DD; bez volby dnešek.",
                              "DATUM"};
    QCommandLineOption Net{"net",
                           "Čistá měsíční mzda v Kč (desetinná čárka nebo tečka, nejvýše "
                           "dvě desetinná místa).",
                           "ČÁSTKA"};
    QCommandLineOption Spouse{"spouse", "Povinný vyživuje manžela, manželku nebo registrovaného "
                                        "partnera."};
    QCommandLineOption SpousePension{"spouse-pension",
                                     QString::fromStdString(SpousePensionOptionHelp())};
    QCommandLineOption Children{"children", "Počet vyživovaných dětí.", "POČET", "0"};
    QCommandLineOption OtherDependants{"other-dependants", "Počet ostatních vyživovaných osob.",
                                       "POČET", "0"};
    QCommandLineOption Priority{"priority", "Přednostní pohledávky celkem v Kč.", "ČÁSTKA", "0"};
    QCommandLineOption Other{"other", "Ostatní pohledávky celkem v Kč.", "ČÁSTKA", "0"};
    QCommandLineOption Executions{"executions", "Počet exekucí na mzdu (výchozí 1).", "POČET", "1"};
    QCommandLineOption NoEmployerFee{
        "no-employer-fee", "Plátce mzdy si neúčtuje paušální náhradu (insolvence, exekuční "
                           "příkaz vydaný před 1. 1. 2022)."};
    QCommandLineOption Format{"format", "Výstup: text (výchozí), json nebo csv.", "FORMÁT"};
    QCommandLineOption Explain{"explain", "Vysvětlí výpočet krok za krokem s předpisy."};
    QCommandLineOption Batch{"batch", "Spočítá každý řádek souboru CSV (- pro standardní vstup).",
                             "SOUBOR"};
    QCommandLineOption ListPeriods{"list-periods", "Vypíše období předpisů s jejich zdroji."};
    QCommandLineOption Version{"version", "Vypíše verzi programu."};
    QCommandLineOption Help{QStringList{"h", "help"}, "Vypíše tuto nápovědu."};

    QList<QCommandLineOption> All() const {
        return {Period,   Net,         Spouse,     SpousePension, Children, OtherDependants,
                Priority, Other,       Executions, NoEmployerFee, Format,   Explain,
                Batch,    ListPeriods, Version,    Help};
    }
};

// The option's long name as the user writes it.
std::string Dashed(const QCommandLineOption &option) {
    return "--" + Utf8(option.names().constLast());
}

class TCommand {
public:
    TCommand(const TLawTable &table, TCommandIo &io) : FTable(table), FIo(io) {}

    int Run(const QStringList &arguments) {
        for (const QCommandLineOption &option : FOptions.All())
            FParser.addOption(option);
        FParser.setApplicationDescription(
            "Srážky ze mzdy podle českých předpisů platných pro zvolené období: nezabavitelná "
            "částka, srážky pro přednostní a ostatní pohledávky, čistá mzda po srážkách.");
        if (!FParser.parse(arguments))
            Usage(ParseError());
        if (!FParser.positionalArguments().isEmpty())
            Usage(UnexpectedArgumentText(QuotedValue(Utf8(FParser.positionalArguments().first()))));
        const QStringList given = FParser.optionNames();
        for (const QCommandLineOption &option : FOptions.All()) {
            qsizetype times = 0;
            for (const QString &name : option.names())
                times += given.count(name);
            if (times > 1)
                Usage(RepeatedOptionText(Dashed(option)));
        }
        if (Given(FOptions.Help)) {
            FIo.Out.Write(Utf8(FParser.helpText()));
            return ExitSuccess;
        }
        if (Given(FOptions.Version)) {
            FIo.Out.Write("pradolin-calc " PRADOLIN_VERSION "\n");
            return ExitSuccess;
        }
        if (Given(FOptions.ListPeriods)) {
            OnlyWith(FOptions.ListPeriods, {});
            FIo.Out.Write(PeriodListText(FTable));
            return ExitSuccess;
        }
        if (Given(FOptions.Batch))
            return RunBatch();
        return RunSingle();
    }

private:
    bool Given(const QCommandLineOption &option) const { return FParser.isSet(option); }

    std::string Value(const QCommandLineOption &option) const {
        return Utf8(FParser.value(option));
    }

    std::string ParseError() const {
        const QStringList unknown = FParser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString &name = unknown.first();
            return UnknownOptionText(QuotedValue((name.size() == 1 ? "-" : "--") + Utf8(name))) +
                   " (pradolin-calc --help vypíše volby)";
        }
        return Utf8(FParser.errorText());
    }

    // Refuses every option given beside `option` but those allowed.
    void OnlyWith(const QCommandLineOption &option,
                  std::initializer_list<const QCommandLineOption *> allowed) const {
        for (const QCommandLineOption &other : FOptions.All()) {
            if (other.names() == option.names() || !Given(other))
                continue;
            bool fine = false;
            for (const QCommandLineOption *a : allowed)
                fine = fine || a->names() == other.names();
            if (!fine)
                Usage("volbu " + Dashed(other) + " nelze použít s " + Dashed(option));
        }
    }

    TFormat Format() const {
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

    THaler Amount(const QCommandLineOption &option) const {
        const std::string text = Value(option);
        const std::optional<THaler> amount = ReadHaler(text);
        if (!amount)
            Usage(Dashed(option) + ": " + NotAnAmountText(QuotedValue(text)));
        return *amount;
    }

    int32_t Count(const QCommandLineOption &option) const {
        const std::string text = Value(option);
        const std::optional<int32_t> count = ReadCount(text);
        if (!count)
            Usage(Dashed(option) + ": " + NotACountText(QuotedValue(text)));
        return *count;
    }

    // The period for --period, or for today; a note where a year alone spans several periods.
    const TLawPeriod &Period() {
        TDateArgument date{FIo.Today, TDatePrecision::Day};
        std::string asked = "dnešní datum " + IsoDateText(FIo.Today);
        if (Given(FOptions.Period)) {
            const std::string text = Value(FOptions.Period);
            const std::optional<TDateArgument> read = ReadDateArgument(text);
            if (!read)
                Usage("--period: " + NotADateText(QuotedValue(text)));
            date = *read;
            asked = "--period " + text;
        }
        try {
            const TLawPeriod &period = FTable.Resolve(date.Day);
            if (date.Precision == TDatePrecision::Year)
                NoteOtherPeriodsInYear(date.Day.year(), period);
            return period;
        } catch (const ELawPeriod &error) {
            Refuse(asked + ": " + error.Message());
        }
    }

    void NoteOtherPeriodsInYear(std::chrono::year year, const TLawPeriod &used) {
        std::string others;
        std::string firstMonth;
        for (const TLawPeriod &period : FTable.Periods()) {
            if (period.From.year() != year || &period == &used ||
                period.From.month() == std::chrono::January)
                continue;
            others += (others.empty() ? "" : ", ") + CzechDateText(period.From);
            if (firstMonth.empty())
                firstMonth = IsoDateText(period.From).substr(0, 7);
        }
        if (!others.empty())
            FIo.Err.Write("pradolin-calc: upozornění: --period " +
                          std::to_string(static_cast<int>(year)) +
                          " znamená 1. leden; v tomto roce se předpisy měnily také od " + others +
                          " (zadejte měsíc, např. --period " + firstMonth + ")\n");
    }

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

    int RunSingle() {
        const TFormat format = Format();
        if (!Given(FOptions.Net))
            Usage("chybí volba --net (čistá mzda), viz pradolin-calc --help");
        if (Given(FOptions.Explain) && format != TFormat::Text)
            Usage("volbu --explain nelze použít s --format " + Value(FOptions.Format));
        TGarnishmentInputs inputs;
        inputs.NetWage = Amount(FOptions.Net);
        inputs.Spouse = Given(FOptions.Spouse);
        inputs.SpousePension = Given(FOptions.SpousePension);
        inputs.Children = Count(FOptions.Children);
        inputs.OtherDependants = Count(FOptions.OtherDependants);
        inputs.PriorityClaims = Amount(FOptions.Priority);
        inputs.OtherClaims = Amount(FOptions.Other);
        inputs.Executions = Count(FOptions.Executions);
        inputs.EmployerFeeCharged = !Given(FOptions.NoEmployerFee);
        const TLawPeriod &period = Period();
        TGarnishmentResult result;
        try {
            result = CalculateGarnishment(period.Rules, inputs);
        } catch (const EGarnishmentInput &error) {
            Refuse(OptionOf(error.Field()) + ": " + error.Message());
        }
        const std::string iso = IsoDateText(period.From);
        const std::string czech = CzechDateText(period.From);
        const TResultContext context{iso, czech, &inputs};
        std::string out;
        if (Given(FOptions.Explain)) {
            out = ExplainText(period, inputs, result);
        } else if (format == TFormat::Json) {
            AppendResultJson(out, context, result);
        } else if (format == TFormat::Csv) {
            out = ResultCsvHeader(false) + "\n";
            AppendResultCsv(out, context, result);
        } else {
            out = ResultText(context, result);
        }
        FIo.Out.Write(out);
        return ExitSuccess;
    }

    int RunBatch() {
        OnlyWith(FOptions.Batch, {&FOptions.Period, &FOptions.Format});
        const TFormat format = Given(FOptions.Format) ? Format() : TFormat::Csv;
        if (format == TFormat::Text)
            Usage("--batch píše csv nebo json, ne --format text");
        const TLawPeriod &period = Period();
        const std::string name = Value(FOptions.Batch);
        const std::string what = "--batch " + name;
        int descriptor = FIo.StandardInput;
        if (name != "-") {
            descriptor = ::open(name.c_str(), BatchOpenFlags);
            if (descriptor < 0)
                Refuse(what + ": soubor nelze otevřít: " + SystemErrorText(errno));
        }
        struct TCloser {
            int Descriptor;
            bool Own;
            ~TCloser() {
                if (Own)
                    ::close(Descriptor);
            }
        } closer{descriptor, name != "-"};
        struct stat status {};
        const std::uint64_t size =
            ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;

        const std::string iso = IsoDateText(period.From);
        const TBatchSettings settings{&period.Rules, iso,
                                      format == TFormat::Json ? TBatchOutput::JsonLines
                                                              : TBatchOutput::Csv};
        TFileSource source(descriptor);
        TLineReader reader(source);
        TProgressBar bar(FIo.Err, size);
        TMessagesBesideProgress messages(FIo.Err, bar);
        TBatchSummary summary;
        try {
            summary = ::RunBatch(reader, settings, FIo.Out, FIo.ErrIsTerminal ? messages : FIo.Err,
                                 FIo.ErrIsTerminal ? &bar : nullptr);
        } catch (const EStreamError &error) {
            bar.Clear();
            Refuse(what + ": " + error.Message());
        }
        bar.Clear();
        if (summary.HeaderRefused)
            Refuse(what + ": soubor nezpracován");
        if (summary.Errors > 0)
            Refuse(what + ": chybných řádků " + std::to_string(summary.Errors) + ", výsledků " +
                   std::to_string(summary.Results));
        return ExitSuccess;
    }

    const TLawTable &FTable;
    TCommandIo &FIo;
    TOptions FOptions;
    QCommandLineParser FParser;
};

} // namespace

int RunCalcCommand(const QStringList &arguments, const TLawTable &table, TCommandIo &io) {
    try {
        TCommand command(table, io);
        return command.Run(arguments);
    } catch (const ECommand &error) {
        io.Err.Write("pradolin-calc: " + error.Message() + "\n");
        return error.Status();
    } catch (const EStreamError &error) {
        io.Err.Write("pradolin-calc: výstup: " + error.Message() + "\n");
        return ExitRefused;
    } catch (const Exception &error) {
        // The table's values out of the engine's bounds; the table's reader refuses those first.
        io.Err.Write("pradolin-calc: " + error.Message() + "\n");
        return ExitRefused;
    }
}
