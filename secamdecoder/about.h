// secamdecoder as it presents itself: its titles, as its desktop menu entry gives them, and what it
// is for, as its --help (and the manual page made from it) says first, in the help's two
// languages, each wrapped to the help's width.
#pragma once

#include "services/screen.h"

namespace secamdecoder {

inline constexpr tvlab::ProgramInfo kAbout{
    "secamdecoder",
    "SECAM Decoder",
    "Декодер СЕКАМ",
    "secamdecoder is an illustrated study of the SECAM decoder: the block diagram\n"
    "with the delay-line animation, the line at the AM detector output, and the HF\n"
    "de-emphasis (bell) filter and the video (LF) de-emphasis network, whose\n"
    "parameters the student changes, with the residual modulation and the limiting\n"
    "levels that result.\n",
    "secamdecoder - иллюстрированное изучение декодера СЕКАМ: структурная схема с\n"
    "анимацией линии задержки, сигнал строки на выходе АМ детектора, корректоры ВЧ\n"
    "и НЧ предыскажений, параметры которых изменяет студент, с получающимися\n"
    "коэффициентом остаточной модуляции и уровнями ограничения.\n",
    "Q Fres M tau Kvkl",
    "",
};

}  // namespace secamdecoder
