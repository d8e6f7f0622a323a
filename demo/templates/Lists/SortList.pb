; Sorting a list of structures by one of its fields.

Structure Score
  player.s
  points.i
EndStructure

NewList scores.Score()

Procedure AddScore(List scores.Score(), player.s, points)
  AddElement(scores())
  scores()\player = player
  scores()\points = points
EndProcedure

AddScore(scores(), "Mia", 120)
AddScore(scores(), "Tom", 95)
AddScore(scores(), "Ana", 140)

SortStructuredList(scores(), #PB_Sort_Descending, OffsetOf(Score\points), TypeOf(Score\points))

ForEach scores()
  Debug scores()\player + ": " + Str(scores()\points)
Next
