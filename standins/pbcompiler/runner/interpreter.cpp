/*
 * Runs a Basic program directly from its statement texts, with real message boxes and windows. The
 * constructor splits the source and pairs the block words once; Run then walks ranges of
 * statements and calls itself for loop bodies and branches. Expressions are parsed and computed in
 * one pass by a chain from Expression down to Factor, which share the cursor made of tokens_ and
 * pos_. Window closings travel from the window procedure through PendingEvents to WaitWindowEvent,
 * so messages have to be pumped for them to arrive.
 */
#include "interpreter.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <map>
#include <vector>

#include "pb_source.h"
#include "wide_text.h"

namespace {

constexpr long long EventCloseWindow = 16;
// Marks an opener without a closer; as the largest size_t it cannot be a statement's index.
constexpr size_t None = static_cast<size_t>(-1);

// isText decides which of the two other fields counts. Operators convert through AsNumber and
// AsText rather than reading the wrong one.
struct Value {
  bool isText = false;
  long long number = 0;
  std::string text;
};
Value Number(long long n) { return Value{false, n, std::string()}; }
Value Text(std::string t) { return Value{true, 0, std::move(t)}; }
// Text is read up to the first character that does not fit a number: "12abc" gives 12 and "abc"
// gives 0.
long long AsNumber(const Value& v) { return v.isText ? std::atoll(v.text.c_str()) : v.number; }
std::string AsText(const Value& v) { return v.isText ? v.text : std::to_string(v.number); }
// Text is true when it is not empty, so "0" as text is true while the number 0 is false.
bool Truthy(const Value& v) { return v.isText ? !v.text.empty() : v.number != 0; }

struct Event {
  long long type;
  long long window;
};
// These two stand outside the class because the window procedure is a plain callback with no
// Interpreter at hand. It turns a handle into the program's own window number.
std::deque<Event> PendingEvents;
std::map<HWND, long long> WindowNumbers;

LRESULT CALLBACK RunnerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    PendingEvents.push_back({EventCloseWindow, WindowNumbers[window]});
    // Not passed on to DefWindowProcA, which would destroy the window. The program gets the event
    // and the window stays until it calls CloseWindow.
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void PumpMessages() {
  MSG msg;
  // PeekMessageA does not wait, so this returns as soon as the queue is empty and can be called on
  // each pass of a loop.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) ExitProcess(0);
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class Interpreter {
 public:
  explicit Interpreter(const std::string& source) : statements_(SplitStatements(source)) {
    MatchBlocks();
    // Some values are tied to code below: #pb_any is the -1 that OpenWindow and OpenData test for,
    // #pb_window_screencentered is the bit OpenWindow tests, and the requester's answers are the
    // codes MessageBoxA returns. Assignments to constants in the program go into this same map.
    constants_ = {{"#pb_event_closewindow", Number(EventCloseWindow)},
                  {"#pb_event_gadget", Number(13)},
                  {"#pb_event_menu", Number(12)},
                  {"#pb_any", Number(-1)},
                  {"#true", Number(1)},
                  {"#false", Number(0)},
                  {"#null", Number(0)},
                  {"#pb_window_screencentered", Number(1)},
                  {"#pb_window_systemmenu", Number(WS_SYSMENU)},
                  {"#pb_window_minimizegadget", Number(WS_MINIMIZEBOX)},
                  {"#pb_window_maximizegadget", Number(WS_MAXIMIZEBOX)},
                  {"#pb_window_sizegadget", Number(WS_THICKFRAME)},
                  {"#pb_messagerequester_ok", Number(0)},
                  {"#pb_messagerequester_yesno", Number(MB_YESNO)},
                  {"#pb_messagerequester_yesnocancel", Number(MB_YESNOCANCEL)},
                  {"#pb_messagerequester_yes", Number(IDYES)},
                  {"#pb_messagerequester_no", Number(IDNO)},
                  {"#pb_messagerequester_cancel", Number(IDCANCEL)},
                  {"#pb_messagerequester_info", Number(MB_ICONINFORMATION)},
                  {"#pb_messagerequester_warning", Number(MB_ICONWARNING)},
                  {"#pb_messagerequester_error", Number(MB_ICONERROR)},
                  {"#crlf$", Text("\r\n")},
                  {"#lf$", Text("\n")},
                  {"#cr$", Text("\r")},
                  {"#tab$", Text("\t")},
                  {"#empty$", Text("")},
                  {"#ps$", Text("\\")},
                  {"#ps", Number('\\')},
                  {"#nps$", Text("/")},
                  {"#nps", Number('/')}};
  }

  void Run() { Run(0, statements_.size()); }

 private:
  // ---- blocks ----
  static const char* CloserOf(const std::string& opener, const std::string& word) {
    // Static, so the returned pointer stays valid; callers only ask whether it is null. The word
    // must close this very opener: "until" closes a repeat but not a while.
    static const std::map<std::string, std::vector<std::string>> closers = {
        {"repeat", {"until", "forever"}},  {"while", {"wend"}},       {"for", {"next"}},
        {"foreach", {"next"}},
        {"if", {"endif"}},                 {"select", {"endselect"}}, {"procedure", {"endprocedure"}},
        {"structure", {"endstructure"}},   {"macro", {"endmacro"}},   {"datasection", {"enddatasection"}},
    };
    auto it = closers.find(opener);
    if (it == closers.end()) return nullptr;
    for (const std::string& c : it->second)
      if (c == word) return c.c_str();
    return nullptr;
  }
  static bool IsOpenerWord(const std::string& word) {
    for (const char* w :
         {"repeat", "while", "for", "foreach", "if", "select", "procedure", "structure", "macro", "datasection"})
      if (word == w) return true;
    return false;
  }
  static bool IsBranch(const std::string& opener, const std::string& word) {
    return (opener == "if" && (word == "elseif" || word == "else")) ||
           (opener == "select" && (word == "case" || word == "default"));
  }

  // Pairs openers with closers through a stack, and notes branch words for the innermost open
  // block. For If, a, Else, b, EndIf at 0 to 4, close_[0] becomes 4 and branches_[0] holds 2. A
  // closer that does not fit the innermost opener is ignored, and openers left on the stack keep
  // None.
  void MatchBlocks() {
    close_.assign(statements_.size(), None);
    branches_.assign(statements_.size(), {});
    std::vector<size_t> open;
    for (size_t i = 0; i < statements_.size(); ++i) {
      std::string word = FirstWord(statements_[i].text);
      if (IsOpenerWord(word)) {
        open.push_back(i);
      } else if (!open.empty()) {
        std::string opener = FirstWord(statements_[open.back()].text);
        if (IsBranch(opener, word)) {
          branches_[open.back()].push_back(i);
        } else if (CloserOf(opener, word)) {
          close_[open.back()] = i;
          open.pop_back();
        }
      }
    }
  }

  // ---- statements ----
  void Run(size_t from, size_t to) {
    // Covers from up to but not including to. A Break met in a nested range ends this one as well,
    // until a loop takes the flag through Broke.
    for (size_t i = from; i < to && !breaking_; ++i) {
      const std::string& text = statements_[i].text;
      std::string word = FirstWord(text);
      size_t close = close_[i];
      if (IsOpenerWord(word) && close == None) continue;  // the compiler refuses these
      if (word == "repeat") {
        bool forever = FirstWord(statements_[close].text) == "forever";
        for (;;) {
          Run(i + 1, close);
          // Tested before the closing line, so after a Break the Until condition is no longer
          // evaluated.
          if (Broke()) break;
          // Keeps windows responding and collects their closings even while the program computes
          // in a loop without asking for events.
          PumpMessages();
          if (forever) {
            // An empty endless loop would otherwise keep a processor core busy.
            if (close == i + 1) Sleep(1);
          } else if (Truthy(Evaluate(AfterFirstWord(statements_[close].text)))) {
            break;
          }
        }
      } else if (word == "while") {
        while (Truthy(Evaluate(AfterFirstWord(text)))) {
          Run(i + 1, close);
          if (Broke()) break;
          PumpMessages();
        }
      } else if (word == "for") {
        RunFor(i, close);
      } else if (word == "if" || word == "select") {
        RunBranches(i, close, word == "select");
      } else if (IsOpenerWord(word)) {
        // Procedures, structures, macros and data are not run where they stand; there are
        // no lists, so ForEach has nothing to walk.
      } else if (word == "end") {
        // Ends the whole process at once. With nothing after the word, Evaluate gives 0 as the
        // exit code.
        ExitProcess(static_cast<UINT>(AsNumber(Evaluate(AfterFirstWord(text)))));
      } else if (word == "break") {
        breaking_ = true;
      } else {
        Simple(text);
      }
      // Continues behind the block: the loop's own ++i steps over the closer, so an If at 0 closed
      // at 4 goes on at 5.
      if (close != None) i = close;
    }
  }

  // Clears the flag as it reports it, so a Break ends the innermost loop and the loops around it
  // go on.
  bool Broke() {
    if (!breaking_) return false;
    breaking_ = false;
    return true;
  }

  // Parses the header once, so the limit and the step are fixed before the first pass. A header
  // that does not have the expected form returns without running the body.
  void RunFor(size_t at, size_t close) {
    std::vector<Token> tokens = Tokenize(AfterFirstWord(statements_[at].text));
    pos_ = 0;
    tokens_ = &tokens;
    if (Peek().kind != Kind::Name) return;
    std::string name = Next().text;
    if (Peek().text != "=") return;
    Next();
    long long value = AsNumber(Expression());
    if (!(Peek().kind == Kind::Name && Peek().text == "to")) return;
    Next();
    long long last = AsNumber(Expression());
    long long step = 1;
    if (Peek().kind == Kind::Name && Peek().text == "step") {
      Next();
      step = AsNumber(Expression());
    }
    // With a step of 0 the counter would not move by itself and the loop might not end.
    if (step == 0) step = 1;
    // The counter lives in variables_ and is read again on each pass, so the body may change it.
    // For i = 1 To 10 Step 4 runs with 1, 5 and 9 and leaves 13; a negative step turns the test
    // round.
    for (variables_[name] = Number(value); step > 0 ? AsNumber(variables_[name]) <= last
                                                    : AsNumber(variables_[name]) >= last;) {
      Run(at + 1, close);
      if (Broke()) break;
      PumpMessages();
      variables_[name] = Number(AsNumber(variables_[name]) + step);
    }
  }

  // If/ElseIf/Else and Select/Case/Default: runs the first branch that applies.
  void RunBranches(size_t at, size_t close, bool isSelect) {
    // Lists the opener, the branch lines and the closer, so branch k is what lies between
    // starts[k] and starts[k + 1]. With If at 0, Else at 2 and EndIf at 4, the Else branch is
    // statement 3.
    std::vector<size_t> starts = {at};
    starts.insert(starts.end(), branches_[at].begin(), branches_[at].end());
    starts.push_back(close);
    Value selected = isSelect ? Evaluate(AfterFirstWord(statements_[at].text)) : Value();
    // A Select line is no branch itself, so its search begins at the first Case; its value was
    // computed once above.
    for (size_t k = isSelect ? 1 : 0; k + 1 < starts.size(); ++k) {
      const std::string& text = statements_[starts[k]].text;
      std::string word = FirstWord(text);
      bool applies = word == "else" || word == "default";
      if (word == "if" || word == "elseif") {
        applies = Truthy(Evaluate(AfterFirstWord(text)));
      } else if (word == "case") {
        std::vector<Token> tokens = Tokenize(AfterFirstWord(text));
        tokens_ = &tokens;
        pos_ = 0;
        // Stops at the first match, leaving later values of the list unevaluated. For a selected
        // 5, "Case 1, 5" fails on 1, passes the comma and applies on 5.
        for (bool more = true; more && !applies;) {
          applies = Equal(selected, Expression());
          more = Peek().text == ",";
          if (more) Next();
        }
      }
      if (applies) {
        Run(starts[k] + 1, starts[k + 1]);
        return;
      }
    }
  }

  void Simple(const std::string& statement) {
    std::string word = FirstWord(statement);
    std::string text = statement;
    if (word == "define" || word == "global" || word == "protected" || word == "static" || word == "shared")
      text = AfterFirstWord(statement);
    std::vector<Token> tokens = Tokenize(text);
    tokens_ = &tokens;
    pos_ = 0;
    // A name or constant followed by "=" is an assignment here, while inside an expression the
    // same sign compares. Parsing goes on at token 2, behind the sign.
    if ((tokens[0].kind == Kind::Name || tokens[0].kind == Kind::Constant) && tokens[1].text == "=") {
      pos_ = 2;
      Value value = Expression();
      (tokens[0].kind == Kind::Name ? variables_ : constants_)[tokens[0].text] = value;
      return;
    }
    Expression();  // calls are carried out; anything else has no effect
  }

  // ---- expressions ----
  Value Evaluate(const std::string& text) {
    std::vector<Token> tokens = Tokenize(text);
    std::vector<Token>* saved = tokens_;
    size_t savedPos = pos_;
    tokens_ = &tokens;
    pos_ = 0;
    Value v = Expression();
    tokens_ = saved;
    pos_ = savedPos;
    return v;
  }

  const Token& Peek() const { return (*tokens_)[pos_]; }
  const Token& Next() {
    const Token& t = (*tokens_)[pos_];
    // The cursor stays on the End token, so the parser can go on asking at the end of a text
    // without running past the list.
    if (t.kind != Kind::End) ++pos_;
    return t;
  }
  bool AtWord(const char* word) const { return Peek().kind == Kind::Name && Peek().text == word; }

  // And and Or have the same rank and are taken from left to right: 1 Or 0 And 0 is (1 Or 0) And
  // 0, which gives 0.
  Value Expression() {
    Value left = Comparison();
    for (;;) {
      if (AtWord("and")) {
        Next();
        // Computed before the && so that it cannot be skipped: the right side's tokens have to be
        // consumed whatever left is. Calls on the right are therefore carried out in both cases.
        bool right = Truthy(Comparison());
        left = Number(Truthy(left) && right);
      } else if (AtWord("or")) {
        Next();
        bool right = Truthy(Comparison());
        left = Number(Truthy(left) || right);
      } else {
        return left;
      }
    }
  }

  // One text operand is enough to compare as text, so 5 equals "5" but not "05".
  static bool Equal(const Value& a, const Value& b) {
    return (a.isText || b.isText) ? AsText(a) == AsText(b) : a.number == b.number;
  }

  Value Comparison() {
    if (AtWord("not")) {
      Next();
      // Takes in the whole comparison that follows: Not a = b means Not (a = b).
      return Number(!Truthy(Comparison()));
    }
    Value left = BitOr();
    const std::string op = Peek().kind == Kind::Operator ? Peek().text : std::string();
    if (op != "=" && op != "<>" && op != "<" && op != ">" && op != "<=" && op != ">=" && op != "=<" && op != "=>")
      return left;
    Next();
    Value right = BitOr();
    int order = 0;
    // Text is ordered character by character, so 10 < "9" is true because "1" comes before "9",
    // while 10 < 9 is false.
    if (left.isText || right.isText)
      order = AsText(left).compare(AsText(right));
    else
      order = left.number < right.number ? -1 : left.number > right.number ? 1 : 0;
    if (op == "=") return Number(order == 0);
    if (op == "<>") return Number(order != 0);
    if (op == "<") return Number(order < 0);
    if (op == ">") return Number(order > 0);
    if (op == "<=" || op == "=<") return Number(order <= 0);
    return Number(order >= 0);
  }

  // Binds more loosely than + and -, so 2 + 1 | 4 is 3 | 4, which gives 7. The operands are taken
  // as numbers even when they are text.
  Value BitOr() {
    Value left = Sum();
    while (Peek().kind == Kind::Operator && (Peek().text == "|" || Peek().text == "&")) {
      bool isOr = Next().text == "|";
      long long right = AsNumber(Sum());
      left = Number(isOr ? (AsNumber(left) | right) : (AsNumber(left) & right));
    }
    return left;
  }

  Value Sum() {
    Value left = Product();
    while (Peek().kind == Kind::Operator && (Peek().text == "+" || Peek().text == "-")) {
      bool plus = Next().text == "+";
      Value right = Product();
      // One text operand makes + a join, decided step by step from the left: 1 + 2 + "a" gives
      // "3a", but "a" + 1 + 2 gives "a12". Minus works on numbers, so "5" - 2 is 3.
      if (plus && (left.isText || right.isText))
        left = Text(AsText(left) + AsText(right));
      else
        left = Number(plus ? AsNumber(left) + AsNumber(right) : AsNumber(left) - AsNumber(right));
    }
    return left;
  }

  Value Product() {
    Value left = Factor();
    while (Peek().kind == Kind::Operator && (Peek().text == "*" || Peek().text == "/" || Peek().text == "%")) {
      std::string op = Next().text;
      long long right = AsNumber(Factor());
      long long l = AsNumber(left);
      // Dividing by 0, or taking the remainder, gives 0 instead of stopping the runner. Division
      // drops the fraction towards zero: -7 / 2 is -3 and -7 % 2 is -1.
      left = Number(op == "*" ? l * right : right == 0 ? 0 : op == "/" ? l / right : l % right);
    }
    return left;
  }

  Value Factor() {
    Token t = Next();
    switch (t.kind) {
      case Kind::Number:
        return Number(t.number);
      case Kind::Text:
        return Text(t.text);
      case Kind::Constant: {
        auto it = constants_.find(t.text);
        // An unknown name is no error: it reads as empty text when it ends in "$", otherwise as 0.
        // Variables below follow the same rule.
        return it != constants_.end() ? it->second : t.text.back() == '$' ? Text("") : Number(0);
      }
      case Kind::Name: {
        // Only a following "(" makes a name a call. The arguments are evaluated first, so inner
        // calls finish before the outer one starts.
        if (Peek().text == "(") return Call(t.text, Arguments());
        auto it = variables_.find(t.text);
        return it != variables_.end() ? it->second : t.text.back() == '$' ? Text("") : Number(0);
      }
      case Kind::Operator:
        if (t.text == "(") {
          Value v = Expression();
          if (Peek().text == ")") Next();
          return v;
        }
        if (t.text == "-") return Number(-AsNumber(Factor()));
        if (t.text == "~") return Number(~AsNumber(Factor()));
        if (t.text == "*" || t.text == "@") return Factor();  // pointers and addresses are just values here
        return Number(0);
      case Kind::End:
        return Number(0);
    }
    return Number(0);
  }

  std::vector<Value> Arguments() {
    std::vector<Value> args;
    // The caller has already seen the "(" here. The list ends at the first token after a value
    // that is not a comma, so a missing ")" is accepted.
    Next();  // '('
    if (Peek().text == ")") {
      Next();
      return args;
    }
    for (;;) {
      args.push_back(Expression());
      if (Peek().text == ",") {
        Next();
        continue;
      }
      if (Peek().text == ")") Next();
      return args;
    }
  }

  // Lets calls leave out trailing arguments; a missing one is the number 0, or "0" where text is
  // wanted.
  static Value Arg(const std::vector<Value>& args, size_t i) { return i < args.size() ? args[i] : Number(0); }

  Value Call(const std::string& name, const std::vector<Value>& args) {
    if (name == "messagerequester") {
      // Lets only the button and icon bits through, so other bits in the program's number do not
      // change how the box behaves. The program gives the title first and the message second, the
      // reverse of MessageBoxA.
      UINT flags = static_cast<UINT>(AsNumber(Arg(args, 2))) & (MB_TYPEMASK | MB_ICONMASK);
      return Number(MessageBoxA(nullptr, AsText(Arg(args, 1)).c_str(), AsText(Arg(args, 0)).c_str(),
                                flags | MB_SETFOREGROUND));
    }
    if (name == "delay") {
      Sleep(static_cast<DWORD>(AsNumber(Arg(args, 0))));
      return Number(0);
    }
    if (name == "openwindow") return OpenWindow(args);
    // Without an argument the wait has no limit; WindowEvent passes 0 and so only looks.
    if (name == "waitwindowevent") return Number(WaitWindowEvent(args.empty() ? -1 : AsNumber(args[0])));
    if (name == "windowevent") return Number(WaitWindowEvent(0));
    if (name == "eventwindow") return Number(lastEventWindow_);
    if (name == "closewindow") {
      for (auto it = WindowNumbers.begin(); it != WindowNumbers.end(); ++it)
        if (it->second == AsNumber(Arg(args, 0))) {
          DestroyWindow(it->first);
          // The erase ends the iterator's life, so the loop has to be left at once.
          WindowNumbers.erase(it);
          break;
        }
      return Number(0);
    }
    if (name == "readfile" || name == "loadimage") return OpenData(args, OPEN_EXISTING, GENERIC_READ);
    // Unlike the two calls above, this creates the file when it does not exist.
    if (name == "openfile") return OpenData(args, OPEN_ALWAYS, GENERIC_READ | GENERIC_WRITE);
    if (name == "filesize") {
      WIN32_FILE_ATTRIBUTE_DATA data;
      // The program tells the cases apart by sign: -1 when the attributes cannot be read, -2 for a
      // folder, otherwise the size.
      if (!GetFileAttributesExW(WideFromSource(AsText(Arg(args, 0))).c_str(), GetFileExInfoStandard, &data))
        return Number(-1);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Number(-2);
      // Widened before the shift, as a 32-bit value cannot be shifted by 32. A high half of 1 and
      // a low half of 0 give 4294967296.
      return Number(static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow);
    }
    if (name == "elapsedmilliseconds") return Number(GetTickCount());
    if (name == "str") return Text(std::to_string(AsNumber(Arg(args, 0))));
    if (name == "val") return Number(AsNumber(Text(AsText(Arg(args, 0)))));
    if (name == "len") return Number(static_cast<long long>(AsText(Arg(args, 0)).size()));
    // Keeps only the low byte of the number: 321 gives 65, the letter "A".
    if (name == "chr") return Text(std::string(1, static_cast<char>(AsNumber(Arg(args, 0)))));
    if (name == "ucase" || name == "lcase") {
      std::string s = AsText(Arg(args, 0));
      // toupper and tolower need values from 0 to 255; a plain char above 127 may be negative,
      // hence the casts.
      for (char& c : s)
        c = static_cast<char>(name == "ucase" ? std::toupper(static_cast<unsigned char>(c))
                                              : std::tolower(static_cast<unsigned char>(c)));
      return Text(s);
    }
    return Number(0);
  }

  // ReadFile, OpenFile and LoadImage(#Number, Name$): a relative name is taken from the current
  // folder, as the real functions take it. The file is only opened and closed again (no image is
  // decoded): what a program sees is whether it could be, 0 when not.
  Value OpenData(const std::vector<Value>& args, DWORD disposition, DWORD access) {
    // Shares reading only, so the open also fails while another handle has the file open for
    // writing.
    HANDLE file = CreateFileW(WideFromSource(AsText(Arg(args, 1))).c_str(), access, FILE_SHARE_READ, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Number(0);
    CloseHandle(file);
    // With #pb_any each success gets a fresh number, 200001 and then 200002; with a number of the
    // program's own the answer is just 1.
    return Number(AsNumber(Arg(args, 0)) == -1 ? 200000 + ++openedData_ : 1);
  }

  Value OpenWindow(const std::vector<Value>& args) {
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = RunnerWindowProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      wc.lpszClassName = "PBRunnerWindow";
      // The class is registered once per process. After a failure the flag stays false, so the
      // next call tries again.
      registered = RegisterClassA(&wc) != 0;
    }
    long long number = AsNumber(Arg(args, 0));
    if (number == -1) number = 100000 + static_cast<long long>(WindowNumbers.size());
    RECT frame = {0, 0, static_cast<LONG>(AsNumber(Arg(args, 3))), static_cast<LONG>(AsNumber(Arg(args, 4)))};
    // The program gives the size of the inner area; this adds borders and title bar, so the
    // rectangle may begin at negative coordinates and the size is taken as a difference.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    int x = static_cast<int>(AsNumber(Arg(args, 1))), y = static_cast<int>(AsNumber(Arg(args, 2)));
    if (AsNumber(Arg(args, 6)) & 1) {
      // Centres the outer size, borders included: on a screen 1920 wide, a window of 816 starts at
      // 552. The program's own x and y are then not used.
      x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
      y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    HWND window = CreateWindowA("PBRunnerWindow", AsText(Arg(args, 5)).c_str(), WS_OVERLAPPEDWINDOW, x, y, width,
                                height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) return Number(0);
    // Entered before messages are pumped again, so that a closing finds the window's number.
    WindowNumbers[window] = number;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    // With #pb_any the program needs the number to name the window later. Otherwise it already
    // knows the number, and the handle serves as a nonzero sign of success.
    return Number(AsNumber(Arg(args, 0)) == -1 ? number : reinterpret_cast<INT_PTR>(window));
  }

  // The next window event; timeout < 0 waits for ever, else 0 when none came in time.
  long long WaitWindowEvent(long long timeout) {
    DWORD started = GetTickCount();
    for (;;) {
      // Pumped before the time is checked, so a wait of 0 still finds a closing that is already in
      // the message queue.
      PumpMessages();
      if (!PendingEvents.empty()) {
        Event e = PendingEvents.front();
        PendingEvents.pop_front();
        lastEventWindow_ = e.window;
        return e.type;
      }
      // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
      // gives 32.
      DWORD waited = GetTickCount() - started;
      if (timeout >= 0 && waited >= timeout) return 0;
      // Only the rest of the time: after 30 of 100 milliseconds it waits 70 more.
      DWORD wait = timeout < 0 ? INFINITE : static_cast<DWORD>(timeout - waited);
      // Wakes for any input, such as mouse moves or painting, that may add no event; the loop then
      // pumps, looks again and works out the remaining time anew.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
    }
  }

  std::vector<Statement> statements_;
  // This and branches_ run parallel to statements_, and entries are filled only at the index of a
  // block's opener.
  std::vector<size_t> close_;
  std::vector<std::vector<size_t>> branches_;
  std::map<std::string, Value> variables_;
  std::map<std::string, Value> constants_;
  // Points to a list owned by the method now parsing, so each method that starts on a new text
  // must set it and pos_ before calling Expression.
  std::vector<Token>* tokens_ = nullptr;
  size_t pos_ = 0;
  bool breaking_ = false;
  long long lastEventWindow_ = 0;
  long long openedData_ = 0;
};

}  // namespace

// Returns when the statements run out; an End statement does not come back here, since it ends the
// process.
void RunProgram(const std::string& source) { Interpreter(source).Run(); }
