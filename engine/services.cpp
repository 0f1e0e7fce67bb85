#include "engine/services.h"

namespace wl {

Services& services() {
    static Services installed;
    return installed;
}

}  // namespace wl
