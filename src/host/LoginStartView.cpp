#include "host/LoginStartView.h"

#include "core/LoadingController.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace tumble {

void LoginStartView::Start() { GoingLoading(); }

void LoginStartView::GoingLoading() {
    engine::Object* panel = engine::Object::Find(names::kCanvasPanel);
    LoadingController* loading = panel ? panel->GetComponent<LoadingController>() : nullptr;
    if (!loading) {
        engine::Log::Warn("Login", std::string("no loading panel on \"") + names::kCanvasPanel + "\": nothing to start");
        return;
    }
    loading->StartLoading();
}

}  // namespace tumble
