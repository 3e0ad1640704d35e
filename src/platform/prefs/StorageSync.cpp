#include "platform/prefs/StorageSync.h"

#ifdef __EMSCRIPTEN__
extern "C" {
// web/shaftfire-lib.js: schedules a copy of the save folder to IndexedDB.
void shaftfire_storage_changed();
}
#endif

namespace engine {

void StorageSync::FilesChanged() {
#ifdef __EMSCRIPTEN__
    shaftfire_storage_changed();
#endif
}

}  // namespace engine
