// The tests' oracle of the printed vase, from the profile's Bézier curve in
// double precision and nothing of the program: the curve at its real size,
// the distance to it, where a cut meets it, the solid's volume by Pappus,
// the hollow's by a different road from the program's (the curve's parallel
// at the wall's distance, trimmed where it comes nearer the curve than the
// wall, integrated as it goes) and the steepest overhang from the curve's
// derivative. For profiles drawn from the base up.
#pragma once

#include <vector>

#include "testkit/vase_bezier.h"

namespace print_oracle {

using vase_bezier::ProfileRow;

struct Point {
    double radius;
    double height;
};

// The curve's samples sorted into square cells, so that the nearest is
// found among a few.
struct SampleCells {
    double size;
    double radius0;
    double height0;
    int columns;
    int rows;
    std::vector<std::vector<int>> cells;
};

// The curve made `heightMm` high, its lowest point at height 0.
struct Vase {
    std::vector<ProfileRow> rows;
    double scale;   // millimetres per unit of the profile
    double lowest;  // the profile's lowest height, in its units
    double tall;
    std::vector<Point> samples;  // even in t, for the nearest point
    SampleCells cells;
};

Vase sizeVase(const std::vector<ProfileRow>& rows, double heightMm);

// The curve and its derivative at t, in millimetres.
Point at(const Vase& vase, double t);
Point velocity(const Vase& vase, double t);

// The first t from the base where the curve reaches `height`.
double firstCrossing(const Vase& vase, double height);

// How far a point of the (radius, height) plane lies from the curve: the
// distance to the surface of revolution from a point in that meridian. To
// the chords between the samples nearest to it, which stray from the curve
// by far less than any tolerance the tests hold the files to.
double distance(const Vase& vase, Point p);

// The widest the curve is at or above `cut`, as a radius.
double widestRadius(const Vase& vase, double cut);

// The solid's volume above the cut, pi times the integral of r^2 dh.
double solidVolume(const Vase& vase, double cut);

// The cavity's volume: the points of the solid above the cut at least
// `wall` from the curve and at least `floor` above the cut.
double cavityVolume(const Vase& vase, double cut, double wall, double floor);

// The steepest angle from vertical, in degrees, at which the outside faces
// downward at or above `lowest` (heights from the cut), and where.
struct Overhang {
    double degrees;
    double height;
};
Overhang steepestOverhang(const Vase& vase, double cut, double lowest);

}  // namespace print_oracle
