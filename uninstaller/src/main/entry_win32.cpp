// The program's entry: a Windows GUI program, started without a console.
#include <windows.h>

#include "main/program_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return darvane::main_entry();
}
