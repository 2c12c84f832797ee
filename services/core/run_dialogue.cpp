// The part of the harness every display shares: the run-time error report and the exit statuses.
#include <string>

#include "services/screen.h"

namespace tvlab {

ExitStatus runDialogue(Screen& screen, const std::function<void(Screen&)>& dialogue) {
    ExitStatus status = ExitStatus::Normal;
    try {
        dialogue(screen);
    } catch (const NumericError& error) {
        status = ExitStatus::NumericError;
        try {
            // The run-time error report: what went wrong, then a key ends the program.
            const bool english = screen.language() == Language::English;
            if (screen.model().col != 1) screen.newline();
            screen.printLine(std::string(english ? "Calculation error: " : "Ошибка вычислений: ") +
                             std::string(error.message(screen.language())) + ".");
            screen.printLine(english ? "The program is stopped. Press any key."
                                     : "Программа прервана. Нажмите любую клавишу.");
            screen.waitKey();
        } catch (const InputEnded&) {
        } catch (const WindowClosed&) {
        }
    } catch (const InputEnded&) {
        status = ExitStatus::InputEnded;
    } catch (const WindowClosed&) {
        status = ExitStatus::Normal;
    }
    screen.snapshot();
    return status;
}

}  // namespace tvlab
