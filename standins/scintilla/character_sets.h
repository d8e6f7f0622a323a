// Which Windows code page the view converts its bytes with: the document's code page when it
// is UTF-8, else the one that belongs to a style's character set. Code page 0 is therefore not
// the system's code page: with the default character set it means windows-1252.
#pragma once

enum : int {
  kCharsetAnsi = 0,
  kCharsetDefault = 1,
};

// A GDI character set (ANSI_CHARSET, RUSSIAN_CHARSET, ...) and the document's code page
// (0, 65001 or a double-byte page) give the code page of the bytes.
int CodePageFromCharacterSet(int characterSet, int documentCodePage);
