#pragma once
// Data contracts of SOAP services: the contract base TRemotable, the value
// objects TXSDecimal and TXSDateTime, and the type descriptions from which
// the serializer writes and reads contracts, lists and enumerations.
//
// A contract is declared once, as an ordered member list, and that list
// yields both the C++ class and its description:
//
//   #define MY_Protocolos(M)
//       M(Optional, net::Owned<Pessoa>, Destinatario, net::Nillable)
//       M(Optional, int32_t, protocoloIntegracao, 0)
//       M(Required, std::string, Codigo, 0)
//   (each line of the list ending in a backslash)
//   NET_REMOTABLE(Protocolos, MY_Protocolos)        // in the header
//   NET_REMOTABLE_IMPL(Protocolos, MY_Protocolos)   // in one .cpp
//
// An optional member X gets X(), SetX(v) (which marks it set) and
// X_Specified(); a required member is a public field X, always written.
// Member types: std::string, int32_t, int64_t, int16_t (short), uint8_t
// (unsignedByte), bool, double, net::Owned<TXSDecimal>,
// net::Owned<TXSDateTime>, rtl::Variant (anyType), net::TXMLData (an element
// carried as it stands, such as a reference to the XML Schema "schema"
// element), an enumeration declared
// with NET_ENUM, net::Owned<Contract>, net::List<...> of these, and
// std::optional<value> for a nillable value (empty: written as nil).
//
// A contract that extends another carries the base's members first, each
// written in the namespace of the contract that declares it:
//   NET_REMOTABLE_DERIVED(Filho, Pai, MY_Filho)        // header
//   NET_REMOTABLE_DERIVED_IMPL(Filho, Pai, MY_Filho)   // one .cpp
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Variant.h"

namespace net {

class TRemotable;
class XmlOut;
class XmlIn;

// A malformed answer, an unregistered type or a value that does not convert.
class ESOAPDomConvertError : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "ESOAPDomConvertError"; }
};

enum MemberFlags : unsigned { NoFlags = 0, Nillable = 1 };

// ---- owned objects ----------------------------------------------------------
// Deletes through a function chosen where the object was made, so that a
// contract can hold, take and free members whose classes it only
// forward-declares (contracts refer to each other in cycles).
template <class T>
struct OwnedDeleter {
    void (*fn)(T*) = nullptr;
    OwnedDeleter() = default;
    OwnedDeleter(std::default_delete<T>) : fn([](T* p) { delete p; }) {}  // NOLINT: implicit on purpose
    void operator()(T* p) const {
        if (p && fn) fn(p);
    }
};
template <class T>
using Owned = std::unique_ptr<T, OwnedDeleter<T>>;
template <class T>
using List = std::vector<T>;

template <class T, class... A>
Owned<T> MakeOwned(A&&... a) {
    return Owned<T>(new T(std::forward<A>(a)...), OwnedDeleter<T>(std::default_delete<T>()));
}

// ---- type descriptions ------------------------------------------------------
struct TypeInfo {
    enum class Kind { Scalar, Enum, Class, List, Element };
    TypeInfo(Kind k, std::string n) : kind(k), name(std::move(n)) {}
    virtual ~TypeInfo() = default;
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;
    Kind kind;
    std::string name;  // the C++ (internal) name
};

// XML Schema built-in types; name is the schema's ("string", "int", ...).
struct ScalarTypeInfo : TypeInfo {
    explicit ScalarTypeInfo(std::string xsd) : TypeInfo(Kind::Scalar, std::move(xsd)) {}
};

// A member whose value is one whole XML element, written in place of the
// member's own element.
struct ElementTypeInfo : TypeInfo {
    ElementTypeInfo() : TypeInfo(Kind::Element, "XMLData") {}
};

struct EnumTypeInfo : TypeInfo {
    EnumTypeInfo(std::string n, std::vector<std::string> v) : TypeInfo(Kind::Enum, std::move(n)), values(std::move(v)) {}
    std::vector<std::string> values;  // in declaration order; index = value
    const std::string& NameOf(int value) const;       // ESOAPDomConvertError when out of range
    int ValueOf(std::string_view name) const;         // -1 when not listed
};

struct ListTypeInfo : TypeInfo {
    ListTypeInfo(std::string n, const TypeInfo& i) : TypeInfo(Kind::List, std::move(n)), item(&i) {}
    const TypeInfo* item;
};

// A member's description. The accessors are plain functions made per
// member from its field's address, so that describing a contract costs no
// type-erased callables.
struct ClassTypeInfo;
struct MemberInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    const ClassTypeInfo* owner = nullptr;  // the contract that declares it
    bool optional = true;
    bool readsNil = false;  // a nillable value: a nil element is read as empty
    unsigned flags = 0;
    bool (*isSet)(const TRemotable&) = nullptr;               // required: always true
    void (*write)(const TRemotable&, XmlOut&) = nullptr;      // the element's content
    void (*read)(TRemotable&, XmlIn&) = nullptr;              // stores and marks set
};

struct ClassTypeInfo : TypeInfo {
    ClassTypeInfo(std::string n, TRemotable* (*make)(), std::vector<MemberInfo> m)
        : TypeInfo(Kind::Class, std::move(n)), create(make), members(std::move(m)) {}
    TRemotable* (*create)();
    std::vector<MemberInfo> members;  // wire order, the base's first
    const ClassTypeInfo* base = nullptr;
    const MemberInfo* FindMember(std::string_view name) const;
};

// ---- TRemotable -------------------------------------------------------------
class TRemotable {
public:
    TRemotable() = default;
    virtual ~TRemotable() = default;
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;
    virtual const ClassTypeInfo& GetClassInfo() const = 0;
};

// ---- value objects ----------------------------------------------------------
// An exact decimal held in its XML Schema lexical form.
class TXSDecimal {
public:
    TXSDecimal() = default;
    // From an exact decimal text ("-1234.50", "," accepted as the separator);
    // EConvertError when it is no decimal number.
    void SetAsBcd(std::string_view decimal);
    void SetAsBcd(double value);  // the shortest text that reads back as value
    const std::string& AsBcd() const { return text_; }
    double AsDouble() const;
    std::string NativeToXS() const { return text_; }
    void XSToNative(std::string_view text) { SetAsBcd(text); }

private:
    std::string text_ = "0";
};

// A date-time written as an XML Schema dateTime; a zone suffix read from an
// answer ("Z", "-03:00") is kept and written back.
class TXSDateTime {
public:
    TXSDateTime() = default;
    rtl::TDateTime AsDateTime() const { return value_; }
    void SetAsDateTime(rtl::TDateTime v) { value_ = v; }
    const std::string& Zone() const { return zone_; }
    void SetZone(std::string zone) { zone_ = std::move(zone); }
    std::string NativeToXS() const;
    void XSToNative(std::string_view text);  // EConvertError on a malformed value

private:
    rtl::TDateTime value_ = 0.0;
    std::string zone_;
};

// One XML element as text, with the namespace declarations it needs (a
// schema document that an answer carries beside its data). Written, it
// must be one well-formed element named after the member; read, it holds
// the element found, self-contained.
struct TXMLData {
    std::string XML;
};

// ---- the serializer's side of a value ---------------------------------------
// What a member's codec sees of the element it writes or reads.
class XmlOut {
public:
    virtual ~XmlOut() = default;
    virtual void Text(std::string_view text) = 0;
    virtual void Nil() = 0;
    virtual void Members(const TRemotable& contract) = 0;
    virtual void AnyValue(const rtl::Variant& value) = 0;
    // One whole element given as text, in place of the member's own.
    virtual void Element(std::string_view xml) = 0;
    // A list of `count` items follows (SOAP encoding declares the count).
    virtual void BeginList(const TypeInfo& /*itemType*/, size_t /*count*/) {}
    virtual void BeginItem(const TypeInfo& itemType) = 0;
    virtual void EndItem() = 0;
};

class XmlIn {
public:
    virtual ~XmlIn() = default;
    virtual bool IsNil() const = 0;
    virtual std::string Text() const = 0;
    virtual void Members(TRemotable& contract) = 0;
    virtual rtl::Variant AnyValue() const = 0;
    // The element itself as text, with the namespaces it uses declared on it.
    virtual std::string Element() const = 0;
    virtual size_t ItemCount() const = 0;
    virtual XmlIn& Item(size_t index) = 0;
};

// Lexical forms of the scalar kinds.
std::string FormatXS(int64_t v);
std::string FormatXS(bool v);
std::string FormatXS(double v);
int64_t ParseXSInteger(std::string_view s, int64_t lo, int64_t hi);
bool ParseXSBoolean(std::string_view s);
double ParseXSDouble(std::string_view s);

const ScalarTypeInfo& XSType(std::string_view xsdName);  // "string", "int", ...

// ---- codecs -----------------------------------------------------------------
template <class T, class = void>
struct Codec;

template <class T>
const TypeInfo& TypeOf();

template <>
struct Codec<std::string> {
    static const TypeInfo& Type() { return XSType("string"); }
    static void Write(XmlOut& o, const std::string& v) { o.Text(v); }
    static void Read(XmlIn& i, std::string& v) { v = i.Text(); }
};
template <>
struct Codec<int32_t> {
    static const TypeInfo& Type() { return XSType("int"); }
    static void Write(XmlOut& o, int32_t v) { o.Text(FormatXS(int64_t(v))); }
    static void Read(XmlIn& i, int32_t& v) { v = int32_t(ParseXSInteger(i.Text(), INT32_MIN, INT32_MAX)); }
};
template <>
struct Codec<int16_t> {
    static const TypeInfo& Type() { return XSType("short"); }
    static void Write(XmlOut& o, int16_t v) { o.Text(FormatXS(int64_t(v))); }
    static void Read(XmlIn& i, int16_t& v) { v = int16_t(ParseXSInteger(i.Text(), INT16_MIN, INT16_MAX)); }
};
template <>
struct Codec<uint8_t> {
    static const TypeInfo& Type() { return XSType("unsignedByte"); }
    static void Write(XmlOut& o, uint8_t v) { o.Text(FormatXS(int64_t(v))); }
    static void Read(XmlIn& i, uint8_t& v) { v = uint8_t(ParseXSInteger(i.Text(), 0, UINT8_MAX)); }
};
template <>
struct Codec<int64_t> {
    static const TypeInfo& Type() { return XSType("long"); }
    static void Write(XmlOut& o, int64_t v) { o.Text(FormatXS(v)); }
    static void Read(XmlIn& i, int64_t& v) { v = ParseXSInteger(i.Text(), INT64_MIN, INT64_MAX); }
};
template <>
struct Codec<bool> {
    static const TypeInfo& Type() { return XSType("boolean"); }
    static void Write(XmlOut& o, bool v) { o.Text(FormatXS(v)); }
    static void Read(XmlIn& i, bool& v) { v = ParseXSBoolean(i.Text()); }
};
template <>
struct Codec<double> {
    static const TypeInfo& Type() { return XSType("double"); }
    static void Write(XmlOut& o, double v) { o.Text(FormatXS(v)); }
    static void Read(XmlIn& i, double& v) { v = ParseXSDouble(i.Text()); }
};
template <>
struct Codec<rtl::Variant> {
    static const TypeInfo& Type() { return XSType("anyType"); }
    static void Write(XmlOut& o, const rtl::Variant& v) {
        if (v.IsNullOrEmpty()) o.Nil(); else o.AnyValue(v);
    }
    static void Read(XmlIn& i, rtl::Variant& v) { v = i.AnyValue(); }
};
template <>
struct Codec<TXMLData> {
    static const TypeInfo& Type() {
        static const ElementTypeInfo info;
        return info;
    }
    static void Write(XmlOut& o, const TXMLData& v) { o.Element(v.XML); }
    static void Read(XmlIn& i, TXMLData& v) { v.XML = i.Element(); }
};

// Decimal and date-time objects: owned by the contract, nil when absent.
template <class V>
struct XSObjectCodec {
    static void Write(XmlOut& o, const Owned<V>& v) {
        if (!v) o.Nil(); else o.Text(v->NativeToXS());
    }
    static void Read(XmlIn& i, Owned<V>& v) {
        auto d = MakeOwned<V>();
        d->XSToNative(i.Text());
        v = std::move(d);
    }
};
template <>
struct Codec<Owned<TXSDecimal>> : XSObjectCodec<TXSDecimal> {
    static const TypeInfo& Type() { return XSType("decimal"); }
};
template <>
struct Codec<Owned<TXSDateTime>> : XSObjectCodec<TXSDateTime> {
    static const TypeInfo& Type() { return XSType("dateTime"); }
};

// Enumerations: NET_ENUM declares NetEnumInfo(E), found by argument lookup.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const EnumTypeInfo& Type() { return NetEnumInfo(E{}); }
    static void Write(XmlOut& o, E v) { o.Text(Type().NameOf(static_cast<int>(v))); }
    static void Read(XmlIn& i, E& v) {
        std::string text = i.Text();
        int n = Type().ValueOf(text);
        if (n < 0) throw ESOAPDomConvertError("'" + text + "' is no value of " + Type().name);
        v = static_cast<E>(n);
    }
};

// A nillable value: empty travels as nil and a nil element reads as empty.
template <class T>
struct Codec<std::optional<T>> {
    static const TypeInfo& Type() { return Codec<T>::Type(); }
    static void Write(XmlOut& o, const std::optional<T>& v) {
        if (!v) o.Nil(); else Codec<T>::Write(o, *v);
    }
    static void Read(XmlIn& i, std::optional<T>& v) {
        if (i.IsNil()) {
            v.reset();
            return;
        }
        T t{};
        Codec<T>::Read(i, t);
        v = std::move(t);
    }
};
template <class T>
inline constexpr bool ReadsNil = false;
template <class T>
inline constexpr bool ReadsNil<std::optional<T>> = true;

template <class C>
struct Codec<Owned<C>, std::enable_if_t<std::is_base_of_v<TRemotable, C>>> {
    static const ClassTypeInfo& Type() { return C::ClassInfo(); }
    static void Write(XmlOut& o, const Owned<C>& v) {
        if (!v) o.Nil(); else o.Members(*v);
    }
    static void Read(XmlIn& i, Owned<C>& v) {
        auto c = MakeOwned<C>();
        i.Members(*c);
        v = std::move(c);
    }
};

// A contract passed as an operation parameter: the caller keeps it.
template <class C>
struct Codec<const C*, std::enable_if_t<std::is_base_of_v<TRemotable, C>>> {
    static const ClassTypeInfo& Type() { return C::ClassInfo(); }
    static void Write(XmlOut& o, const C* v) {
        if (!v) o.Nil(); else o.Members(*v);
    }
};
// Decimal and date-time parameters: the caller keeps them; none goes as nil.
template <>
struct Codec<const TXSDecimal*> {
    static const TypeInfo& Type() { return XSType("decimal"); }
    static void Write(XmlOut& o, const TXSDecimal* v) {
        if (!v) o.Nil(); else o.Text(v->NativeToXS());
    }
};
template <>
struct Codec<const TXSDateTime*> {
    static const TypeInfo& Type() { return XSType("dateTime"); }
    static void Write(XmlOut& o, const TXSDateTime* v) {
        if (!v) o.Nil(); else o.Text(v->NativeToXS());
    }
};

// The item's description is reached before this one's static is made: when
// the item is a contract still to be described, describing it may come back
// here (a vehicle's trailers are vehicles), which must not find this static
// half made.
template <class X>
const ListTypeInfo& ListTypeOf() {
    const TypeInfo& item = Codec<X>::Type();
    static const ListTypeInfo info("ArrayOf" + item.name, item);
    return info;
}

template <class X>
struct Codec<List<X>> {
    static const ListTypeInfo& Type() { return ListTypeOf<X>(); }
    static void Write(XmlOut& o, const List<X>& v) {
        o.BeginList(Codec<X>::Type(), v.size());
        for (const auto& item : v) {
            o.BeginItem(Codec<X>::Type());
            Codec<X>::Write(o, item);
            o.EndItem();
        }
    }
    static void Read(XmlIn& in, List<X>& v) {
        List<X> out;
        size_t n = in.ItemCount();
        out.reserve(n);
        for (size_t k = 0; k < n; ++k) {
            XmlIn& item = in.Item(k);
            if (item.IsNil()) continue;  // a nil entry carries nothing to hold
            X x{};
            Codec<X>::Read(item, x);
            out.push_back(std::move(x));
        }
        v = std::move(out);
    }
};

template <class T>
const TypeInfo& TypeOf() {
    return Codec<T>::Type();
}

// Name of an enumeration value and the value of a name.
template <class E>
const std::string& EnumName(E v) {
    return NetEnumInfo(E{}).NameOf(static_cast<int>(v));
}
template <class E>
bool TryEnumValue(std::string_view name, E& out) {
    int n = NetEnumInfo(E{}).ValueOf(name);
    if (n < 0) return false;
    out = static_cast<E>(n);
    return true;
}

// ---- member descriptions ----------------------------------------------------
// A contract's members are a constant table of these, one entry per member,
// read into the MemberInfo list on the description's first use (a type's
// description may not exist yet when the table is made).
struct MemberDecl {
    const char* name;  // nullptr ends the table
    const TypeInfo& (*type)();
    bool optional;
    bool readsNil;
    unsigned flags;
    bool (*isSet)(const TRemotable&);
    void (*write)(const TRemotable&, XmlOut&);
    void (*read)(TRemotable&, XmlIn&);
};
std::vector<MemberInfo> DescribeMembers(const MemberDecl* table);
// The base's members, then the table's, which the contract `owner` declares.
std::vector<MemberInfo> DescribeMembers(const ClassTypeInfo* base, const MemberDecl* table, const ClassTypeInfo& owner);

bool AlwaysSet(const TRemotable&);

template <class M>
struct FieldOf;
template <class C, class T>
struct FieldOf<T C::*> {
    using Class = C;
    using Type = T;
};

// The accessors of the member stored in Field (and, when optional, marked
// set in Flag).
template <auto Field>
struct FieldAccess {
    using C = typename FieldOf<decltype(Field)>::Class;
    using T = typename FieldOf<decltype(Field)>::Type;
    static void Write(const TRemotable& o, XmlOut& out) { Codec<T>::Write(out, static_cast<const C&>(o).*Field); }
    static void Read(TRemotable& o, XmlIn& in) {
        T v{};
        Codec<T>::Read(in, v);
        static_cast<C&>(o).*Field = std::move(v);
    }
};
template <auto Field, auto Flag>
struct OptionalFieldAccess {
    using C = typename FieldOf<decltype(Field)>::Class;
    static bool IsSet(const TRemotable& o) { return static_cast<const C&>(o).*Flag; }
    static void Read(TRemotable& o, XmlIn& in) {
        FieldAccess<Field>::Read(o, in);
        static_cast<C&>(o).*Flag = true;
    }
};

// ---- contract descriptions and ownership -----------------------------------
namespace detail {

// One lock for all contract descriptions: filling one may fill others, in
// any order.
inline std::recursive_mutex& ContractInfoMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

// A contract frees what it owns in member order: first the items of each
// list of contracts, list by list, then each contract, decimal and
// date-time member.
template <class T>
void FreeListItems(T&) {}
template <class C>
void FreeListItems(List<Owned<C>>& list) {
    for (auto& item : list) item.reset();
    list.clear();
}
template <class T>
void FreeObject(T&) {}
template <class C>
void FreeObject(Owned<C>& object) {
    object.reset();
}

}  // namespace detail

// Read access of a member: scalars by value, the rest by reference, owned
// objects as a plain pointer (the contract keeps them).
template <class T>
decltype(auto) MemberView(const T& v) {
    if constexpr (std::is_scalar_v<T>) return T(v);
    else return (v);
}
template <class T>
T* MemberView(const Owned<T>& v) {
    return v.get();
}

}  // namespace net

// ---- declaration macros -----------------------------------------------------
#define NET_MEMBER_DECL_Optional(T, N)                           \
public:                                                          \
    decltype(auto) N() const { return ::net::MemberView(N##_); } \
    void Set##N(T value) {                                       \
        N##_ = std::move(value);                                 \
        N##_Specified_ = true;                                   \
    }                                                            \
    bool N##_Specified() const { return N##_Specified_; }        \
                                                                 \
private:                                                         \
    T N##_{};                                                    \
    bool N##_Specified_ = false;

#define NET_MEMBER_DECL_Required(T, N) \
public:                                \
    T N{};

#define NET_MEMBER_DECL_(Occ, T, N, Flags) NET_MEMBER_DECL_##Occ(T, N)

#define NET_MEMBER_INFO_Optional(T, N, Flags)                                                      \
    {#N, &::net::TypeOf<T>, true, ::net::ReadsNil<T>, Flags, &::net::OptionalFieldAccess<&Self::N##_, &Self::N##_Specified_>::IsSet, \
     &::net::FieldAccess<&Self::N##_>::Write, &::net::OptionalFieldAccess<&Self::N##_, &Self::N##_Specified_>::Read},
#define NET_MEMBER_INFO_Required(T, N, Flags) \
    {#N, &::net::TypeOf<T>, false, ::net::ReadsNil<T>, Flags, &::net::AlwaysSet, &::net::FieldAccess<&Self::N>::Write, &::net::FieldAccess<&Self::N>::Read},
#define NET_MEMBER_INFO_(Occ, T, N, Flags) NET_MEMBER_INFO_##Occ(T, N, Flags)

#define NET_REMOTABLE_CLASS_(Cls, Base, MEMBERS)                               \
    class Cls : public Base {                                                  \
    public:                                                                    \
        Cls();                                                                 \
        ~Cls() override;                                                       \
        static const ::net::ClassTypeInfo& ClassInfo();                        \
        const ::net::ClassTypeInfo& GetClassInfo() const override { return ClassInfo(); } \
        MEMBERS(NET_MEMBER_DECL_)                                              \
    public:                                                                    \
    };
#define NET_REMOTABLE(Cls, MEMBERS) NET_REMOTABLE_CLASS_(Cls, ::net::TRemotable, MEMBERS)
#define NET_REMOTABLE_DERIVED(Cls, Base, MEMBERS) NET_REMOTABLE_CLASS_(Cls, Base, MEMBERS)

#define NET_MEMBER_FIELD_Optional(N) N##_
#define NET_MEMBER_FIELD_Required(N) N
#define NET_MEMBER_FREE_LISTS_(Occ, T, N, Flags) ::net::detail::FreeListItems(NET_MEMBER_FIELD_##Occ(N));
#define NET_MEMBER_FREE_OBJECTS_(Occ, T, N, Flags) ::net::detail::FreeObject(NET_MEMBER_FIELD_##Occ(N));

// The description is made empty on first use and its members are filled in
// after, under the one lock: contracts refer to each other in cycles (a
// party holds a bank account whose holder is a party), so a member may point
// at a description that is still being filled, and filling it must not
// re-enter a static that is still being made. A fill that fails is tried
// again on the next use. A derived contract's base is described first.
#define NET_REMOTABLE_IMPL_(Cls, BASE_INFO, MEMBERS)                                          \
    Cls::Cls() = default;                                                                     \
    Cls::~Cls() {                                                                             \
        MEMBERS(NET_MEMBER_FREE_LISTS_)                                                       \
        MEMBERS(NET_MEMBER_FREE_OBJECTS_)                                                     \
    }                                                                                         \
    const ::net::ClassTypeInfo& Cls::ClassInfo() {                                            \
        using Self = Cls;                                                                     \
        static constexpr ::net::MemberDecl table[] = {MEMBERS(NET_MEMBER_INFO_){}};           \
        static ::net::ClassTypeInfo info(                                                     \
            #Cls, [] { return static_cast<::net::TRemotable*>(new Self()); }, {});            \
        static std::atomic<bool> filled{false};                                               \
        if (!filled.load(std::memory_order_acquire)) {                                        \
            std::lock_guard<std::recursive_mutex> lock(::net::detail::ContractInfoMutex());   \
            static bool started = false;                                                      \
            if (!started) {                                                                   \
                started = true;                                                               \
                try {                                                                         \
                    info.base = BASE_INFO;                                                    \
                    info.members = ::net::DescribeMembers(info.base, table, info);           \
                } catch (...) {                                                               \
                    started = false;                                                          \
                    throw;                                                                    \
                }                                                                             \
                filled.store(true, std::memory_order_release);                                \
            }                                                                                 \
        }                                                                                     \
        return info;                                                                          \
    }
#define NET_REMOTABLE_IMPL(Cls, MEMBERS) NET_REMOTABLE_IMPL_(Cls, nullptr, MEMBERS)
#define NET_REMOTABLE_DERIVED_IMPL(Cls, Base, MEMBERS) NET_REMOTABLE_IMPL_(Cls, &Base::ClassInfo(), MEMBERS)

// Enumerations, declared by a value list in declaration order (the first is
// the initial value); V(Id) travels as "Id", W(Id, "wire") as its own text
// where the wire name is no C++ identifier:
//   #define MY_TipoConta(V, W) V(Corrente) W(Poupanca, "Poupança")
//   NET_ENUM(TipoConta, MY_TipoConta)        // header
//   NET_ENUM_IMPL(TipoConta, MY_TipoConta)   // one .cpp
#define NET_ENUM_ID_(Id) Id,
#define NET_ENUM_ID2_(Id, Wire) Id,
#define NET_ENUM_NAME_(Id) #Id,
#define NET_ENUM_NAME2_(Id, Wire) Wire,
#define NET_ENUM(E, VALUES)                          \
    enum class E { VALUES(NET_ENUM_ID_, NET_ENUM_ID2_) }; \
    const ::net::EnumTypeInfo& NetEnumInfo(E);
#define NET_ENUM_IMPL(E, VALUES)                                                        \
    const ::net::EnumTypeInfo& NetEnumInfo(E) {                                         \
        static const ::net::EnumTypeInfo info(#E, {VALUES(NET_ENUM_NAME_, NET_ENUM_NAME2_)}); \
        return info;                                                                    \
    }
