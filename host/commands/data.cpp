// ppdui data list|get|set|delete PRINTER ...
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/spooler.h"
#include "platform/text.h"
#include "spooler_util.h"

namespace host {
namespace {

const char kHelp[] =
    "usage: ppdui data list PRINTER [--json]\n"
    "       ppdui data get PRINTER VALUE [--json]\n"
    "       ppdui data set PRINTER VALUE TYPE DATA\n"
    "       ppdui data delete PRINTER VALUE\n\n"
    "Reads and writes a printer's data values. TYPE is one of:\n"
    "  number  a 32-bit number (REG_DWORD): decimal, 0x-prefixed hex, or negative\n"
    "  text    a text (REG_SZ)\n"
    "  hex     bytes written as hex digits, such as 0a1b2c (REG_BINARY)\n"
    "Writing needs an administrator (ppdui machine set admin yes).\n";

using Json = nlohmann::ordered_json;

struct Value {
    DWORD type = 0;
    std::vector<BYTE> data;
};

std::string TypeName(DWORD type) {
    switch (type) {
        case REG_DWORD:
            return "number";
        case REG_SZ:
            return "text";
        case REG_BINARY:
            return "hex";
        case REG_EXPAND_SZ:
            return "expand-text";
        case REG_MULTI_SZ:
            return "multi-text";
        default:
            return "type " + std::to_string(type);
    }
}

std::string Hex(const std::vector<BYTE>& data) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (BYTE b : data) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// The value shown as its type reads: a number, a text, or hex bytes.
Json Shown(const Value& v) {
    if (v.type == REG_DWORD && v.data.size() == 4) {
        DWORD n;
        std::memcpy(&n, v.data.data(), 4);
        return n;
    }
    if (v.type == REG_SZ || v.type == REG_EXPAND_SZ) {
        std::u16string text(v.data.size() / 2, u'\0');
        std::memcpy(text.data(), v.data.data(), text.size() * 2);
        auto zero = text.find(u'\0');
        if (zero != std::u16string::npos) text.resize(zero);
        return ppdui::ToUtf8(text);
    }
    return Hex(v.data);
}

std::string ShownText(const Value& v) {
    Json j = Shown(v);
    return j.is_string() ? j.get<std::string>() : j.dump();
}

Value Parse(const std::string& type, const std::string& text) {
    Value v;
    if (type == "number") {
        errno = 0;
        char* end = nullptr;
        long long n = std::strtoll(text.c_str(), &end, 0);
        if (text.empty() || *end || errno || n < -2147483648LL || n > 4294967295LL)
            throw UsageError{"bad number '" + text + "' (a 32-bit number is needed)"};
        DWORD d = static_cast<DWORD>(n);
        v.type = REG_DWORD;
        v.data.resize(4);
        std::memcpy(v.data.data(), &d, 4);
    } else if (type == "text") {
        std::u16string wide = ppdui::ToUtf16(text);
        v.type = REG_SZ;
        v.data.resize((wide.size() + 1) * 2);
        std::memcpy(v.data.data(), wide.c_str(), v.data.size());
    } else if (type == "hex") {
        if (text.size() % 2 != 0) throw UsageError{"bad hex bytes '" + text + "' (odd length)"};
        v.type = REG_BINARY;
        for (std::size_t i = 0; i < text.size(); i += 2) {
            auto digit = [&](char c) {
                if (c >= '0' && c <= '9') return c - '0';
                if (c >= 'a' && c <= 'f') return c - 'a' + 10;
                if (c >= 'A' && c <= 'F') return c - 'A' + 10;
                throw UsageError{"bad hex bytes '" + text + "'"};
            };
            v.data.push_back(static_cast<BYTE>(digit(text[i]) * 16 + digit(text[i + 1])));
        }
    } else {
        throw UsageError{"unknown value type '" + type + "' (number, text or hex)"};
    }
    return v;
}

Value Get(HANDLE h, const std::string& name) {
    std::u16string wide = ppdui::ToUtf16(name);
    Value v;
    DWORD needed = 0;
    DWORD rc = GetPrinterDataW(h, wide.c_str(), &v.type, nullptr, 0, &needed);
    if (rc == ERROR_MORE_DATA) {
        v.data.resize(needed);
        rc = GetPrinterDataW(h, wide.c_str(), &v.type, v.data.data(), needed, &needed);
    }
    if (rc == ERROR_FILE_NOT_FOUND) throw Failure{"no printer data value '" + name + "'"};
    if (rc != ERROR_SUCCESS) throw Failure{SpoolerError(rc, name)};
    return v;
}

int Run(Args& args) {
    bool json = args.flag("json");
    if (args.rest().size() < 2)
        throw UsageError{"usage: ppdui data list|get|set|delete PRINTER ..."};
    const std::string verb = args.rest()[0];
    const std::string printerName = args.rest()[1];
    if (verb == "list") {
        args.expect(2, 2, "ppdui data list PRINTER [--json]");
        Printer printer(printerName);
        Json j = Json::array();
        DWORD nameSize = 0, dataSize = 0;
        DWORD rc = EnumPrinterDataW(printer.get(), 0, nullptr, 0, &nameSize, nullptr, nullptr, 0,
                                    &dataSize);
        for (DWORD i = 0; rc == ERROR_SUCCESS; ++i) {
            std::u16string name(nameSize / 2 + 1, u'\0');
            Value v;
            v.data.resize(dataSize);
            DWORD gotName = 0, gotData = 0;
            rc =
                EnumPrinterDataW(printer.get(), i, name.data(), static_cast<DWORD>(name.size() * 2),
                                 &gotName, &v.type, v.data.data(), dataSize, &gotData);
            if (rc != ERROR_SUCCESS) break;
            name.resize(gotName / 2 - 1);
            v.data.resize(gotData);
            if (json)
                j.push_back({{"name", ppdui::ToUtf8(name)},
                             {"type", TypeName(v.type)},
                             {"value", Shown(v)}});
            else
                std::printf("%-20s %-8s %s\n", ppdui::ToUtf8(name).c_str(),
                            TypeName(v.type).c_str(), ShownText(v).c_str());
        }
        if (rc != ERROR_SUCCESS && rc != ERROR_NO_MORE_ITEMS)
            throw Failure{SpoolerError(rc, printerName)};
        if (json) std::printf("%s\n", j.dump(2).c_str());
        return 0;
    }
    if (verb == "get") {
        args.expect(3, 3, "ppdui data get PRINTER VALUE [--json]");
        Printer printer(printerName);
        Value v = Get(printer.get(), args.rest()[2]);
        if (json)
            std::printf(
                "%s\n",
                Json{{"name", args.rest()[2]}, {"type", TypeName(v.type)}, {"value", Shown(v)}}
                    .dump(2)
                    .c_str());
        else
            std::printf("%s\n", ShownText(v).c_str());
        return 0;
    }
    if (verb == "set") {
        args.expect(5, 5, "ppdui data set PRINTER VALUE TYPE DATA");
        const std::string name = args.rest()[2];
        if (name.empty()) throw UsageError{"the value name must not be empty"};
        Value v = Parse(args.rest()[3], args.rest()[4]);
        Printer printer(printerName);
        std::u16string wide = ppdui::ToUtf16(name);
        DWORD rc = SetPrinterDataW(printer.get(), wide.c_str(), v.type, v.data.data(),
                                   static_cast<DWORD>(v.data.size()));
        if (rc != ERROR_SUCCESS) throw Failure{SpoolerError(rc, printerName)};
        if (json)
            std::printf("%s\n",
                        Json{{"name", name}, {"type", TypeName(v.type)}, {"value", Shown(v)}}
                            .dump(2)
                            .c_str());
        return 0;
    }
    if (verb == "delete") {
        args.expect(3, 3, "ppdui data delete PRINTER VALUE");
        Printer printer(printerName);
        std::u16string wide = ppdui::ToUtf16(args.rest()[2]);
        DWORD rc = DeletePrinterDataW(printer.get(), wide.c_str());
        if (rc == ERROR_FILE_NOT_FOUND)
            throw Failure{"no printer data value '" + args.rest()[2] + "'"};
        if (rc != ERROR_SUCCESS) throw Failure{SpoolerError(rc, printerName)};
        if (json) std::printf("%s\n", Json{{"deleted", args.rest()[2]}}.dump(2).c_str());
        return 0;
    }
    throw UsageError{"unknown data command '" + verb + "'"};
}

const RegisterCommand kRegister{
    {"data", "list, read and write a printer's data values", kHelp, Run}};

}  // namespace
}  // namespace host
