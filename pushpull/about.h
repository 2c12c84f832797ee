// pushpull as it presents itself: its titles, as its desktop menu entry gives them, and what it
// is for, as its --help (and the manual page made from it) says first, in the help's two
// languages, each wrapped to the help's width.
#pragma once

#include "services/screen.h"

namespace pushpull {

inline constexpr tvlab::ProgramInfo kAbout{
    "pushpull",
    "Push-Pull Stage",
    "Двухтактный каскад",
    "pushpull computes the transfer characteristic of a push-pull stage: it fits\n"
    "equations to the characteristics of two transistors and tabulates the output\n"
    "current of the stage for a bias voltage and an emitter resistance, at typed\n"
    "input voltages or over a sweep.\n",
    "pushpull вычисляет проходную характеристику двухтактного каскада: подбирает\n"
    "уравнения характеристик двух транзисторов и строит таблицу выходного тока\n"
    "каскада при заданных напряжении смещения и сопротивлении в цепи эмиттера, для\n"
    "введённых входных напряжений или с автоматическим изменением аргумента.\n",
    "A1 B1 R1 A2 B2 R2 A4 B4 R4 A5 B5 R5 beta1 beta2 Esm Re Uin Ie dI",
    "input output transfer",
};

}  // namespace pushpull
