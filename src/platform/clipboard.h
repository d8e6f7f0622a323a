// What the clipboard holds, as far as Quillbox reports on it.
#pragma once
#include <windows.h>

// The characters of the clipboard's text (a surrogate pair counts once); -1 when it holds no
// text or cannot be opened.
long ClipboardTextCharacters();
