#pragma once

#include <string_view>
#include <windows.h>
#include <wrl/client.h>

struct IAccPropServices;

// What screen readers are told of the window's controls beyond what the
// controls say themselves: names, descriptions and the live region that
// speaks after each command. Does nothing where the system offers no
// accessibility services.
class Accessibility {
public:
    Accessibility();
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;
    ~Accessibility();

    void setName(HWND control, std::string_view utf8);
    void setDescription(HWND control, std::string_view utf8);

    // Makes `control` a polite live region: a screen reader reads its text
    // when announce() says it changed, without moving the focus.
    void makeLiveRegion(HWND control);
    // Puts `utf8` in the live region and tells screen readers so.
    static void announce(HWND liveRegion, std::string_view utf8);

    // Drops the properties of a control that goes.
    void forget(HWND control);

private:
    Microsoft::WRL::ComPtr<IAccPropServices> services_;
};
