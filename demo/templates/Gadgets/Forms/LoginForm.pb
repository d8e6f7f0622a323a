; A login form. The tagged lines are debugging aids: Quillbox can uncomment
; them before compiling (option "Remove ';;' and ';@' tags before compile").

Enumeration
  #Form
  #User
  #Password
  #Login
EndEnumeration

Procedure CheckLogin(user$, password$)
  ;;Debug "Checking " + user$
  If user$ = "admin" And password$ = "secret"
    ProcedureReturn #True
  EndIf
  ProcedureReturn #False
EndProcedure

If OpenWindow(#Form, 0, 0, 260, 130, "Login", #PB_Window_SystemMenu | #PB_Window_ScreenCentered)
  TextGadget(#PB_Any, 10, 14, 70, 20, "User:")
  StringGadget(#User, 80, 10, 170, 22, "")
  TextGadget(#PB_Any, 10, 44, 70, 20, "Password:")
  StringGadget(#Password, 80, 40, 170, 22, "", #PB_String_Password)
  ButtonGadget(#Login, 80, 80, 170, 30, "Log in")
  ;@SetGadgetText(#User, "admin")

  Repeat
    Event = WaitWindowEvent()
    If Event = #PB_Event_Gadget And EventGadget() = #Login
      If CheckLogin(GetGadgetText(#User), GetGadgetText(#Password))
        MessageRequester("Login", "Welcome!")
        Break
      Else
        MessageRequester("Login", "Wrong user name or password.", #PB_MessageRequester_Warning)
      EndIf
    EndIf
  Until Event = #PB_Event_CloseWindow
EndIf
