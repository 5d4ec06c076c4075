/*
 * Hands tests the data path the build defines as TUMBLE_SOURCE_DATA_DIR.
 */
#include "SourceData.h"

namespace testutil {

const char* SourceDataDir() { return TUMBLE_SOURCE_DATA_DIR; }

}  // namespace testutil
