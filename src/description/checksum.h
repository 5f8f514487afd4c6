// The checksum of a PPD file's bytes, kept in its packed description.
#pragma once

#include <cstddef>
#include <cstdint>

namespace description {

// CRC-16 with polynomial 0x1021, initial value 0, most significant bit first.
std::uint16_t Crc16(const unsigned char* data, std::size_t size);

}  // namespace description
