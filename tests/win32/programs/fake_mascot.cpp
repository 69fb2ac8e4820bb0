// A desktop mascot for the Windows checks: holds the "sakura" mutex, lists two
// windows of its own in the shared block "Sakura", and writes down every
// WM_COPYDATA they take, byte for byte.
// Usage: fake_mascot.exe OUTDIR [--hang-first | --answer PORT]
//   OUTDIR gets block.bin (the block as written), windows.txt (the two
//   handles), ready (when it listens), and for window n (1, 2) window<n>.bin
//   (the data) and window<n>.txt ("dwData wParam cbData"). With --hang-first
//   the first window belongs to a thread that never reads its messages. With
//   --answer, once both have their request, it answers the sender twice, with
//   PORT and with PORT + 1 as dwData, and writes answers.txt: whether each
//   answer was taken (1) or left to the default handling (0).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string OutDir;
HWND Windows[2] = {nullptr, nullptr};
int Received = 0;
WPARAM Sender = 0;  // the window the last request came from

void WriteFile(const std::string& name, const void* data, std::size_t size) {
  std::ofstream(OutDir + "/" + name, std::ios::binary)
      .write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return DefWindowProcW(hwnd, message, wParam, lParam);
  const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  const int n = hwnd == Windows[0] ? 1 : 2;
  WriteFile("window" + std::to_string(n) + ".bin", copy->lpData, copy->cbData);
  const std::string line =
      std::to_string(copy->dwData) + " " + std::to_string(wParam) + " " + std::to_string(copy->cbData) + "\n";
  WriteFile("window" + std::to_string(n) + ".txt", line.data(), line.size());
  Sender = wParam;
  ++Received;
  return TRUE;
}

HWND MakeWindow() {
  return CreateWindowExW(0, L"FakeMascot", L"fake mascot", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  OutDir = argv[1];
  const bool hangFirst = argc > 2 && std::string(argv[2]) == "--hang-first";
  const bool answer = argc > 3 && std::string(argv[2]) == "--answer";

  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"FakeMascot";
  RegisterClassW(&wc);
  HANDLE mutex = CreateMutexW(nullptr, FALSE, L"sakura");

  HANDLE made = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  std::thread hung;
  if (hangFirst) {
    // Its window exists, but nobody ever reads its messages.
    hung = std::thread([made] {
      Windows[0] = MakeWindow();
      SetEvent(made);
      Sleep(INFINITE);
    });
    WaitForSingleObject(made, INFINITE);
    hung.detach();
  } else {
    Windows[0] = MakeWindow();
  }
  Windows[1] = MakeWindow();

  // The block as mascots write it: a 4-byte field, then identifier "." key
  // 0x01 value CR LF, a key of another case among them, ended by a NUL.
  std::string block(4, '\0');
  block +=
      "fake1.name\x01"
      "Fake\r\n";
  block += "fake1.hwnd\x01" + std::to_string(reinterpret_cast<std::uintptr_t>(Windows[0])) + "\r\n";
  block +=
      "fake1.keroname\x01"
      "Kero\r\n";
  block += "fake2.HWnd\x01" + std::to_string(reinterpret_cast<std::uintptr_t>(Windows[1])) + "\r\n";
  block.push_back('\0');
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, L"Sakura");
  void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0);
  if (mutex == nullptr || mapping == nullptr || view == nullptr || Windows[0] == nullptr || Windows[1] == nullptr) {
    std::fprintf(stderr, "fake_mascot: cannot set up (error %lu)\n", GetLastError());
    return 1;
  }
  std::memcpy(view, block.data(), block.size());
  WriteFile("block.bin", block.data(), block.size());
  const std::string handles = std::to_string(reinterpret_cast<std::uintptr_t>(Windows[0])) + " " +
                              std::to_string(reinterpret_cast<std::uintptr_t>(Windows[1])) + "\n";
  WriteFile("windows.txt", handles.data(), handles.size());
  WriteFile("ready", "", 0);

  // Until the windows that listen have their request, or a minute has passed.
  const int wanted = hangFirst ? 1 : 2;
  const DWORD start = GetTickCount();
  MSG msg;
  while (Received < wanted && GetTickCount() - start < 60000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  if (answer && Received >= wanted) {
    const auto port = static_cast<ULONG_PTR>(std::stoul(argv[3]));
    std::string taken;
    for (const ULONG_PTR tag : {port, port + 1}) {
      char text[] = "SSTP/1.1 200 OK\r\n\r\n";
      COPYDATASTRUCT copy{tag, sizeof text, text};
      DWORD_PTR result = 0;
      SendMessageTimeoutW(reinterpret_cast<HWND>(Sender), WM_COPYDATA, reinterpret_cast<WPARAM>(Windows[1]),
                          reinterpret_cast<LPARAM>(&copy), SMTO_BLOCK, 5000, &result);
      taken += result != 0 ? "1 " : "0 ";
    }
    taken += "\n";
    WriteFile("answers.txt", taken.data(), taken.size());
  }
  // The hung thread would keep the process: end it whole.
  std::fflush(nullptr);
  ExitProcess(Received >= wanted ? 0 : 3);
}
