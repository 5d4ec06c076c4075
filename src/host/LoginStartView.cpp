#include "host/LoginStartView.h"

#include "core/LoadingController.h"

namespace tumble {

void LoginStartView::Start() { GoingLoading(); }

void LoginStartView::GoingLoading() { LoadingController::StartOnBootPanel(); }

}  // namespace tumble
