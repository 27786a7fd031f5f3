// A dialog registry that keeps the handlers a library's registration function registers, for
// the tests that run a registered handler by its request's name.
#pragma once

#include "platform/qt/DialogRegistry.h"

#include <map>
#include <string>
#include <utility>

namespace tembra::test {

class KeepingRegistry : public IDialogRegistry {
public:
    void Register(const std::string& name, DialogHandler handler) override {
        handlers[name] = std::move(handler);
    }
    QWidget* DialogParent() const override { return nullptr; }
    int Run(DialogRequest& request) { return handlers.at(request.Name())(request); }
    std::map<std::string, DialogHandler> handlers;
};

} // namespace tembra::test
