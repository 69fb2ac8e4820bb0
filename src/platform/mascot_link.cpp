// The shared null link to desktop mascots.
#include "platform/mascot_link.h"

namespace tabi::platform {

TMascotLink& NullMascotLink() {
  static TNullMascotLink link;
  return link;
}

}  // namespace tabi::platform
