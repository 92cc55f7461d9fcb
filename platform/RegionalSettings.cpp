// Takes the decimal separator from the user's regional settings, through Qt's system locale.
#include "RegionalSettings.h"

#include "Conversions.h"

#include <QLocale>
#include <QString>

void ReadRegionalSettings() {
    const QString separator = QLocale::system().decimalPoint();
    if (separator.size() == 1)
        SetDecimalSeparator(separator.at(0).unicode());
}
