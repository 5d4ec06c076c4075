#pragma once

namespace engine {
class Object;
}

namespace tumble {

/// Adds the readers of the ten bot tables (the nine behaviour tables and NPCName.xml) to a
/// scene's reader object; the boot scene and a stage opened directly both carry them, so the
/// tables are read before the first bot of a match is made.
void AddNPCTableReaders(engine::Object& readers);

}  // namespace tumble
