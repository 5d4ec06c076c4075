#pragma once

namespace testutil {

/// The packaged data folder of the checkout the tests were built from. Only SourceData.cpp sees
/// the build's path, so the other test files compile alike in any checkout.
const char* SourceDataDir();

}  // namespace testutil
