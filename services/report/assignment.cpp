#include "services/report/assignment.h"

namespace tvlab {

const std::string& AssignmentText::in(Language language) const {
    const std::string& first = language == Language::English ? english : russian;
    return first.empty() ? (language == Language::English ? russian : english) : first;
}

std::variant<Assignment, AssignmentError> readAssignment(std::string_view, const ProgramInfo&, Language) {
    return AssignmentError{1, 1, "not yet"};
}

AssignmentOutcome evaluate(const Assignment&, const SessionReport&) { return {}; }
std::string goalCondition(const Goal&, Language) { return {}; }
std::vector<std::string> assignmentLines(const Assignment&, Language) { return {}; }
std::vector<std::string> outcomeLines(const Assignment&, const AssignmentOutcome&, Language) { return {}; }

}  // namespace tvlab
