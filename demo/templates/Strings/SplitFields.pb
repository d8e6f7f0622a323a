; Splits a CSV line into its fields.

line$ = "Ada;Lovelace;1815;London"
count = CountString(line$, ";") + 1

For i = 1 To count
  Debug Str(i) + ": " + StringField(line$, i, ";")
Next
