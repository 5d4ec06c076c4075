/*
 * Defines the two class-wide values and registers their reset with ClassStatics, which puts both
 * back to their starting state.
 */
#include "core/SenceName.h"

#include "core/ClassStatics.h"

namespace tumble {

int SenceName::SenceIndex = 0;
std::string SenceName::Sence_name;
static const ClassStatics::Registrar kStaticsSenceName{"SenceName", &SenceName::ResetStatics};

void SenceName::ResetStatics() {
    SenceIndex = 0;
    Sence_name.clear();
}

}  // namespace tumble
