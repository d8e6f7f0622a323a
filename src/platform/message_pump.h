// Long actions (loading, searching, running a compiled template) keep the windows painted by
// handling the messages that are waiting, without acting on the events those produce.
#pragma once

// Lets every window handle the messages waiting now (painting, button visuals) without
// waiting for new ones; windows do not act on the events these produce (see PumpingMessages).
void PumpWaitingMessages();
// Whether PumpWaitingMessages is handling messages now: a window passes over its controls'
// events meanwhile, which a long action's own pumping would otherwise start inside it.
bool PumpingMessages();
