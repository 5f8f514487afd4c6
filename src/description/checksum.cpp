// CRC-16 by tables, sixteen bytes at a time; on processors that multiply without
// carries (x86-64 with PCLMULQDQ), the bulk of a large file is folded 64 bytes at a
// time and only the last bytes go through the tables.
#include "description/checksum.h"

#include <array>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PPDUI_CRC_FOLDING 1
#endif

namespace description {
namespace {

constexpr std::uint32_t kPolynomial = 0x1021;

// Sixteen tables: table k gives the CRC of a byte followed by k zero bytes, so that
// sixteen bytes are folded in at a time.
constexpr int kCrcFold = 16;
using CrcTables = std::array<std::array<std::uint16_t, 256>, kCrcFold>;

constexpr CrcTables MakeCrcTables() {
    CrcTables t{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i << 8);
        for (int b = 0; b < 8; ++b)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ kPolynomial : crc << 1);
        t[0][i] = crc;
    }
    for (int k = 1; k < kCrcFold; ++k)
        for (unsigned i = 0; i < 256; ++i)
            t[k][i] = static_cast<std::uint16_t>((t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 8]);
    return t;
}
constexpr CrcTables kCrc = MakeCrcTables();

std::uint16_t CrcByTables(std::uint16_t crc, const unsigned char* data, std::size_t size) {
    std::size_t i = 0;
    for (; i + kCrcFold <= size; i += kCrcFold) {
        const unsigned char* p = data + i;
        crc = static_cast<std::uint16_t>(
            kCrc[15][((crc >> 8) ^ p[0]) & 0xFF] ^ kCrc[14][(crc ^ p[1]) & 0xFF] ^ kCrc[13][p[2]] ^
            kCrc[12][p[3]] ^ kCrc[11][p[4]] ^ kCrc[10][p[5]] ^ kCrc[9][p[6]] ^ kCrc[8][p[7]] ^
            kCrc[7][p[8]] ^ kCrc[6][p[9]] ^ kCrc[5][p[10]] ^ kCrc[4][p[11]] ^ kCrc[3][p[12]] ^
            kCrc[2][p[13]] ^ kCrc[1][p[14]] ^ kCrc[0][p[15]]);
    }
    for (; i < size; ++i)
        crc = static_cast<std::uint16_t>((crc << 8) ^ kCrc[0][((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}

#ifdef PPDUI_CRC_FOLDING

// x^n modulo the polynomial (with its x^16 term).
constexpr std::uint64_t PowerModPolynomial(int n) {
    std::uint32_t r = 1;
    for (int i = 0; i < n; ++i) {
        r <<= 1;
        if (r & 0x10000) r ^= 0x10000 | kPolynomial;
    }
    return r;
}

// The bytes taken as one polynomial, the first byte's top bit the highest term:
// sixteen bytes are a polynomial of degree below 128, its terms at their bit numbers.
// A 128-bit value A stands for the bytes before it (both leave the same remainder),
// and A x^n + B is folded into A_high (x^(n+64) mod P) + A_low (x^n mod P) + B, which
// stays below degree 128. The CRC of what A stands for is the CRC of A's 16 bytes.
#define PPDUI_FOLDING_TARGET __attribute__((target("pclmul,ssse3")))

// Sixteen bytes with the first one on top.
PPDUI_FOLDING_TARGET inline __m128i LoadReversed(const unsigned char* p) {
    const __m128i reverse = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), reverse);
}

// A_high k_high + A_low k_low.
PPDUI_FOLDING_TARGET inline __m128i Fold(__m128i a, __m128i k) {
    return _mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x11), _mm_clmulepi64_si128(a, k, 0x00));
}

PPDUI_FOLDING_TARGET std::uint16_t CrcByFolding(const unsigned char* data, std::size_t size) {
    auto load = LoadReversed;
    auto fold = Fold;
    const __m128i by512 = _mm_set_epi64x(static_cast<long long>(PowerModPolynomial(576)),
                                         static_cast<long long>(PowerModPolynomial(512)));
    const __m128i by128 = _mm_set_epi64x(static_cast<long long>(PowerModPolynomial(192)),
                                         static_cast<long long>(PowerModPolynomial(128)));
    const unsigned char* p = data;
    const unsigned char* const end = data + size;
    // Four lanes of 16 bytes each, folded over 64 bytes at a time.
    __m128i a0 = load(p), a1 = load(p + 16), a2 = load(p + 32), a3 = load(p + 48);
    for (p += 64; end - p >= 64; p += 64) {
        a0 = _mm_xor_si128(fold(a0, by512), load(p));
        a1 = _mm_xor_si128(fold(a1, by512), load(p + 16));
        a2 = _mm_xor_si128(fold(a2, by512), load(p + 32));
        a3 = _mm_xor_si128(fold(a3, by512), load(p + 48));
    }
    __m128i a = _mm_xor_si128(fold(a0, by128), a1);
    a = _mm_xor_si128(fold(a, by128), a2);
    a = _mm_xor_si128(fold(a, by128), a3);
    for (; end - p >= 16; p += 16)
        a = _mm_xor_si128(fold(a, by128), load(p));
    alignas(16) unsigned char bytes[16];
    const __m128i reverse = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes), _mm_shuffle_epi8(a, reverse));
    const std::uint16_t crc = CrcByTables(0, bytes, sizeof bytes);
    return CrcByTables(crc, p, static_cast<std::size_t>(end - p));
}

bool CanFold() {
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
    return can;
}

#endif

}  // namespace

std::uint16_t Crc16(const unsigned char* data, std::size_t size) {
#ifdef PPDUI_CRC_FOLDING
    // Folding pays from a few hundred bytes on; it needs 64 to start.
    if (size >= 256 && CanFold()) return CrcByFolding(data, size);
#endif
    return CrcByTables(0, data, size);
}

}  // namespace description
