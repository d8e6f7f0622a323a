; Rolls two dice a thousand times and counts the sums.

RandomSeed(2024)
Dim sums(12)

For roll = 1 To 1000
  sums(Random(6, 1) + Random(6, 1)) + 1
Next

For s = 2 To 12
  Debug RSet(Str(s), 2) + " " + LSet("", sums(s) / 5, "*")
Next
