#include "match/NewPlayerHelpController.h"
