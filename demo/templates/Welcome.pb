; Welcome to the Quillbox demo archive.
; Pick a template in the tree; F5 compiles and runs it, Escape ends the program.

MessageRequester("Quillbox", "Templates are grouped by topic: open a folder in the tree.")
End
