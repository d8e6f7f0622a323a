; Les accents dans le nom et dans les chaînes : é, è, ê, à, ç.

commande$ = "Café crème"
Debug commande$ + " : 2,50 €"
MessageRequester("Café", "Un " + commande$ + ", s'il vous plaît !")
End
