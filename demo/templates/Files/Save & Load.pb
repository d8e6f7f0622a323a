; Saves a list of names into a file and loads it back.

NewList names.s()
AddElement(names()) : names() = "Ada"
AddElement(names()) : names() = "Grace"
AddElement(names()) : names() = "Linus"

path$ = GetTemporaryDirectory() + "names.txt"

If CreateFile(0, path$)
  ForEach names()
    WriteStringN(0, names())
  Next
  CloseFile(0)
EndIf

ClearList(names())
If ReadFile(0, path$)
  While Eof(0) = 0
    AddElement(names())
    names() = ReadString(0)
  Wend
  CloseFile(0)
EndIf
Debug "Loaded " + Str(ListSize(names())) + " names"
