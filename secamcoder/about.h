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
    "the block diagram with its animated line switch, a colour-bar test line that\n"
    "the student composes, oscillograms of the luminance, colour-difference and\n"
    "frequency-modulated subcarrier signals, and the frequency responses of the\n"
    "video (LF) and HF pre-emphasis networks.\n",
    "secamcoder - иллюстрированное изучение кодера СЕКАМ: поясняющие кадры,\n"
    "структурная схема с анимацией коммутатора строк, испытательная строка цветных\n"
    "полос, которую составляет студент, осциллограммы сигналов яркости,\n"
    "цветоразностных сигналов и частотно-модулированных поднесущих, характеристики\n"
    "цепей НЧ и ВЧ предыскажений.\n",
    "bars ER* EG* EB* EY* DR* devDR* fDR* swingDR* DB* devDB* fDB* swingDB* f A",
    "",
};

}  // namespace secamcoder
