/*
 * Steps virtual time through the frame boundaries up to a deadline, stopping at the boundary where
 * input arrives, and collects diagnostics.
 */
#include "hosting/virtual_host.h"

namespace platform {

void VirtualHost::waitUntil(MachineTime deadline) {
  inputArrived_ = false;
  while (frameTime(frame_ + 1) <= deadline) {
    now_ = frameTime(++frame_);
    if (onFrame) onFrame();
    if (inputArrived_) return;
  }
  if (deadline > now_) now_ = deadline;
}

void VirtualHost::diagnostic(std::string_view line) {
  diagnostics.emplace_back(line);
  if (onDiagnostic) onDiagnostic(line);
}

}  // namespace platform
