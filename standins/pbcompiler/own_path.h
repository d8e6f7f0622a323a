// The running program's own path for the stand-in's ANSI file calls. The real compiler is a
// Unicode program and works from a folder named in any script; so do the stand-in and the
// programs it makes, through the path's short form where the ANSI code page cannot hold it.
#pragma once
#include <string>

std::string OwnPath();
// The folder of OwnPath, with its trailing backslash.
std::string OwnFolder();
