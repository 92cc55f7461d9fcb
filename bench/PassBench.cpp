// The recalculation pass through the shown window, offscreen, against the toolkit's floor, each
// pair in turns: a change of the housing type, which changes every result but the fixed
// subsistence minimum (19 of the 20), against the same 19 texts written into plain QLineEdits;
// and one keystroke in ECountKids, from the key event to the results written, against a bare
// window doing the same work: a plain QLineEdit whose every change reads the count, runs the pass
// and writes the amount texts of the results that changed into plain QLineEdits.
#include "Conversions.h"
#include "PDLMain.h"
#include "Paired.h"
#include "Program.h"
#include "ResultFields.h"
#include "WindowLook.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A shown window with inputs for which a change of the housing type changes every result but the
// subsistence minimum: the claims exceed what may be seized for them, so that their covers and
// rests follow the seizable amounts.
std::unique_ptr<TFormMain> BusyWindow() {
    auto form = std::make_unique<TFormMain>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qFatal("the window did not become active");
    form->CHBWife->setChecked(true);
    form->ECountKids->SetValue(2);
    form->ECountPerson->SetValue(1);
    form->ENetEarnings->SetValue(30000.37L);
    form->EPriorityClaimAmount->SetValue(50000);
    form->ENoPriorityClaimAmount->SetValue(50000);
    form->CBLiving->setCurrentIndex(0);
    form->CBLiving->setCurrentIndex(1);
    return form;
}

QStringList ResultTexts(const TFormMain &form) {
    QStringList texts;
    for (const TResultFieldEntry &field : ResultFieldTable)
        texts << (form.*field.Member)->Text();
    return texts;
}

// The twenty texts that the pass writes for each housing type.
std::array<QStringList, 2> TextsByHousing() {
    std::array<QStringList, 2> texts;
    const auto form = BusyWindow();
    for (int housing : {0, 1}) {
        form->CBLiving->setCurrentIndex(housing);
        texts[housing] = ResultTexts(*form);
    }
    return texts;
}

// Plain edits in the place, size, state and visibility of the window's result fields, with their
// font and alignment, so that laying out and painting the texts costs the same.
class TPlainEdits {
public:
    explicit TPlainEdits(const TFormMain &form) {
        FWindow.setFont(WindowFont());
        FWindow.resize(form.size());
        for (const TResultFieldEntry &field : ResultFieldTable) {
            const TDWNumberEdit &shown = *(form.*field.Member);
            auto *edit = new QLineEdit(&FWindow);
            edit->setGeometry(QRect(shown.mapTo(&form, QPoint()), shown.size()));
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            edit->setReadOnly(shown.isReadOnly());
            edit->setEnabled(shown.isEnabled());
            edit->setVisible(!shown.isHidden());
            Edits.push_back(edit);
        }
    }

    void Show() {
        FWindow.show();
        if (!QTest::qWaitForWindowExposed(&FWindow))
            qFatal("the window was not shown");
    }

    QWidget &Window() { return FWindow; }
    std::vector<QLineEdit *> Edits;

private:
    QWidget FWindow;
};

void BM_WindowPass(benchmark::State &state) {
    const auto form = BusyWindow();
    int housing = 0;
    for (auto _ : state) {
        // The change of the choice runs one complete pass through its OnChange binding.
        form->CBLiving->setCurrentIndex(housing);
        housing ^= 1;
    }
}

void BM_PlainLineEditFloor(benchmark::State &state) {
    const std::array<QStringList, 2> texts = TextsByHousing();
    const TFormMain layout;
    TPlainEdits plain(layout);
    plain.Show();
    // As the window's fields, the plain edits are written only where the text changes.
    std::vector<int> changed;
    for (int i = 0; i < ResultFieldCount; ++i)
        if (texts[0][i] != texts[1][i])
            changed.push_back(i);
    for (int i = 0; i < ResultFieldCount; ++i)
        plain.Edits[i]->setText(texts[1][i]);
    int housing = 0;
    for (auto _ : state) {
        for (int i : changed)
            plain.Edits[i]->setText(texts[housing][i]);
        housing ^= 1;
    }
}

void BM_KeystrokeInCountKids(benchmark::State &state) {
    const auto form = BusyWindow();
    form->ECountKids->setFocus(Qt::TabFocusReason);
    form->ECountKids->selectAll();
    bool typeDigit = false;
    for (auto _ : state) {
        // Alternately empties the count and types 2: every keystroke changes the results.
        QTest::keyClick(form->ECountKids, typeDigit ? Qt::Key_2 : Qt::Key_Backspace);
        typeDigit = !typeDigit;
    }
}

// Writes each result that changed as its field's amount text into the plain edit of the same
// place; as a number field, it writes nothing for the value it holds already.
class TPlainDisplay final : public TResultDisplay {
public:
    explicit TPlainDisplay(const std::vector<QLineEdit *> &edits) : FEdits(edits) {}
    void Show(TResultField field, Amount value) override {
        Amount &held = FHeld[static_cast<int>(field)];
        if (held == value)
            return;
        held = value;
        const TResultFieldEntry &entry = ResultFieldEntry(field);
        FEdits[static_cast<int>(field)]->setText(
            QString::fromStdU16String(FloatToText(value, entry.Digits, entry.Decimals)));
    }

private:
    const std::vector<QLineEdit *> &FEdits;
    std::array<Amount, ResultFieldCount> FHeld{};
};

// The inputs of the busy window, with the count of children to be typed.
TPassInputs BusyInputs() {
    const auto form = BusyWindow();
    TPassInputs inputs;
    inputs.NetEarnings = form->ENetEarnings->Value();
    inputs.Domicial = form->CBDomicial->currentIndex();
    inputs.Living = form->CBLiving->currentIndex();
    inputs.PersonInHome = form->CBPersonInHome->currentIndex();
    inputs.Deptor = form->CHBDeptor->isChecked();
    inputs.Wife = form->CHBWife->isChecked();
    inputs.Person = TextToCount(form->ECountPerson->Text().toStdU16String());
    inputs.NoPriorityClaimAmount = form->ENoPriorityClaimAmount->Value();
    inputs.PriorityClaimAmount = form->EPriorityClaimAmount->Value();
    return inputs;
}

void BM_KeystrokeInABareWindow(benchmark::State &state) {
    TPassInputs inputs = BusyInputs();
    const TFormMain layout;
    TPlainEdits plain(layout);
    auto *count = new QLineEdit(QStringLiteral("2"), &plain.Window());
    count->setGeometry(
        QRect(layout.ECountKids->mapTo(&layout, QPoint()), layout.ECountKids->size()));
    TCalculate engine;
    TPlainDisplay display(plain.Edits);
    QObject::connect(count, &QLineEdit::textChanged, [&](const QString &text) {
        inputs.Kids = TextToCount(text.toStdU16String());
        Recalculate(engine, inputs, display);
    });
    plain.Show();
    count->setFocus(Qt::TabFocusReason);
    count->selectAll();
    bool typeDigit = false;
    for (auto _ : state) {
        QTest::keyClick(count, typeDigit ? Qt::Key_2 : Qt::Key_Backspace);
        typeDigit = !typeDigit;
    }
}

void PrintChangedFields() {
    const std::array<QStringList, 2> texts = TextsByHousing();
    int changed = 0;
    for (int i = 0; i < ResultFieldCount; ++i)
        changed += texts[0][i] != texts[1][i];
    std::printf("a change of the housing type changes %d of the %d result fields\n", changed,
                ResultFieldCount);
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    StartPradolin();
    PrintChangedFields();
    return RunPaired(
        argc, argv,
        {{"window_pass", BM_WindowPass, "plain_line_edit_floor", BM_PlainLineEditFloor},
         {"keystroke_in_ECountKids", BM_KeystrokeInCountKids, "keystroke_in_a_bare_window",
          BM_KeystrokeInABareWindow}},
        20);
}
