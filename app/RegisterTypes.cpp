#include "app/RegisterTypes.h"

namespace app {

void RegisterTypes() {}

}  // namespace app
