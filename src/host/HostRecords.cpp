#include "host/HostRecords.h"

#include "engine/World.h"

namespace tumble {

HostRecords& HostRecordsHolder::Find() {
    static NoHostRecords none;
    // Asked once per watched ad or role report, so the holder is looked up when asked.
    const HostRecordsHolder* holder = engine::World::FindFirst<HostRecordsHolder>(true);
    return holder && holder->records ? *holder->records : none;
}

}  // namespace tumble
