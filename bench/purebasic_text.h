// PureBasic sources for the benchmarks, from a fixed seed (the same text every run), made to
// behave like a real template collection: sizes spread as real templates are (most of a few KB,
// about 1 % above 100 KB), most of them UTF-8 with a byte-order mark and German or Chinese
// comments, the rest ANSI; keywords in the letter case each author prefers; topics that make
// some words frequent (OpenWindow) and some rare (ReceiveNetworkData).
#pragma once
#include <cmath>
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

inline double Uniform() { return Random(1u << 20) / double(1u << 20); }

constexpr int NameCount = 18;
inline const char* Name(int i) {
  static const char* const names[NameCount] = {"Window", "Gadget", "Sprite", "Sound",  "Network", "File",
                                               "String", "List",   "Map",    "Draw",   "Image",   "Timer",
                                               "Menu",   "Thread", "Math",   "Memory", "Font",    "Move"};
  return names[i % NameCount];
}

// A template size as real collections have them: two thirds under 6 KB, a quarter up to 20 KB,
// 8 % up to 100 KB and 1 % from 100 KB to 1 MB, most of those near the low end.
inline size_t TemplateSize() {
  unsigned bucket = Random(10000);
  double lo, hi, r = Uniform();
  if (bucket < 100) {
    lo = 100e3, hi = 1048576, r = r * r;
  } else if (bucket < 900) {
    lo = 20e3, hi = 100e3;
  } else if (bucket < 3300) {
    lo = 6e3, hi = 20e3;
  } else {
    lo = 600, hi = 6e3;
  }
  return static_cast<size_t>(lo * std::pow(hi / lo, r));
}

enum class Casing { Proper, Lower, Upper, Mixed };
enum class Language { English, German, Chinese };

// How one author writes: encoding, comment language, letter case of keywords and functions.
struct Style {
  bool utf8 = false;
  Language language = Language::English;
  Casing keywords = Casing::Proper;
  Casing functions = Casing::Proper;
  int topic = 0;  // 0 window, 1 network, 2 file, 3 sprite, 4 strings, 5 math
};

inline Style RandomStyle() {
  Style style;
  style.utf8 = Random(100) < 75;
  unsigned language = Random(100);
  style.language = language < 40 ? Language::German : language < 60 && style.utf8 ? Language::Chinese : Language::English;
  unsigned casing = Random(100);
  style.keywords = casing < 70 ? Casing::Proper : casing < 85 ? Casing::Lower : casing < 95 ? Casing::Upper : Casing::Mixed;
  style.functions = casing < 80 ? Casing::Proper : casing < 95 ? Casing::Lower : Casing::Mixed;
  unsigned topic = Random(100);
  style.topic = topic < 40 ? 0 : topic < 47 ? 1 : topic < 62 ? 2 : topic < 72 ? 3 : topic < 88 ? 4 : 5;
  return style;
}

inline std::string InCase(const char* word, Casing casing) {
  std::string text = word;
  if (casing == Casing::Mixed) casing = static_cast<Casing>(Random(3));
  for (char& c : text) {
    if (casing == Casing::Lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (casing == Casing::Upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

// German comments are written in UTF-8 here; ANSI templates get the code page 1252 bytes.
inline std::string ToAnsi(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == 0xC3 && i + 1 < utf8.size()) {
      out += static_cast<char>(static_cast<unsigned char>(utf8[++i]) + 0x40);  // U+00C0-U+00FF
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Words comments are made of, several per comment, so that the text varies as real comments do.
inline std::string CommentWord(Language language) {
  static const char* const english[] = {
      "open", "the", "main", "window", "and", "create", "gadgets", "check", "return", "value", "read", "whole",
      "file", "into", "memory", "free", "everything", "before", "end", "event", "loop", "runs", "until", "closed",
      "TODO:", "error", "handling", "list", "element", "sorted", "by", "name", "size", "of", "buffer", "must",
      "not", "be", "zero", "here", "we", "wait", "for", "connection", "server", "client", "sends", "string",
      "draw", "image", "on", "canvas", "timer", "every", "second", "thread", "safe", "mutex", "lock", "unlock",
      "fixed", "bug", "since", "version", "works", "with", "Windows", "Linux", "MacOS", "only", "ASCII", "mode"};
  static const char* const german[] = {
      "Fenster", "\xC3\xB6" "ffnen", "und", "Gadgets", "anlegen", "Gr\xC3\xB6\xC3\x9F" "e", "pr\xC3\xBC" "fen",
      "R\xC3\xBC" "ckgabewert", "\xC3\xBC" "berpr\xC3\xBC" "fen", "Datei", "vollst\xC3\xA4ndig", "einlesen",
      "Speicher", "wieder", "freigeben", "sonst", "L\xC3\xBC" "cke", "Schlie\xC3\x9F" "en", "des", "Fensters",
      "abfangen", "die", "der", "das", "ein", "eine", "f\xC3\xBC" "r", "mit", "ohne", "nicht", "hier", "wird",
      "werden", "muss", "Liste", "Element", "sortiert", "nach", "Namen", "Puffer", "darf", "nicht", "null", "sein",
      "warten", "auf", "Verbindung", "Server", "sendet", "Zeichenkette", "zeichnen", "Bild", "Zeitgeber", "jede",
      "Sekunde", "Fehler", "behoben", "seit", "Version", "funktioniert", "unter", "nur", "\xC3\x84nderung",
      "\xC3\x9C" "bergabe", "Gr\xC3\xBC\xC3\x9F" "e", "Stra\xC3\x9F" "e", "M\xC3\xBC" "ller"};
  static const char* const chinese[] = {
      "\xE6\x89\x93\xE5\xBC\x80", "\xE4\xB8\xBB\xE7\xAA\x97\xE5\x8F\xA3", "\xE6\xA3\x80\xE6\x9F\xA5",
      "\xE8\xBF\x94\xE5\x9B\x9E\xE5\x80\xBC", "\xE8\xAF\xBB\xE5\x8F\x96", "\xE6\x96\x87\xE4\xBB\xB6",
      "\xE5\x86\x85\xE5\xAE\xB9", "\xE9\x87\x8A\xE6\x94\xBE", "\xE5\x86\x85\xE5\xAD\x98",
      "\xE4\xBA\x8B\xE4\xBB\xB6", "\xE5\xBE\xAA\xE7\x8E\xAF", "\xE5\x88\x97\xE8\xA1\xA8",
      "\xE5\x85\x83\xE7\xB4\xA0", "\xE6\x8E\x92\xE5\xBA\x8F", "\xE5\x90\x8D\xE7\xA7\xB0",
      "\xE7\xBC\x93\xE5\x86\xB2\xE5\x8C\xBA", "\xE8\xBF\x9E\xE6\x8E\xA5", "\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8",
      "\xE5\xAE\xA2\xE6\x88\xB7\xE7\xAB\xAF", "\xE5\x8F\x91\xE9\x80\x81", "\xE5\xAD\x97\xE7\xAC\xA6\xE4\xB8\xB2",
      "\xE5\x9B\xBE\xE5\x83\x8F", "\xE5\xAE\x9A\xE6\x97\xB6\xE5\x99\xA8", "\xE7\xBA\xBF\xE7\xA8\x8B",
      "\xE9\x94\x99\xE8\xAF\xAF", "\xE4\xBF\xAE\xE5\xA4\x8D", "\xE7\x89\x88\xE6\x9C\xAC", "\xEF\xBC\x8C",
      "\xE3\x80\x82"};
  switch (language) {
    case Language::English: return english[Random(sizeof english / sizeof english[0])];
    case Language::German: return german[Random(sizeof german / sizeof german[0])];
    default: return chinese[Random(sizeof chinese / sizeof chinese[0])];
  }
}

inline std::string Comment(const Style& style) {
  std::string text;
  for (unsigned n = 3 + Random(8); n > 0; --n) {
    if (!text.empty() && style.language != Language::Chinese) text += ' ';
    text += CommentWord(style.language);
    // Names and numbers appear in comments of every language.
    if (Random(8) == 0) text += " " + std::string(Name(static_cast<int>(Random(NameCount)))) + std::to_string(Random(100));
  }
  return style.utf8 ? text : ToAnsi(text);
}

// An identifier as authors make them: a name and a word or two, sometimes a number.
inline std::string Identifier() {
  static const char* const parts[] = {"Count", "Index", "Result", "Width", "Height", "Pos", "Old", "New", "Max",
                                      "Min", "Temp", "Total", "Item", "Text", "Value", "Flags", "Size", "Handle"};
  std::string id = Name(static_cast<int>(Random(NameCount)));
  id += parts[Random(sizeof parts / sizeof parts[0])];
  if (Random(3) == 0) id += std::to_string(Random(50));
  return id;
}

// One block of a few lines. Each topic has its own calls, so that a word like OpenWindow is
// frequent and one like ReceiveNetworkData rare, as in real collections.
inline std::string Block(const Style& style, int& counter) {
  auto k = [&](const char* word) { return InCase(word, style.keywords); };
  auto f = [&](const char* word) { return InCase(word, style.functions); };
  const std::string n = std::to_string(++counter);
  const char* name = Name(static_cast<int>(Random(NameCount)));
  std::string text;
  unsigned kind = Random(100);
  if (kind < 15) {
    text = "; " + Comment(style) + "\r\n";
  } else if (kind < 24) {
    text = "  " + Identifier() + " = " + Identifier() + " + " + std::to_string(Random(5000)) + " * " + Identifier() +
           " ; " + Comment(style) + "\r\n";
  } else if (kind < 32) {
    text = k("Procedure") + ".i Handle" + name + n + "(*Data." + name + "Info, Size.l)\r\n" +
           "  " + k("Protected") + " Result.i = #False ; " + Comment(style) + "\r\n" +
           "  " + k("If") + " *Data And Size > " + std::to_string(Random(64)) + "\r\n" +
           "    Result = " + f("PeekL") + "(*Data + " + std::to_string(4 * Random(16)) + ")\r\n" +
           "  " + k("EndIf") + "\r\n  " + k("ProcedureReturn") + " Result\r\n" + k("EndProcedure") + "\r\n\r\n";
  } else if (kind < 38) {
    text = k("Structure") + " " + name + "Info\r\n  Id.i\r\n  Name.s\r\n  *Next." + name + "Info\r\n" +
           k("EndStructure") + "\r\n\r\n";
  } else if (kind < 48) {
    text = "  " + k("For") + " i = 0 " + k("To") + " " + std::to_string(Random(255)) + "\r\n" +
           "    " + Identifier() + " + i * " + std::to_string(Random(9)) + " : " + f("Debug") + " \"" + Comment(style) +
           ": \" + " + f("Str") + "(" + Identifier() + ")\r\n  " + k("Next") + "\r\n";
  } else if (kind < 56) {
    text = "  *Buffer = " + f("AllocateMemory") + "(" + std::to_string(64 + Random(4096)) + ")\r\n" +
           "  " + f("FillMemory") + "(*Buffer, " + f("MemorySize") + "(*Buffer), $" + std::to_string(Random(99)) + ")\r\n";
  } else {
    // Network templates often come with a window of their own.
    int topic = style.topic == 1 && Random(100) < 40 ? 0 : style.topic;
    switch (topic) {
      case 0:
        if (kind < 70) {
          text = k("If") + " " + f("OpenWindow") + "(#Window_" + name + ", 0, 0, " + std::to_string(200 + Random(600)) +
                 ", " + std::to_string(150 + Random(400)) + ", \"" + name + "\", #PB_Window_SystemMenu)\r\n" +
                 "  " + f("ButtonGadget") + "(#Button_" + name + n + ", 10, 10, 80, 24, \"OK\")\r\n" +
                 "  " + f("StringGadget") + "(#String_" + name + n + ", 10, 40, 200, 24, \"\")\r\n";
        } else {
          text = "  " + k("Repeat") + "\r\n    Event = " + f("WaitWindowEvent") + "()\r\n    " + k("Select") +
                 " Event\r\n      " + k("Case") + " #PB_Event_Gadget : " + f("SetGadgetText") + "(#String_" + name +
                 n + ", \"" + name + "\")\r\n    " + k("EndSelect") + "\r\n  " + k("Until") +
                 " Event = #PB_Event_CloseWindow\r\n" + k("EndIf") + "\r\n";
        }
        break;
      case 1:
        text = "  Connection = " + f("OpenNetworkConnection") + "(\"127.0.0.1\", " + std::to_string(6000 + Random(999)) +
               ")\r\n  " + k("If") + " Connection\r\n    Length = " +
               (Random(6) == 0 ? f("ReceiveNetworkData") : f("SendNetworkString")) + "(Connection, *Buffer, " +
               std::to_string(1024 + Random(8192)) + ")\r\n  " + k("EndIf") + "\r\n";
        break;
      case 2:
        text = "  " + k("If") + " " + f("ReadFile") + "(#File_" + name + ", \"" + name + ".txt\")\r\n    " +
               k("While") + " " + k("Not") + " " + f("Eof") + "(#File_" + name + ")\r\n      Line$ = " +
               f("ReadString") + "(#File_" + name + ")\r\n    " + k("Wend") + "\r\n    " + f("CloseFile") +
               "(#File_" + name + ")\r\n  " + k("EndIf") + "\r\n";
        break;
      case 3:
        text = "  " + f("ClearScreen") + "(" + f("RGB") + "(0, 0, " + std::to_string(Random(255)) + "))\r\n  " +
               f("DisplaySprite") + "(#Sprite_" + name + ", x + " + std::to_string(Random(640)) + ", y)\r\n  " +
               f("FlipBuffers") + "()\r\n";
        break;
      case 4:
        text = "  Text$ = " + f("ReplaceString") + "(" + f("LCase") + "(Text$), \"" + name + "\", \"" +
               InCase(name, Casing::Upper) + "\")\r\n  Count = " + f("CountString") + "(Text$, \" \")\r\n";
        break;
      default:
        text = "  Result.d = " + f("Sqr") + "(" + f("Pow") + "(x, 2) + " + f("Pow") + "(y, 2)) * " +
               std::to_string(Random(1000)) + ".5\r\n";
        break;
    }
  }
  return text;
}

// A template of at least `size` bytes in the given style, whole blocks, with a header comment.
inline std::string Template(size_t size, const Style& style) {
  std::string text = style.utf8 ? "\xEF\xBB\xBF" : "";
  text += "; ------------------------------------------------------------\r\n";
  text += "; " + Comment(style) + "\r\n";
  text += "; ------------------------------------------------------------\r\n\r\n";
  text += InCase("EnableExplicit", style.keywords) + "\r\n\r\n";
  int counter = 0;
  while (text.size() < size) text += Block(style, counter);
  return text;
}

// Plain ANSI text in the usual letter case (for the code view benchmark).
inline std::string Template(size_t size) { return Template(size, Style()); }

}  // namespace benchtext
