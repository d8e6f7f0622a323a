// Stand-in for the host editor Ozmire (arrives with the plug-in work).
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
