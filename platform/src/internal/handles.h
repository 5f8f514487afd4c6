// The process's table of kernel object handles (files, mappings, processes).
#pragma once

#include <memory>

#include "platform/types.h"

namespace platform {

struct KernelObject {
    virtual ~KernelObject() = default;
};

// Adds an object and returns its new handle (never null, never INVALID_HANDLE_VALUE).
HANDLE AddHandle(std::shared_ptr<KernelObject> object);
// The object of a handle, or null.
std::shared_ptr<KernelObject> LookupHandle(HANDLE h);
template <class T>
std::shared_ptr<T> LookupHandleOf(HANDLE h) {
    return std::dynamic_pointer_cast<T>(LookupHandle(h));
}
// Removes a handle; false when it is not an open handle.
bool RemoveHandle(HANDLE h);

}  // namespace platform
