/*
 * Owns one GDI handle so that DeleteObject runs on it once, when its owner ends. A move passes the
 * handle on and leaves the source empty, and copies are refused.
 */
#pragma once

#include <utility>
#include <windows.h>

// Owns a GDI object (font, brush, bitmap) and deletes it when it goes.
template <typename Handle> class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {}
    GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        // The swap hands this object's old handle to `other`, whose destructor then deletes it.
        std::swap(handle_, other.handle_);
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject() {
        if (handle_ != nullptr) {
            DeleteObject(handle_);
        }
    }

    Handle get() const { return handle_; }

private:
    Handle handle_ = nullptr;
};
