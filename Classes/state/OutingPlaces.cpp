/*
 * Maps outing place numbers to text ids and picks the most visited place from a tally; both share
 * one mapping, so a place without a text cannot win.
 */
#include "state/OutingPlaces.h"

#include "foundation/TueUtils.h"

int OutingPlaces::nameText(int place) {
    switch (place) {
        case 2:
            return 31;
        case 3:
            return 32;
        case 4:
            return 33;
        case 5:
            return 34;
        case 6:
            return 35;
        case 7:
            return 36;
        case 8:
            return 37;
        case 17:
            return 40;
        case 18:
            return 41;
        default:
            return 0;
    }
}

std::string OutingPlaces::top(const Dict& visits) {
    std::string top;
    int most = 0;
    for (const auto& [place, count] : visits) {
        const int n = TueUtils::toInt(count);
        // Visits "3" and "5" at two each give "3", and a count of 0 never wins.
        if (nameText(TueUtils::toInt(place)) != 0 && n > most) {
            most = n;
            top = std::to_string(TueUtils::toInt(place));
        }
    }
    return top;
}
