/*
 * Makes the one empty setup on first use and returns it each time.
 */
#include "records/MatchSetup.h"

namespace tumble {

const MatchSetup& MatchSetup::NoMatch() {
    static const MatchSetup none;
    return none;
}

}  // namespace tumble
