// Headless text: draws nothing and measures 6 pixels a byte.
#include "platform/null/null_platform.h"

namespace tabi::platform {
namespace {

class TNullText final : public TTextService {
 public:
  void DrawText(TSurface&, std::int32_t, std::int32_t, const std::string&, const std::string&, std::int32_t,
                std::uint16_t) override {}
  std::int32_t TextWidth(const std::string& text, const std::string&, std::int32_t) override {
    return static_cast<std::int32_t>(text.size()) * 6;
  }
};

}  // namespace

std::unique_ptr<TTextService> MakeNullTextService() { return std::make_unique<TNullText>(); }

}  // namespace tabi::platform
