// The texts of the SECAM encoder study, exactly as the screens show them.
#pragma once

#include <array>
#include <string_view>

#include "secam/frames.h"

namespace secamcoder::texts {

// A line printed at its own row and column.
using secam::PlacedText;

inline constexpr std::string_view kTitle = "               КОДИРОВАНИЕ  СИГНАЛОВ  В  СИСТЕМЕ  СЕКАМ";
inline constexpr std::string_view kCreditsYear = "                  Программа разработана в 1994 году";
inline constexpr std::string_view kCreditsDepartment = "                  доцентом кафедры телевидения ОРЛЕК";
inline constexpr std::string_view kCreditsAuthor = "                          Наставниковым Н. Н. ";
inline constexpr std::string_view kMenuContinue = " Для продолжения работы введите 5 ";
inline constexpr std::string_view kMenuNewDataFirst = " Для ввода новых данных введите 6 ";
inline constexpr std::string_view kClosingDone = "                    Программа завершена";
inline constexpr std::string_view kClosingRestart = "          Для возврата к началу программы введите 5";
inline constexpr std::string_view kClosingNewData = "              Для ввода новых данных введите 7";
inline constexpr std::string_view kClosingExit = "                   Для выхода нажмите ENTER";
inline constexpr std::string_view kBarCountQuestion = "Укажите количество вертикальных полос, расположенных  ";
inline constexpr std::string_view kBarCountPrompt = "на интервале строки  ";
inline constexpr std::string_view kBarCountTooMany = "Количество полос   Н Е  Б О Л Е Е    восьми ";
inline constexpr std::string_view kBarCountTooFew = "Количество полос не менее одной ";
inline constexpr std::string_view kBarHeading = "                  П  О  Л  О  С  А  ";
inline constexpr std::string_view kRedPrompt = "Величина сигнала красного= ";
inline constexpr std::string_view kValueTooLarge = "Величина сигнала не более 1 ";
inline constexpr std::string_view kGreenPrompt = "Величина сигнала зеленого= ";
inline constexpr std::string_view kBluePrompt = "Величина  сигнала  синего= ";
inline constexpr std::string_view kEYLabel = "EY'=";
inline constexpr std::string_view kDRLabel = "             DR'=";
inline constexpr std::string_view kDeviationLabel = "Девиация   частоты=";
inline constexpr std::string_view kKiloHertz = " кГц";
inline constexpr std::string_view kFrequencyLabel = "Частота поднесущей=";
inline constexpr std::string_view kSwingLabel = "Размах  поднесущей=";
inline constexpr std::string_view kDBLabel = "             DB'=";
inline constexpr std::string_view kWhiteLevelLabel = "Уровень белого";
inline constexpr std::string_view kBlackLevelLabel = "Уровень черного";
inline constexpr std::string_view kLuminanceTitle = "ОСЦИЛЛОГРАММА СИГНАЛА ЯРКОСТИ ";
inline constexpr std::string_view kDRPreTitle = "Осциллограмма сигнала   DR' ";
inline constexpr std::string_view kLimitLevel = " Уровень ограничения ";
inline constexpr std::string_view kZeroMark = "O";
inline constexpr std::string_view kDRSubcarrierTitle = "Модулированная поднесущая строки  DR ";
inline constexpr std::string_view kDRCompleteTitle = "ОСЦИЛЛОГРАММА ПОЛНОГО ЦВЕТОВОГО СИГНАЛА СТРОКИ  DR ";
inline constexpr std::string_view kWhiteLevelRight = " Уровень белого ";
inline constexpr std::string_view kBlackLevelLeft = " Уровень черного ";
inline constexpr std::string_view kDBPreTitle = "Осциллограмма сигнала DB' ";
inline constexpr std::string_view kDBSubcarrierTitle = "Модулированная поднесущая строки  DB ";
inline constexpr std::string_view kDBCompleteTitle = "ОСЦИЛЛОГРАММА ПОЛНОГО ЦВЕТОВОГО СИГНАЛА СТРОКИ  DB ";
inline constexpr std::string_view kLfTitle = "ЧАСТОТНАЯ ХАРАКТЕРИСТИКА ЦЕПИ НИЗКОЧАСТОТНЫХ ПРЕДЫСКАЖЕНИЙ";
inline constexpr std::string_view kLowPassLabel = "Фильтр НЧ ";
inline constexpr std::string_view kGainLabel = "Коэффициент передачи ";
inline constexpr std::string_view kFrequencyAxisLabel = "Частота ";
inline constexpr std::string_view kLfNote1 = "Рост коэффициента передачи с частотой обеспечивает RC цепь -";
inline constexpr std::string_view kLfNote2 = "перекорректированный делитель напряжения, а ограничение в области";
inline constexpr std::string_view kLfNote3 = "выше 1,5 МГц- фильтр нижних частот ";
inline constexpr std::string_view kPulseTitle = "ВОСПРОИЗВЕДЕНИЕ ФРОНТА ИМПУЛЬСА ЦЕПЬЮ  НЧ  ПРЕДЫСКАЖЕНИЙ";
inline constexpr std::string_view kInputSignalLabel = "Входной сигнал ";
inline constexpr std::string_view kRcOutputLabel = "Сигнал на выходе RC  цепи ";
inline constexpr std::string_view kResultLabel = "Результирующий выходной сигнал";
inline constexpr std::string_view kTimeMark = "t";
inline constexpr std::string_view kHfTitle = "                 ВЫСОКОЧАСТОТНЫЕ   ПРЕДЫСКАЖЕНИЯ ";
inline constexpr std::string_view kFobMark = "Fob";
inline constexpr std::string_view kForMark = "For";
inline constexpr std::string_view kGainMark = "K";
inline constexpr std::string_view kHfFrequencyLabel = "Частота";
inline constexpr std::string_view kAmplitudeLabel = "Амплитуда поднесущей  А=";
inline constexpr std::string_view kExplorerFrequencyLabel = "Частота поднесущей=";
inline constexpr std::string_view kSchemeTitle = "УПРОЩЕННАЯ СТРУКТУРНАЯ СХЕМА КОДИРОВАНИЯ СИГНАЛОВ СИСТЕМЫ СЕКАМ";
inline constexpr std::string_view kSchemeUnits = "Матрица               Линия задержки          Схема сложения";
inline constexpr std::string_view kERMark = "ER'";
inline constexpr std::string_view kEGMark = "EG'";
inline constexpr std::string_view kEBMark = "EB'";
inline constexpr std::string_view kDRMark = "DR'";
inline constexpr std::string_view kDBMark = "DB'";
inline constexpr std::string_view kEYMark = "EY'";
inline constexpr std::string_view kSchemePreemphasisSwitch = "НЧ предыскажения    Коммутатор ";
inline constexpr std::string_view kSchemeFmHf = "ЧМ генератор   ВЧ предыскажения";
inline constexpr std::string_view kBandAxisMark = "f";
inline constexpr std::string_view kBandEYMark = "EY'";
inline constexpr std::string_view kBandsTitle = "Полосы частот сигналов";
inline constexpr std::string_view kBandsSignals = "EY',  DR'  и   DB' ";
inline constexpr std::string_view kForRest = "For ";
inline constexpr std::string_view kFobRest = "Fob ";
inline constexpr std::string_view kSignalPicture = "##.###";
inline constexpr std::string_view kKiloHertzPicture = "####.";
inline constexpr std::string_view kFractionPicture = ".###";

// Introduction of the title frame, rows 13 to 19.
inline constexpr std::array<std::string_view, 7> kTitleIntroduction = {
    "   Программа дает возможность ознакомиться  с  процессом  кодирования",
    "сигналов в системе цветного телевидения СЕКАМ. Приводится структурная",
    "схема кодирования. Поясняется назначение и работа цепей низкочастотных",
    "предыскажений и высокочастотных предыскажений.",
    "   Переход к очередному изображению на экране монитора осуществляется",
    "нажатием клавиши ENTER.  В  отдельных случаях,   когда  этот  порядок",
    "изменяется, на экране появляются необходимые пояснения.",
};

// The task of the study, from row 1.
inline constexpr std::array<std::string_view, 19> kTaskText = {
    "Программа позволяет  исполнителю  сформировать  телевизионный  сигнал",
    "на интервале строки ( сигнал вертикальных цветных  полос ). Параметры",
    "каждой полосы  задаются выбранными  значениями сигналов ER', EG',EB'.",
    "Для каждой полосы вычисляются величины сигналов: яркостного EY' и двух",
    "цветоразностных  DR' и  DB'. Определяется  величина  девиации частоты,",
    "частота поднесущей, ее размах.",
    "   Телевизионная  передающая камера создает три сигнала ER, EG  и  EB.",
    "Индекс  R   относится   к  красному,  G - к  зеленому,  B - к  синему.",
    "Эти  сигналы подвергаются  гамма-коррекции,  после  чего поступают на",
    "матрицу, где из  них формируются  сигналы   EY',  DR' и  DB'. Сигналы",
    "прошедшие  гамма-коррекцию  в  обозначении  имеют  индекс  '  . Таким",
    "образом,  к  матрице   подводятся   сигналы    ER' ,   EG'  и   EB' .",
    "Гамма передаваемого  сигнала  равна  0.45 .  Для  цветного  кинескопа",
    "коэффициент Гамма принимают равным 2.8.",
    "   В совместимой системе цветного телевидения СЕКАМ передаются сигналы:",
    "яркостный ",
    "              EY'=0.30*ER'+0.59*EG'+0.11*EB' ",
    "  и два цветоразностных ",
    "      DR'=-1.9*(ER'-EY')     и      DB'=1.5*(EB'-EY') .",
};

// Spectrum of the SECAM signal and the two pre-emphases, from row 1 of the text screen.
inline constexpr std::array<std::string_view, 20> kSpectrumText = {
    "   Яркостный сигнал занимает полосу частот до 6 МГц, а цветоразностные",
    "до  1.5 МГц .  Цветоразностные  сигналы  передаются  в  полосе частот,",
    "занимаемой   яркостным   сигналом,  поочередно  на  своих  поднесущих,",
    "модулированных  по  частоте. В  одной строке сигнал DR', в другой DB'.",
    "   Номинальные   значения    частот    немодулированных    поднесущих:",
    "4406.25 кГц  для  строки  DR  и   4250 кГц  для  строки  DB. ",
    "Девиация частоты  ограничена значениями  +350 кГц , -500 кГц  для  DR ",
    "и  +500 кГц, -350 кГц для DB. ",
    "   Цветоразностные  сигналы  перед  подачей  на   частотный  модулятор",
    "подвергаются   низкочастотным  предыскажениям.  Термин  низкочастотные",
    "связан с тем, что  предыскажениям  подвергаются  сигналы до модуляции.",
    "В результате НЧ предыскажений повышается отношение сигнал/шум.",
    "Частотная характеристика НЧ предыскажений",
    "                Gдб=10*LOG((1+(f/F)^2)/(1+(f/3*F)^2)).",
    "Здесь  F=85 кГц, f-текущая частота и  G - коэффициент передачи. ",
    "   Модулированная по частоте  поднесущая подвергается  высокочастотным",
    "предыскажениям,  что  уменьшает  заметность  помехи  от  поднесущей на",
    "изображении.   Частотная   характеристика  ВЧ  предыскажений",
    "                 Gдб=10*LOG((1+256*X^2)/(1+1.6*X^2)). ",
    "Здесь   X=f/Fc-Fc/f   и   Fc= 4286 кГц.",
};

// Why the bars stay at 75 %, rows 2 to 8.
inline constexpr std::array<std::string_view, 7> kBarTableIntroduction = {
    "  Система СЕКАМ обеспечивает почти неискаженное воспроизведение",
    "  цвета, если сигналы  основных  цветов имеют величину не более",
    "  75% от максимального значения, соответствующего 100% яркости.",
    "  Если сигналы основных цветов превысят 0.75, то из-за ограничения",
    "  раствора  модуляционных   характеристик   возможны   искажения. ",
    "     Приложение 4  ГОСТ 7845-92 устанавливает следующие значения ",
    "  сигналов  испытательного  изображнния  в  виде  цветных  полос  ",
};

// Reference colour bars of GOST 7845-92, rows 9 to 17.
inline constexpr std::array<std::string_view, 9> kBarTableRows = {
    "      Цвет       Сигнал ER'    Сигнал EG'   Сигнал EB' ",
    "     Белый          1             1            1 ",
    "     Желтый        0.75          0.75          0 ",
    "     Голубой        0            0.75         0.75 ",
    "     Зеленый        0            0.75          0 ",
    "     Пурпурный     0.75           0           0.75 ",
    "     Красный       0.75           0            0  ",
    "     Синий          0             0           0.75  ",
    "     Черный         0             0            0  ",
};

// Explanation beside the HF pre-emphasis characteristic.
inline constexpr std::array<PlacedText, 12> kHfText = {{
    {3, 40, "На характеристике ВЧ предыскажений,"},
    {4, 40, "изображенной  в  линейном  масштабе,"},
    {5, 40, "отмечены   частоты   немодулированных"},
    {6, 40, "поднесущих Fob и For. Минимум  кривой на"},
    {7, 40, "частоте 4286 кГц.  Амплитуда  поднесущей"},
    {8, 40, "зависит от величины коэффмциента  К, т.е."},
    {9, 40, "от ее частоты и определяется  выражением"},
    {10, 50, "A=0.115*K . "},
    {11, 40, "В результате на  белом, сером,  как и на"},
    {12, 40, "участках с  малой цветовой насыщенностью"},
    {13, 40, "амплитуда поднесущей  и заметность ее на"},
    {14, 40, "изображении  будут  минимальны."},
}};

// Instructions of the amplitude explorer.
inline constexpr std::array<PlacedText, 7> kExplorerText = {{
    {3, 43, "Теперь  можно  изменяя  частоту"},
    {4, 40, "поднесущей определить ее амплитуду."},
    {5, 40, "Положение поднесущей  индицируется"},
    {6, 40, "белой вертикальной линией, которую"},
    {7, 40, "можно  перемещать  клавишами 4 и 6."},
    {8, 43, "Для  выхода  нажмите   клавишу"},
    {9, 40, "ENTER два раза."},
}};

}  // namespace secamcoder::texts
