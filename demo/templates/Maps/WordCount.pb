; Counts the words of a text in a map.

NewMap count.i()
text$ = "the quick brown fox jumps over the lazy dog the end"

For i = 1 To CountString(text$, " ") + 1
  count(StringField(text$, i, " ")) + 1
Next

ForEach count()
  Debug MapKey(count()) + " = " + Str(count())
Next

If FindMapElement(count(), "the")
  Debug "'the' appears " + Str(count()) + " times"
EndIf
