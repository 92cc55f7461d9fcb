// Seeded random use of the live window: keys, clicks on any component and pastes of short texts,
// thousands of them. After each action the results shown are the settled results of the inputs
// as committed, which the last pass had, never deducting more than may be seized; now and then
// one more pass must show them too. Every error box is one that the inputs explain.
// PRADOLIN_RANDOM_SEED and PRADOLIN_RANDOM_ACTIONS override the seed and the count.
#include "Application.h"
#include "Conversions.h"
#include "FloatErrors.h"
#include "GuiTest.h"
#include "PDLMain.h"
#include "WindowResults.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr uint64_t DefaultSeed = 20261218;
constexpr long DefaultActions = 20000;
// How many actions go by between two passes that the test runs itself with the committed inputs.
constexpr long SettleEvery = 16;

const QString ConvertSuffix = QStringLiteral("' is not a valid floating point value.");

uint64_t SeedFromEnvironment() {
    bool ok = false;
    const uint64_t seed = qEnvironmentVariable("PRADOLIN_RANDOM_SEED").toULongLong(&ok);
    return ok ? seed : DefaultSeed;
}

long ActionsFromEnvironment() {
    bool ok = false;
    const long actions = qEnvironmentVariable("PRADOLIN_RANDOM_ACTIONS").toLong(&ok);
    return ok && actions > 0 ? actions : DefaultActions;
}

/// SplitMix64: the same sequence from a seed on every platform and library.
class TRandom {
public:
    explicit TRandom(uint64_t seed) : FState(seed) {}

    uint64_t Next() {
        uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Below(int bound) { return static_cast<int>(Next() % static_cast<uint64_t>(bound)); }
    bool OneIn(int odds) { return Below(odds) == 0; }

private:
    uint64_t FState;
};

// Texts that a user might paste: mostly amounts, some short junk, and now and then one that
// reaches the edges of the range or is no number at all.
const char16_t *const Oddities[] = {
    u"1e4932", u"-1e4932", u"9e4931", u"1e-4950", u"NaN", u"\U0001F600",  u"\t",
    u"0,005",  u"12,345",  u"99",     u"-1",      u"+",   u"99999999999", u" ",
};

QString RandomDigits(TRandom &random, int most) {
    QString digits;
    for (int length = 1 + random.Below(most); length > 0; --length)
        digits += QChar(u'0' + random.Below(10));
    return digits;
}

QString RandomPaste(TRandom &random) {
    const int kind = random.Below(20);
    if (kind < 11) {
        QString amount = RandomDigits(random, 6);
        if (random.OneIn(3))
            amount += u',' + RandomDigits(random, 3);
        return amount;
    }
    if (kind < 17) {
        static const QString Junk = QStringLiteral("0123456789,.-+e $a");
        QString text;
        for (int length = 1 + random.Below(4); length > 0; --length)
            text += Junk[random.Below(int(Junk.size()))];
        return text;
    }
    return QString::fromUtf16(Oddities[random.Below(int(std::size(Oddities)))]);
}

struct TPass {
    TPassInputs Inputs;
    bool Completed;
};

bool NonNegative(const TPassInputs &inputs) {
    return inputs.NetEarnings >= 0 && inputs.PriorityClaimAmount >= 0 &&
           inputs.NoPriorityClaimAmount >= 0 && inputs.Kids >= 0 && inputs.Person >= 0;
}

} // namespace

class TRandomUseTest : public TGuiTest {
    Q_OBJECT

private slots:
    void initTestCase() { FPreviousHandler = qInstallMessageHandler(DropPlatformNotices); }

    void cleanupTestCase() { qInstallMessageHandler(FPreviousHandler); }

    void randomUse() {
        const uint64_t seed = SeedFromEnvironment();
        const long actions = ActionsFromEnvironment();
        qInfo("seed %llu, %ld actions (PRADOLIN_RANDOM_SEED, PRADOLIN_RANDOM_ACTIONS)",
              static_cast<unsigned long long>(seed), actions);
        TRandom random(seed);

        TFormMain form;
        FForm = &form;
        QVERIFY(ShowActive(form));
        for (QWidget *widget : form.findChildren<QWidget *>())
            if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_") &&
                widget->isVisible())
                FClickable.push_back(widget);
        FInputs = {form.ENetEarnings, form.EPriorityClaimAmount, form.ENoPriorityClaimAmount,
                   form.ECountKids,   form.ECountPerson,         form.CHBWife};
        connect(&form, &TFormMain::PassStarting, this,
                [this] { FRunning.push_back(CommittedInputs(*FForm)); });
        connect(&form, &TFormMain::PassFinished, this, [this] {
            Record({FRunning.back(), true});
            FRunning.pop_back();
        });
        ErrorBoxes().SetOnShown([this](QMessageBox &box) { JudgeBox(box.text()); });

        for (long action = 1; action <= actions; ++action) {
            Act(random);
            // Offscreen, the activation that a closed box gives back arrives with the events.
            if (!form.isActiveWindow() && !QTest::qWaitForWindowActive(&form))
                FFailures << "the window is left without the activation";
            if (FRunning.empty())
                CheckLastPass();
            else
                FFailures << "a pass neither ran to its end nor showed an error box";
            if (action % SettleEvery == 0)
                Settle();
            CheckQuotedTexts();
            if (!FFailures.isEmpty())
                QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3\nlast actions: %4")
                                     .arg(seed)
                                     .arg(action)
                                     .arg(FFailures.join("; "), FRecent.join(", "))));
            TakeErrorTexts();
        }
        qInfo("%ld results compared after a pass, %ld after a pass of the test's own, %ld error "
              "boxes",
              FCompared, FSettled, FBoxes);
        QVERIFY(FCompared > actions / 2);
        QVERIFY(FSettled > actions / SettleEvery / 2);
    }

private:
    // Every error box tells, on the offscreen platform, what the platform does not support; in
    // thousands of boxes those notices would crowd out the test's own lines.
    static void DropPlatformNotices(QtMsgType type, const QMessageLogContext &context,
                                    const QString &message) {
        if (!message.startsWith("This plugin does not support"))
            FPreviousHandler(type, context, message);
    }
    static inline QtMessageHandler FPreviousHandler = nullptr;

    void Act(TRandom &random) {
        QWidget *focus = QApplication::focusWidget();
        QWidget *target = focus ? focus : FForm;
        const int kind = random.Below(100);
        QString done;
        if (kind < 27) {
            const auto digit = static_cast<Qt::Key>(Qt::Key_0 + random.Below(10));
            QTest::keyClick(target, digit);
            done = QString::number(digit - Qt::Key_0);
        } else if (kind < 31) {
            QTest::keyClick(target, Qt::Key_Comma);
            done = "comma";
        } else if (kind < 39) {
            QTest::keyClick(target, Qt::Key_Backspace);
            done = "Backspace";
        } else if (kind < 43) {
            QTest::keyClick(target, Qt::Key_Delete);
            done = "Delete";
        } else if (kind < 49) {
            QTest::keyClick(target, Qt::Key_Return);
            done = "Enter";
        } else if (kind < 59) {
            QTest::keyClick(target, Qt::Key_Tab);
            done = "Tab";
        } else if (kind < 63) {
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
            done = "Shift+Tab";
        } else if (kind < 66) {
            static const Qt::Key Arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
            const Qt::Key arrow = Arrows[random.Below(4)];
            QTest::keyClick(target, arrow);
            done = QStringLiteral("arrow %1").arg(arrow - Qt::Key_Left);
        } else if (kind < 70) {
            // How a user selects the whole text to type it anew.
            QTest::keyClick(target, Qt::Key_Home);
            QTest::keyClick(target, Qt::Key_End, Qt::ShiftModifier);
            done = "Home, Shift+End";
        } else if (kind < 73) {
            QTest::keyClick(target, Qt::Key_Space);
            done = "Space";
        } else if (kind < 92) {
            // Half the clicks go to the inputs; the rest to any visible component, result
            // fields, labels, groups and the disabled ones among them.
            QWidget *clicked = random.OneIn(2) ? FInputs[random.Below(int(FInputs.size()))]
                                               : FClickable[random.Below(int(FClickable.size()))];
            const QPoint at(random.Below(clicked->width()), random.Below(clicked->height()));
            QTest::mouseClick(clicked, Qt::LeftButton, {}, at);
            done = "click " + clicked->objectName();
        } else {
            const QString text = RandomPaste(random);
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
            done = "paste '" + text + "'";
        }
        FRecent.push_back(NameOf(focus) + ": " + done);
        if (FRecent.size() > 12)
            FRecent.removeFirst();
    }

    /// Runs while the box is open: a conversion error comes from a commit outside any pass and
    /// quotes a text that does not read; a floating-point error comes from the pass that is
    /// innermost at that moment, which the engine must fail on as well.
    void JudgeBox(const QString &text) {
        ++FBoxes;
        if (text.startsWith(u'\'') && text.endsWith(ConvertSuffix)) {
            const QString quoted = text.mid(1, text.size() - 1 - ConvertSuffix.size());
            if (!FRunning.empty())
                FFailures << "a conversion error inside a pass: " + text;
            try {
                TextToAmount(quoted.toStdU16String());
                FFailures << "a conversion error for a text that reads: " + text;
            } catch (const EConvertError &) {
            }
            FQuoted << quoted;
            return;
        }
        if (text != "Floating point overflow." && text != "Invalid floating point operation.") {
            FFailures << "an unexpected box: " + text;
            return;
        }
        if (FRunning.empty()) {
            FFailures << "a floating-point error outside a pass: " + text;
            return;
        }
        const TPassInputs failing = FRunning.back();
        FRunning.pop_back();
        // The engine holds the priority total of the last pass that ran to its end, and whether a
        // pass fails may depend on it.
        if (FLastPass && FLastPass->Completed) {
            try {
                ResultsAfter(FLastPass->Inputs.PriorityClaimAmount, failing);
                FFailures << text + " where the engine gives results: " + Describe(failing);
            } catch (const EMathError &) {
            }
        }
        Record({failing, false});
    }

    /// Only the last pass counts.
    void Record(const TPass &pass) { FLastPass = pass; }

    /// The text that a failed commit quoted stays in some number field.
    void CheckQuotedTexts() {
        for (const QString &quoted : std::exchange(FQuoted, {})) {
            bool shown = false;
            for (TDWNumberEdit *field : FForm->findChildren<TDWNumberEdit *>())
                shown = shown || field->Text() == quoted;
            if (!shown)
                FFailures << "no field holds the text that failed: '" + quoted + "'";
        }
    }

    /// After a pass that ran to its end the window shows the settled results of its inputs.
    void CheckLastPass() {
        if (!FLastPass || !FLastPass->Completed)
            return;
        const TPassInputs &last = FLastPass->Inputs;
        // Every commit that changes an amount runs a pass.
        if (!SameInputs(last, CommittedInputs(*FForm)))
            FFailures << "the last pass had other inputs than those committed since: " +
                             Describe(last) + " / " + Describe(CommittedInputs(*FForm));
        try {
            const TResults results = SettledResults(last);
            auto expected = AmountTexts(results);
            // A commit in ESubsistence that leaves its text as typed runs no pass, so until the
            // next one the field may show what the user committed.
            expected[static_cast<int>(TResultField::ESubsistence)] = FForm->ESubsistence->Text();
            CompareResults(expected, last);
            ++FCompared;
            CheckDeductions(results, last);
        } catch (const EMathError &error) {
            FFailures << QStringLiteral("the window shows results where the engine raises %1: %2")
                             .arg(QString::fromUtf8(error.what()), Describe(last));
        }
    }

    /// One more pass through a bound event that changes no input; then the window shows the
    /// settled results of the inputs as committed, or the pass failed as the engine does.
    void Settle() {
        if (!FRunning.empty())
            return;
        const TPassInputs committed = CommittedInputs(*FForm);
        Application().CallProtected(
            [this] { FForm->ENetEarnings->OnChange()(FForm->ENetEarnings); });
        std::optional<TResults> results;
        try {
            results = SettledResults(committed);
        } catch (const EMathError &) {
        }
        if (!results) {
            if (!FLastPass || FLastPass->Completed)
                FFailures << "a pass ran to its end where the engine raises: " +
                                 Describe(committed);
            return;
        }
        if (!FLastPass || !FLastPass->Completed || !SameInputs(FLastPass->Inputs, committed)) {
            FFailures << "a pass with the committed inputs did not run to its end: " +
                             Describe(committed);
            return;
        }
        CompareResults(AmountTexts(*results), committed, Edited());
        CheckDeductions(*results, committed);
        ++FSettled;
    }

    void CompareResults(const std::array<QString, ResultFieldCount> &expected,
                        const TPassInputs &inputs, const TDWNumberEdit *edited = nullptr) {
        const QStringList mismatches = ResultMismatches(*FForm, expected, edited);
        if (!mismatches.isEmpty())
            FFailures << mismatches.join("; ") + " for " + Describe(inputs);
    }

    /// ESubsistence while its text is the user's: it has the focus, or it kept a text that
    /// failed to commit.
    const TDWNumberEdit *Edited() const {
        const TDWNumberEdit *field = FForm->ESubsistence;
        if (field->hasFocus())
            return field;
        try {
            TextToAmount(field->Text().toStdU16String());
            return nullptr;
        } catch (const EConvertError &) {
            return field;
        }
    }

    /// Settled results of inputs of which none is negative, as the window shows them: nothing
    /// below zero, and no more deducted than may be seized. The fields' own Values would not do,
    /// since entering a result field commits the rounded amount that it shows.
    void CheckDeductions(const TResults &results, const TPassInputs &inputs) {
        if (!NonNegative(inputs))
            return;
        const auto fields = ResultFields(*FForm);
        for (int i = 0; i < ResultFieldCount; ++i)
            if (results[i] < 0)
                FFailures << fields[i]->objectName() + " is negative for " + Describe(inputs);
        const auto at = [&](TResultField field) { return results[static_cast<int>(field)]; };
        const Amount deducted =
            at(TResultField::EPriorityClaimCover) + at(TResultField::ENoPriorityClaimCover);
        const Amount seizable =
            at(TResultField::EPriorityClaim) + at(TResultField::ENoPriorotyClaim);
        // The raised priority amount is (other seizable - other claims) + priority seizable; with
        // the other claims added back the sum may come out a unit in the last place above the
        // two seizable amounts, far below a hundredth of a crown.
        const Amount rounding = 4 * std::numeric_limits<Amount>::epsilon() * seizable;
        if (deducted > seizable + rounding)
            FFailures << "the deductions exceed what may be seized for " + Describe(inputs);
    }

    TFormMain *FForm = nullptr;
    std::vector<QWidget *> FClickable;
    std::vector<QWidget *> FInputs;
    std::vector<TPassInputs> FRunning;
    std::optional<TPass> FLastPass;
    QStringList FQuoted;
    QStringList FFailures;
    QStringList FRecent;
    long FCompared = 0;
    long FSettled = 0;
    long FBoxes = 0;
};

QTEST_MAIN(TRandomUseTest)
#include "RandomUseTest.moc"
