; A ListIcon gadget with columns, filled from a DataSection.

If OpenWindow(0, 0, 0, 420, 240, "Planets", #PB_Window_SystemMenu | #PB_Window_ScreenCentered)
  ListIconGadget(0, 5, 5, 410, 230, "Planet", 140, #PB_ListIcon_FullRowSelect | #PB_ListIcon_GridLines)
  AddGadgetColumn(0, 1, "Moons", 80)
  AddGadgetColumn(0, 2, "Distance (AU)", 120)

  Restore Planets
  Repeat
    Read.s name$
    If name$ = ""
      Break
    EndIf
    Read.s moons$
    Read.s distance$
    AddGadgetItem(0, -1, name$ + #LF$ + moons$ + #LF$ + distance$)
  ForEver

  Repeat
  Until WaitWindowEvent() = #PB_Event_CloseWindow
EndIf

DataSection
  Planets:
  Data.s "Mercury", "0", "0.39"
  Data.s "Venus", "0", "0.72"
  Data.s "Earth", "1", "1.00"
  Data.s "Mars", "2", "1.52"
  Data.s ""
EndDataSection
