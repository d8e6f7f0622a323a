; ReDim keeps the contents when an array grows.

Dim values(2)
values(0) = 10 : values(1) = 20 : values(2) = 30

ReDim values(5)
values(5) = 60

For i = 0 To ArraySize(values())
  Debug "values(" + Str(i) + ") = " + Str(values(i))
Next

SortArray(values(), #PB_Sort_Descending)
Debug "Largest: " + Str(values(0))
