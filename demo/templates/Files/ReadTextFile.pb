; Reads a text file line by line.

file$ = OpenFileRequester("Choose a text file", "", "Text (*.txt)|*.txt|All files (*.*)|*.*", 0)
If file$ = ""
  End
EndIf

If ReadFile(0, file$)
  lines = 0
  While Eof(0) = 0
    line$ = ReadString(0)
    lines + 1
    If lines <= 5
      Debug line$
    EndIf
  Wend
  CloseFile(0)
  MessageRequester("Read", file$ + " has " + Str(lines) + " lines.")
Else
  MessageRequester("Read", "Cannot open " + file$)
EndIf
