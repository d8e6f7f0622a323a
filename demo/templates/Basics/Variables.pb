; Integers, floats and strings, with the type suffixes PureBasic knows.

Define count.i = 42
Define ratio.f = 0.75
Define precise.d = 3.14159265358979
Define name.s = "Quillbox"
Define letter.c = 'Q'

Debug "count   = " + Str(count)
Debug "ratio   = " + StrF(ratio, 2)
Debug "precise = " + StrD(precise, 10)
Debug "name    = " + name
Debug "letter  = " + Chr(letter)

; Integer division and the modulo operator
Debug "42 / 5 = " + Str(count / 5)
Debug "42 % 5 = " + Str(count % 5)
