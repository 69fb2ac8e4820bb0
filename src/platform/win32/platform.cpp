// placeholder
#include "platform/process.h"
namespace tabi::platform {
std::unique_ptr<TPlatform> MakeWindowedPlatform(std::string& error) { error = "no window yet"; return nullptr; }
}
