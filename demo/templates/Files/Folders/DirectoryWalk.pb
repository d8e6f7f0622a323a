; Lists a folder recursively.

Procedure Walk(folder$, depth)
  Protected id = ExamineDirectory(#PB_Any, folder$, "*.*")
  If id
    While NextDirectoryEntry(id)
      name$ = DirectoryEntryName(id)
      If DirectoryEntryType(id) = #PB_DirectoryEntry_Directory
        If name$ <> "." And name$ <> ".."
          Debug Space(depth * 2) + "[" + name$ + "]"
          Walk(folder$ + name$ + "\", depth + 1)
        EndIf
      Else
        Debug Space(depth * 2) + name$ + " (" + Str(DirectoryEntrySize(id)) + ")"
      EndIf
    Wend
    FinishDirectory(id)
  EndIf
EndProcedure

Walk(GetTemporaryDirectory(), 0)
