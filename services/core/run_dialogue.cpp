// The part of the harness every display shares: the run-time error report and the exit statuses.
#include <string>

#include "services/screen.h"

namespace tvlab {

int runDialogue(Screen& screen, const std::function<void(Screen&)>& dialogue) {
    int status = 0;
    try {
        dialogue(screen);
    } catch (const NumericError& error) {
        status = 1;
        try {
            // The run-time error report: what went wrong, then a key ends the program.
            if (screen.model().col != 1) screen.newline();
            screen.printLine(std::string("Ошибка вычислений: ") + std::string(error.russianMessage()) + ".");
            screen.printLine("Программа прервана. Нажмите любую клавишу.");
            screen.waitKey();
        } catch (const InputEnded&) {
        } catch (const WindowClosed&) {
        }
    } catch (const InputEnded&) {
        status = 3;
    } catch (const WindowClosed&) {
        status = 0;
    }
    screen.snapshot();
    return status;
}

}  // namespace tvlab
