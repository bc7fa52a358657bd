// VIewBase: the base of every screen. A view is a component on the root of its layout; the view
// manager (UIMgr) creates it and calls Open(). Views bind their layout's fields in BindFields (run
// once, before Open), wire buttons, read models and subscribe to the bus in OnOpen, and remove every
// subscription in OnClose/OnDestroy. Closing destroys the view with its layout at the end of the
// frame. NOTE: the capital I in `VIewBase` is the established name.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

#include <string>

namespace config {
class LocalModelManager;
}
namespace engine {
class Button;
}

namespace shell {

class DataModelManager;

class VIewBase : public engine::Component, public engine::Bindable {
public:
    // Brings the view in front of its siblings, then OnOpen().
    void Open();

    virtual void Close();
    virtual void OnOpen() {}
    virtual void OnClose() {}
    // The registry key: the class name without namespaces ("LevelView").
    virtual std::string GetPreName() const;
    // Removes every click handler of the button (views then add their own).
    virtual void SetBtnFunc(engine::Button* btn);

    void BindFields(engine::FieldBinder&) override {}

    DataModelManager& dataModelMgr() const;
    config::LocalModelManager& localModelMgr() const;
};

} // namespace shell
