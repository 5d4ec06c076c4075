#pragma once
#include <memory>

namespace tumble {

class HostRecords;

/// Makes the objects that survive every scene load and hold the host's receivers and callers:
/// the ad bridge (host::kAdObject), the login side (host::kLoginObject), analytics, ad back-end 1's
/// placement list and SDK holder, and with ad setting 2 the mediation back-end
/// (host::kMediationObject), each unless a live one exists. The program calls it once after the world starts,
/// handing over the saved records the services read and write (kept on the login object).
void CreateHostServices(std::shared_ptr<HostRecords> records);

}  // namespace tumble
