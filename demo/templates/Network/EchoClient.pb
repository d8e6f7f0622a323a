; Sends a line to the echo server and shows the answer.

XIncludeFile "Protocol.pbi"

connection = OpenNetworkConnection("127.0.0.1", #EchoPort)
If connection
  SendNetworkString(connection, "ping from Quillbox")
  *buffer = AllocateMemory(#BufferSize)
  timeout = ElapsedMilliseconds() + 2000
  Repeat
    If NetworkClientEvent(connection) = #PB_NetworkEvent_Data
      length = ReceiveNetworkData(connection, *buffer, #BufferSize)
      MessageRequester("Echo", PeekS(*buffer, length, #PB_UTF8))
      Break
    EndIf
    Delay(10)
  Until ElapsedMilliseconds() > timeout
  CloseNetworkConnection(connection)
Else
  MessageRequester("Echo client", "No server on port " + Str(#EchoPort) + ".")
EndIf
