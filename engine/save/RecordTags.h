#pragma once

#include <cstdint>

// The record and member-kind numbers of the binary record stream.
namespace gx::save::tag {

inline constexpr uint8_t kHeader = 0x00;
inline constexpr uint8_t kClassWithMembersAndTypes = 0x05;
inline constexpr uint8_t kMemberReference = 0x09;
inline constexpr uint8_t kObjectNull = 0x0A;
inline constexpr uint8_t kMessageEnd = 0x0B;
inline constexpr uint8_t kLibrary = 0x0C;
inline constexpr uint8_t kArraySinglePrimitive = 0x0F;

inline constexpr uint8_t kKindPrimitive = 0x00;
inline constexpr uint8_t kKindPrimitiveArray = 0x07;

}  // namespace gx::save::tag
