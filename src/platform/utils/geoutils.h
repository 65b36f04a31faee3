#pragma once

namespace platform {

// Degrees to radians and back.
double deg2rad(double angle);
double rad2deg(double angle);

// Great-circle distance between two points given in degrees, by the spherical law of cosines.
// Units 1: kilometres, 2: nautical miles, anything else: statute miles. The correction factor
// multiplies the miles and, for kilometres and nautical miles, the conversion once more: the
// straight-line estimates of the geo services are calibrated against that, so it stays.
double gpsdistance(double lat1, double lon1, double lat2, double lon2, int Units, double Correctie);

} // namespace platform
