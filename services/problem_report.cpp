/*
 * Joins the problem and the quoted file name into one line for the host's diagnostics.
 */
#include "services/problem_report.h"

#include <string>

#include "platform/machine.h"

void reportProblem(const char* what, const char* fileName) {
  platform::machine().reportProblem(std::string("scribblot: ") + what + " \"" + fileName + "\"");
}
