; Runs until it is stopped (Escape in Quillbox ends it).

beats = 0
Repeat
  Delay(250)
  beats + 1
ForEver
