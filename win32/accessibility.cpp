/*
 * Attaches names, descriptions and a polite live setting to window handles through the system's
 * IAccPropServices, which the constructor creates once. When that creation fails, services_ stays
 * empty, so the setters and forget do nothing, while announce still works since it uses only the
 * window. forget clears the same three properties the setters add.
 */
#include "accessibility.h"

#include "widetext.h"

#include <initguid.h> // the GUID below is defined here, not only declared
#include <oleacc.h>

namespace {

// The UI Automation property UIA_LiveSettingPropertyId, as a GUID for
// IAccPropServices, and its value Polite. (MinGW's UI Automation headers do
// not build as C++.)
DEFINE_GUID(LiveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d,
            0x58, 0xeb);
constexpr LONG Polite = 1;

} // namespace

Accessibility::Accessibility() {
    // The result is not kept: a failure leaves services_ null, which each setter checks. COM must
    // already be started on this thread.
    CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                     reinterpret_cast<void**>(services_.GetAddressOf()));
}

Accessibility::~Accessibility() = default;

void Accessibility::setName(HWND control, std::string_view utf8) {
    if (services_) {
        // The temporary wide string lives until the call returns, so its c_str pointer stays valid
        // while the property is stored.
        services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_NAME, wideText(utf8).c_str());
    }
}

void Accessibility::setDescription(HWND control, std::string_view utf8) {
    if (services_) {
        services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_DESCRIPTION, wideText(utf8).c_str());
    }
}

void Accessibility::makeLiveRegion(HWND control) {
    if (services_) {
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = Polite;
        services_->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                               LiveSettingProperty, polite);
    }
}

void Accessibility::announce(HWND liveRegion, std::string_view utf8) {
    // The text goes in before the event, so a screen reader that reads on the event finds the new
    // words.
    SetWindowTextW(liveRegion, wideText(utf8).c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, liveRegion, OBJID_CLIENT, CHILDID_SELF);
}

void Accessibility::forget(HWND control) {
    if (services_) {
        MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, LiveSettingProperty};
        services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  properties, ARRAYSIZE(properties));
    }
}
