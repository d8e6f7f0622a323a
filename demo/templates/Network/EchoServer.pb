; An echo server on port 6832: sends every message back to its client.

XIncludeFile "Protocol.pbi"

If CreateNetworkServer(0, #EchoPort)
  Debug "Listening on port " + Str(#EchoPort)
  *buffer = AllocateMemory(#BufferSize)
  Repeat
    Select NetworkServerEvent()
      Case #PB_NetworkEvent_Connect
        Debug "Client connected"
      Case #PB_NetworkEvent_Data
        client = EventClient()
        length = ReceiveNetworkData(client, *buffer, #BufferSize)
        If length > 0
          SendNetworkData(client, *buffer, length)
        EndIf
      Case #PB_NetworkEvent_Disconnect
        Debug "Client gone"
      Default
        Delay(10)
    EndSelect
  ForEver
Else
  MessageRequester("Echo server", "Port " + Str(#EchoPort) + " is in use.")
EndIf
