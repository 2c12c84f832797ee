// Texts of the video amplifier calculator, exactly as the screens show them.
#pragma once

#include <string_view>

namespace videoamp::texts {

inline constexpr std::string_view kTitle = "ПРОГРАММА РАСЧЕТА ВИДЕОУСИЛИТЕЛЬНОГО КАСКАДА";
inline constexpr std::string_view kSubtitle = "     С УЧЕТЕОМ НЕЛИНЕЙНОСТИ ТРАНЗИСТОРА     ";
inline constexpr std::string_view kInputCountQuestion = " УКАЖИТЕ КОЛИЧЕСТВО ТОЧЕК ВХОДНОЙ ХАРАКТЕРИСТИКИ ";
inline constexpr std::string_view kInputPointPrompt = "ВВЕДИТЕ ЗНАЧЕНИЯ   I   И   U   ТОЧКИ ";
inline constexpr std::string_view kInputCoefficients = " КОЭФФИЦИЕНТЫ УРАВНЕНИЯ ВХОДНОЙ ХАРАКТЕРИСТИКИ";
inline constexpr std::string_view kA1 = "          A1=";
inline constexpr std::string_view kB1 = "          B1=";
inline constexpr std::string_view kR1 = "                        R1=";
inline constexpr std::string_view kOutputHeading = "       В Ы Х О Д Н А Я     Х А Р А К Т Е Р И С Т И К А";
inline constexpr std::string_view kOutputCountQuestion = "УКАЖИТЕ КОЛИЧЕСТВО ТОЧЕК ВЫХОДНОЙ ХАРАКЕРИСТИКИ";
inline constexpr std::string_view kOutputPointPrompt = " ВВЕДИТЕ ЗНАЧЕНИЯ   Iк   И   Iв   ТОЧКИ ";
inline constexpr std::string_view kPowerEquation = " УРАВНЕНИЕ ВЫХОДНОЙ ХАРАКТЕРИСТИКИ  IB=A3*(IK)^B3 ";
inline constexpr std::string_view kPowerCoefficients = " ЕГО КОЭФФИЦИЕНТЫ ";
inline constexpr std::string_view kA3 = "          A3=";
inline constexpr std::string_view kB3 = "          B3=";
inline constexpr std::string_view kR3 = "                        R3=";
inline constexpr std::string_view kExponentialEquation = " УРАВНЕНИЕ ВЫХОДНОЙ ХАРАКТЕРИСТИКИ  IB=A2*EXP(IK*B2)";
inline constexpr std::string_view kExponentialCoefficients = " ЕГО КОЭФФИЦИЕНТЫ";
inline constexpr std::string_view kA2 = "          A2=";
inline constexpr std::string_view kB2 = "          B2=";
inline constexpr std::string_view kR2 = "                        R2=";
inline constexpr std::string_view kStageHeading = "       ОПРЕДЕЛНИЕ   ОСНОВНЫХ   ПАРАМЕТРОВ   КАСКАДА";
inline constexpr std::string_view kCurrentRangeQuestion = " УКАЖИТЕ ЗНАЧЕНИЯ   IK min   и   IK max  ТОКА КОЛЛЕКТОРА ";
inline constexpr std::string_view kResistanceQuestion = " ВВЕДИТЕ ВЕЛИЧИНЫ    Rk    И     Re  ";
inline constexpr std::string_view kUnitsReminder = " BНИМАНИЕ ! ЕСЛИ ТОК В  мА  ТО СОПРОТИВЛЕНИЕ В кОм  ";
inline constexpr std::string_view kMenuHeading = "       В А Ш И    Д А Л Ь Н Е Й Ш И Е  Н А М Е Р Е Н И Я ?     ";
inline constexpr std::string_view kMenuEvaluate = " ДЛЯ ВЫЧИСЛЕНИЯ  U(IK)  ВВЕДИТЕ  111 ";
inline constexpr std::string_view kMenuNewRange = " ДЛЯ НОВЫХ  IK MIN   И   IK MAX  ВВЕДИТЕ   222 ";
inline constexpr std::string_view kMenuNewLoad = " ДЛЯ НОВЫХ ЗНАЧЕНИЙ ПАРАМЕТРОВ НАГРУЗКИ ВВЕДИТЕ  333 ";
inline constexpr std::string_view kMenuEnd = " ДЛЯ ОКОНЧАНИЯ РАБОТЫ ВВЕДИТЕ  555 ";
inline constexpr std::string_view kEvaluationPrompt = " ДЛЯ ВЫЧИСЛЕНИЯ  U(Ik) ВВЕДИТЕ ВЕЛИЧИНУ ТОКА КОЛЛЕКТОРА  Ik  ";
inline constexpr std::string_view kEvaluationExit = " ДЛЯ ВЫХОДА ИЗ ДАННОГО РЕЖИМА ВВЕДИТЕ  44444 ";
inline constexpr std::string_view kKnLabel = " КОЭФФИЦИЕНТ НЕЛИНЕЙНОСТИ  Kn=";
inline constexpr std::string_view kKuLabel = " КОЭФФИЦИЕНТ УСИЛЕНИЯ    Ku=";
inline constexpr std::string_view kRinLabel = " ВХОДНОЕ СОПРОТИВЛЕНИЕ   Rin=";
inline constexpr std::string_view kIBdcLabel = " ПОСТОЯННЫЙ ТОК БАЗЫ  IBdc=";
inline constexpr std::string_view kUILabel = " ВХОДНОЙ СИГНАЛ   UI=";
inline constexpr std::string_view kUIdcLabel = " ВХОДНОЕ ПОСТОЯННОЕ НАПРЯЖЕНИЕ   UIdc=";
inline constexpr std::string_view kIkLabel = "Ik=";
inline constexpr std::string_view kIBLabel = "Iв=";
inline constexpr std::string_view kULabel = " Uв=";

}  // namespace videoamp::texts
