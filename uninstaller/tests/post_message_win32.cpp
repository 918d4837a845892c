// Posts one message to a window of another process, as any other program on the desktop could:
//   post_message_tool <window handle in decimal> <message number in decimal>
// Exit code 0 when the message was posted.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) return 2;
    HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoll(argv[1], nullptr, 10)));
    const UINT message = static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10));
    return PostMessageW(window, message, 0, 0) ? 0 : 1;
}
