// Between the game's path strings and std::filesystem's paths.
#include "core/file_path.h"

#include <algorithm>

namespace tabi {

#ifdef _WIN32
namespace {

// Windows' classic file calls stop at 260 characters unless the path starts
// "\\?\", which takes it as it stands: backslashes, nothing to resolve.
constexpr std::size_t ClassicPathLimit = 240;  // room for a file name added by a call

bool HasDriveLetter(const std::wstring& p) {
  return p.size() >= 3 && ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z')) && p[1] == L':' &&
         (p[2] == L'/' || p[2] == L'\\');
}

}  // namespace

std::filesystem::path FilePath(const std::string& path) {
  const std::u8string utf8(path.begin(), path.end());
  std::filesystem::path p(utf8);
  const std::wstring& wide = p.native();
  if (wide.size() < ClassicPathLimit || !HasDriveLetter(wide)) return p;
  std::wstring whole = p.lexically_normal().native();
  std::replace(whole.begin(), whole.end(), L'/', L'\\');
  return std::filesystem::path(L"\\\\?\\" + whole);
}

std::string PathString(const std::filesystem::path& path) {
  std::wstring wide = path.native();
  if (wide.rfind(L"\\\\?\\", 0) == 0) {
    wide.erase(0, 4);
    std::replace(wide.begin(), wide.end(), L'\\', L'/');
  }
  const std::u8string utf8 = std::filesystem::path(wide).u8string();
  return std::string(utf8.begin(), utf8.end());
}
#else
std::filesystem::path FilePath(const std::string& path) { return std::filesystem::path(path); }

std::string PathString(const std::filesystem::path& path) { return path.native(); }
#endif

}  // namespace tabi
