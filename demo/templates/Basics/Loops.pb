; The three loop forms of PureBasic.

For i = 1 To 10 Step 3
  Debug "For: " + Str(i)
Next

n = 1
While n < 100
  n * 2
Wend
Debug "While ended at " + Str(n)

k = 5
Repeat
  Debug "Repeat: " + Str(k)
  k - 1
Until k = 0
