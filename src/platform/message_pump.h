// Long actions (loading, searching, running a compiled template) keep the windows painted by
// handling the messages that are waiting, without acting on the events those produce.
#pragma once

// Lets every window handle the messages waiting now (painting, button visuals) without
// waiting for new ones; the events they produce are dropped, not acted on.
void PumpWaitingMessages();
