// The date of --period: a year, a month or a day.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

/// How much of the date was given.
enum class TDatePrecision { Year, Month, Day };

/// A date as given: a year stands for its 1 January, a month for its first day.
struct TDateArgument {
    std::chrono::year_month_day Day;
    TDatePrecision Precision = TDatePrecision::Day;
};

/// Reads "YYYY", "YYYY-MM" or "YYYY-MM-DD" (a real day of the calendar, years 1900 to 9999).
std::optional<TDateArgument> ReadDateArgument(std::string_view text) noexcept;
