#pragma once
// The text field families: narrow strings, pooled strings, wide (UTF-16) strings and lists
// of each. They give every text member its text form (UTF-8 for wide text), text-document
// and binary-file forms and DOM form through two abstract accessors, Get and Set, that the
// concrete classes (CRTTIFieldStringNative.h, local fields) provide. These abstract classes
// have no buffer form (0 everywhere); the concrete classes add it.
#include "platform/basekit/compat/Types.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/CRTTIField.h"

namespace rtti {

using WString = kvl::string_base<wchar16>;
using StringVector = kvl::vector<kvl::string_base<char>, kvl::vector_allocators::heap_allocator<kvl::string_base<char>>, 1>;
using WStringVector = kvl::vector<WString, kvl::vector_allocators::heap_allocator<WString>, 1>;
using PStringVector = kvl::vector<kvl::pstring>;

namespace detail {

// Buffer form of one narrow text: the bytes and a NUL. Bytes written (length + 1), or 0 with
// nothing written when `capacity` is smaller.
int StringToBuffer(const kvl::string_base<char>& text, char* out, int capacity);
// Reads up to the first NUL (a null buffer reads as empty); answers length + 1.
int StringFromBuffer(const char* in, kvl::string_base<char>& out);
// The same with 16-bit little-endian units and a 16-bit NUL: 2 * (length + 1) bytes.
int WStringToBuffer(const WString& text, char* out, int capacity);
int WStringFromBuffer(const char* in, WString& out);
// Counted list of narrow texts: u32 count, then per element u32 byte length and the bytes.
int StringListBufferSize(const StringVector& list);
int StringListBufferSize(const PStringVector& list);
// Bytes written, or 0 when the capacity runs out before the end.
int StringListToBuffer(const StringVector& list, char* out, int capacity);
int StringListToBuffer(const PStringVector& list, char* out, int capacity);
// Replaces `out` with the list at `in`; answers the bytes read.
int StringListFromBuffer(const char* in, StringVector& out);
int StringListFromBuffer(const char* in, PStringVector& out);
// Size of the record at `in` when it lies wholly within `available` bytes; -1 when it does
// not (no NUL, a count or length running past the end).
int StringRecordSize(const char* in, int available);
int WStringRecordSize(const char* in, int available);
int StringListRecordSize(const char* in, int available);
// FromBuffer of `field` after checking the record with `measure`; -1 (error logged,
// nothing stored) when it runs past `available`.
int BoundedStringFromBuffer(const CRTTIField& field, CRTTIObject* obj, const char* in, int available,
                            int (*measure)(const char*, int));

}  // namespace detail
}  // namespace rtti

// A narrow text member (kvl::string_base<char>). Text form: the text itself, unquoted.
class CRTTIFieldString : public CRTTIField {
 public:
  using ValueType = kvl::string_base<char>;
  using SetArg = kvl::string_const<char>;

  CRTTIFieldString();
  CRTTIFieldString(const CRTTIFieldString&) = default;
  // Rebuilds a stored descriptor: the field's members only (see CRTTIField).
  explicit CRTTIFieldString(ClassReaderResolve const& image) : CRTTIField(image) {}

  // Assigns the text into the kvl::string_base<char> living at `out`; true.
  bool GetValueInternal(const CRTTIObject& obj, void* out) const override;
  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  // A null text stores the empty text.
  void FromString(CRTTIObject* obj, const char* text) const override;
  // Byte-for-byte, case-sensitive.
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // One stored string; a string running past the end logs an error and keeps the value.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  // Writes the NUL-terminated text at `in` as one DOM string; answers length + 1.
  int FromBufferToDom(dom::IWriter& out, const char* in) const override;
  // A new virtual text field, owned by the caller; null when out of memory.
  CRTTIField* CreateVirtualField() const override;

  // Plain copies; a null text gives the empty string.
  static void ConvertFromString(const char* text, kvl::string_base<char>& out);
  static kvl::string_base<char> ConvertToString(const kvl::string_base<char>& value);

  virtual void Get(const CRTTIObject* obj, kvl::string_base<char>& out) const = 0;
  virtual void Set(CRTTIObject* obj, kvl::string_const<char> value) const = 0;
};

// A pooled (interned) text member; the text accessors go through the pooled ones.
class CRTTIFieldPString : public CRTTIFieldString {
 public:
  using ValueType = kvl::pstring;
  using SetArg = const kvl::pstring&;

  CRTTIFieldPString();
  CRTTIFieldPString(const CRTTIFieldPString&) = default;
  explicit CRTTIFieldPString(ClassReaderResolve const& image) : CRTTIFieldString(image) {}

  // Writes the pooled handle at `out`; true.
  bool GetValueInternal(const CRTTIObject& obj, void* out) const override;
  CRTTIField* CreateVirtualField() const override;

  // Copies the pooled text.
  void Get(const CRTTIObject* obj, kvl::string_base<char>& out) const final;
  // Interns the text (the empty pooled string for empty text).
  void Set(CRTTIObject* obj, kvl::string_const<char> value) const final;
  virtual void Get(const CRTTIObject* obj, kvl::pstring& out) const = 0;
  virtual void Set(CRTTIObject* obj, const kvl::pstring& value) const = 0;
};

// A wide text member (UTF-16 units). Text form: UTF-8.
class CRTTIFieldWString : public CRTTIField {
 public:
  using ValueType = rtti::WString;
  using SetArg = kvl::string_const<wchar16>;

  CRTTIFieldWString();
  CRTTIFieldWString(const CRTTIFieldWString&) = default;

  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  void FromString(CRTTIObject* obj, const char* text) const override;
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // One stored wide string; a string running past the end logs an error and keeps the value.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  CRTTIField* CreateVirtualField() const override;

  // UTF-8 to UTF-16 and back; a null text gives the empty string.
  static void ConvertFromString(const char* text, rtti::WString& out);
  static kvl::string_base<char> ConvertToString(const rtti::WString& value);

  virtual void Get(const CRTTIObject* obj, rtti::WString& out) const = 0;
  virtual void Set(CRTTIObject* obj, kvl::string_const<wchar16> value) const = 0;
};

// Lists of texts. Text form: every element followed by ';' ("a;b;"); read back split at
// ';', LF, CR or TAB, empty pieces kept, a non-empty tail kept. Documents hold one "Str"
// child per element; files a u32 count and the strings.
class CRTTIFieldStringVector : public CRTTIField {
 public:
  using ValueType = rtti::StringVector;
  using SetArg = const rtti::StringVector&;

  CRTTIFieldStringVector();
  CRTTIFieldStringVector(const CRTTIFieldStringVector&) = default;

  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  void FromString(CRTTIObject* obj, const char* text) const override;
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // A count that the rest of the file cannot hold, or a string past the end, logs an error
  // and keeps the value.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  CRTTIField* CreateVirtualField() const override;

  void ConvertFromString(const char* text, rtti::StringVector& out) const;
  kvl::string_base<char> ConvertToString(const rtti::StringVector& value) const;

  virtual void Get(const CRTTIObject* obj, rtti::StringVector& out) const = 0;
  virtual void Set(CRTTIObject* obj, const rtti::StringVector& value) const = 0;
};

class CRTTIFieldWStringVector : public CRTTIField {
 public:
  using ValueType = rtti::WStringVector;
  using SetArg = const rtti::WStringVector&;

  CRTTIFieldWStringVector();
  CRTTIFieldWStringVector(const CRTTIFieldWStringVector&) = default;

  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  void FromString(CRTTIObject* obj, const char* text) const override;
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // u32 count then wide strings; bad counts and truncation log an error and keep the value.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  CRTTIField* CreateVirtualField() const override;

  // Split as the narrow list does, the non-empty tail included.
  void ConvertFromString(const char* text, rtti::WStringVector& out) const;
  kvl::string_base<char> ConvertToString(const rtti::WStringVector& value) const;

  virtual void Get(const CRTTIObject* obj, rtti::WStringVector& out) const = 0;
  virtual void Set(CRTTIObject* obj, const rtti::WStringVector& value) const = 0;
};

class CRTTIFieldPStringVector : public CRTTIField {
 public:
  using ValueType = rtti::PStringVector;
  using SetArg = const rtti::PStringVector&;

  CRTTIFieldPStringVector();
  CRTTIFieldPStringVector(const CRTTIFieldPStringVector&) = default;

  kvl::string_base<char> ToString(const CRTTIObject* obj) override;
  void FromString(CRTTIObject* obj, const char* text) const override;
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override;
  void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const override;
  // The narrow list's file layout, each element interned.
  void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const override;
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  CRTTIField* CreateVirtualField() const override;

  void ConvertFromString(const char* text, rtti::PStringVector& out) const;
  kvl::string_base<char> ConvertToString(const rtti::PStringVector& value) const;

  virtual void Get(const CRTTIObject* obj, rtti::PStringVector& out) const = 0;
  virtual void Set(CRTTIObject* obj, const rtti::PStringVector& value) const = 0;
};
