// The program's arguments, directory and name on Windows, in UTF-8: every
// name the system can give, the way the game holds paths.
#include "platform/win32/windows_api.h"
#include <shellapi.h>

#include <cstdio>

#include "platform/process.h"
#include "platform/win32/codec.h"

namespace tabi::platform {
namespace {

// The program file's full path, its separators as '/'.
std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  for (wchar_t& c : path)
    if (c == L'\\') c = L'/';
  return path;
}

// Started from a console, a window program writes its messages (--help,
// --timedemo) there; started from the desktop, there is none to write to.
void AttachParentConsole() {
  if (GetStdHandle(STD_ERROR_HANDLE) != nullptr && GetStdHandle(STD_ERROR_HANDLE) != INVALID_HANDLE_VALUE) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::FILE* ignored = nullptr;
  ignored = std::freopen("CONOUT$", "w", stdout);
  ignored = std::freopen("CONOUT$", "w", stderr);
  (void)ignored;
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
  AttachParentConsole();
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) {
    args.push_back(win32::Utf8FromWide(wide[i]));
  }
  LocalFree(wide);
  return args;
}

std::string ProgramDirectory(const char*) {
  std::wstring path = ModulePath();
  const std::size_t slash = path.rfind(L'/');
  path.erase(slash == std::wstring::npos ? 0 : slash + 1);
  std::string dir = win32::Utf8FromWide(path);
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string AbsolutePath(const std::string& path) {
  const std::wstring wide = win32::WideFromUtf8(path);
  const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (wide.empty() || n == 0) return path;
  std::wstring full(n, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  if (written == 0 || written >= n) return path;
  full.resize(written);
  for (wchar_t& c : full)
    if (c == L'\\') c = L'/';
  return win32::Utf8FromWide(full);
}

std::string ProgramFileName(const char*) {
  const std::wstring path = ModulePath();
  const std::size_t slash = path.rfind(L'/');
  return win32::Utf8FromWide(path.substr(slash == std::wstring::npos ? 0 : slash + 1));
}

}  // namespace tabi::platform
