// secamcoder as it presents itself: its titles, as its desktop menu entry gives them, and what it
// is for, as its --help (and the manual page made from it) says first, in the help's two
// languages, each wrapped to the help's width.
#pragma once

#include "services/screen.h"

namespace secamcoder {

inline constexpr tvlab::ProgramInfo kAbout{
    "secamcoder",
    "SECAM Encoder",
    "Кодер СЕКАМ",
    "secamcoder is an illustrated study of the SECAM encoder: explanatory frames,\n"
    "the structural scheme with its animated line switch, a colour-bar test line\n"
    "that the student composes, oscillograms of the luminance, colour-difference\n"
    "and frequency-modulated subcarrier signals, and the characteristics of the LF\n"
    "and HF pre-emphasis circuits.\n",
    "secamcoder - иллюстрированное изучение кодера СЕКАМ: поясняющие кадры,\n"
    "структурная схема с анимацией коммутатора строк, испытательная строка цветных\n"
    "полос, которую составляет студент, осциллограммы сигналов яркости,\n"
    "цветоразностных сигналов и частотно-модулированных поднесущих, характеристики\n"
    "цепей НЧ и ВЧ предыскажений.\n",
};

}  // namespace secamcoder
