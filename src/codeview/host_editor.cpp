// Not built yet.
#include "codeview/host_editor.h"

void CopyCodeToClipboard() {}
bool IsHostAlive() { return false; }
void SendTextToHost(unsigned) {}
void AnnounceToHost() {}
void NotifyHostClosing() {}
