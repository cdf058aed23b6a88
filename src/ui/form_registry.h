#pragma once
// How the tool reaches its forms: referring to a form loads it, as the forms' code expects.
// Get<Form1>() returns the loaded Form1, or makes one (its constructor takes the
// owner, normally the Context), loads it and runs its Load handler. After an unload the next
// Get makes a fresh form.

#include <memory>

#include "ui/application.h"
#include "ui/form.h"

namespace qv::ui {

template <class Owner>
class FormRegistry {
public:
    FormRegistry(Owner& owner, Application& app) : owner_(owner), app_(app) {}

    template <class T>
    T& Get()
    {
        if (T* form = IfLoaded<T>()) return *form;
        return static_cast<T&>(app_.Load(std::make_unique<T>(owner_)));
    }

    // The loaded form of that class, or nullptr; never loads.
    template <class T>
    T* IfLoaded() const
    {
        for (Form* form : app_.LoadedForms())
            if (auto* t = dynamic_cast<T*>(form)) return t;
        return nullptr;
    }

private:
    Owner& owner_;
    Application& app_;
};

}  // namespace qv::ui
