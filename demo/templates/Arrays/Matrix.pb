; Two-dimensional arrays: a multiplication table.

Dim table(9, 9)

For row = 1 To 9
  For column = 1 To 9
    table(row, column) = row * column
  Next
Next

For row = 1 To 9
  line$ = ""
  For column = 1 To 9
    line$ + RSet(Str(table(row, column)), 4)
  Next
  Debug line$
Next
