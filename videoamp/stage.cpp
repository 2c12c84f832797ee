// Stage parameters from differences of the input voltage over a small collector-current step at
// both ends of the working range.
#include "videoamp/stage.h"

#include <cmath>

#include "fitting/characteristic.h"
#include "videoamp/texts.h"

namespace videoamp {

using tvlab::divide;
using tvlab::store;
using tvlab::UnitOf;
using tvlab::fitting::evalFit;
using tvlab::fitting::FitModel;
using tvlab::fitting::printLabelled;

InputPoint inputAt(const StageCalc& c, float IK) {
    InputPoint p;
    // The base current comes from the output equation that the dialogue printed.
    p.IB = store(evalFit(c.output.chosen, c.output.chosenFit(), IK));
    // Base-emitter voltage plus the drop across Re, which carries base and collector current.
    p.U = store(evalFit(FitModel::Logarithmic, c.input, p.IB) + double(c.Re) * (double(p.IB) + IK));
    return p;
}

void computeStage(tvlab::Screen& screen, StageCalc& c) {
    const texts::StageLabels& labels = texts::of(screen).stageLabels;
    InputPoint p1 = inputAt(c, c.IKmin);
    InputPoint p2 = inputAt(c, c.IKmax);
    float dIK = store((double(c.IKmax) + c.IKmin) * 0.0001);
    InputPoint p3 = inputAt(c, store(double(dIK) + c.IKmin));
    InputPoint p4 = inputAt(c, store(double(c.IKmax) - dIK));
    float dUmax = store(std::fabs(double(p4.U) - p2.U));
    float dUmin = store(std::fabs(double(p3.U) - p1.U));
    float dUrel = store(std::fabs(divide(2 * (double(dUmax) - dUmin), double(dUmin) + dUmax)));

    c.Kn = store(divide(double(dUrel) * 2, double(dUrel) + 2));
    printLabelled(screen, labels.Kn, {.name = "Kn"}, c.Kn);

    c.Ku = store(std::fabs(divide((double(c.IKmax) - c.IKmin) * c.Rk, double(p2.U) - p1.U)));
    printLabelled(screen, labels.Ku, {.name = "Ku"}, c.Ku);

    float RinMin = store(std::fabs(divide(double(p1.U) - p3.U, double(p1.IB) - p3.IB)));
    float RinMax = store(std::fabs(divide(double(p2.U) - p4.U, double(p2.IB) - p4.IB)));
    c.Rin = store(tvlab::root(double(RinMax) * RinMin));  // geometric mean of both ends
    printLabelled(screen, labels.Rin, {.name = "Rin", .of = UnitOf::Resistance}, c.Rin);

    c.IBdc = store((double(p2.IB) + p1.IB) / 2);
    printLabelled(screen, labels.IBdc, {.name = "IBdc", .of = UnitOf::Current}, c.IBdc);

    c.UI = store(double(p2.U) - p1.U);
    printLabelled(screen, labels.UI, {.name = "UI", .of = UnitOf::Voltage}, c.UI);

    c.UIdc = store((double(p1.U) + p2.U) / 2);
    printLabelled(screen, labels.UIdc, {.name = "UIdc", .of = UnitOf::Voltage}, c.UIdc);
}

void showInputAt(tvlab::Screen& screen, const StageCalc& c, float IK) {
    const texts::EvaluationLabels& labels = texts::of(screen).evaluationLabels;
    using tvlab::fitting::symbolOfLabel;
    InputPoint p = inputAt(c, IK);
    screen.print(labels.Ik);
    screen.printResult({.name = "Ik", .symbol = symbolOfLabel(labels.Ik), .of = UnitOf::Current}, IK);
    screen.zone();
    screen.print(labels.IB);
    screen.printResult({.name = "IB", .symbol = symbolOfLabel(labels.IB), .of = UnitOf::Current}, p.IB);
    screen.zone();
    screen.print(labels.U);
    screen.printResult({.name = "U", .symbol = symbolOfLabel(labels.U), .of = UnitOf::Voltage}, p.U);
    screen.newline();
}

}  // namespace videoamp
