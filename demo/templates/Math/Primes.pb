; The sieve of Eratosthenes.

#Limit = 100
Dim composite.b(#Limit)

For i = 2 To Sqr(#Limit)
  If composite(i) = 0
    For j = i * i To #Limit Step i
      composite(j) = 1
    Next
  EndIf
Next

primes$ = ""
For i = 2 To #Limit
  If composite(i) = 0
    primes$ + Str(i) + " "
  EndIf
Next
Debug primes$
