; Procedures with default parameters, return types and recursion.

Declare.i Factorial(n)

Procedure.i Power(base, exponent = 2)
  Protected result = 1
  While exponent > 0
    result * base
    exponent - 1
  Wend
  ProcedureReturn result
EndProcedure

Procedure.i Factorial(n)
  If n <= 1
    ProcedureReturn 1
  EndIf
  ProcedureReturn n * Factorial(n - 1)
EndProcedure

Debug Power(7)        ; 49
Debug Power(2, 10)    ; 1024
Debug Factorial(10)   ; 3628800
