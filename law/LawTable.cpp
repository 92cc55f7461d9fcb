// Reading the table of periods from JSON with Qt's JSON classes, checking every value and its
// source as it is read, and resolving a date of payout to a period.
#include "LawTable.h"

#include "HalerText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

using namespace std::chrono;

namespace {

std::string Utf8(const QString &text) {
    return text.toStdString();
}

// Reads one period, naming it and the field in every refusal.
class TPeriodReader {
public:
    TPeriodReader(const QJsonObject &object, size_t index) : FObject(object), FIndex(index) {}

    TLawPeriod Read() {
        TLawPeriod period;
        period.From = Date(FObject, "from");
        FName = "období od " + IsoDateText(period.From);
        const QString status = String(FObject, "status");
        if (status != "verified" && status != "unverified")
            Refuse("status", "má být \"verified\" nebo \"unverified\"");
        period.Verified = status == "verified";
        if (!period.Verified) {
            period.Reason = Utf8(String(FObject, "reason"));
            if (period.Reason.empty())
                Refuse("reason", "neověřené období musí uvést důvod");
        }

        const QJsonObject deciding = Object(FObject, "deciding_date");
        const QString rule = String(deciding, "rule", "deciding_date");
        if (rule != "wage_period" && rule != "payout_year_start")
            Refuse("deciding_date.rule", "má být \"wage_period\" nebo \"payout_year_start\"");
        period.DecidingDate =
            rule == "wage_period" ? TDecidingDate::WagePeriod : TDecidingDate::PayoutYearStart;
        Sourced(period, deciding, "deciding_date", "rozhodné datum pro použití částek");

        const QJsonObject subsistence = Object(FObject, "subsistence");
        period.Rules.Subsistence = Amount(subsistence, "subsistence");
        Sourced(period, subsistence, "subsistence", "životní minimum jednotlivce");

        ReadHousing(period);

        period.Rules.DebtorShare = Fraction(FObject, "debtor_share");
        Sourced(period, Object(FObject, "debtor_share"), "debtor_share",
                "nezabavitelná částka na povinného");
        period.Rules.DependantShare = Fraction(FObject, "dependant_share");
        Sourced(period, Object(FObject, "dependant_share"), "dependant_share",
                "nezabavitelná částka na vyživovanou osobu");
        period.Rules.ThresholdMultiple = Fraction(FObject, "threshold_multiple");
        Sourced(period, Object(FObject, "threshold_multiple"), "threshold_multiple",
                "částka, nad kterou se zbytek mzdy srazí bez omezení");

        const QJsonObject spouse = Object(FObject, "spouse_rule");
        const QString spouseRule = String(spouse, "rule", "spouse_rule");
        if (spouseRule != "always" && spouseRule != "pension_required")
            Refuse("spouse_rule.rule", "má být \"always\" nebo \"pension_required\"");
        period.Rules.SpouseRule =
            spouseRule == "always" ? TSpouseRule::Always : TSpouseRule::PensionRequired;
        Sourced(period, spouse, "spouse_rule", "manžel jako vyživovaná osoba");

        const QJsonObject fee = Object(FObject, "employer_fee");
        period.Rules.EmployerFee = Amount(fee, "employer_fee");
        if (fee.contains("cap")) {
            period.Rules.EmployerFeeCapped = true;
            period.Rules.EmployerFeeCap = Fraction(fee, "cap", "employer_fee.cap");
        }
        if (fee.contains("note"))
            period.EmployerFeeNote = Utf8(String(fee, "note", "employer_fee"));
        Sourced(period, fee, "employer_fee", "paušální náhrada plátce mzdy");

        const QJsonObject four = Object(FObject, "four_executions");
        const QJsonValue applies = four.value("applies");
        if (!applies.isBool())
            Refuse("four_executions.applies", "chybí nebo není true/false");
        period.Rules.FourExecutionsRule = applies.toBool();
        Sourced(period, four, "four_executions", "čtyři a více exekucí");

        Sourced(period, Object(FObject, "rounding"), "rounding",
                "zaokrouhlení nezabavitelné částky a zbytku mzdy");
        CheckWithEngine(period.Rules);
        return period;
    }

private:
    void ReadHousing(TLawPeriod &period) {
        const QJsonObject housing = Object(FObject, "housing");
        period.Rules.Housing = Amount(housing, "housing");
        period.HousingReference = Utf8(String(housing, "reference", "housing"));
        if (period.HousingReference.empty())
            Refuse("housing.reference", "je prázdný");
        const QJsonValue parts = housing.value("parts");
        if (!parts.isArray() || parts.toArray().isEmpty())
            Refuse("housing.parts", "chybí nebo je prázdný");
        THaler sum = 0;
        for (const QJsonValue &value : parts.toArray()) {
            if (!value.isObject())
                Refuse("housing.parts", "má obsahovat objekty");
            const QJsonObject part = value.toObject();
            THousingPart read;
            read.Label = Utf8(String(part, "label", "housing.parts"));
            read.Amount = Amount(part, "housing.parts");
            read.Source = Utf8(String(part, "source", "housing.parts"));
            if (read.Label.empty() || read.Source.empty())
                Refuse("housing.parts", "část bez popisu nebo bez zdroje");
            sum += read.Amount;
            period.Sources.push_back({"náklady na bydlení: " + read.Label, read.Source,
                                      Utf8(part.value("checked").toString())});
            period.HousingParts.push_back(std::move(read));
        }
        if (sum != period.Rules.Housing)
            Refuse("housing.parts", "součet částí " + HalerText(sum) + " Kč se nerovná částce " +
                                        HalerText(period.Rules.Housing) + " Kč");
        Sourced(period, housing, "housing", "náklady na bydlení");
    }

    // The engine's bounds are the table's bounds too.
    void CheckWithEngine(const TPeriodRules &rules) {
        try {
            CalculateGarnishment(rules, TGarnishmentInputs{});
        } catch (const EGarnishmentInput &error) {
            throw ELawTable("Tabulka období: " + FName + ": " + error.Message());
        }
    }

    [[noreturn]] void Refuse(const std::string &field, const std::string &why) const {
        const std::string name = FName.empty() ? "období č. " + std::to_string(FIndex + 1) : FName;
        throw ELawTable("Tabulka období: " + name + ", pole \"" + field + "\": " + why + ".");
    }

    QJsonObject Object(const QJsonObject &in, const char *key) const {
        const QJsonValue value = in.value(key);
        if (!value.isObject())
            Refuse(key, "chybí nebo není objekt");
        return value.toObject();
    }

    QString String(const QJsonObject &in, const char *key, const std::string &where = {}) const {
        const QJsonValue value = in.value(key);
        if (!value.isString())
            Refuse(where.empty() ? key : where + "." + key, "chybí nebo není text");
        return value.toString();
    }

    // Crowns as a text with a period and at most two decimals, never a JSON number.
    THaler Amount(const QJsonObject &in, const std::string &where) const {
        const QJsonValue value = in.value("amount");
        if (!value.isString())
            Refuse(where + ".amount", "chybí nebo není text s částkou");
        const std::string text = Utf8(value.toString());
        const std::optional<THaler> amount = ReadHaler(text);
        if (!amount || *amount < 0 || text.find(',') != std::string::npos)
            Refuse(where + ".amount", "\"" + text + "\" není částka v korunách (např. \"3126\" " +
                                          "nebo \"14101.50\")");
        return *amount;
    }

    TFraction Fraction(const QJsonObject &in, const char *key,
                       const std::string &where = {}) const {
        const std::string field = where.empty() ? key : where;
        const QJsonObject object = Object(in, key);
        const QJsonValue num = object.value("num");
        const QJsonValue den = object.value("den");
        auto whole = [](const QJsonValue &v) {
            const double d = v.toDouble(-1);
            return v.isDouble() && d >= 0 && d <= MaxFractionTerm && d == std::floor(d);
        };
        if (!whole(num) || !whole(den) || den.toInt() == 0)
            Refuse(field, "zlomek potřebuje celé \"num\" 0 až " + std::to_string(MaxFractionTerm) +
                              " a \"den\" 1 až " + std::to_string(MaxFractionTerm));
        return {num.toInt(), den.toInt()};
    }

    year_month_day Date(const QJsonObject &in, const char *key) const {
        const std::string text = Utf8(String(in, key));
        auto number = [&](size_t from, size_t count) {
            int value = 0;
            for (size_t i = from; i < from + count; ++i) {
                if (text[i] < '0' || text[i] > '9')
                    return -1;
                value = value * 10 + (text[i] - '0');
            }
            return value;
        };
        if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
            const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
            const year_month_day date{year(y), month(static_cast<unsigned>(m)),
                                      day(static_cast<unsigned>(d))};
            if (y >= 0 && m >= 0 && d >= 0 && date.ok())
                return date;
        }
        Refuse(key, "\"" + text + "\" není datum ve tvaru RRRR-MM-DD");
    }

    // Every value names its source; "checked" (where it was verified) is optional.
    void Sourced(TLawPeriod &period, const QJsonObject &value, const char *key,
                 const char *what) const {
        const QJsonValue source = value.value("source");
        if (!source.isString() || source.toString().trimmed().isEmpty())
            Refuse(std::string(key) + ".source", "hodnota nemá uvedený zdroj");
        period.Sources.push_back(
            {what, Utf8(source.toString()), Utf8(value.value("checked").toString())});
    }

    const QJsonObject &FObject;
    size_t FIndex;
    std::string FName;
};

} // namespace

std::string IsoDateText(year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::string CzechDateText(year_month_day day) {
    return std::to_string(static_cast<unsigned>(day.day())) + ". " +
           std::to_string(static_cast<unsigned>(day.month())) + ". " +
           std::to_string(static_cast<int>(day.year()));
}

const TValueSource *FindSource(const TLawPeriod &period, std::string_view what) {
    for (const TValueSource &source : period.Sources)
        if (source.What == what)
            return &source;
    return nullptr;
}

TLawTable TLawTable::FromJson(std::string_view json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
    if (error.error != QJsonParseError::NoError)
        throw ELawTable("Tabulka období není platný JSON: " + Utf8(error.errorString()) +
                        " (znak " + std::to_string(error.offset) + ").");
    const QJsonValue periods =
        document.isObject() ? document.object().value("periods") : QJsonValue();
    if (!periods.isArray() || periods.toArray().isEmpty())
        throw ELawTable("Tabulka období: chybí neprázdné pole \"periods\".");

    std::vector<TLawPeriod> read;
    for (const QJsonValue &value : periods.toArray()) {
        if (!value.isObject())
            throw ELawTable("Tabulka období: období č. " + std::to_string(read.size() + 1) +
                            " není objekt.");
        const QJsonObject object = value.toObject();
        TLawPeriod period = TPeriodReader(object, read.size()).Read();
        if (!read.empty()) {
            TLawPeriod &previous = read.back();
            if (period.From <= previous.From)
                throw ELawTable("Tabulka období: období od " + IsoDateText(period.From) +
                                " nenavazuje na období od " + IsoDateText(previous.From) +
                                ": období musí jít po sobě se vzrůstajícím datem začátku, " +
                                "jinak se překrývají.");
            previous.Until = year_month_day{sys_days{period.From} - days{1}};
        }
        read.push_back(std::move(period));
    }
    return TLawTable(std::move(read));
}

const TLawTable &TLawTable::BuiltIn() {
    static const TLawTable table = [] {
        QFile file(":/law/periods.json");
        if (!file.open(QIODevice::ReadOnly))
            throw ELawTable("Vestavěná tabulka období :/law/periods.json chybí.");
        const QByteArray json = file.readAll();
        return FromJson(std::string_view(json.constData(), static_cast<size_t>(json.size())));
    }();
    return table;
}

const TLawPeriod *TLawTable::InForceOn(year_month_day day) const noexcept {
    const auto after = std::upper_bound(
        FPeriods.begin(), FPeriods.end(), day,
        [](const year_month_day &d, const TLawPeriod &period) { return d < period.From; });
    return after == FPeriods.begin() ? nullptr : &*(after - 1);
}

const TLawPeriod &TLawTable::Resolve(year_month_day payout) const {
    if (!payout.ok())
        throw ELawPeriod("Datum " + IsoDateText(payout) + " neexistuje.");
    const TLawPeriod *period = InForceOn(payout);
    // NV 595/2006 Sb., § 4 in its wording until 2024: a change applies to the wage for the whole
    // calendar month in which it takes effect.
    const TLawPeriod *atMonthEnd = InForceOn(
        year_month_day{year_month_day_last{payout.year(), month_day_last{payout.month()}}});
    if (atMonthEnd != period && atMonthEnd->DecidingDate == TDecidingDate::WagePeriod)
        period = atMonthEnd;
    if (period == nullptr)
        throw ELawPeriod("Pro mzdu vyplacenou " + CzechDateText(payout) +
                         " tabulka nemá hodnoty: její první období začíná " +
                         CzechDateText(FPeriods.front().From) + ".");
    // From 2025 (§ 4 as amended by NV 441/2024 Sb.): the values in force on 1 January of the
    // year of payout.
    if (period->DecidingDate == TDecidingDate::PayoutYearStart) {
        if (const TLawPeriod *atYearStart = InForceOn(payout.year() / January / 1))
            period = atYearStart;
    }
    if (!period->Verified)
        throw ELawPeriod("Pro mzdu vyplacenou " + CzechDateText(payout) + " platí hodnoty " +
                         "období od " + CzechDateText(period->From) +
                         ", které nejsou ověřené, a proto se nepoužijí: " + period->Reason);
    return *period;
}
