// ListFiles on Windows: the wide names turned into Shift_JIS.
#include "platform/win32/windows_api.h"

#include "platform/directory.h"
#include "platform/win32/codec.h"

namespace tabi::platform {

std::vector<std::string> ListFiles(const std::string& directory) {
  std::vector<std::string> names;
  std::wstring pattern = win32::WideFromSjis(directory);
  if (!pattern.empty() && pattern.back() != L'/' && pattern.back() != L'\\') pattern += L'/';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    std::string name;
    // A name with characters lost would no longer lead back to its file, so it is left out.
    if (win32::SjisFromWide(found.cFileName, name)) names.push_back(name);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return names;
}

}  // namespace tabi::platform
