; Writes a small CSV file into the temporary folder.

path$ = GetTemporaryDirectory() + "quillbox-demo.csv"

If CreateFile(0, path$)
  WriteStringN(0, "name;size")
  For i = 1 To 5
    WriteStringN(0, "item" + Str(i) + ";" + Str(i * 128))
  Next
  CloseFile(0)
  Debug "Written: " + path$ + " (" + Str(FileSize(path$)) + " bytes)"
EndIf
