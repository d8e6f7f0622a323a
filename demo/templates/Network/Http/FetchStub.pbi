; Include file: a stub for fetching a page, to be filled in per project.

Procedure.s FetchPage(url$)
  ; A real implementation would use ReceiveHTTPMemory(url$).
  Protected *page = ReceiveHTTPMemory(url$)
  Protected text$
  If *page
    text$ = PeekS(*page, MemorySize(*page), #PB_UTF8 | #PB_ByteLength)
    FreeMemory(*page)
  EndIf
  ProcedureReturn text$
EndProcedure
