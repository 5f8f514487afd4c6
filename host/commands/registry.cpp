// ppdui registry get|set KEY NAME ...
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace host {
namespace {

// Reads or writes one value below HKEY_LOCAL_MACHINE, turning registry bytes into text and back
// according to the type. For get, Run asks for the size, fetches the data and formats it; for set,
// it parses VALUE completely before it touches the registry, so a malformed one creates no key.
// Hex and FromHex convert the binary form.
const char kHelp[] =
    "usage: ppdui registry get KEY NAME [--json]\n"
    "       ppdui registry set KEY NAME sz|dword|binary VALUE\n\n"
    "Reads or writes a value of a key below HKEY_LOCAL_MACHINE (KEY such as\n"
    "SOFTWARE\\corvale; an empty NAME is the key's default value). A binary VALUE\n"
    "is written in hexadecimal digits.\n";

std::string Hex(const std::vector<BYTE>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (BYTE b : bytes) {
        // The high half goes first, so 0x3F becomes "3f".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Takes digits in either case, two to a byte: "3F" gives 3 * 16 + 15 = 63. An empty string gives
// no bytes, which set stores as a value of length zero.
std::vector<BYTE> FromHex(const std::string& s) {
    if (s.size() % 2) throw UsageError{"a binary value needs an even number of hex digits"};
    std::vector<BYTE> out;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        auto digit = [](char c) {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            throw UsageError{std::string("not a hex digit: ") + c};
        };
        out.push_back(static_cast<BYTE>(digit(s[i]) * 16 + digit(s[i + 1])));
    }
    return out;
}

int Run(Args& args) {
    bool json = args.flag("json");
    if (args.rest().empty()) throw UsageError{"usage: ppdui registry get|set KEY NAME ..."};
    const auto& w = args.rest();
    if (w[0] == "get") {
        args.expect(3, 3, "ppdui registry get KEY NAME [--json]");
        std::u16string key = ppdui::ToUtf16(w[1]), name = ppdui::ToUtf16(w[2]);
        HKEY h;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE, &h) != 0)
            throw Failure{"no key " + w[1]};
        DWORD type = 0, size = 0;
        std::vector<BYTE> data;
        // The null data pointer makes this call report just the type and the byte count, which
        // sizes the buffer for the next one.
        LSTATUS rc = RegQueryValueExW(h, name.c_str(), nullptr, &type, nullptr, &size);
        if (rc == 0) {
            data.resize(size);
            rc = RegQueryValueExW(h, name.c_str(), nullptr, &type, data.data(), &size);
            // The second call updates size to the bytes it delivered, so a value that became
            // shorter in between leaves no stale tail.
            data.resize(size);
        }
        // Closed before rc is tested, so the throw below does not leak the handle.
        RegCloseKey(h);
        if (rc != 0) throw Failure{"no value '" + w[2] + "' in " + w[1]};
        // Binary is the fallback: types without a branch of their own, and a REG_DWORD that is not
        // 4 bytes long, are shown as hex digits.
        std::string typeName = "binary", text;
        if (type == REG_SZ || type == REG_EXPAND_SZ) {
            typeName = "sz";
            std::u16string s(data.size() / 2, u'\0');
            std::memcpy(s.data(), data.data(), s.size() * 2);
            // Stored strings may or may not carry their NUL, so the text is cut at the first one
            // if there is any.
            if (auto nul = s.find(u'\0'); nul != std::u16string::npos) s.resize(nul);
            text = ppdui::ToUtf8(s);
        } else if (type == REG_DWORD && data.size() == 4) {
            typeName = "dword";
            DWORD v;
            std::memcpy(&v, data.data(), 4);
            text = std::to_string(v);
        } else {
            text = Hex(data);
        }
        if (json) {
            nlohmann::ordered_json j{{"key", w[1]}, {"name", w[2]}, {"type", typeName}};
            // Turned back into a number so that JSON shows it without quotes.
            if (typeName == "dword")
                j["value"] = std::stoul(text);
            else
                j["value"] = text;
            std::printf("%s\n", j.dump(2).c_str());
        } else {
            std::printf("%s\n", text.c_str());
        }
        return 0;
    }
    if (w[0] == "set") {
        args.expect(5, 5, "ppdui registry set KEY NAME sz|dword|binary VALUE");
        std::u16string key = ppdui::ToUtf16(w[1]), name = ppdui::ToUtf16(w[2]);
        std::vector<BYTE> data;
        DWORD type;
        if (w[3] == "sz") {
            type = REG_SZ;
            std::u16string v = ppdui::ToUtf16(w[4]);
            // The terminating NUL is part of the stored data, so "ab" takes 6 bytes.
            data.resize((v.size() + 1) * 2);
            std::memcpy(data.data(), v.c_str(), data.size());
        } else if (w[3] == "dword") {
            type = REG_DWORD;
            std::size_t used = 0;
            unsigned long v = 0;
            try {
                // Base 0 accepts prefixes: 0x10 is 16 and 010 is 8. The used count exposes
                // trailing text, as "12x" stops after 2 of 3 characters. The upper limit matters
                // where unsigned long has 64 bits, and a leading minus is refused because stoul
                // would wrap it to an unsigned number.
                v = std::stoul(w[4], &used, 0);
            } catch (...) {
                used = 0;
            }
            if (used != w[4].size() || v > 0xFFFFFFFFul || w[4].starts_with("-"))
                throw UsageError{"a dword value is a number from 0 to 4294967295"};
            DWORD d = static_cast<DWORD>(v);
            data.resize(4);
            std::memcpy(data.data(), &d, 4);
        } else if (w[3] == "binary") {
            type = REG_BINARY;
            data = FromHex(w[4]);
        } else {
            throw UsageError{"the type is sz, dword or binary"};
        }
        HKEY h;
        // Opens the key if it exists and creates it otherwise. The registry calls return their
        // error code directly, so rc goes into the message, not GetLastError.
        LSTATUS rc = RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE,
                                     nullptr, &h, nullptr);
        if (rc != 0)
            throw Failure{"cannot create key " + w[1] + " (error " + std::to_string(rc) + ")"};
        rc = RegSetValueExW(h, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
        RegCloseKey(h);
        if (rc != 0) throw Failure{"cannot write the value (error " + std::to_string(rc) + ")"};
        return 0;
    }
    throw UsageError{"unknown registry command '" + w[0] + "'"};
}

const RegisterCommand kRegister{{"registry", "read and write registry values", kHelp, Run}};

}  // namespace
}  // namespace host
