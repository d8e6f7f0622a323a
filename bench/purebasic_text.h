// Plausible PureBasic source for the benchmarks, from a fixed seed (the same text every run).
#pragma once
#include <cstdio>
#include <string>

namespace benchtext {

inline unsigned& Seed() {
  static unsigned seed = 20240601;
  return seed;
}

inline unsigned Random(unsigned range) {
  Seed() = Seed() * 1664525u + 1013904223u;
  return (Seed() >> 8) % range;
}

constexpr int NameCount = 18;
inline const char* Name(int i) {
  static const char* const names[NameCount] = {"Window", "Gadget", "Sprite", "Sound",  "Network", "File",
                                               "String", "List",   "Map",    "Draw",   "Image",   "Timer",
                                               "Menu",   "Thread", "Math",   "Memory", "Font",    "Move"};
  return names[i % NameCount];
}

// One line; the rarer lines carry the words the search benchmark looks for
// (OpenWindow, ButtonGadget, ReceiveNetworkData).
inline std::string Line() {
  char line[160];
  unsigned n = Random(1000);
  const char* name = Name(static_cast<int>(Random(NameCount)));
  if (n < 120)
    std::snprintf(line, sizeof line, "  %s%u = %u + $%X ; %s value\r\n", name, Random(99), Random(5000),
                  Random(65535), name);
  else if (n < 220)
    std::snprintf(line, sizeof line, "Procedure.i Handle%s%u(*Data.%sInfo, Size.l)\r\n", name, Random(99), name);
  else if (n < 300)
    std::snprintf(line, sizeof line, "EndProcedure\r\n\r\n");
  else if (n < 400)
    std::snprintf(line, sizeof line, "  If %sCount > %u And Flags & #PB_%s_Default\r\n", name, Random(64), name);
  else if (n < 470)
    std::snprintf(line, sizeof line, "  EndIf\r\n");
  else if (n < 560)
    std::snprintf(line, sizeof line, "  Debug \"%s: \" + Str(%sCount)\r\n", name, name);
  else if (n < 640)
    std::snprintf(line, sizeof line, "  For i = 0 To %u : Total + i * %u : Next\r\n", Random(255), Random(9));
  else if (n < 720)
    std::snprintf(line, sizeof line, "; -- %s handling, see the %s notes --\r\n", name, name);
  else if (n < 790)
    std::snprintf(line, sizeof line, "  *Buffer = AllocateMemory(%u)\r\n", 64 + Random(4096));
  else if (n < 850)
    std::snprintf(line, sizeof line, "  ButtonGadget(%u, %u, %u, 80, 24, \"%s\")\r\n", Random(40), Random(400),
                  Random(300), name);
  else if (n < 900)
    std::snprintf(line, sizeof line, "  Select EventGadget() : Case %u : Quit = #True : EndSelect\r\n", Random(40));
  else if (n < 940)
    std::snprintf(line, sizeof line, "  SetGadgetText(%u, \"%s ready\")\r\n", Random(40), name);
  else if (n < 975)
    std::snprintf(line, sizeof line, "If OpenWindow(0, 0, 0, %u, %u, \"%s\", #PB_Window_SystemMenu)\r\n",
                  200 + Random(600), 150 + Random(400), name);
  else if (n < 995)
    std::snprintf(line, sizeof line, "  Result = ReceiveNetworkData(Connection, *Buffer, %u)\r\n", 1024 + Random(8192));
  else
    std::snprintf(line, sizeof line, "  !MOV eax, [p.p_Data] ; inline assembly\r\n");
  return line;
}

// A template of at least `size` bytes, whole lines.
inline std::string Template(size_t size) {
  std::string text = "; Template generated for the benchmarks\r\nEnableExplicit\r\n\r\n";
  while (text.size() < size) text += Line();
  return text;
}

}  // namespace benchtext
