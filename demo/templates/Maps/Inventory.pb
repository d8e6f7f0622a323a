; A map of structures used as a small inventory.

Structure Item
  name.s
  quantity.i
  price.d
EndStructure

NewMap stock.Item()

Procedure Stock(Map stock.Item(), code.s, name.s, quantity, price.d)
  stock(code)\name = name
  stock(code)\quantity = quantity
  stock(code)\price = price
EndProcedure

Stock(stock(), "A-100", "Screws", 500, 0.02)
Stock(stock(), "B-200", "Hinges", 40, 1.80)
Stock(stock(), "C-300", "Brackets", 75, 0.65)

total.d = 0
ForEach stock()
  total + stock()\quantity * stock()\price
Next
Debug "Stock value: " + StrD(total, 2)
