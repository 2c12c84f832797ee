// Pixels of the luminance and chroma oscillograms.
#include <gtest/gtest.h>

#include "secamcoder/oscillograms.h"
#include "support.h"

namespace secamcoder {
namespace {

using testing::coderWithBars;
using testing::colourSpanInColumn;

void luminance(tvlab::Screen& s, Coder& c) { luminanceOscillogramFrame(s, c); }

std::function<void(tvlab::Screen&, Coder&)> chroma(ChromaView view) {
    return [view](tvlab::Screen& s, Coder& c) { chromaFrame(s, c, view); };
}

TEST(LuminanceOscillogram, StaircaseOfTheBarsWithoutVerticalEdges) {
    Coder c = coderWithBars({"white", "yellow", "cyan", "green"});
    auto r = testing::runOn(c, luminance);
    // Four bars of 112.5 pixels; the level rows are 250 - 150 EY'.
    const struct {
        float xStart;
        double yLum;
        int row;
    } bars[] = {{50, 100, 100}, {162.5f, 150.325, 150}, {275, 171.145, 171}, {387.5f, 183.955, 184}};
    const auto places = placeBars(c);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_FLOAT_EQ(places[i].xStart, bars[i].xStart);
        EXPECT_NEAR(places[i].yLum, bars[i].yLum, 0.001);
        int middle = static_cast<int>(bars[i].xStart + 56);
        EXPECT_EQ(r.model.pixel(middle, bars[i].row), 3);
        EXPECT_EQ(colourSpanInColumn(r.model, middle, 3), std::make_pair(bars[i].row, bars[i].row));
    }
    EXPECT_EQ(r.model.pixel(162, 125), 0);  // no edge between the first two bars
    EXPECT_EQ(r.model.pixel(300, 250), 8);  // black level
    EXPECT_EQ(r.model.pixel(300, 100), 8);  // white level, where no bar covers it
    EXPECT_EQ(r.model.pixel(513, 300), 3);  // sync pulse
    EXPECT_EQ(r.model.pixel(530, 320), 3);
    EXPECT_EQ(r.model.rowText(2), "                        ОСЦИЛЛОГРАММА СИГНАЛА ЯРКОСТИ");
}

TEST(ChromaOscillograms, LimitLinesOfTheDifferencePictures) {
    // A white bar has no colour difference: its trace runs along the zero line, drawn over it.
    const struct {
        ChromaView view;
        int upper, lower;
    } cases[] = {{ChromaView::DRPre, 122, 214}, {ChromaView::DBPre, 94, 206}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.view == ChromaView::DRPre ? "DR" : "DB");
        Coder c = coderWithBars({"white"});
        auto r = testing::runOn(c, chroma(k.view));
        for (int x : {60, 300, 490}) {
            EXPECT_EQ(r.model.pixel(x, k.upper), 4);
            EXPECT_EQ(r.model.pixel(x, k.lower), 4);
            EXPECT_EQ(r.model.pixel(x, 160), 8);
            EXPECT_EQ(colourSpanInColumn(r.model, x, 4), std::make_pair(k.upper, k.lower));
        }
        EXPECT_EQ(r.model.cell(11, 3).ch, 'O');
    }
}

TEST(ChromaOscillograms, PreEmphasisOvershootCrossesTheLimitLine) {
    // Black to red on the DR line dips to about -2.13 at 0.231 us: row 160 + 30 * 2.13 = 224.
    Coder c = coderWithBars({"red"});
    auto r = testing::runOn(c, chroma(ChromaView::DRPre));
    int lowest = 0;
    for (int x = 50; x < 60; ++x) lowest = std::max(lowest, colourSpanInColumn(r.model, x, 12).second);
    EXPECT_NEAR(lowest, 224, 1);
    // Steady state of red: -0.99892, row 190.
    EXPECT_EQ(colourSpanInColumn(r.model, 300, 12), std::make_pair(190, 190));
}

TEST(ChromaOscillograms, CompleteSignalCentresTheSubcarrierOnTheLuminanceLevel) {
    // White and black: rest frequency on both, amplitude 0.153 at 4406.25 kHz, 23 pixels each way.
    Coder c = coderWithBars({"white", "black"});
    auto r = testing::runOn(c, chroma(ChromaView::DRComplete));
    const struct {
        int x, centre;
    } bars[] = {{160, 100}, {400, 250}};
    for (const auto& b : bars) {
        SCOPED_TRACE(b.x);
        auto [top, bottom] = colourSpanInColumn(r.model, b.x, 12);
        EXPECT_NEAR((top + bottom) / 2.0, b.centre, 1);
        EXPECT_NEAR(bottom - top, 2 * 150 * 0.15324, 2);
    }
    EXPECT_EQ(r.model.pixel(513, 300), 3);  // sync pulse
}

TEST(ChromaOscillograms, LabelDrawnOverTheCurveCoversIt) {
    // A difference of 2.3 puts the trace at row 91, under the label " Уровень ограничения "
    // at row 7, columns 60 to 80 (pixels 472 to 639, rows 84 to 97).
    Coder c;
    c.barCount = 1;
    c.barTable[0] = BarEntry{0.5f, 2.3f, 0};
    auto r = testing::runOn(c, chroma(ChromaView::DRPre));
    EXPECT_EQ(r.model.pixel(400, 91), 12);
    for (int x = 472; x <= 500; ++x) EXPECT_NE(r.model.pixel(x, 91), 12) << x;
    EXPECT_EQ(testing::cellsText(r.model, 7, 60, 21), " Уровень ограничения ");
}

TEST(ChromaOscillograms, SubcarrierBandAboutTheZeroLine) {
    // Blue on the DB line: DB' 0.99675, 4479.25 kHz, amplitude 0.1975 -> 30 pixels each way.
    Coder c = coderWithBars({"blue"});
    auto r = testing::runOn(c, chroma(ChromaView::DBSubcarrier));
    auto [top, bottom] = colourSpanInColumn(r.model, 300, 9);
    EXPECT_NEAR(top, 160 - 29.6, 1);
    EXPECT_NEAR(bottom, 160 + 29.6, 1);
    EXPECT_EQ(r.model.pixel(300, 160), 8);  // the zero line is drawn over the band
}

}  // namespace
}  // namespace secamcoder
