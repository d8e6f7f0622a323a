; Drawing on a canvas with the mouse.

If OpenWindow(0, 0, 0, 400, 300, "Draw with the left button", #PB_Window_SystemMenu | #PB_Window_ScreenCentered)
  CanvasGadget(0, 0, 0, 400, 300)
  Repeat
    Event = WaitWindowEvent()
    If Event = #PB_Event_Gadget And EventGadget() = 0
      If EventType() = #PB_EventType_LeftButtonDown Or
         (EventType() = #PB_EventType_MouseMove And GetGadgetAttribute(0, #PB_Canvas_Buttons) & #PB_Canvas_LeftButton)
        If StartDrawing(CanvasOutput(0))
          Circle(GetGadgetAttribute(0, #PB_Canvas_MouseX), GetGadgetAttribute(0, #PB_Canvas_MouseY), 4, RGB(40, 90, 200))
          StopDrawing()
        EndIf
      EndIf
    EndIf
  Until Event = #PB_Event_CloseWindow
EndIf
