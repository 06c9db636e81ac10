#pragma once
// The month's end: the calendar steps on, the month is saved whole with its growth-chart record and
// kept as the last good copy, then the hub shows, or after month 12 of year 6 the endings.
namespace MonthEnd {
void moveToNextMonth();
}  // namespace MonthEnd
