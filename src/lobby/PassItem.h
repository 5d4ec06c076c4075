#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

class ScrollViewController;

/// A list item of the mode chooser: a click starts a match of its own mode.
///
/// Owned by its object under "Scroll View"; `controller` is a handle to the chooser there.
class PassItem : public engine::Component {
public:
    std::string passName;
    int passIndex = 0;
    engine::Handle<ScrollViewController> controller;

    /// Shows the item's picture ("ui/s" + passIndex) on child 1 and its name on child 2, and
    /// finds the chooser on "Scroll View".
    void Start() override;
    /// Selects this item, then starts the match of mode passIndex.
    void PClick();
    void selected() {}
    void unSelected() {}
    void setPassIndex(int index) { passIndex = index; }
    int getPassIndex() const { return passIndex; }
    void setPassName(const std::string& name) { passName = name; }
};

}  // namespace tumble
