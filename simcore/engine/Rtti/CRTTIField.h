#pragma once
// CRTTIField: the value-independent part of every reflected field's descriptor (name,
// former name, type code, behaviour and editor flags, metadata string, owner class and
// per-class defaults). The typed field families derive from it and supply the pure value
// operations. Descriptors are written while their class registers and read afterwards; no
// operation locks.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/ERTTIFlags.h"
#include "simcore/engine/Rtti/ERTTIType.h"
#include "simcore/engine/Rtti/Fwd.h"

class CRTTIField {
 public:
  // Which replication group a field's value belongs to (fixed, dynamic or individual size).
  enum ESizeType : std::uint8_t { SIZE_STATIC = 0, SIZE_DYNAMIC = 1, SIZE_INDIVIDUAL = 2 };

  // One field value held outside any object, without a type tag: the field's m_Type says
  // what the 64 bytes hold. Its layout is the field's buffer layout. A variant holding an
  // RTTI_TYPE_STRING value owns that string and must be released with Release().
  class Variant {
   public:
    Variant();
    // Stores the bytes of a plain value at offset 0; the other bytes keep their contents.
    template <class T>
    void Set(const T& value) {
      static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 64);
      std::memcpy(m_Bytes, &value, sizeof(T));
    }
    template <class T>
    void Construct(const T& value) {
      Set(value);
    }
    // Copy-assigns into the string held at offset 0.
    void SetString(kvl::string_const<char> text);
    // Move- or copy-constructs a string at offset 0 (over bytes holding no string); move-
    // assigns into the string already held there; all 64 bytes zero.
    void Construct(kvl::string_base<char>&& text);
    void Construct(kvl::string_const<char> text);
    void Set(kvl::string_base<char>&& text);
    void Set(std::nullptr_t);
    // `long` is a 32-bit value in the stored layouts whatever the platform's width: 4 bytes.
    void Set(long value);
    void Set(unsigned long value);
    void Construct(long value) { Set(value); }
    void Construct(unsigned long value) { Set(value); }

    // --- Conversions by the kind of `field` (its m_Type; enums also use its enumeration).
    // Never fail loudly: unknown kinds give "" or leave the value, short buffers give 0.
    kvl::string_base<char> ToString(const CRTTIField* field) const;
    void FromString(const CRTTIField* field, const kvl::string_base<char>& text);
    // Bytes written; 0 when `capacity` is below the value's size or the kind has no
    // buffer form. A string is copy-constructed in the buffer (its owner releases it).
    unsigned ToBuffer(void* out, unsigned capacity, const CRTTIField* field) const;
    // Bytes read; 0 when `length` is below the value's size or the kind has no buffer form.
    unsigned FromBuffer(const void* in, unsigned length, const CRTTIField* field);
    // Value equality by kind; floating components compare equal when unordered (NaN).
    bool IsEqual(const Variant& other, const CRTTIField* field) const;
    // The raw 64 bytes.
    void LoadData(fs::ifile& file);
    void SaveData(fs::ifile& file) const;
    // Copies the 64 bytes (a string is then shared: release only one of the two).
    Variant& operator=(Variant&& other) noexcept;
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    // Destroys the held string for RTTI_TYPE_STRING; nothing for other types.
    void Release(ERTTIType type);

    // The string held at offset 0 (valid for RTTI_TYPE_STRING only).
    kvl::string_base<char>& String();
    const kvl::string_base<char>& String() const;
    template <class T>
    T Get() const {
      static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 64);
      T v;
      std::memcpy(&v, m_Bytes, sizeof(T));
      return v;
    }
    void* Data() { return m_Bytes; }
    const void* Data() const { return m_Bytes; }

   private:
    alignas(16) unsigned char m_Bytes[64];
  };
  static_assert(sizeof(kvl::string_base<char>) == 8);

  // A destination of a virtual field: the field it forwards to and its index.
  struct SVirtualFieldDestination {
    const CRTTIField* m_Field = nullptr;
    unsigned m_Index = 0;
  };

  using StringList = kvl::vector<kvl::string_base<char>>;
  // Accepted by Initialize and unused by the base.
  using InitCallback = void (*)(StringList&, StringList&);

  CRTTIField();
  // Copies every member; the copy starts without per-class defaults (each descriptor frees
  // its own list).
  CRTTIField(const CRTTIField& other);
  // Rebuilds a stored descriptor from its class block: S name, V1 init flags, V1 precision,
  // V2 type, V4 flags, V8 editor flags, S init string, S owner class name (empty: none),
  // S previous name, S subtype. No per-class defaults. A short block or an unknown owner
  // class logs an error; members not read keep their defaults.
  explicit CRTTIField(ClassReaderResolve const& image);
  CRTTIField& operator=(const CRTTIField&) = delete;
  virtual ~CRTTIField();

  // Sets name and init flags and parses the metadata string; false for a malformed string
  // (items before the fault stay applied).
  bool Initialize(kvl::string_const<char> name, kvl::string_const<char> info, std::uint8_t initFlags,
                  InitCallback callback = nullptr);

  // --- Names
  // The name's characters; "" when unset.
  const char* GetName() const { return m_Name.c_str(); }
  // The former name's characters; "" when unset.
  const char* GetPreviousName() const { return m_PreviousName.c_str(); }
  const kvl::pstring& GetNameRef() const { return m_Name; }
  const kvl::pstring& GetPName() const { return m_Name; }
  const kvl::pstring& GetPreviousPName() const { return m_PreviousName; }
  // Exact, case-sensitive name compare; a null name matches an unnamed field.
  bool CmpName(const char* name) const;

  // --- Accessors
  ERTTIType GetType() const { return m_Type; }
  std::uint32_t GetFlags() const { return m_Flags; }
  ERTTIEditFlags GetEditFlags() const { return m_EditFlags; }
  std::uint8_t GetInitFlags() const { return m_InitFlags; }
  std::uint8_t GetPrecision() const { return m_Precision; }
  const kvl::pstring& GetInitString() const { return m_InitString; }
  const CRTTI* GetOwnerClass() const { return m_OwnerClass; }
  void SetOwnerClass(const CRTTI* owner) { m_OwnerClass = owner; }

  bool IsEditable() const { return Flag(RTTI_FLAG_EDIT); }
  void SetEditable(bool on) const { SetFlag(RTTI_FLAG_EDIT, on); }
  bool IsExposed() const { return Flag(RTTI_FLAG_EXPOSE); }
  void SetExposed(bool on) const { SetFlag(RTTI_FLAG_EXPOSE, on); }
  bool IsSerialize() const { return Flag(RTTI_FLAG_SERIALIZE); }
  void SetSerialize(bool on) const { SetFlag(RTTI_FLAG_SERIALIZE, on); }
  bool IsSaveGameField() const { return Flag(RTTI_FLAG_SAVEGAME); }
  bool IsPStorageField() const { return (m_Flags & (RTTI_FLAG_SAVEGAME | RTTI_FLAG_STORAGE)) != 0; }
  bool IsReplicated() const { return Flag(RTTI_FLAG_REPLICATE); }
  bool IsProperty() const { return Flag(RTTI_FLAG_PROPERTY); }
  bool IsPropertyIn() const { return AllFlags(RTTI_FLAG_PROPERTY | RTTI_FLAG_PROPERTY_IN); }
  bool IsPropertyOut() const { return AllFlags(RTTI_FLAG_PROPERTY | RTTI_FLAG_PROPERTY_OUT); }
  bool IsMutable() const { return Flag(RTTI_FLAG_MUTABLE); }
  void SetMutable(bool on) const { SetFlag(RTTI_FLAG_MUTABLE, on); }
  bool IsExpanded() const { return Flag(RTTI_FLAG_EXPANDED); }
  void SetExpanded(bool on) const { SetFlag(RTTI_FLAG_EXPANDED, on); }
  bool IsPresetFlagSet() const { return Flag(RTTI_FLAG_PRESET); }
  void SetPresetFlag(bool on) const { SetFlag(RTTI_FLAG_PRESET, on); }
  bool IsVirtual() const { return Flag(RTTI_FLAG_VIRTUAL); }
  bool IsGamescript() const { return Flag(RTTI_FLAG_GAMESCRIPT); }
  void SetGamescript(bool on) const { SetFlag(RTTI_FLAG_GAMESCRIPT, on); }
  bool IsQuestField() const { return Flag(RTTI_FLAG_QUEST); }
  bool IsPipeInternal() const { return Flag(RTTI_FLAG_PIPE_INTERNAL); }
  void SetPipeInternal(bool on) const { SetFlag(RTTI_FLAG_PIPE_INTERNAL, on); }
  bool IsFieldInternal() const { return Flag(RTTI_FLAG_FIELD_INTERNAL); }

  bool IsMessagePipe() const { return IsMessagePipeIn() || IsMessagePipeOut(); }
  bool IsMessagePipeIn() const { return m_Type == RTTI_TYPE_MESSAGE_PIPE_IN; }
  bool IsMessagePipeOut() const { return m_Type == RTTI_TYPE_MESSAGE_PIPE_OUT; }
  bool HasStaticSize() const { return GetSizeType() == SIZE_STATIC; }
  bool HasDynamicSize() const { return GetSizeType() == SIZE_DYNAMIC; }
  bool HasIndividualSize() const { return GetSizeType() == SIZE_INDIVIDUAL; }

  // --- Default values (per class, searched along the class chain)
  // The default for objects of `cls`; false (out unspecified) when there is none.
  bool GetDefaultValue(const CRTTI* cls, Variant& out) const;
  // Writes the default for `cls` into obj's field; nothing when there is none.
  void RestoreDefaultValue(const CRTTI* cls, CRTTIObject* obj) const;
  // Inserts or replaces the entry of `cls`; true when an entry was inserted.
  bool SetDefaultValue(const CRTTI* cls, std::int8_t value);
  bool SetDefaultValue(const CRTTI* cls, int value);
  bool SetDefaultValue(const CRTTI* cls, float value);
  bool SetDefaultValue(const CRTTI* cls, double value);
  bool SetDefaultValue(const CRTTI* cls, kvl::string_const<char> value);
  bool SetDefaultValue(const CRTTI* cls, __int64 value);
  // Raw plain value of up to 64 bytes (vectors, matrices, pointer-sized values).
  bool SetDefaultValueBytes(const CRTTI* cls, const void* bytes, std::size_t size);
  // Parses "%d" / "%u" text as a 32-bit default; an empty or unreadable text sets nothing
  // (false).
  bool SetDefaultValueSigned(const CRTTI* cls, const char* text);
  bool SetDefaultValueUnsigned(const CRTTI* cls, const char* text);

  // --- Virtual operations (slot order is relied on by the typed families)
  virtual kvl::pstring GetSubtype() const { return m_Subtype; }
  virtual bool IsValid(const CRTTIObject*) const { return true; }
  virtual const CRTTIField** GetDestinationForField(const CRTTIField*) { return nullptr; }
  // Reads the field into raw memory shaped like a variant; false for non-variant types.
  virtual bool GetValueInternal(const CRTTIObject& obj, void* out) const;
  // The default object that serves `cls` for this field; null when there is none.
  virtual const CRTTIObject* GetDefaultObject(const CRTTI& cls) const;
  // The per-class default entry serving `cls`; null when there is none.
  virtual Variant* GetFieldDefaultVariantPtr(const CRTTI& cls) const;
  virtual bool HasDefaultValue(const CRTTI* cls) const;
  virtual cbs::prop::IProperty* GetProperty(const CRTTIObject*) const { return nullptr; }
  virtual kvl::string_base<char> ToString(const CRTTIObject* obj) = 0;
  virtual void FromString(CRTTIObject* obj, const char* text) const = 0;
  // True when the field's value equals the text.
  virtual bool CompareStringA(const CRTTIObject* obj, const char* text) const = 0;
  virtual bool CallOnFieldChanged(CRTTIObject*, bool) const { return false; }
  // False for a null object; else the object's own answer.
  virtual bool GetValidValuesEditor(CRTTIObject* obj, kvl::vector<kvl::string_base<char>>& values,
                                    kvl::vector<kvl::string_base<char>>& texts) const;
  virtual void Load(CRTTIObject* obj, ITextDeserializer& in, IPtrResolver& resolver, bool notify) const = 0;
  virtual void Load(CRTTIObject* obj, fs::ifile& in, IPtrResolver& resolver, bool notify) const = 0;
  virtual ESizeType GetSizeType() const { return SIZE_STATIC; }
  // The byte range of the value inside the object; false when it is not plainly in memory.
  virtual bool GetDataRange(unsigned* offset, unsigned* size) const;
  // Bytes written, at most `capacity`.
  virtual int ToBuffer(const CRTTIObject* obj, char* out, int capacity) const = 0;
  // Bytes read.
  virtual int FromBuffer(CRTTIObject* obj, const char* in) const = 0;
  virtual int GetBufferDataSize(const CRTTIObject* obj) const = 0;
  virtual int FromBufferToDom(dom::IWriter&, const char*) const { return 0; }
  // Through text; false when either object is null.
  virtual bool Copy(CRTTIObject* dst, const CRTTIObject* src) const;
  virtual bool Exchange(CRTTIObject* a, CRTTIObject* b) const;
  virtual bool IsPrivateObject() const { return false; }
  virtual const kvl::string_base<char> ClampString(const char* text) const;
  // A new virtual field of the same value type, owned by the caller; null when the type has
  // none.
  virtual CRTTIField* CreateVirtualField() const { return nullptr; }
  // The base takes no destinations: false, with a message appended to `errors` when given.
  virtual bool AddVirtualFieldDestination(const CRTTIField* destination, unsigned index,
                                          kvl::string_base<char>* errors);
  virtual bool SetVirtualFieldRTTI(const CRTTI*) { return false; }
  virtual const CRTTI* GetVirtualFieldRTTI() const { return nullptr; }
  virtual void GetVirtualFieldDestinations(kvl::vector<SVirtualFieldDestination>&) const {}
  // False for a non-virtual field; otherwise takes the destination's SIMPLE bit and, unless
  // marked OVERRIDE, its editor flags.
  virtual bool OverwriteVirtualFieldFlags(const CRTTIField* destination);
  virtual const CRTTI* GetPtrClass() const { return nullptr; }
  virtual void GetUserDataLayoutIds(const CRTTIObject*, kvl::vector<unsigned char>&) const {}
  virtual const CRTTIField* GetLinkedVectorField() const { return nullptr; }
  virtual void ReleaseUnusedMemory() {}
  // Writes ToString(obj) as one string value.
  virtual void WriteToDom(dom::IWriter& out, const CRTTIObject* obj) const;
  // Reads array element 1 as text into FromString.
  virtual void ReadFromDom(const dom::IReader::Array& in, CRTTIObject* obj) const;

 protected:
  // One metadata item; the base handles f, e and n and accepts every key (true).
  virtual bool ParseInitToken(char key, const char* value);
  // One behaviour-flag token of an f item.
  virtual void ParseFlagsTokenData(const char* token, std::size_t length);
  // One editor-flag token of an e item, applied to the accumulator.
  virtual void ParseEditorFlagsTokenData(ERTTIEditFlags& acc, const char* token, std::size_t length);

 public:
  // Differences from `other` as report lines; empty when they agree.
  virtual kvl::string_base<char> ClassWriterCompare(const CRTTI* lhsClass, const CRTTI* rhsClass,
                                                    const CRTTIField& other) const;

 protected:
  // Reads a default object's field into a variant; false for non-variant types.
  bool GetValueFromDefaultObject(const CRTTI& cls, Variant& out) const;
  // Reads obj's field into a variant through the typed Get (see GetValueInternal).
  bool GetValue(const CRTTIObject& obj, Variant& out) const;
  void AssignName(kvl::string_const<char> name, std::uint8_t unused);
  static const char* ExtractClassName(const CRTTI* cls);
  void SetPrecision(int precision) { m_Precision = static_cast<std::uint8_t>(precision); }
  void SetPropertyFlag();
  void SetVirtualFlag();

  bool Flag(std::uint32_t bit) const { return (m_Flags & bit) != 0; }
  bool AllFlags(std::uint32_t bits) const { return (m_Flags & bits) == bits; }
  void SetFlag(std::uint32_t bit, bool on) const {
    if (on)
      m_Flags |= bit;
    else
      m_Flags &= ~bit;
  }

  struct SDefaultEntry;
  using DefaultList = kvl::vector<SDefaultEntry*>;
  // Entry of `cls` (created when missing when `create`); `inserted` reports a new one.
  SDefaultEntry* DefaultEntryFor(const CRTTI* cls, bool create, bool& inserted);
  // The class a default entry serves; null for a null entry.
  static const CRTTI* DefaultEntryClass(const SDefaultEntry* entry);

  kvl::pstring m_Name;
  std::uint8_t m_InitFlags = 0;
  std::uint8_t m_Precision = 6;
  ERTTIType m_Type = RTTI_TYPE_VOID;  // set by the derived constructor
  mutable std::uint32_t m_Flags = RTTI_FLAGS_DEFAULT;
  ERTTIEditFlags m_EditFlags = 0;
  kvl::pstring m_InitString;
  const CRTTI* m_OwnerClass = nullptr;
  DefaultList* m_Defaults = nullptr;
  kvl::pstring m_PreviousName;
  kvl::pstring m_Subtype;
};
