// videoamp as it presents itself: its titles, as its desktop menu entry gives them, and what it
// is for, as its --help (and the manual page made from it) says first, in the help's two
// languages, each wrapped to the help's width.
#pragma once

#include "services/screen.h"

namespace videoamp {

inline constexpr tvlab::ProgramInfo kAbout{
    "videoamp",
    "Video Amplifier Stage",
    "Видеоусилительный каскад",
    "videoamp computes a video amplifier stage with the non-linearity of its\n"
    "transistor: it fits equations to the measured input and output characteristics\n"
    "of the transistor and computes the non-linearity coefficient, the gain, the\n"
    "input resistance and the quiescent values.\n",
    "videoamp рассчитывает видеоусилительный каскад с учётом нелинейности\n"
    "транзистора: по измеренным входной и выходной характеристикам транзистора\n"
    "подбирает их уравнения и вычисляет коэффициент нелинейности, усиление, входное\n"
    "сопротивление и значения в рабочей точке.\n",
    "A1 B1 R1 A2 B2 R2 A3 B3 R3 IKmin IKmax Rk Re Kn Ku Rin IBdc UI UIdc Ik IB U",
    "input output",
};

}  // namespace videoamp
