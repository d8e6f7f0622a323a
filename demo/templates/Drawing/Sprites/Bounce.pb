; A ball bouncing in a windowed screen.

If InitSprite() = 0 Or InitKeyboard() = 0
  MessageRequester("Error", "No sprite system.")
  End
EndIf

OpenWindow(0, 0, 0, 320, 240, "Bounce (Escape ends)", #PB_Window_ScreenCentered)
OpenWindowedScreen(WindowID(0), 0, 0, 320, 240)

CreateSprite(0, 16, 16)
If StartDrawing(SpriteOutput(0))
  Circle(8, 8, 8, RGB(255, 200, 0))
  StopDrawing()
EndIf

x = 10 : y = 10 : dx = 3 : dy = 2
Repeat
  Repeat
    Event = WindowEvent()
    If Event = #PB_Event_CloseWindow
      End
    EndIf
  Until Event = 0

  x + dx : y + dy
  If x < 0 Or x > 304 : dx = -dx : EndIf
  If y < 0 Or y > 224 : dy = -dy : EndIf

  ClearScreen(RGB(0, 0, 40))
  DisplayTransparentSprite(0, x, y)
  FlipBuffers()
  ExamineKeyboard()
Until KeyboardPushed(#PB_Key_Escape)
