// The window's inputs and expected results, read and computed without the window's own pass.
#include "WindowResults.h"

#include "Conversions.h"

namespace {

// The result fields by name, and the precision each shows: the subsistence minimum is the one
// field with four digits.
struct TResultName {
    const char *Name;
    int Digits;
};

constexpr TResultName ResultNames[ResultFieldCount] = {
    {"ESubsistence", 4},
    {"ESpendingOnLiving", 16},
    {"ESubTotal", 16},
    {"EDeptor", 16},
    {"EWife", 16},
    {"EKids", 16},
    {"EPerson", 16},
    {"ENCT", 16},
    {"ESubsistenceWithoutNCT", 16},
    {"EFullConfiscate", 16},
    {"ERestOfSubsistence", 16},
    {"ETretRestOfSubsistence", 16},
    {"EPriorityClaim", 16},
    {"ENoPriorotyClaim", 16},
    {"ENCFNetEarnings", 16},
    {"ENoPriorityClaimCover", 16},
    {"ENoPriorityClaimRest", 16},
    {"EPriorityClaimCover", 16},
    {"EPriorityClaimRest", 16},
    {"ENetEarningsTakeHome", 16},
};

// Keeps the last value shown in each field.
class TLatest final : public TResultDisplay {
public:
    void Show(TResultField field, Amount value) override {
        Values[static_cast<int>(field)] = value;
    }
    std::array<Amount, ResultFieldCount> Values{};
};

template <typename T> T &Named(const TFormMain &form, const char *name) {
    T *found = form.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("the window has no component %s", name);
    return *found;
}

int32_t CountIn(const TDWNumberEdit &field) {
    return TextToCount(field.Text().toStdU16String());
}

QString AmountText(Amount value) {
    return QString::fromStdU16String(FloatToText(value, 18, 4));
}

} // namespace

TPassInputs CommittedInputs(const TFormMain &form) {
    TPassInputs inputs;
    inputs.NetEarnings = Named<TDWNumberEdit>(form, "ENetEarnings").Value();
    inputs.Domicial = Named<TDWComboBox>(form, "CBDomicial").currentIndex();
    inputs.Living = Named<TDWComboBox>(form, "CBLiving").currentIndex();
    inputs.PersonInHome = Named<TDWComboBox>(form, "CBPersonInHome").currentIndex();
    inputs.Deptor = Named<TDWCheckBox>(form, "CHBDeptor").isChecked();
    inputs.Wife = Named<TDWCheckBox>(form, "CHBWife").isChecked();
    inputs.Kids = CountIn(Named<TDWNumberEdit>(form, "ECountKids"));
    inputs.Person = CountIn(Named<TDWNumberEdit>(form, "ECountPerson"));
    inputs.NoPriorityClaimAmount = Named<TDWNumberEdit>(form, "ENoPriorityClaimAmount").Value();
    inputs.PriorityClaimAmount = Named<TDWNumberEdit>(form, "EPriorityClaimAmount").Value();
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
    std::array<TDWNumberEdit *, ResultFieldCount> fields{};
    for (int i = 0; i < ResultFieldCount; ++i)
        fields[i] = &Named<TDWNumberEdit>(form, ResultNames[i].Name);
    return fields;
}

std::array<QString, ResultFieldCount> SettledResultTexts(const TPassInputs &inputs) {
    TCalculate engine;
    TLatest latest;
    Recalculate(engine, inputs, latest);
    Recalculate(engine, inputs, latest);
    std::array<QString, ResultFieldCount> texts;
    for (int i = 0; i < ResultFieldCount; ++i)
        texts[i] =
            QString::fromStdU16String(FloatToText(latest.Values[i], ResultNames[i].Digits, 2));
    return texts;
}

QStringList ResultMismatches(const TFormMain &form,
                             const std::array<QString, ResultFieldCount> &expected) {
    QStringList mismatches;
    const auto fields = ResultFields(form);
    for (int i = 0; i < ResultFieldCount; ++i)
        if (fields[i]->Text() != expected[i])
            mismatches << QStringLiteral("%1 shows '%2', expected '%3'")
                              .arg(QString::fromLatin1(ResultNames[i].Name), fields[i]->Text(),
                                   expected[i]);
    return mismatches;
}
