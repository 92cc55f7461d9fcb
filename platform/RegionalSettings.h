// The regional settings that the number conversions follow, read through Qt.
#pragma once

/// Takes the decimal separator from the system locale (Qt). Called once at start-up. A separator
/// that is not a single UTF-16 unit leaves the current one in place.
void ReadRegionalSettings();
