; Shows a message box and ends.
; Runs under the compiler of the stand-in installation too.

MessageRequester("Quillbox", "Hello from a PureBasic template!")
End
