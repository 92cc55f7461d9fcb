// One recalculation pass through the shown window, offscreen, with every result but the fixed
// subsistence minimum changing, against the toolkit's floor: the same twenty texts written into
// plain QLineEdits. And one keystroke in ECountKids, from the key event to the results written.
#include "PDLMain.h"
#include "Program.h"
#include "ResultFields.h"
#include "WindowLook.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// A shown window with every input set so that a change of the housing type changes every result.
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
    form->EPriorityClaimAmount->SetValue(5000);
    form->ENoPriorityClaimAmount->SetValue(20000);
    return form;
}

void BM_WindowPass(benchmark::State &state) {
    const auto form = BusyWindow();
    int housing = 0;
    for (auto _ : state) {
        // The change of the choice runs one complete pass through its OnChange binding.
        form->CBLiving->setCurrentIndex(housing);
        housing ^= 1;
    }
}
BENCHMARK(BM_WindowPass)->Unit(benchmark::kMicrosecond);

void BM_PlainLineEditFloor(benchmark::State &state) {
    // The twenty texts that the pass writes for each housing type.
    std::array<QStringList, 2> texts;
    {
        const auto form = BusyWindow();
        for (int housing : {0, 1}) {
            form->CBLiving->setCurrentIndex(housing);
            for (const TResultFieldSpec &field : ResultFieldTable)
                texts[housing] << (form.get()->*field.Member)->Text();
        }
    }
    // Plain edits, but with the fields' font, size and alignment, so that laying out the texts
    // costs the same.
    QWidget window;
    window.setFont(WindowFont());
    std::vector<QLineEdit *> edits;
    for (int i = 0; i < ResultFieldCount; ++i) {
        auto *edit = new QLineEdit(&window);
        edit->setGeometry(0, 21 * i, 155, 21);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edits.push_back(edit);
    }
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was not shown");
    int housing = 0;
    for (auto _ : state) {
        for (int i = 0; i < ResultFieldCount; ++i)
            edits[i]->setText(texts[housing][i]);
        housing ^= 1;
    }
}
BENCHMARK(BM_PlainLineEditFloor)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_KeystrokeInCountKids)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    StartPradolin();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
