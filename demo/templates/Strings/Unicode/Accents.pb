; Stored as UTF-8 with a byte-order mark: Quillbox shows it in code page 65001.
; Accented text: café, crème brûlée, Ångström, naïve, Øresund, señor.

words$ = "café,crème,brûlée,Ångström,naïve"

For i = 1 To CountString(words$, ",") + 1
  word$ = StringField(words$, i, ",")
  Debug word$ + " has " + Str(Len(word$)) + " characters"
Next

MessageRequester("Unicode", "Grüße aus Zürich – ça marche !")
