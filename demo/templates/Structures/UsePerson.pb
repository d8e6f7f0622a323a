; Uses the Person structure of Person.pbi.

XIncludeFile "Person.pbi"

Define ada.Person
ada\name = "Ada"
ada\born = 1815
AddEmail(@ada, "ada@example.org")

Debug ada\name + " would be " + Str(Age(@ada, 2025))
ForEach ada\emails()
  Debug "  " + ada\emails()
Next
