/*
 * Words the game's failure messages and passes them to the host through platform::machine().
 */
#include "services/problem_report.h"

#include "platform/machine.h"

void reportProblem(const char* what, const char* fileName) {
  platform::machine().reportProblem(std::string("scribblot: ") + what + " \"" + fileName + "\"");
}

void reportSaveFailure(const std::string& message) {
  platform::Machine& pc = platform::machine();
  const std::string why = pc.dosLastFileFailure();
  // With no reason on record the message goes alone, without a colon.
  pc.reportProblem(why.empty() ? message : message + ": " + why);
}
