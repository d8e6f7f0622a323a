; The everyday string functions.

text$ = "  PureBasic makes small tools quickly  "

Debug "[" + Trim(text$) + "]"
Debug UCase(text$)
Debug LCase(text$)
Debug "Length: " + Str(Len(text$))
Debug "Left 12: " + Left(Trim(text$), 10)
Debug "Position of 'small': " + Str(FindString(text$, "small"))
Debug ReplaceString(text$, "small", "useful")
Debug ReverseString("stressed")
Debug LSet("7", 3, "0") + " / " + RSet("7", 3, "0")
