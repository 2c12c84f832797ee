// Texts of the push-pull stage calculator, exactly as the screens show them (several mix Latin
// letters into Russian words: H for Н, E for Е).
#pragma once

#include <array>
#include <string_view>

#include "fitting/characteristic.h"

namespace pushpull::texts {

// Title and the first input characteristic.
inline constexpr std::array<std::string_view, 5> kTitle = {
    " ПРОГРАММА  ВЫЧИСЛЕHИЯ ПРОХОДHОЙ ХАРАКТЕРИСТИКИ ",
    "               ДВУХТАКТHОГО КАСКАДА",
    "                                                   ",  // 51 blanks
    "    В Х О Д Н А Я      Х А Р А К Т Е Р И С Т И К А ",
    "                                                   ",
};
inline constexpr std::string_view kFirstTransistor = "               ПЕРВОГО ТРАНЗИСТОРА ";
inline constexpr std::string_view kInputPointPrompt = " ВВЕДИТЕ ЗНАЧЕНИЯ   Iб   И   Uбэ   ТОЧКИ";
inline const tvlab::fitting::PointTexts kFirstInputPoints{
    {"   УКАЖИТЕ КОЛИЧЕСТВО ТОЧЕК ВХОДНОЙ ХАРАКТЕРИСТИКИ ", kFirstTransistor},
    kInputPointPrompt};
inline const tvlab::fitting::CoefficientTexts kFirstInputCoefficients{
    {"   КОЭФФИЦИЕНТЫ УРАВНЕНИЯ ВХОДНОЙ ХАРАКТЕРИСТИКИ ", kFirstTransistor},
    "          A1=", "          B1=", "                       R1="};
// Second transistor's input characteristic: 111 the same, 222 its own.
inline constexpr std::string_view kSecondTransistor = "              ВТОРОГО ТРАНЗИСТОРА ";
inline constexpr std::array<std::string_view, 3> kSecondInputQuestion = {
    "ЕСЛИ ВХОДНАЯ ХАРАКТЕРИСТИКА ВТОРОГО ТРАНЗИСТОРА ТАКАЯ ЖЕ ",
    "КАК И У ПЕРВОГО - ВВЕДИТЕ  111 ",
    " ЕСЛИ ХАРАКТЕРИСТИКИ НЕ ОДИНАКОВЫ - ВВЕДИТЕ   222 ",
};
inline const tvlab::fitting::PointTexts kSecondInputPoints{
    {" УКАЖИТЕ КОЛИЧЕСТВО ТОЧЕК ВХОДНОЙ ХАРАКТЕРИСТИКИ  ", kSecondTransistor},
    kInputPointPrompt};
inline const tvlab::fitting::CoefficientTexts kSecondInputCoefficients{
    {" КОЭФФИЦИЕНТЫ УРАВНЕНИЯ ВХОДНОЙ ХАРАКТЕРИСТИКИ ", kSecondTransistor},
    "          A2=", "          B2=", "                         R2="};
// Output model: 333 constant current gains, 444 fitted power-law characteristics.
inline constexpr std::array<std::string_view, 4> kOutputModelQuestion = {
    "     В Ы Х О Д Н А Я     Х А Р А К Т Е Р И С Т И К А ",
    "                                              ",  // 46 blanks
    " ЕСЛИ ВЫХОДНАЯ ХАРАКТЕРИСТИКА ЛИНЕЙНА ВВЕДИТЕ  333 ",
    " ЕСЛИ ВЫХОДНАЯ ХАРАКТЕРИСТИКА НЕЛИНЕЙНА ВВЕДИТЕ 444 ",
};
inline constexpr std::array<std::string_view, 2> kGainsQuestion = {
    " УКАЖИТЕ ВЕЛИЧИНЫ КОЭФФИЦИЕНТОВ УСИЛЕНИЯ ТОКА ПЕРВОГО И ",
    "  ВТОРОГО ТРАНЗИСТОРОВ ",
};
inline constexpr std::string_view kOutputCountQuestion = " УКАЖИТЕ КОЛИЧЕСТВО ТОЧЕК ВЫХОДНОЙ ХАРАКТЕРИСТИКИ ";
inline constexpr std::string_view kOutputPointPrompt = " ВВЕДИТЕ ЗНАЧЕНИЯ   Ib   и    Ik   ТОЧКИ ";
inline const tvlab::fitting::PointTexts kFirstOutputPoints{
    {kOutputCountQuestion, " ПЕРВОГО ТРАНЗИСТОРА "},
    kOutputPointPrompt};
inline const tvlab::fitting::CoefficientTexts kFirstOutputCoefficients{
    {" УРАВНЕНИЕ ВЫХОДНОЙ ХАРАКТЕРИСТИКИ  Ik=A4*(Ib)^B4 ", " ЕГО КОЭФФИЦИЕНТЫ "},
    "          A4=", "          B4=", "                        R4="};
// Second transistor's output characteristic: 555 identical, 666 its own.
inline constexpr std::array<std::string_view, 3> kSecondOutputQuestion = {
    "ЕСЛИ ВЫХОДНЫЕ ХАРАКТЕРИСТИКИ ВТОРОГО ТРАНЗИСТОРА ИДЕНТИЧНЫ ",
    "ХАРАКТЕРИСТИКАМ ПЕРВОГО - ВВЕДИТЕ  555 ",
    "ЕСЛИ РАЗЛИЧНЫ - ВВЕДИТЕ  666 ",
};
inline const tvlab::fitting::PointTexts kSecondOutputPoints{
    {kOutputCountQuestion, " ВТОРОГО ТРАНЗИСТОРА "},
    kOutputPointPrompt};
inline const tvlab::fitting::CoefficientTexts kSecondOutputCoefficients{
    {" КОЭФФИЦИЕНТЫ УРАВНЕНИЯ , АППРОКСИМИРУЮЩЕГО ВЫХОДНУЮ ",
     " ХАРАКТЕРИСТИКУ ВТОРОГО ТРАНЗИСТОРА "},
    "          A5=", "          B5=", "                        R5="};
inline constexpr std::string_view kSecondPartEnd = " ОКОНЧАНИЕ ВТОРОЙ ЧАСТИ ПРОГРАММЫ ";
// Mode menu: 777 typed input voltages, 888 a sweep, 66666 the end.
inline constexpr std::array<std::string_view, 4> kModeMenu = {
    " ВЫБОР СПОСОБА ПОСТРОЕHИЯ ПРОХОДHОЙ ХАРАКТЕРИСТИКИ ",
    " ЕСЛИ ПО ПРОИЗВОЛЬHО ВЫБРАHHЫМ ЗHАЧЕHИЯМ  Uвх, ТО ВВЕДИТЕ 777 ",
    " ЕСЛИ С АВТОМАТИЧЕСКИМ ИЗМЕHЕHИЕМ АРГУМЕHТА, ТО ВВЕДИТЕ 888 ",
    " ДЛЯ ВЫХОДА   ВВЕДИТЕ   66666   ",
};
// Arbitrary-values mode.
inline constexpr std::string_view kArbitraryBiasQuestion = " ВВЕДИТЕ   ВЕЛИЧИHУ   Eсм ";
inline constexpr std::array<std::string_view, 2> kArbitraryResistanceQuestion = {
    " ВВЕДИТЕ ВЕЛИЧИНУ СОПРОТИВЛЕНИЯ   Rэ.  ВНИМАНИЕ !  ЕСЛИ ",
    " ТОК В  мА ,  ТО  СОПРОТИВЛЕНИЕ  В   кОм ",
};
inline constexpr std::string_view kArbitraryExit = " ДЛЯ ВЫХОДА ИЗ ДАHHОГО РЕЖИМА ВВЕДИТЕ 55555 ";
inline constexpr std::string_view kArbitraryVoltageQuestion = "                                    ВВЕДИТЕ ВЕЛИЧИHУ  Uвх ";
inline constexpr std::string_view kArbitraryHeader = "      Uвх         Iэ        дельта I   ";
inline constexpr std::string_view kArbitraryRowPicture = "######.### ";
// Sweep mode.
inline constexpr std::string_view kSweepRangeQuestion = " ВВЕДИТЕ МИHИМАЛЬHОЕ И МАКСИМАЛЬHОЕ ЗHАЧЕHИЯ  Uвх ";
inline constexpr std::string_view kSweepStepQuestion = " ВВЕДИТЕ ВЕЛИЧИHУ ШАГА ИЗМЕHЕHИЯ  Uвх ";
inline constexpr std::string_view kSweepBiasQuestion = "ВВЕДИТЕ ВЕЛИЧИHУ СМЕЩЕHИЯ  Есм ";
inline constexpr std::array<std::string_view, 2> kSweepResistanceQuestion = {
    " ВВЕДИТЕ ВЕЛИЧИHУ СОПРОТИВЛЕHИЯ  Rэ. ВHИМАHИЕ ! ЕСЛИ ТОК ",
    " В  мА,  ТО СОПРОТИВЛЕHИЕ В  кОм  ",
};
inline constexpr std::string_view kSweepHeader = "       U вх         Iэ         дельтаI ";
inline constexpr std::string_view kSweepRowPicture = "#######.### ";
// End menu after a sweep: 567 goes on with changed conditions, anything else ends.
inline constexpr std::array<std::string_view, 3> kEndMenu = {
    " ПРОГРАММА ВЫЧИСЛЕHИЙ   I(Uвх)   ВЫПОЛHЕHА ",
    " ДЛЯ ОКОHЧАHИЯ РАБОТЫ ВВЕДИТЕ   123   ",
    " ДЛЯ ПРОДОЛЖЕHИЯ ВЫЧИСЛЕHИЙ ПРИ ИЗМЕHЕHHЫХ УСЛОВИЯХ ВВЕДИТЕ 567",
};
// A solve that ran off.
inline constexpr std::string_view kOverflow = " O V E R F L O W ";
inline constexpr std::string_view kOverflowDone = " ПРОГРАММА ВЫПОЛНЕНА ";
// A solve that neither converged nor ran off within its bound of Newton passes.
inline constexpr std::string_view kNoConvergence = " РЕШЕНИЕ НЕ СХОДИТСЯ ПРИ ЭТОМ  Uвх ";
// The end of the program.
inline constexpr std::string_view kProgramEnd = " ПРОГРАММА ЗАВЕРШЕHА  ";

// Sweep steps that would never let the sweep end.
inline constexpr std::string_view kStepNotPositive = " ШАГ ДОЛЖЕН БЫТЬ БОЛЬШЕ НУЛЯ. ПОВТОРИТЕ ВВОД ";
// A step lost in the rounding of the running sum of the steps before the sweep reaches its maximum.
inline constexpr std::string_view kStepTooSmall = " ШАГ СЛИШКОМ МАЛ ДЛЯ ЭТОГО ДИАПАЗОНА. ПОВТОРИТЕ ВВОД ";

}  // namespace pushpull::texts
