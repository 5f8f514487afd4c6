// The print-server library (libcups and the security, name-service and bus libraries
// it brings) loaded the first time a job goes to a server queue or a queue's PPD file
// is fetched, not by every process that starts: the calls the server queues make are
// defined here and go on to the library's own functions, found in it by name.
#include <cups/cups.h>

#include "internal/on_demand.h"

namespace {

void* Cups() {
    static const char* const names[] = {"libcups.so.2", "libcups.so", nullptr};
    static void* library = platform::LoadOnDemand(names);
    return library;
}

}  // namespace

#define PPDUI_CUPS_CALL(result, name, params, args, failed) \
    PPDUI_ON_DEMAND_CALL(Cups, result, name, params, args, failed)
#define PPDUI_CUPS_VOID_CALL(name, params, args) PPDUI_ON_DEMAND_VOID_CALL(Cups, name, params, args)

PPDUI_CUPS_CALL(ipp_attribute_t*, ippFindAttribute, (ipp_t * ipp, const char* name, ipp_tag_t tag),
                (ipp, name, tag), nullptr)
PPDUI_CUPS_CALL(ipp_attribute_t*, ippAddString,
                (ipp_t * ipp, ipp_tag_t group, ipp_tag_t tag, const char* name,
                 const char* language, const char* value),
                (ipp, group, tag, name, language, value), nullptr)
PPDUI_CUPS_CALL(ipp_attribute_t*, ippAddStrings,
                (ipp_t * ipp, ipp_tag_t group, ipp_tag_t tag, const char* name, int count,
                 const char* language, const char* const* values),
                (ipp, group, tag, name, count, language, values), nullptr)
PPDUI_CUPS_CALL(ipp_attribute_t*, ippAddInteger,
                (ipp_t * ipp, ipp_tag_t group, ipp_tag_t tag, const char* name, int value),
                (ipp, group, tag, name, value), nullptr)
PPDUI_CUPS_CALL(int, ippGetInteger, (ipp_attribute_t * attr, int element), (attr, element), 0)
PPDUI_CUPS_CALL(int, ippGetBoolean, (ipp_attribute_t * attr, int element), (attr, element), 0)
PPDUI_CUPS_CALL(const char*, ippGetString,
                (ipp_attribute_t * attr, int element, const char** language),
                (attr, element, language), nullptr)
PPDUI_CUPS_CALL(const char*, ippEnumString, (const char* name, int value), (name, value), "unknown")
PPDUI_CUPS_CALL(ipp_t*, ippNewRequest, (ipp_op_t op), (op), nullptr)
PPDUI_CUPS_VOID_CALL(ippDelete, (ipp_t * ipp), (ipp))
PPDUI_CUPS_CALL(ipp_status_t, cupsLastError, (void), (), IPP_STATUS_ERROR_INTERNAL)
PPDUI_CUPS_CALL(const char*, cupsLastErrorString, (void), (),
                "the print-server library cannot be loaded")
PPDUI_CUPS_CALL(ipp_t*, cupsDoRequest, (http_t * http, ipp_t* request, const char* resource),
                (http, request, resource), nullptr)
PPDUI_CUPS_CALL(ipp_t*, cupsDoFileRequest,
                (http_t * http, ipp_t* request, const char* resource, const char* file),
                (http, request, resource, file), nullptr)
PPDUI_CUPS_VOID_CALL(cupsSetPasswordCB2, (cups_password_cb2_t cb, void* data), (cb, data))
PPDUI_CUPS_CALL(http_addrlist_t*, httpAddrGetList,
                (const char* host, int family, const char* service), (host, family, service),
                nullptr)
PPDUI_CUPS_VOID_CALL(httpAddrFreeList, (http_addrlist_t * list), (list))
PPDUI_CUPS_CALL(http_t*, httpConnect2,
                (const char* host, int port, http_addrlist_t* list, int family,
                 http_encryption_t encryption, int blocking, int msec, int* cancel),
                (host, port, list, family, encryption, blocking, msec, cancel), nullptr)
PPDUI_CUPS_VOID_CALL(httpClose, (http_t * http), (http))
PPDUI_CUPS_VOID_CALL(httpSetTimeout,
                     (http_t * http, double timeout, http_timeout_cb_t cb, void* data),
                     (http, timeout, cb, data))
PPDUI_CUPS_VOID_CALL(httpClearFields, (http_t * http), (http))
PPDUI_CUPS_CALL(int, httpGet, (http_t * http, const char* uri), (http, uri), -1)
PPDUI_CUPS_CALL(http_status_t, httpUpdate, (http_t * http), (http), HTTP_STATUS_ERROR)
PPDUI_CUPS_CALL(ssize_t, httpRead2, (http_t * http, char* buffer, size_t length),
                (http, buffer, length), -1)
PPDUI_CUPS_VOID_CALL(httpFlush, (http_t * http), (http))
PPDUI_CUPS_CALL(const char*, httpStatus, (http_status_t status), (status), "Unknown")
