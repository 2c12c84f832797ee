// The report's figures: each characteristic the program plotted, as an SVG drawing inside the
// file (no outside font or file), its measured points as markers and its fitted curve as a line,
// or its computed points joined; axes with ticks and the quantities as the program names them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "services/report/report_html.h"

namespace tvlab {

namespace {

// The drawing's own units. Printed two a row, a figure is 87 mm wide: 440 units, so that a text of
// 15 units is 8.4 pt on paper.
constexpr double kWidth = 440;
constexpr double kPlotLeft = 80, kPlotRight = 428, kPlotTop = 14, kPlotBottom = 262;
constexpr double kLegendTop = 334, kLegendLine = 21;
constexpr int kCurveSamples = 120;

// Series are told apart by colour and, on a grey print, by the marker's shape.
constexpr const char* kColours[] = {"#1f5fbf", "#c0392b", "#2e7d32", "#8e44ad", "#b8860b", "#00838f"};
constexpr size_t kStyles = sizeof kColours / sizeof kColours[0];

std::string number(double v, const char* format = "%.1f") {
    char text[48];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// A coefficient in an equation: four significant digits.
std::string coefficient(double v) { return number(v, "%.4g"); }

double curveAt(const ReportSeries& s, double x) {
    switch (s.curve) {
        case Curve::Logarithmic: return x > 0 ? s.A + s.B * std::log(x) : std::numeric_limits<double>::quiet_NaN();
        case Curve::Exponential: return s.A * std::exp(s.B * x);
        case Curve::Power: return x > 0 ? s.A * std::pow(x, s.B) : std::numeric_limits<double>::quiet_NaN();
        case Curve::Computed: break;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// The curve's equation with the axes' quantities: "Uбэ = 0.6 + 0.03·ln Iб".
std::string equation(const ReportSeries& s, const ReportFigure& f) {
    switch (s.curve) {
        case Curve::Logarithmic:
            return f.y + " = " + coefficient(s.A) + (s.B < 0 ? " − " : " + ") + coefficient(std::fabs(s.B)) + "·ln " +
                   f.x;
        case Curve::Exponential: return f.y + " = " + coefficient(s.A) + "·exp(" + coefficient(s.B) + "·" + f.x + ")";
        case Curve::Power: return f.y + " = " + coefficient(s.A) + "·" + f.x + "^" + coefficient(s.B);
        case Curve::Computed: break;
    }
    return {};
}

// An axis: its range and ticks at a step of 1, 2 or 5 times a power of ten.
struct Axis {
    double low = 0, high = 1, step = 0.2;
    int decimals = 1;
};

Axis axisOver(double low, double high) {
    if (!(high > low)) {
        const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
        low -= pad, high += pad;
    }
    // A little room beyond the outermost points, so that their markers stand inside the axes.
    const double room = (high - low) * 0.03;
    low -= room, high += room;
    const double rough = (high - low) / 6;
    const double power = std::pow(10, std::floor(std::log10(rough)));
    double step = power;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= rough) {
            step = m * power;
            break;
        }
    Axis a;
    a.step = step;
    a.low = std::floor(low / step) * step;
    a.high = std::ceil(high / step) * step;
    a.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    return a;
}

std::string tickLabel(double v, int decimals) {
    if (std::fabs(v) < 1e-12) v = 0;
    std::string text = number(v, ("%." + std::to_string(decimals) + "f").c_str());
    if (text.front() == '-') text = "−" + text.substr(1);
    return text;
}

// A marker of series `k` at (x, y): circle, square, triangle, diamond, ...
std::string marker(size_t k, double x, double y) {
    const std::string colour = kColours[k % kStyles];
    const std::string at = "fill=\"" + colour + "\"";
    switch (k % 4) {
        case 0: return "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"4\" " + at + "/>";
        case 1:
            return "<rect x=\"" + number(x - 3.5) + "\" y=\"" + number(y - 3.5) + "\" width=\"7\" height=\"7\" " + at +
                   "/>";
        case 2:
            return "<path d=\"M" + number(x) + " " + number(y - 4.5) + "L" + number(x + 4.5) + " " + number(y + 3.5) +
                   "L" + number(x - 4.5) + " " + number(y + 3.5) + "Z\" " + at + "/>";
        default:
            return "<path d=\"M" + number(x) + " " + number(y - 5) + "L" + number(x + 5) + " " + number(y) + "L" +
                   number(x) + " " + number(y + 5) + "L" + number(x - 5) + " " + number(y) + "Z\" " + at + "/>";
    }
}

std::string svgText(std::string_view text) { return escapedText(text); }

// One figure as its SVG drawing.
std::string figureSvg(const ReportFigure& f, const ReportWords& words, const std::string& id) {
    // The ranges: every point, and the curves over the points' range of x; a curve that runs far
    // beyond the points is cut off at the drawing's edge.
    double xLow = INFINITY, xHigh = -INFINITY, yLow = INFINITY, yHigh = -INFINITY;
    for (const ReportSeries& s : f.series)
        for (const PlotPoint& p : s.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            xLow = std::min(xLow, p.x), xHigh = std::max(xHigh, p.x);
            yLow = std::min(yLow, p.y), yHigh = std::max(yHigh, p.y);
        }
    if (!std::isfinite(xLow)) xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
    const double ySpan = std::max(yHigh - yLow, std::fabs(yHigh) * 0.1);
    std::vector<std::vector<PlotPoint>> curves;
    for (const ReportSeries& s : f.series) {
        std::vector<PlotPoint> curve;
        double low = INFINITY, high = -INFINITY;
        for (const PlotPoint& p : s.points) low = std::min(low, p.x), high = std::max(high, p.x);
        if (s.curve != Curve::Computed && high > low)
            for (int i = 0; i <= kCurveSamples; ++i) {
                const double x = low + (high - low) * i / kCurveSamples;
                const double y = curveAt(s, x);
                if (!std::isfinite(y)) continue;
                curve.push_back({x, y});
                if (y >= yLow - ySpan && y <= yHigh + ySpan) yLow = std::min(yLow, y), yHigh = std::max(yHigh, y);
            }
        curves.push_back(std::move(curve));
    }
    const Axis ax = axisOver(xLow, xHigh), ay = axisOver(yLow, yHigh);
    auto px = [&](double x) { return kPlotLeft + (x - ax.low) / (ax.high - ax.low) * (kPlotRight - kPlotLeft); };
    auto py = [&](double y) { return kPlotBottom - (y - ay.low) / (ay.high - ay.low) * (kPlotBottom - kPlotTop); };

    const double height = kLegendTop + kLegendLine * static_cast<double>(f.series.size()) + 6;
    std::string out = "<svg class=\"plot\" viewBox=\"0 0 " + number(kWidth, "%.0f") + " " + number(height, "%.0f") +
                      "\" role=\"img\" aria-labelledby=\"" + id +
                      "-caption\" font-family=\"DejaVu Sans, Liberation "
                      "Sans, Arial, sans-serif\" font-size=\"15\">\n";
    out += "<defs><clipPath id=\"" + id + "-area\"><rect x=\"" + number(kPlotLeft) + "\" y=\"" + number(kPlotTop) +
           "\" width=\"" + number(kPlotRight - kPlotLeft) + "\" height=\"" + number(kPlotBottom - kPlotTop) +
           "\"/></clipPath></defs>\n";
    // The grid and the ticks.
    out += "<g stroke=\"#d8d8d8\" stroke-width=\"1\">";
    for (double x = ax.low; x <= ax.high + ax.step / 2; x += ax.step)
        out += "<line x1=\"" + number(px(x)) + "\" y1=\"" + number(kPlotTop) + "\" x2=\"" + number(px(x)) + "\" y2=\"" +
               number(kPlotBottom) + "\"/>";
    for (double y = ay.low; y <= ay.high + ay.step / 2; y += ay.step)
        out += "<line x1=\"" + number(kPlotLeft) + "\" y1=\"" + number(py(y)) + "\" x2=\"" + number(kPlotRight) +
               "\" y2=\"" + number(py(y)) + "\"/>";
    out += "</g>\n<g fill=\"#222\">";
    for (double x = ax.low; x <= ax.high + ax.step / 2; x += ax.step)
        out += "<text x=\"" + number(px(x)) + "\" y=\"" + number(kPlotBottom + 20) + "\" text-anchor=\"middle\">" +
               tickLabel(x, ax.decimals) + "</text>";
    for (double y = ay.low; y <= ay.high + ay.step / 2; y += ay.step)
        out += "<text x=\"" + number(kPlotLeft - 6) + "\" y=\"" + number(py(y) + 5) + "\" text-anchor=\"end\">" +
               tickLabel(y, ay.decimals) + "</text>";
    // The axes' quantities: marked where their unit is the one typed, which the caption says.
    const std::string xMark = f.xOf == UnitOf::Stated ? "" : "*", yMark = f.yOf == UnitOf::Stated ? "" : "*";
    out += "<text x=\"" + number((kPlotLeft + kPlotRight) / 2) + "\" y=\"" + number(kPlotBottom + 42) +
           "\" text-anchor=\"middle\" font-size=\"16\">" + svgText(f.x) + xMark + "</text>";
    out += "<text x=\"14\" y=\"" + number((kPlotTop + kPlotBottom) / 2) +
           "\" text-anchor=\"middle\" font-size=\"16\" "
           "transform=\"rotate(-90 14 " +
           number((kPlotTop + kPlotBottom) / 2) + ")\">" + svgText(f.y) + yMark + "</text>";
    out += "</g>\n<rect x=\"" + number(kPlotLeft) + "\" y=\"" + number(kPlotTop) + "\" width=\"" +
           number(kPlotRight - kPlotLeft) + "\" height=\"" + number(kPlotBottom - kPlotTop) +
           "\" fill=\"none\" stroke=\"#444\"/>\n";
    // The series: curves and joined points first, then the markers over them.
    out += "<g clip-path=\"url(#" + id + "-area)\" fill=\"none\" stroke-width=\"2\">";
    for (size_t k = 0; k < f.series.size(); ++k) {
        std::vector<PlotPoint> line = curves[k];
        if (f.series[k].curve == Curve::Computed) {
            line = f.series[k].points;
            std::stable_sort(line.begin(), line.end(),
                             [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; });
        }
        if (line.size() < 2) continue;
        out += "<polyline stroke=\"" + std::string(kColours[k % kStyles]) + "\" points=\"";
        for (size_t i = 0; i < line.size(); ++i)
            out += (i ? " " : "") + number(px(line[i].x)) + "," + number(py(line[i].y));
        out += "\"/>";
    }
    out += "</g>\n";
    for (size_t k = 0; k < f.series.size(); ++k) {
        out += "<g class=\"points\">";
        for (const PlotPoint& p : f.series[k].points)
            if (std::isfinite(p.x) && std::isfinite(p.y)) out += marker(k, px(p.x), py(p.y));
        out += "</g>\n";
    }
    // The legend: a series' marker and line, its label, and its curve's equation.
    out += "<g class=\"legend\">\n";
    for (size_t k = 0; k < f.series.size(); ++k) {
        const ReportSeries& s = f.series[k];
        const double y = kLegendTop + kLegendLine * static_cast<double>(k);
        out += "<line x1=\"8\" y1=\"" + number(y - 5) + "\" x2=\"34\" y2=\"" + number(y - 5) + "\" stroke=\"" +
               kColours[k % kStyles] + "\" stroke-width=\"2\"/>" + marker(k, 21, y - 5);
        std::string label = s.label;
        const std::string fitted = equation(s, f);
        if (label.empty()) label = s.curve == Curve::Computed ? "" : std::string(words.measured);
        if (!fitted.empty()) label += (label.empty() ? "" : "; ") + fitted;
        out += "<text x=\"42\" y=\"" + number(y) + "\" fill=\"#222\">" + svgText(label) + "</text>\n";
    }
    return out + "</g>\n</svg>\n";
}

}  // namespace

void appendFigures(std::string& out, const SessionReport& report, const ReportWords& words) {
    const std::vector<ReportFigure>& figures = report.figures();
    if (figures.empty()) return;
    out += "<section id=\"figures\" aria-labelledby=\"figures-heading\">\n<h2 id=\"figures-heading\">" +
           std::string(words.figures) + "</h2>\n<div class=\"figures\">\n";
    for (size_t i = 0; i < figures.size(); ++i) {
        const ReportFigure& f = figures[i];
        const std::string id = "figure-" + std::to_string(i + 1);
        out += "<figure class=\"plot\" id=\"" + id + "\" data-figure=\"" + escapedText(f.name) + "\">\n";
        out += figureSvg(f, words, id);
        out += "<figcaption id=\"" + id + "-caption\">" + std::string(words.figure) + " " + std::to_string(i + 1) +
               ". " + escapedText(f.title) + "</figcaption>\n</figure>\n";
    }
    out += "</div>\n";
    const bool typed = std::any_of(figures.begin(), figures.end(), [](const ReportFigure& f) {
        return f.xOf != UnitOf::Stated || f.yOf != UnitOf::Stated;
    });
    if (typed) out += "<p class=\"typed-units\">* " + std::string(words.typedUnits) + "</p>\n";
    out += "</section>\n";
}

}  // namespace tvlab
