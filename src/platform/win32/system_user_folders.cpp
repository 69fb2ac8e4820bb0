// UserFolders on Windows: the player's roaming application data folder.
#include "platform/win32/windows_api.h"

#include <cstdlib>

#include "platform/user_folders.h"
#include "platform/win32/codec.h"

namespace tabi::platform {

// Turns APPDATA into a UTF-8 path with forward slashes and a closing slash, given for both
// folders; nothing is created on disk.
TUserFolders UserFolders() {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  // A null pointer must not reach the wstring constructor below.
  if (appData == nullptr || *appData == L'\0') return {};
  std::wstring wide = appData;
  for (wchar_t& c : wide)
    if (c == L'\\') c = L'/';
  std::string folder = win32::Utf8FromWide(wide);
  if (folder.back() != '/') folder += '/';
  folder += "tabiwaru/";
  return TUserFolders{folder, folder};
}

}  // namespace tabi::platform
