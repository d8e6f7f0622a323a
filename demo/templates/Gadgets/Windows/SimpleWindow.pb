; A window that stays until it is closed.

If OpenWindow(0, 100, 100, 320, 200, "Quillbox demo window", #PB_Window_SystemMenu | #PB_Window_ScreenCentered)
  Repeat
  Until WaitWindowEvent() = #PB_Event_CloseWindow
EndIf
End
