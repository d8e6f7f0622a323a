; Include file: number formatting helpers.

Procedure.s PadNumber(value, width)
  ProcedureReturn RSet(Str(value), width, "0")
EndProcedure

Procedure.s Money(amount.d)
  ProcedureReturn StrD(amount, 2) + " EUR"
EndProcedure

Procedure.s Percent(part.d, whole.d)
  If whole = 0
    ProcedureReturn "-"
  EndIf
  ProcedureReturn StrD(part * 100 / whole, 1) + " %"
EndProcedure
