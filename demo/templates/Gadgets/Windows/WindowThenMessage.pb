; Opens a window, and says goodbye once it is closed.

If OpenWindow(0, 0, 0, 400, 150, "Close me", #PB_Window_SystemMenu | #PB_Window_ScreenCentered)
  Repeat
    Event = WaitWindowEvent()
  Until Event = #PB_Event_CloseWindow
  MessageRequester("Bye", "The window was closed.")
EndIf
End
