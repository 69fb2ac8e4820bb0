// The game's side of the mascot check: finds the mascot as the game does
// (its mutex, its shared block), and sends one SSTP request to the windows
// the fake mascot made, through the backend's own calls.
// Usage: mascot_send.exe OUTDIR PORT   (the script: OUTDIR/script.txt, UTF-8)
//   Exit 0 sent, 4 no mascot running, 5 no shared block, 6 the block read
//   differs from block.bin. Writes OUTDIR/request.bin (the bytes sent, NUL
//   included), OUTDIR/sender.txt (the sender's handle), and prints how long
//   the sending took and how many windows took the request.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/codec.h"
#include "platform/win32/mascot_windows.h"

namespace win32 = tabi::platform::win32;

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string out = argv[1];
  const std::int32_t port = std::stoi(argv[2]);
  if (!win32::MascotRunning()) {
    std::printf("mascot_send: no mascot running\n");
    return 4;
  }
  std::vector<std::uint8_t> block;
  if (!win32::ReadMascotBlock(block)) return 5;
  std::ifstream written(out + "/block.bin", std::ios::binary);
  const std::vector<std::uint8_t> expected{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
  if (block.size() < expected.size() || !std::equal(expected.begin(), expected.end(), block.begin())) return 6;

  std::ifstream list(out + "/windows.txt");
  std::uint64_t first = 0, second = 0;
  list >> first >> second;
  HWND sender = CreateWindowExW(0, L"STATIC", L"sender", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
  const auto senderNumber = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(sender));

  // The request as the game builds it, in Shift_JIS.
  std::string sjisSender;
  win32::SjisFromWide(L"たびわる", sjisSender);
  std::ifstream scriptFile(out + "/script.txt", std::ios::binary);
  const std::string utf8{std::istreambuf_iterator<char>(scriptFile), std::istreambuf_iterator<char>()};
  std::string script;
  win32::SjisFromWide(win32::WideFromUtf8(utf8), script);
  const std::string request = "SEND SSTP/1.1\r\nSender: " + sjisSender + "\r\nScript: " + script +
                              "\r\nCharset: Shift_JIS\r\nHWnd: " + std::to_string(senderNumber) + "\r\n\r\n";
  std::ofstream(out + "/request.bin", std::ios::binary) << request << '\0';
  std::ofstream(out + "/sender.txt") << senderNumber << "\n";

  const std::uint64_t windows[16] = {first, second};
  const DWORD start = GetTickCount();
  const std::int32_t taken = win32::SendToMascots(windows, senderNumber, request, port);
  std::printf("mascot_send: %d of 2 windows took the request in %lu ms\n", taken, GetTickCount() - start);
  return 0;
}
