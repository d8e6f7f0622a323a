; Include file: points and distances.

Structure Point2D
  x.d
  y.d
EndStructure

Procedure.d Distance(*a.Point2D, *b.Point2D)
  ProcedureReturn Sqr(Pow(*b\x - *a\x, 2) + Pow(*b\y - *a\y, 2))
EndProcedure

Procedure.d CircleArea(radius.d)
  ProcedureReturn #PI * radius * radius
EndProcedure

Macro Degrees(radians)
  ((radians) * 180.0 / #PI)
EndMacro
