/*
 * Names the one-byte codes that tag records, member types, primitives and array shapes, along with
 * the library and class names used in streams. The parser casts raw bytes to these enums, so their
 * numbers are the stored format and must not change.
 */
#pragma once
// Constants of the binary object serialisation format (MS-NRBF).
#include <cstdint>
#include <string_view>

namespace engine::serial::nrbf {

// The method call codes are listed so that the parser can refuse them with their own message.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// The codes run from 0 to 7 without a gap, which the parser's single upper-bound check relies on.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// The three Offset shapes store a lower bound per dimension after the lengths.
enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// The library our record classes are declared in, as the class records name it.
inline constexpr std::string_view kLibraryName = "Kelvaris.Client, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kCoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// A full name continues with the element type in double brackets.
inline constexpr std::string_view kListClassPrefix = "System.Collections.Generic.List`1";

}  // namespace engine::serial::nrbf
