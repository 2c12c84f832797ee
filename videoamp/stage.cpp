// Stage parameters from differences of the input voltage over a small collector-current step at
// both ends of the working range.
#include "videoamp/stage.h"

#include <cmath>

#include "videoamp/texts.h"

namespace videoamp {

using tvlab::divide;
using tvlab::store;

InputPoint inputAt(const StageCalc& c, float IK) {
    InputPoint p;
    // The base current comes from the output equation that the dialogue printed.
    if (c.R3 >= c.R2) p.IB = store(tvlab::power(IK, c.B3) * c.A3);
    else p.IB = store(tvlab::expOf(double(c.B2) * IK) * c.A2);
    // Base-emitter voltage plus the drop across Re, which carries base and collector current.
    p.U = store((tvlab::ln(p.IB) * c.B1 + c.A1) + double(c.Re) * (double(p.IB) + IK));
    return p;
}

void computeStage(tvlab::Screen& screen, StageCalc& c) {
    namespace t = texts;
    InputPoint p1 = inputAt(c, c.IKmin);
    InputPoint p2 = inputAt(c, c.IKmax);
    float dIK = store((double(c.IKmax) + c.IKmin) * 0.0001);
    InputPoint p3 = inputAt(c, store(double(dIK) + c.IKmin));
    InputPoint p4 = inputAt(c, store(double(c.IKmax) - dIK));
    float dUmax = store(std::fabs(double(p4.U) - p2.U));
    float dUmin = store(std::fabs(double(p3.U) - p1.U));
    float dUrel = store(std::fabs(divide(2 * (double(dUmax) - dUmin), double(dUmin) + dUmax)));

    c.Kn = store(divide(double(dUrel) * 2, double(dUrel) + 2));
    screen.print(t::kKnLabel);
    screen.printNumber(c.Kn);
    screen.newline();

    c.Ku = store(std::fabs(divide((double(c.IKmax) - c.IKmin) * c.Rk, double(p2.U) - p1.U)));
    screen.print(t::kKuLabel);
    screen.printNumber(c.Ku);
    screen.newline();

    float RinMin = store(std::fabs(divide(double(p1.U) - p3.U, double(p1.IB) - p3.IB)));
    float RinMax = store(std::fabs(divide(double(p2.U) - p4.U, double(p2.IB) - p4.IB)));
    c.Rin = store(tvlab::root(double(RinMax) * RinMin));  // geometric mean of both ends
    screen.print(t::kRinLabel);
    screen.printNumber(c.Rin);
    screen.newline();

    c.IBdc = store((double(p2.IB) + p1.IB) / 2);
    screen.print(t::kIBdcLabel);
    screen.printNumber(c.IBdc);
    screen.newline();

    c.UI = store(double(p2.U) - p1.U);
    screen.print(t::kUILabel);
    screen.printNumber(c.UI);
    screen.newline();

    c.UIdc = store((double(p1.U) + p2.U) / 2);
    screen.print(t::kUIdcLabel);
    screen.printNumber(c.UIdc);
    screen.newline();
}

void showInputAt(tvlab::Screen& screen, const StageCalc& c, float IK) {
    InputPoint p = inputAt(c, IK);
    screen.print(texts::kIkLabel);
    screen.printNumber(IK);
    screen.zone();
    screen.print(texts::kIBLabel);
    screen.printNumber(p.IB);
    screen.zone();
    screen.print(texts::kULabel);
    screen.printNumber(p.U);
    screen.newline();
}

}  // namespace videoamp
