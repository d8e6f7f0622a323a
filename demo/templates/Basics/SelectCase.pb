; Select/Case with ranges and lists of values.

Procedure.s DayKind(day)
  Select day
    Case 1 To 5
      ProcedureReturn "weekday"
    Case 6, 7
      ProcedureReturn "weekend"
    Default
      ProcedureReturn "no such day"
  EndSelect
EndProcedure

For d = 0 To 8
  Debug Str(d) + ": " + DayKind(d)
Next
