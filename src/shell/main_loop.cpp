// Not built yet.
#include "shell/main_loop.h"

std::string SearchText;
void RunMainLoop() {}
void PumpWaitingMessages() {}
