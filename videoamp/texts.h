// Texts of the video amplifier calculator, exactly as the screens show them.
#pragma once

#include <array>
#include <string_view>

#include "fitting/characteristic.h"

namespace videoamp::texts {

inline constexpr std::array<std::string_view, 2> kTitle = {
    "ПРОГРАММА РАСЧЕТА ВИДЕОУСИЛИТЕЛЬНОГО КАСКАДА",
    "     С УЧЕТЕОМ НЕЛИНЕЙНОСТИ ТРАНЗИСТОРА     ",
};

// The input characteristic: base current I and base-emitter voltage U, a logarithmic fit.
inline const tvlab::fitting::PointTexts kInputPoints{
    {" УКАЖИТЕ КОЛИЧЕСТВО ТОЧЕК ВХОДНОЙ ХАРАКТЕРИСТИКИ "},
    "ВВЕДИТЕ ЗНАЧЕНИЯ   I   И   U   ТОЧКИ "};
inline const tvlab::fitting::CoefficientTexts kInputCoefficients{
    {" КОЭФФИЦИЕНТЫ УРАВНЕНИЯ ВХОДНОЙ ХАРАКТЕРИСТИКИ"},
    "          A1=", "          B1=", "                        R1="};

// The output characteristic: collector current and base current, fitted by an exponential and by
// a power equation; only the chosen one is printed, with the heading of its equation.
inline const tvlab::fitting::PointTexts kOutputPoints{
    {"       В Ы Х О Д Н А Я     Х А Р А К Т Е Р И С Т И К А",
     "УКАЖИТЕ КОЛИЧЕСТВО ТОЧЕК ВЫХОДНОЙ ХАРАКЕРИСТИКИ"},
    " ВВЕДИТЕ ЗНАЧЕНИЯ   Iк   И   Iв   ТОЧКИ "};
inline const tvlab::fitting::CoefficientTexts kPowerCoefficients{
    {" УРАВНЕНИЕ ВЫХОДНОЙ ХАРАКТЕРИСТИКИ  IB=A3*(IK)^B3 ",
     " ЕГО КОЭФФИЦИЕНТЫ "},
    "          A3=", "          B3=", "                        R3="};
inline const tvlab::fitting::CoefficientTexts kExponentialCoefficients{
    {" УРАВНЕНИЕ ВЫХОДНОЙ ХАРАКТЕРИСТИКИ  IB=A2*EXP(IK*B2)",
     " ЕГО КОЭФФИЦИЕНТЫ"},
    "          A2=", "          B2=", "                        R2="};

// The questions for the stage.
inline constexpr std::array<std::string_view, 2> kCurrentRangeQuestion = {
    "       ОПРЕДЕЛНИЕ   ОСНОВНЫХ   ПАРАМЕТРОВ   КАСКАДА",
    " УКАЖИТЕ ЗНАЧЕНИЯ   IK min   и   IK max  ТОКА КОЛЛЕКТОРА ",
};
inline constexpr std::array<std::string_view, 2> kResistanceQuestion = {
    " ВВЕДИТЕ ВЕЛИЧИНЫ    Rk    И     Re  ",
    " BНИМАНИЕ ! ЕСЛИ ТОК В  мА  ТО СОПРОТИВЛЕНИЕ В кОм  ",
};

// The menu and the evaluation mode.
inline constexpr std::array<std::string_view, 5> kMenu = {
    "       В А Ш И    Д А Л Ь Н Е Й Ш И Е  Н А М Е Р Е Н И Я ?     ",
    " ДЛЯ ВЫЧИСЛЕНИЯ  U(IK)  ВВЕДИТЕ  111 ",
    " ДЛЯ НОВЫХ  IK MIN   И   IK MAX  ВВЕДИТЕ   222 ",
    " ДЛЯ НОВЫХ ЗНАЧЕНИЙ ПАРАМЕТРОВ НАГРУЗКИ ВВЕДИТЕ  333 ",
    " ДЛЯ ОКОНЧАНИЯ РАБОТЫ ВВЕДИТЕ  555 ",
};
// Printed once on entering the evaluation mode.
inline constexpr std::array<std::string_view, 2> kEvaluationInstructions = {
    " ДЛЯ ВЫЧИСЛЕНИЯ  U(Ik) ВВЕДИТЕ ВЕЛИЧИНУ ТОКА КОЛЛЕКТОРА  Ik  ",
    " ДЛЯ ВЫХОДА ИЗ ДАННОГО РЕЖИМА ВВЕДИТЕ  44444 ",
};

// The labels of the stage parameters as they are printed.
inline constexpr struct StageLabels {
    std::string_view Kn = " КОЭФФИЦИЕНТ НЕЛИНЕЙНОСТИ  Kn=";
    std::string_view Ku = " КОЭФФИЦИЕНТ УСИЛЕНИЯ    Ku=";
    std::string_view Rin = " ВХОДНОЕ СОПРОТИВЛЕНИЕ   Rin=";
    std::string_view IBdc = " ПОСТОЯННЫЙ ТОК БАЗЫ  IBdc=";
    std::string_view UI = " ВХОДНОЙ СИГНАЛ   UI=";
    std::string_view UIdc = " ВХОДНОЕ ПОСТОЯННОЕ НАПРЯЖЕНИЕ   UIdc=";
} kStageLabels{};

// The labels of the line the evaluation mode prints for a collector current.
inline constexpr struct EvaluationLabels {
    std::string_view Ik = "Ik=";
    std::string_view IB = "Iв=";
    std::string_view U = " Uв=";
} kEvaluationLabels{};

}  // namespace videoamp::texts
