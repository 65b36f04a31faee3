#include "geoutils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

double deg2rad(double angle)
{
    return angle * std::numbers::pi / 180;
}

double rad2deg(double angle)
{
    return angle / std::numbers::pi * 180;
}

double gpsdistance(double lat1, double lon1, double lat2, double lon2, int Units, double Correctie)
{
    const double cosAngle =
        std::sin(deg2rad(lat1)) * std::sin(deg2rad(lat2)) +
        std::cos(deg2rad(lat1)) * std::cos(deg2rad(lat2)) * std::cos(deg2rad(lon1 - lon2));
    // Rounding can push the cosine of two (nearly) equal points just past 1, where arccos has
    // no value; such points are at distance 0.
    const double angle = rad2deg(std::acos(std::clamp(cosAngle, -1.0, 1.0)));
    const double miles = angle * 60 * 1.1515 * Correctie;
    switch (Units) {
    case 1: return miles * 1.609344 * Correctie;
    case 2: return miles * 0.8684 * Correctie;
    default: return miles;
    }
}

} // namespace platform
