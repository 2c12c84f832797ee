// Texts of the SECAM decoder study: the Russian texts exactly as its screens show them (UTF-8; the
// screen converts them to code page 866; several mix Latin letters into Russian words, and blanks
// count), and the English edition beside them in the same structure. The run's language picks one
// table.
#pragma once

#include <array>
#include <string_view>

#include "secam/frames.h"
#include "services/screen.h"

namespace secamdecoder::texts {

using secam::PlacedText;  // a text at its row and column

// The pictures of the printed values, the same in both languages.
inline constexpr std::string_view kPictureQM = "##.###";
inline constexpr std::string_view kPictureTau = "#.###";

struct Texts {
    // Title frame.
    std::string_view title;
    std::string_view credit1;
    std::string_view credit2;
    std::string_view credit3;
    // Menu 1, under the residual modulation line.
    std::string_view menu1Change;
    std::string_view menu1Return;
    // Menu 2, under the oscillograms of the LF corrector.
    std::string_view menu2Change;
    std::string_view menu2Return;
    std::string_view menu2End;
    // Closing frame.
    std::string_view closing;
    // Structural scheme: heading and the names of the blocks.
    std::string_view schemeHeading;
    std::string_view schemeRow3;
    std::string_view schemeRow11;
    std::string_view schemeRow6;
    std::string_view schemeRow10;
    std::string_view schemeRow14;
    std::string_view schemeRow13;
    std::string_view schemeRow9;
    // AM detector output frames.
    std::string_view frame4Heading;
    std::string_view whiteLevel;
    std::string_view blackLevel;
    std::string_view frame5Heading;
    // HF corrector parameters.
    std::string_view questionQ;
    std::string_view promptDQ;
    std::string_view nowQ;
    std::string_view questionF;
    std::string_view promptDF;
    std::string_view nowF;
    // Frequency responses of the HF corrector.
    std::string_view frequencyScale;
    // Corrected subcarrier.
    std::string_view frame9Heading;
    std::string_view frame9Caption;
    std::string_view zeroLetter;
    std::string_view residualModulation;
    // LF corrector: description and choice of the signal.
    std::string_view frame10Heading;
    std::string_view chooseDR;
    std::string_view chooseDB;
    // LF corrector circuit labels.
    std::string_view labelC;
    std::string_view labelR;
    std::string_view labelR1;
    // LF corrector parameters.
    std::string_view questionTau;
    std::string_view tauTooLarge;
    std::string_view tauTooSmall;
    std::string_view nowTau;
    std::string_view microseconds;
    std::string_view questionKvkl;
    std::string_view kvklNotPositive;
    std::string_view kvklAboveOne;
    std::string_view nowKvkl;
    // LF corrector oscillograms.
    std::string_view limiterLabel;
    std::string_view zeroLetterDR;
    std::string_view zeroDigitDB;
    // Legend of the structural scheme: row 17 from column 2, rows 18 to 20 from column 1.
    std::array<std::string_view, 4> legend;
    // Caption of the frequency responses, rows 1 to 3.
    std::array<std::string_view, 3> frame8Caption;
    // Captions of the LF corrector oscillograms, rows 1 to 4.
    std::array<std::string_view, 4> captionDR;
    std::array<std::string_view, 4> captionDB;
    // Text T1: Frame 1, rows 11 to 19.
    std::array<std::string_view, 9> T1;
    // Text T2: Frame 2, rows 1 to 19.
    std::array<std::string_view, 19> T2;
    // Text T6: Frame 6, rows 1 to 18.
    std::array<std::string_view, 18> T6;
    // Text T7: Frame 7, rows 1 to 8.
    std::array<std::string_view, 8> T7;
    // Text T10: Frame 10, rows 3 to 6.
    std::array<std::string_view, 4> T10;
    // Text T12: Frame 12, rows 1 to 10.
    std::array<std::string_view, 10> T12;
    // Text T11: frame 11, beside the R, R1, C circuit; row 1 and row 10 stay empty.
    std::array<PlacedText, 18> T11;
    // Refusals of the HF corrector parameters that the circuit cannot take: a zero quality factor
    // and a resonance frequency of 0 or 20 kHz (the modelled circuit is tuned 20 kHz below it).
    std::string_view QZeroRefused;
    std::string_view fresRefused;
};

// The Russian texts, exactly as the screens show them.
inline constexpr Texts kRussian{
    // Title frame.
    .title = "             ИССЛЕДОВАНИЕ  ДЕКОДЕРА  СИГНАЛОВ  СЕКАМ",
    .credit1 = "              Программа  разработана  в  1995  году ",
    .credit2 = "              доцентом  кафедры  телевидения  ОРЛЕК ",
    .credit3 = "                       Наставниковым  Н. Н.",
    // Menu 1, under the residual modulation line.
    .menu1Change = "Для изменения  Q  и  F   введите  5",
    .menu1Return = "Для возврата к началу программы введите 7. Для продолжения работы ENTER",
    // Menu 2, under the oscillograms of the LF corrector.
    .menu2Change = "Для изменения параметров КНП введите  5",
    .menu2Return = "Для возврата к описанию процесса КНП введите 7",
    .menu2End = "Для завершения работы нажмите ENTER",
    // Closing frame.
    .closing = "П Р О Г Р А М М А    З А В Е Р Ш Е Н А",
    // Structural scheme: heading and the names of the blocks.
    .schemeHeading = "УПРОЩЕННАЯ СТРУКТУРНАЯ СХЕМА ДЕКОДИРОВАНИЯ СИГНАЛОВ СЕКАМ",
    .schemeRow3 = "      Дет             Лз 0,6             Рф      М        М ",
    .schemeRow11 = "    Огр      Чд      КНП ",
    .schemeRow6 = "            R-Y       Y     Вус    R ",
    .schemeRow10 = "            G-Y                   G ",
    .schemeRow14 = "            B-Y                   B ",
    .schemeRow13 = "Лз 64",
    .schemeRow9 = "КВП  ",
    // AM detector output frames.
    .frame4Heading = "            Сигнал строки  DR на выходе  АМ детектора",
    .whiteLevel = "Уровень белого",
    .blackLevel = "Уровень черного",
    .frame5Heading = "            Сигнал строки DB на выходе  АМ детектора",
    // HF corrector parameters.
    .questionQ = "Изменяем добротность ? ",
    .promptDQ = "DQ=",
    .nowQ = "Теперь  Q=",
    .questionF = "Изменяем  резонансную частоту ?",
    .promptDF = "DF=",
    .nowF = "Теперь резонансная частота контура  Fрез=",
    // Frequency responses of the HF corrector.
    .frequencyScale = "3500                4286             5000     F кГц ",
    // Corrected subcarrier.
    .frame9Heading = "Модулированная поднесущая строки  DR ",
    .frame9Caption = "Голубым показана поднесущая после коррекции",
    .zeroLetter = "O",
    .residualModulation = "Коэффициент остаточной модуляции=",
    // LF corrector: description and choice of the signal.
    .frame10Heading = "             КОРРЕКЦИЯ  НИЗКОЧАСТОТНЫХ  ПРЕДЫСКАЖЕНИЙ",
    .chooseDR = "Для работы с сигналом DR' введите 2.",
    .chooseDB = "Для работы с сигналом DB' введите 1",
    // LF corrector circuit labels.
    .labelC = " C",
    .labelR = "  R",
    .labelR1 = "R1",
    // LF corrector parameters.
    .questionTau = "   Изменяем постоянную времени?",
    .tauTooLarge = "Величина постоянной времени не более 7 мкс.",
    .tauTooSmall = "Величина постоянной времени не менее 0.2 мкс",
    .nowTau = "Теперь постоянная времени =",
    .microseconds = " мкс",
    .questionKvkl = "Изменяем коэффициент включения?",
    .kvklNotPositive = "Коэффициент включения должне быть больше нуля.",
    .kvklAboveOne = "Коэффициент включения не может превышать единицы! ",
    .nowKvkl = "Теперь коэффициент включения=",
    // LF corrector oscillograms.
    .limiterLabel = "Уровень ограничения",
    .zeroLetterDR = "O",
    .zeroDigitDB = "0",
    // Legend of the structural scheme: row 17 from column 2, rows 18 to 20 from column 1.
    .legend = {
        " О Б О З Н А Ч Е Н И Я :  Дет-АМ детектор,  Чд-частотный детектор, ",
        "КВП - корректор ВЧ предыскажений,  КНП - корректор НЧ предыскажений, ",
        "Лз - линия задержки, Вус -выходной видеоусилитель, Огр- ограничитель, ",
        "Рф-режекторный фильтр, М-матрица. R,G,B,Y,R-Y,B-Y,G-Y индексы сигналов",
    },
    // Caption of the frequency responses, rows 1 to 3.
    .frame8Caption = {
        "     Красным показана амплитудно-частотная характеристика корректора",
        "высокочастотных предыскажений при оптимальных параметрах : Q=15.5 ,",
        "Fрез=4286 кГц.   Голубым - при измененных исполнителем параметрах.",
    },
    // Captions of the LF corrector oscillograms, rows 1 to 4.
    .captionDR = {
        "   Cигнал  DR' кодера с отметкой уровней ограничения показан красным.",
        "Голубым  показан  сигнал   DR'  на  выходе  частотного  детектора.",
        "Желтым показан сигнал DR' на выходе КНП.  Для наглядности и исключения",
        "наложения осциллограмм сигналы изображены в разных масштабах по уровню.",
    },
    .captionDB = {
        "   Сигнал DB' кодера с отметкой уровней ограничения показан синим.",
        "Голубым  показан  сигнал   DB'  на  выходе  частотного  детектора.",
        "Желтым показан сигнал DB' на выходе  КНП. Сигналы построены в разных",
        "масштабах по уровню.",
    },
    // Text T1: Frame 1, rows 11 to 19.
    .T1 = {
        "   Программа  позволяет  исследовать  процесс  декодирования  сигналов ",
        "совместимой   системы   цветного  телевидения   СЕКАМ.  Ознакомиться с ",
        "назначением  и   свойствами  специфических  узлов  декодера,  влиянием",
        "параметров  этих  узлов  на  выходной  сигнал.   В  качестве  входного",
        "используется  сигнал  цветных  полос,  рекомендованный  ГОСТ 7845-92.",
        "   Информация  представляется в  виде  последовательности кадров.  Для",
        "перехода к  очередному  кадру, как правило, достаточно  нажать клавишу",
        "ENTER.  В  отдельных случаях,  когда  исполнителю  дается  возможность",
        "вмешаться в ход выполнения программы, появляются необходимые пояснения.",
    },
    // Text T2: Frame 2, rows 1 to 19.
    .T2 = {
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
    },
    // Text T6: Frame 6, rows 1 to 18.
    .T6 = {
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
    },
    // Text T7: Frame 7, rows 1 to 8.
    .T7 = {
        "В программе установлены номинальные значения добротности  и резонансной",
        "частоты корректирующего контура.  ",
        "Если  возникает  потребность  в  их  изменении, то  на  соответствующий",
        "запрос следует  ввести  величину  изменения.  Например, если  требуется",
        "понизить резонансную частоту на 15 кГц - введите число -15. Если нужно",
        "увеличить добротность на три единицы - введите число  3.",
        "Если нажать клавишу  ENTER  ничего  не  вводя (что соответствует вводу",
        "нуля) , то параметры не изменятся.",
    },
    // Text T10: Frame 10, rows 3 to 6.
    .T10 = {
        "   Эта коррекция необходима для восстановления формы цветоразностных",
        "сигналов. В системе СЕКАМ передаются два цветоразностных сигнала:",
        "DR'  и   DB'.  Поскольку эти сигналы различны по форме, то перед ",
        "рассмотрением процесса коррекции нужно выбрать конкретный сигнал.",
    },
    // Text T12: Frame 12, rows 1 to 10.
    .T12 = {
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
    },
    // Text T11: frame 11, beside the R, R1, C circuit; row 1 and row 10 stay empty.
    .T11 = {{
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
    }},
    // Refusals of the HF corrector parameters that the circuit cannot take: a zero quality factor
    // and a resonance frequency of 0 or 20 kHz (the modelled circuit is tuned 20 kHz below it).
    .QZeroRefused = "Добротность не может быть равна нулю. Повторите ввод.",
    .fresRefused = "Резонансная частота не может быть равна 0 или 20 кГц. Повторите ввод.",
};

// The English edition.
inline constexpr Texts kEnglish{
    // Title frame.
    .title = "             A STUDY OF THE SECAM SIGNAL DECODER",
    .credit1 = "              The program was developed in 1995 ",
    .credit2 = "              by Associate Professor of the Television Department, ORLEK,",
    .credit3 = "                       N. N. Nastavnikov",
    // Menu 1, under the residual modulation line.
    .menu1Change = "To change  Q  and  F   enter  5",
    .menu1Return = "To return to the start of the program enter 7. To go on, press ENTER",
    // Menu 2, under the oscillograms of the LF corrector.
    .menu2Change = "To change the LFD parameters enter  5",
    .menu2Return = "To return to the description of the LFD enter 7",
    .menu2End = "To end the work press ENTER",
    // Closing frame.
    .closing = "P R O G R A M    F I N I S H E D",
    // Structural scheme: heading and the names of the blocks.
    .schemeHeading = "SIMPLIFIED BLOCK DIAGRAM OF THE SECAM SIGNAL DECODER",
    .schemeRow3 = "      Det             DL 0.6             NF      M        M ",
    .schemeRow11 = "    Lim      FD      LFD ",
    .schemeRow6 = "            R-Y       Y     VA     R ",
    .schemeRow10 = "            G-Y                   G ",
    .schemeRow14 = "            B-Y                   B ",
    .schemeRow13 = "DL 64",
    .schemeRow9 = "HFD  ",
    // AM detector output frames.
    .frame4Heading = "            Signal of line  DR at the output of the  AM detector",
    .whiteLevel = "White level",
    .blackLevel = "Black level",
    .frame5Heading = "            Signal of line DB at the output of the  AM detector",
    // HF corrector parameters.
    .questionQ = "Change the Q factor ? ",
    .promptDQ = "DQ=",
    .nowQ = "Now  Q=",
    .questionF = "Change the  resonance frequency ?",
    .promptDF = "DF=",
    .nowF = "Now the resonance frequency of the circuit  Fres=",
    // Frequency responses of the HF corrector.
    .frequencyScale = "3500                4286             5000     F kHz ",
    // Corrected subcarrier.
    .frame9Heading = "Modulated subcarrier of line  DR ",
    .frame9Caption = "Cyan shows the subcarrier after correction",
    .zeroLetter = "O",
    .residualModulation = "Residual modulation factor=",
    // LF corrector: description and choice of the signal.
    .frame10Heading = "             LOW-FREQUENCY  DE-EMPHASIS",
    .chooseDR = "To work with the signal DR' enter 2.",
    .chooseDB = "To work with the signal DB' enter 1",
    // LF corrector circuit labels.
    .labelC = " C",
    .labelR = "  R",
    .labelR1 = "R1",
    // LF corrector parameters.
    .questionTau = "   Change the time constant?",
    .tauTooLarge = "The time constant is not more than 7 us.",
    .tauTooSmall = "The time constant is not less than 0.2 us",
    .nowTau = "Now the time constant =",
    .microseconds = " us",
    .questionKvkl = "Change the divider ratio?",
    .kvklNotPositive = "The divider ratio must be greater than zero.",
    .kvklAboveOne = "The divider ratio cannot exceed one! ",
    .nowKvkl = "Now the divider ratio=",
    // LF corrector oscillograms.
    .limiterLabel = "Limiting level",
    .zeroLetterDR = "O",
    .zeroDigitDB = "0",
    // Legend of the structural scheme: row 17 from column 2, rows 18 to 20 from column 1.
    .legend = {
        " K E Y :  Det - AM detector,  FD - frequency discriminator, ",
        "HFD - HF de-emphasis corrector,  LFD - LF de-emphasis corrector, ",
        "DL - delay line,  VA - video output amplifier,  Lim - limiter, ",
        "NF - notch filter,  M - matrix.  R,G,B,Y,R-Y,B-Y,G-Y signal indices",
    },
    // Caption of the frequency responses, rows 1 to 3.
    .frame8Caption = {
        "     Red shows the amplitude-frequency response of the HF de-emphasis",
        "corrector at the optimum parameters : Q=15.5 , Fres=4286 kHz.",
        "Cyan shows it at the parameters the student has changed.",
    },
    // Captions of the LF corrector oscillograms, rows 1 to 4.
    .captionDR = {
        "   Red shows the encoder's signal DR' with its limiting levels marked.",
        "Cyan shows the signal DR' at the output of the frequency discriminator.",
        "Yellow shows the signal DR' at the LFD output. For clarity, and to keep",
        "the oscillograms apart, the signals are drawn to different level scales.",
    },
    .captionDB = {
        "   Blue shows the encoder's signal DB' with its limiting levels marked.",
        "Cyan shows the signal DB' at the output of the frequency discriminator.",
        "Yellow shows the signal DB' at the LFD output. The signals are drawn to",
        "different level scales.",
    },
    // Text T1: Frame 1, rows 11 to 19.
    .T1 = {
        "   The program lets the student study how the signals of the compatible",
        "SECAM colour television system are decoded: learn the purpose and the",
        "properties of the decoder's specific units and how their parameters",
        "affect the output signal. The input signal is the colour-bar signal",
        "recommended by GOST 7845-92.",
        "   The information comes as a sequence of frames. To go on to the next",
        "frame it is usually enough to press the ENTER key. Where the student is",
        "given the chance to step into the course of the program, the screen",
        "shows the necessary explanations.",
    },
    // Text T2: Frame 2, rows 1 to 19.
    .T2 = {
        "   Colour is a three-dimensional quantity, and three independent signals",
        "are needed to reproduce it. In the SECAM system these signals are the",
        "luminance signal EY' and the two chrominance signals DR' and DB'.",
        "   The chrominance signals are sent within the spectrum of the luminance",
        "signal on a frequency-modulated subcarrier. With frequency modulation",
        "all three signals cannot be sent at once without heavy interference.",
        "The chrominance signals are therefore sent one after the other in time:",
        "DR' in one line, DB' in the next, and so on.",
        "   The final task of the decoder is to deliver the signals ER', EG' and",
        "EB'. For this it must first form the signal   EG'-EY'",
        "                EG'-EY'=-0.51(ER'-EY')-0.19(EB'-EY').",
        "Hence both chrominance signals are needed at the same time",
        "          DR'=-1.9(ER'-EY')   and   DB'=1.5(EB'-EY').",
        "   Since the decoder does not receive the two at once, the missing",
        "signal is taken from the previous line instead. For this the decoder",
        "has an ultrasonic delay line with a delay of one line (64 us) and an",
        "electronic switch.",
        "   The working block diagram of the decoder explains this procedure and",
        "shows the signal passing through the delay line.",
    },
    // Text T6: Frame 6, rows 1 to 18.
    .T6 = {
        "   The signal at the output of the AM detector is the luminance signal",
        "with the colour subcarrier laid on it. Because of the pre-emphasis that",
        "the encoder introduced, the subcarrier amplitude does not stay constant",
        "but depends on the picture content.",
        "   The HF de-emphasis corrector ( HFD ) separates the subcarrier and at",
        "the same time evens out its amplitude. With the optimum parameters of",
        "the corrector's resonant circuit, Q=15.5 , Fres=4286 kHz , the",
        "subcarrier amplitude becomes almost the same along the whole line. The",
        "result of the correction is measured by the residual modulation factor M",
        "                      M=2(A-B)/(A+B).",
        "Here A is the largest and B the smallest swing of the subcarrier. M",
        "must not exceed 0.15, i.e. 15%. Otherwise distortions may appear at the",
        "edges of the colour bars, which amplitude limiting of the subcarrier",
        "before the frequency discriminator cannot remove.",
        "   The program lets the student change the parameters of the resonant",
        "circuit and watch the corresponding changes of the normalised",
        "amplitude-frequency response of the HFD and of the oscillogram of the",
        "subcarrier at the input and the output of the corrector.",
    },
    // Text T7: Frame 7, rows 1 to 8.
    .T7 = {
        "The program is set to the nominal values of the Q factor and of the",
        "resonance frequency of the correcting circuit.  ",
        "If they need to be changed, type the amount of the change at the",
        "question. For example, to lower the resonance frequency by 15 kHz,",
        "type the number -15. To raise the Q factor by three units, type the",
        "number  3.",
        "If you press the ENTER key without typing anything (which is the same",
        "as typing zero), the parameters do not change.",
    },
    // Text T10: Frame 10, rows 3 to 6.
    .T10 = {
        "   This correction is needed to restore the shape of the colour-",
        "difference signals. The SECAM system transmits two colour-difference",
        "signals, DR' and DB'. As these signals differ in shape, one of them",
        "must be chosen before the process of correction is examined.",
    },
    // Text T12: Frame 12, rows 1 to 10.
    .T12 = {
        "           CHANGING  THE  TIME  CONSTANT",
        "is done by adding the required amount. For example, if you type 1.2 at",
        "the question, the time constant grows by 1.2 us. If you type -0.4, it",
        "falls by 0.4 us. If you press ENTER without typing anything (which is",
        "the same as typing zero), the parameters do not change.",
        "          CHANGING THE DIVIDER RATIO",
        "is done in the same way, by adding the required amount.",
        "The divider ratio is the ratio  R1/(R1+R). Its nominal value is",
        "0.3333...  . If you type 0.2 at the question, the divider ratio",
        "grows to 0.5333.",
    },
    // Text T11: frame 11, beside the R, R1, C circuit; row 1 and row 10 stay empty.
    .T11 = {{
        {2, 1, "   In the encoder the colour-difference signals pass through LF"},
        {3, 1, "pre-emphasis before the frequency modulator. As a result the signal"},
        {4, 1, "shows overshoots, clearly visible in the oscillogram of the colour-bar"},
        {5, 1, "signal. So that the frequency deviation does not grow, the colour-"},
        {6, 1, "difference signals are limited. The next frame shows a colour-"},
        {7, 1, "difference signal and its limiting levels."},
        {8, 1, "   In the decoder the signal from the frequency discriminator passes"},
        {9, 1, "the LF de-emphasis network ( LFD ). Its nominal parameters are"},
        {11, 26, "R1=0.5R , (R+R1)C=1.87 us."},
        {12, 26, "The LFD restores the shape of the original signal."},
        {13, 26, "But on the parts that were limited it cannot:"},
        {14, 26, "there the edge of a pulse is stretched, and the"},
        {15, 26, "borders of the corresponding colour bars come out"},
        {16, 26, "with colour errors."},
        {17, 26, "The program is set to the nominal LFD parameters."},
        {18, 26, "The student can change the parameters and"},
        {19, 1, "watch how this affects the shape of the restored signal."},
        {20, 1, "On a first reading it is best not to change the LFD parameters."},
    }},
    // Refusals of the HF corrector parameters that the circuit cannot take: a zero quality factor
    // and a resonance frequency of 0 or 20 kHz (the modelled circuit is tuned 20 kHz below it).
    .QZeroRefused = "The Q factor cannot be zero. Enter it again.",
    .fresRefused = "The resonance frequency cannot be 0 or 20 kHz. Enter it again.",
};

// The texts of the run's language.
inline const Texts& of(const tvlab::Screen& s) { return s.language() == tvlab::Language::English ? kEnglish : kRussian; }

}  // namespace secamdecoder::texts
