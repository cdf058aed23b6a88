#pragma once
// What the main window asks of every settings page when it saves all pages to a user settings
// file or applies one that was opened: the exchange of the page's controls with its page store.

namespace qv {

class PageForm {
public:
    // Page store to controls: on load and after a user settings file was opened.
    virtual void SetteiHannei() = 0;
    // Controls to page store ("save aside"): on unload and before the stores are saved.
    virtual void Taihi_FormN() = 0;

protected:
    ~PageForm() = default;
};

}  // namespace qv
