; Waits a moment, says so, and ends.

Delay(500)
MessageRequester("Timer", "Half a second has passed.")
End
