; Shared by the echo server and client.

#EchoPort = 6832
#BufferSize = 4096

CompilerIf #PB_Compiler_Version < 600
  InitNetwork()
CompilerEndIf
