#include "services/problem_report.h"

#include <cstdio>

void reportProblem(const char* what, const char* fileName) {
  std::fprintf(stderr, "scribblot: %s \"%s\"\n", what, fileName);
  std::fflush(stderr);
}
