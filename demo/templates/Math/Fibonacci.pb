; Fibonacci numbers with quads, which do not overflow before the 92nd.

a.q = 0
b.q = 1
For n = 1 To 90
  c.q = a + b
  a = b
  b = c
  If n % 10 = 0
    Debug "F(" + Str(n + 1) + ") = " + Str(b)
  EndIf
Next
