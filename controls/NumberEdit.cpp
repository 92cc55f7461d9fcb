// The number field: its setters, the amount text, the commit points and the key filter.
#include "NumberEdit.h"

#include "Conversions.h"
#include "Form.h"

#include <cmath>

TDWNumberEdit::TDWNumberEdit(QWidget *parent) : TCustomMemo(parent) {
    SetMaxLength(FDigits);
    ApplyAlignment(FAlignment);
    resize(80, 21);
    UpdateText();
}

void TDWNumberEdit::SetAlignment(TAlignment alignment) {
    if (alignment == FAlignment)
        return;
    FAlignment = alignment;
    UpdateText();
    // Qt needs no new native window for a new alignment; text, limit and focus stay as they are.
    ApplyAlignment(FAlignment);
}

void TDWNumberEdit::SetDigits(uint16_t digits) {
    if (digits == FDigits)
        return;
    FDigits = digits;
    SetMaxLength(digits);
    UpdateText();
}

void TDWNumberEdit::SetDecimals(uint16_t decimals) {
    if (decimals == FDecimals)
        return;
    FDecimals = decimals;
    UpdateText();
}

void TDWNumberEdit::SetValue(Amount value) {
    // NaN compares equal to everything here, as it does on the platform's floating-point unit.
    if (value == FValue || std::isnan(value))
        return;
    FValue = value;
    UpdateText();
}

void TDWNumberEdit::SetNumberType(TNumberType numberType) {
    if (numberType == FNumberType)
        return;
    FNumberType = numberType;
    UpdateText();
}

void TDWNumberEdit::UpdateText() {
    std::u16string text;
    if (FNumberType == ntInteger) {
        const int64_t whole = RoundToInt64(FValue);
        FValue = static_cast<Amount>(whole);
        text = IntegerToText(whole);
    } else {
        // FloatToText holds the precision and the decimals within its range.
        text = FloatToText(FValue, FDigits, FDecimals);
    }
    SetText(QString::fromStdU16String(text));
}

void TDWNumberEdit::ReadText() {
    FValue = TextToAmount(Text().toStdU16String());
}

TDWNumberEdit::TKeyKind TDWNumberEdit::ClassifyKey(char16_t key) const {
    if (key >= u'0' && key <= u'9')
        return kkDigit;
    switch (key) {
    case CharBackspace:
        return kkBackspace;
    case CharEnter:
        return kkEnter;
    case u',':
        return FNumberType == ntReal ? kkComma : kkOther;
    default:
        return kkOther;
    }
}

bool TDWNumberEdit::AcceptKey(char16_t key) const {
    switch (ClassifyKey(key)) {
    case kkDigit:
    case kkBackspace:
        return true;
    case kkEnter:
        return !Text().isEmpty();
    case kkComma:
        return !Text().isEmpty() && !Text().contains(u',');
    case kkOther:
        break;
    }
    return false;
}

void TDWNumberEdit::DoEnter() {
    ReadText();
    UpdateText();
    selectAll();
    TCustomMemo::DoEnter();
}

void TDWNumberEdit::DoExit() {
    ReadText();
    UpdateText();
    TCustomMemo::DoExit();
}

void TDWNumberEdit::KeyPress(char16_t &key) {
    if (!AcceptKey(key)) {
        key = 0;
        return;
    }
    if (key == CharEnter) {
        ReadText();
        RequestNextControl(*this);
    }
    TCustomMemo::KeyPress(key);
    // The field takes no line breaks.
    if (key == CharEnter)
        key = 0;
}
