; Buttons, a string gadget and the event loop that connects them.

Enumeration
  #Window
  #Input
  #Greet
  #Quit
EndEnumeration

If OpenWindow(#Window, 0, 0, 300, 110, "Greeter", #PB_Window_SystemMenu | #PB_Window_ScreenCentered)
  StringGadget(#Input, 10, 10, 280, 24, "World")
  ButtonGadget(#Greet, 10, 50, 135, 30, "Greet")
  ButtonGadget(#Quit, 155, 50, 135, 30, "Quit")

  Repeat
    Event = WaitWindowEvent()
    If Event = #PB_Event_Gadget
      Select EventGadget()
        Case #Greet
          MessageRequester("Greeter", "Hello, " + GetGadgetText(#Input) + "!")
        Case #Quit
          Break
      EndSelect
    EndIf
  Until Event = #PB_Event_CloseWindow
EndIf
