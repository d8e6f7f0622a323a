; A linked list: add, walk, insert and delete.

NewList fruits.s()

AddElement(fruits()) : fruits() = "apple"
AddElement(fruits()) : fruits() = "banana"
AddElement(fruits()) : fruits() = "cherry"

; Insert before the second element
SelectElement(fruits(), 1)
InsertElement(fruits()) : fruits() = "apricot"

ForEach fruits()
  Debug ListIndex(fruits()), fruits()
Next

; Remove every fruit that starts with "a"
ForEach fruits()
  If Left(fruits(), 1) = "a"
    DeleteElement(fruits())
  EndIf
Next
Debug "Left: " + Str(ListSize(fruits()))
