; Draws a colour gradient into an image and shows it.

#Size = 256
If CreateImage(0, #Size, #Size)
  If StartDrawing(ImageOutput(0))
    For y = 0 To #Size - 1
      For x = 0 To #Size - 1
        Plot(x, y, RGB(x, y, 255 - x))
      Next
    Next
    StopDrawing()
  EndIf
EndIf

If OpenWindow(0, 0, 0, #Size, #Size, "Gradient", #PB_Window_SystemMenu | #PB_Window_ScreenCentered)
  ImageGadget(0, 0, 0, #Size, #Size, ImageID(0))
  Repeat
  Until WaitWindowEvent() = #PB_Event_CloseWindow
EndIf
