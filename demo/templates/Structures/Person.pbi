; Include file: a structure with a list inside, and its helpers.

Structure Person
  name.s
  born.i
  List emails.s()
EndStructure

Procedure.i Age(*p.Person, year)
  ProcedureReturn year - *p\born
EndProcedure

Procedure AddEmail(*p.Person, address$)
  AddElement(*p\emails())
  *p\emails() = address$
EndProcedure
