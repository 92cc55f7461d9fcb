// The window's inputs and expected results, read and computed without the window's own pass.
#include "WindowResults.h"

#include "Conversions.h"
#include "ResultFields.h"

#include <charconv>

namespace {

// Keeps the last value shown in each field.
class TLatest final : public TResultDisplay {
public:
    void Show(TResultField field, Amount value) override {
        Values[static_cast<int>(field)] = value;
    }
    TResults Values{};
};

int32_t CountIn(const TDWNumberEdit &field) {
    return TextToCount(field.Text().toStdU16String());
}

// Exact enough to tell any two amounts apart.
QString AmountText(Amount value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 21);
    return QString::fromLatin1(buffer, end.ptr - buffer);
}

// The amount text of a value as the result field shows it.
QString ResultText(const TResultFieldEntry &entry, Amount value) {
    return QString::fromStdU16String(FloatToText(value, entry.Digits, entry.Decimals));
}

} // namespace

TPassInputs CommittedInputs(const TFormMain &form) {
    TPassInputs inputs;
    inputs.NetEarnings = form.ENetEarnings->Value();
    inputs.Domicial = form.CBDomicial->currentIndex();
    inputs.Living = form.CBLiving->currentIndex();
    inputs.PersonInHome = form.CBPersonInHome->currentIndex();
    inputs.Deptor = form.CHBDeptor->isChecked();
    inputs.Wife = form.CHBWife->isChecked();
    inputs.Kids = CountIn(*form.ECountKids);
    inputs.Person = CountIn(*form.ECountPerson);
    inputs.NoPriorityClaimAmount = form.ENoPriorityClaimAmount->Value();
    inputs.PriorityClaimAmount = form.EPriorityClaimAmount->Value();
    return inputs;
}

bool SameInputs(const TPassInputs &a, const TPassInputs &b) {
    return a.NetEarnings == b.NetEarnings && a.Domicial == b.Domicial && a.Living == b.Living &&
           a.PersonInHome == b.PersonInHome && a.Deptor == b.Deptor && a.Wife == b.Wife &&
           a.Kids == b.Kids && a.Person == b.Person &&
           a.NoPriorityClaimAmount == b.NoPriorityClaimAmount &&
           a.PriorityClaimAmount == b.PriorityClaimAmount;
}

QString Describe(const TPassInputs &inputs) {
    return QStringLiteral("net %1, choices %2/%3/%4, debtor %5, wife %6, kids %7, persons %8, "
                          "other claims %9, priority claims %10")
        .arg(AmountText(inputs.NetEarnings))
        .arg(inputs.Domicial)
        .arg(inputs.Living)
        .arg(inputs.PersonInHome)
        .arg(inputs.Deptor)
        .arg(inputs.Wife)
        .arg(inputs.Kids)
        .arg(inputs.Person)
        .arg(AmountText(inputs.NoPriorityClaimAmount), AmountText(inputs.PriorityClaimAmount));
}

std::array<TDWNumberEdit *, ResultFieldCount> ResultFields(const TFormMain &form) {
    std::array<TDWNumberEdit *, ResultFieldCount> fields;
    for (int i = 0; i < ResultFieldCount; ++i)
        fields[i] = form.*ResultFieldTable[i].Member;
    return fields;
}

TResults ResultsAfter(Amount previousPriorityTotal, const TPassInputs &inputs) {
    TCalculate engine;
    engine.SetPriorityClaimAmount(previousPriorityTotal);
    TLatest latest;
    Recalculate(engine, inputs, latest);
    return latest.Values;
}

TResults SettledResults(const TPassInputs &inputs) {
    return ResultsAfter(inputs.PriorityClaimAmount, inputs);
}

std::array<QString, ResultFieldCount> AmountTexts(const TResults &results) {
    std::array<QString, ResultFieldCount> texts;
    for (int i = 0; i < ResultFieldCount; ++i)
        texts[i] = ResultText(ResultFieldTable[i], results[i]);
    return texts;
}

std::array<QString, ResultFieldCount> SettledResultTexts(const TPassInputs &inputs) {
    return AmountTexts(SettledResults(inputs));
}

QStringList ResultMismatches(const TFormMain &form,
                             const std::array<QString, ResultFieldCount> &expected,
                             const TDWNumberEdit *edited) {
    QStringList mismatches;
    for (int i = 0; i < ResultFieldCount; ++i) {
        const TResultFieldEntry &entry = ResultFieldTable[i];
        const TDWNumberEdit *field = form.*entry.Member;
        const QString shown = field == edited ? ResultText(entry, field->Value()) : field->Text();
        if (shown != expected[i])
            mismatches << QStringLiteral("%1 shows '%2', expected '%3'")
                              .arg(QString::fromLatin1(entry.Name), shown, expected[i]);
    }
    return mismatches;
}
