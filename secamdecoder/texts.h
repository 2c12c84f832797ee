// Texts of the SECAM decoder study, exactly as its screens show them (UTF-8; the screen
// converts them to code page 866). Several mix Latin letters into Russian words, and blanks count.
#pragma once

#include <array>
#include <string_view>

#include "secam/frames.h"

namespace secamdecoder::texts {

using secam::PlacedText;  // a text at its row and column

// Title frame.
inline constexpr std::string_view kTitle = "             ИССЛЕДОВАНИЕ  ДЕКОДЕРА  СИГНАЛОВ  СЕКАМ";
inline constexpr std::string_view kCredit1 = "              Программа  разработана  в  1995  году ";
inline constexpr std::string_view kCredit2 = "              доцентом  кафедры  телевидения  ОРЛЕК ";
inline constexpr std::string_view kCredit3 = "                       Наставниковым  Н. Н.";

// Menu 1, under the residual modulation line.
inline constexpr std::string_view kMenu1Change = "Для изменения  Q  и  F   введите  5";
inline constexpr std::string_view kMenu1Return = "Для возврата к началу программы введите 7. Для продолжения работы ENTER";

// Menu 2, under the oscillograms of the LF corrector.
inline constexpr std::string_view kMenu2Change = "Для изменения параметров КНП введите  5";
inline constexpr std::string_view kMenu2Return = "Для возврата к описанию процесса КНП введите 7";
inline constexpr std::string_view kMenu2End = "Для завершения работы нажмите ENTER";

// Closing frame.
inline constexpr std::string_view kClosing = "П Р О Г Р А М М А    З А В Е Р Ш Е Н А";

// Structural scheme: heading and the names of the blocks.
inline constexpr std::string_view kSchemeHeading = "УПРОЩЕННАЯ СТРУКТУРНАЯ СХЕМА ДЕКОДИРОВАНИЯ СИГНАЛОВ СЕКАМ";
inline constexpr std::string_view kSchemeRow3 = "      Дет             Лз 0,6             Рф      М        М ";
inline constexpr std::string_view kSchemeRow11 = "    Огр      Чд      КНП ";
inline constexpr std::string_view kSchemeRow6 = "            R-Y       Y     Вус    R ";
inline constexpr std::string_view kSchemeRow10 = "            G-Y                   G ";
inline constexpr std::string_view kSchemeRow14 = "            B-Y                   B ";
inline constexpr std::string_view kSchemeRow13 = "Лз 64";
inline constexpr std::string_view kSchemeRow9 = "КВП  ";

// AM detector output frames.
inline constexpr std::string_view kFrame4Heading = "            Сигнал строки  DR на выходе  АМ детектора";
inline constexpr std::string_view kWhiteLevel = "Уровень белого";
inline constexpr std::string_view kBlackLevel = "Уровень черного";
inline constexpr std::string_view kFrame5Heading = "            Сигнал строки DB на выходе  АМ детектора";

// HF corrector parameters.
inline constexpr std::string_view kQuestionQ = "Изменяем добротность ? ";
inline constexpr std::string_view kPromptDQ = "DQ=";
inline constexpr std::string_view kNowQ = "Теперь  Q=";
inline constexpr std::string_view kPictureQM = "##.###";
inline constexpr std::string_view kQuestionF = "Изменяем  резонансную частоту ?";
inline constexpr std::string_view kPromptDF = "DF=";
inline constexpr std::string_view kNowF = "Теперь резонансная частота контура  Fрез=";

// Frequency responses of the HF corrector.
inline constexpr std::string_view kFrequencyScale = "3500                4286             5000     F кГц ";

// Corrected subcarrier.
inline constexpr std::string_view kFrame9Heading = "Модулированная поднесущая строки  DR ";
inline constexpr std::string_view kFrame9Caption = "Голубым показана поднесущая после коррекции";
inline constexpr std::string_view kZeroLetter = "O";
inline constexpr std::string_view kResidualModulation = "Коэффициент остаточной модуляции=";

// LF corrector: description and choice of the signal.
inline constexpr std::string_view kFrame10Heading = "             КОРРЕКЦИЯ  НИЗКОЧАСТОТНЫХ  ПРЕДЫСКАЖЕНИЙ";
inline constexpr std::string_view kChooseDR = "Для работы с сигналом DR' введите 2.";
inline constexpr std::string_view kChooseDB = "Для работы с сигналом DB' введите 1";

// LF corrector circuit labels.
inline constexpr std::string_view kLabelC = " C";
inline constexpr std::string_view kLabelR = "  R";
inline constexpr std::string_view kLabelR1 = "R1";

// LF corrector parameters.
inline constexpr std::string_view kQuestionTau = "   Изменяем постоянную времени?";
inline constexpr std::string_view kTauTooLarge = "Величина постоянной времени не более 7 мкс.";
inline constexpr std::string_view kTauTooSmall = "Величина постоянной времени не менее 0.2 мкс";
inline constexpr std::string_view kNowTau = "Теперь постоянная времени =";
inline constexpr std::string_view kPictureTau = "#.###";
inline constexpr std::string_view kMicroseconds = " мкс";
inline constexpr std::string_view kQuestionKvkl = "Изменяем коэффициент включения?";
inline constexpr std::string_view kKvklNotPositive = "Коэффициент включения должне быть больше нуля.";
inline constexpr std::string_view kKvklAboveOne = "Коэффициент включения не может превышать единицы! ";
inline constexpr std::string_view kNowKvkl = "Теперь коэффициент включения=";

// LF corrector oscillograms.
inline constexpr std::string_view kLimiterLabel = "Уровень ограничения";
inline constexpr std::string_view kZeroLetterDR = "O";
inline constexpr std::string_view kZeroDigitDB = "0";

// Legend of the structural scheme: row 17 from column 2, rows 18 to 20 from column 1.
inline constexpr std::array<std::string_view, 4> kLegend = {
    " О Б О З Н А Ч Е Н И Я :  Дет-АМ детектор,  Чд-частотный детектор, ",
    "КВП - корректор ВЧ предыскажений,  КНП - корректор НЧ предыскажений, ",
    "Лз - линия задержки, Вус -выходной видеоусилитель, Огр- ограничитель, ",
    "Рф-режекторный фильтр, М-матрица. R,G,B,Y,R-Y,B-Y,G-Y индексы сигналов",
};

// Caption of the frequency responses, rows 1 to 3.
inline constexpr std::array<std::string_view, 3> kFrame8Caption = {
    "     Красным показана амплитудно-частотная характеристика корректора",
    "высокочастотных предыскажений при оптимальных параметрах : Q=15.5 ,",
    "Fрез=4286 кГц.   Голубым - при измененных исполнителем параметрах.",
};

// Captions of the LF corrector oscillograms, rows 1 to 4.
inline constexpr std::array<std::string_view, 4> kCaptionDR = {
    "   Cигнал  DR' кодера с отметкой уровней ограничения показан красным.",
    "Голубым  показан  сигнал   DR'  на  выходе  частотного  детектора.",
    "Желтым показан сигнал DR' на выходе КНП.  Для наглядности и исключения",
    "наложения осциллограмм сигналы изображены в разных масштабах по уровню.",
};

inline constexpr std::array<std::string_view, 4> kCaptionDB = {
    "   Сигнал DB' кодера с отметкой уровней ограничения показан синим.",
    "Голубым  показан  сигнал   DB'  на  выходе  частотного  детектора.",
    "Желтым показан сигнал DB' на выходе  КНП. Сигналы построены в разных",
    "масштабах по уровню.",
};

// Text T1: Frame 1, rows 11 to 19.
inline constexpr std::array<std::string_view, 9> kT1 = {
    "   Программа  позволяет  исследовать  процесс  декодирования  сигналов ",
    "совместимой   системы   цветного  телевидения   СЕКАМ.  Ознакомиться с ",
    "назначением  и   свойствами  специфических  узлов  декодера,  влиянием",
    "параметров  этих  узлов  на  выходной  сигнал.   В  качестве  входного",
    "используется  сигнал  цветных  полос,  рекомендованный  ГОСТ 7845-92.",
    "   Информация  представляется в  виде  последовательности кадров.  Для",
    "перехода к  очередному  кадру, как правило, достаточно  нажать клавишу",
    "ENTER.  В  отдельных случаях,  когда  исполнителю  дается  возможность",
    "вмешаться в ход выполнения программы, появляются необходимые пояснения.",
};

// Text T2: Frame 2, rows 1 to 19.
inline constexpr std::array<std::string_view, 19> kT2 = {
    "   Цвет - величина трехмерная и для его воспроизведения нужно иметь три",
    "независимых сигнала. В системе СЕКАМ такими сигналами являются: cигнал",
    "яркости EY' и два сигнала цветности  DR' и  DB'.",
    "   Сигналы цветности передаются в спектре яркостного сигнала на подне-",
    "сущей, модулированной по частоте. При использовании частотной модуляции",
    "не удается без значительных помех передать одновременно все три сигнала.",
    "Поэтому сигналы цветности передаются последовательно во времени; в одной",
    "строке DR', в другой   DB',  и т.д.",
    "   Конечная задача декодера - выдача сигналов ER' , EG'  и  EB'. Но для",
    "этого сначала необходимо  сформировать сигнал   EG'-EY'",
    "                EG'-EY'=-0.51(ER'-EY')-0.19(EB'-EY').",
    "Следовательно,  необходимо иметь одновременно оба сигнала цветности",
    "          DR'=-1.9(ER'-EY')   и   DB'=1.5(EB'-EY').",
    "   Поскольку одновременные сигналы в декодер не поступают, то в качестве",
    "замены недостающий сигнал берется из предыдущей строки. С этой целью в",
    "декодере установлена ультразвуковая линия задержки со временем задержки",
    "на одну строку ( 64 мкс)  и электронный коммутатор.",
    "   Действующая структурная схема декодера поясняет эту процедуру. Там",
    "же демонстрируется прохождение сигнала через линию задержки.",
};

// Text T6: Frame 6, rows 1 to 18.
inline constexpr std::array<std::string_view, 18> kT6 = {
    "   Существующий на выходе  АМ детектора сигнал - это  сигнал  яркости ",
    "c наложенной на  него цветовой  поднесущей.  Из-за внесенных в кодере",
    "предыскажений амплитуда  поднесущей не остается постоянной, а зависит",
    "от содержания изображения.",
    "   Корректор высокочастотных предыскажений ( КВП ) отделяет поднесущую",
    "и одновременно выравнивает ее  амплитуду.   При оптимальных параметрах",
    "резонансного  контура  корректора, Q=15.5 ,  Fрез=4286 кГц , амплитуда",
    "поднесущей становится почти одинаковой по всей строке.  Количественно",
    "результат коррекции  оценивается коэффициентом остаточной модуляции M",
    "                      M=2(A-B)/(A+B).",
    "Здесь А-максимальный  и  В-минимальный размах поднесущей.  Величина М",
    "не  должна  превышать  0,15 т.е. 15%. В противном  случае  на границах",
    "цветных полос могут наблюдаться искажения, которые невозможно устранить",
    "путем  амплитудного ограничения  поднесущей перед частотным детектором.",
    "   Программа позволяет  исполнителю  изменять  параметры  резонансного",
    "контура,  наблюдать  за  соответствующими  изменениями  нормированной",
    "амплитудно-частотной  характеристики  КВП , осциллограммой  поднесущей",
    "на входе и выходе корректора.",
};

// Text T7: Frame 7, rows 1 to 8.
inline constexpr std::array<std::string_view, 8> kT7 = {
    "В программе установлены номинальные значения добротности  и резонансной",
    "частоты корректирующего контура.  ",
    "Если  возникает  потребность  в  их  изменении, то  на  соответствующий",
    "запрос следует  ввести  величину  изменения.  Например, если  требуется",
    "понизить резонансную частоту на 15 кГц - введите число -15. Если нужно",
    "увеличить добротность на три единицы - введите число  3.",
    "Если нажать клавишу  ENTER  ничего  не  вводя (что соответствует вводу",
    "нуля) , то параметры не изменятся.",
};

// Text T10: Frame 10, rows 3 to 6.
inline constexpr std::array<std::string_view, 4> kT10 = {
    "   Эта коррекция необходима для восстановления формы цветоразностных",
    "сигналов. В системе СЕКАМ передаются два цветоразностных сигнала:",
    "DR'  и   DB'.  Поскольку эти сигналы различны по форме, то перед ",
    "рассмотрением процесса коррекции нужно выбрать конкретный сигнал.",
};

// Text T12: Frame 12, rows 1 to 10.
inline constexpr std::array<std::string_view, 10> kT12 = {
    "           ИЗМЕНЕНИЕ  ПОСТОЯННОЙ  ВРЕМЕНИ",
    "осуществляется добавлением требуемой величины. Например, если на запрос",
    "ввести число 1.2 , то постоянная времени увеличится на 1.2 мкс. Если",
    "ввести -0.4, то уменьшится на 0.4 мкс. Если ничего не вводя нажать",
    "ENTER (что соответствует вводу нуля), то параметры не изменятся.",
    "          ИЗМЕНЕНИЕ КОЭФФИЦИЕНТА ВКЛЮЧЕНИЯ",
    "осуществляется аналогичным способом-добавлением нужной величины.",
    "Под коэффициентом включения понимается отношение  R1/(R1+R). Его",
    "номинальная величина равна 0.3333...  . Если на запрос ввести 0.2, то",
    "коэффициент включения увеличится до 0.5333.",
};

// Text T11: frame 11, beside the R, R1, C circuit; row 1 and row 10 stay empty.
inline constexpr std::array<PlacedText, 18> kT11 = {{
    {2, 1, "   В  кодере  цветоразностные   сигналы   перед  частотным  модулятором"},
    {3, 1, "подвергаются низкочастотным предыскажениям. В результате чего в сигнале"},
    {4, 1, "появляются  выбросы,  хорошо заметные на осциллограмме  сигнала цветных"},
    {5, 1, "полос.  Чтобы  избежать  увеличения  девиации  частоты  цветоразностные"},
    {6, 1, "сигналы подвергаются  ограничению.  В  следующем  кадре  будет  показан"},
    {7, 1, "цветоразностный сигнал и его уровни ограничения."},
    {8, 1, "   В  декодере  выделенный  частотным  детектором сигнал  проходит цепь"},
    {9, 1, "коррекции низкочастотных предыскажений ( КНП ). Ее номинальные параметры"},
    {11, 26, "R1=0.5R , (R+R1)C=1.87 мкс."},
    {12, 26, "КНП   позволяет   восстановить   форму   исходного"},
    {13, 26, "сигнала.    Однако,  на   участках,   подвергшихся"},
    {14, 26, "ограничению,  это  невозможно.   Фронт    импульса"},
    {15, 26, "растягивается  и границы  соответствующих  цветных"},
    {16, 26, "полос   воспроизводятся   с   искажениями   цвета."},
    {17, 26, "В программе установлены номинальные параметры КНП."},
    {18, 26, "Исполнитель имеет возможность изменить параметры и"},
    {19, 1, "наблюдать за тем, как это влияет на форму восстановленного сигнала."},
    {20, 1, "При первом ознакомлении рекомендуется не изменять  параметры  КНП."},
}};

// Refusals of the HF corrector parameters that the circuit cannot take: a zero quality factor
// and a resonance frequency of 0 or 20 kHz (the modelled circuit is tuned 20 kHz below it).
inline constexpr std::string_view kQZeroRefused = "Добротность не может быть равна нулю. Повторите ввод.";
inline constexpr std::string_view kFresRefused = "Резонансная частота не может быть равна 0 или 20 кГц. Повторите ввод.";

}  // namespace secamdecoder::texts
