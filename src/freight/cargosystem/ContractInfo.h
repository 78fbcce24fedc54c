#pragma once
// The description of a cargo-system contract, made on first use.
//
// The contracts refer to each other in cycles (a vehicle lists its trailers,
// a party holds a bank account whose holder is a party, a border crossing
// names the one on the other side), so a description is made empty first
// and its members are filled in after: a member can then point at the
// description of a contract that is still being filled. Use in one .cpp
// per contract, in place of NET_REMOTABLE_IMPL.
#include <atomic>
#include <mutex>
#include <vector>

#include "net/Remotable.h"

namespace cargosystem {

// One lock for all descriptions: filling one may fill others, in any order.
inline std::recursive_mutex& ContractInfoMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

// A list type's description names its item contract when it is made; the
// item's description is started first, so that filling it can reach the
// list again (a vehicle's trailers are vehicles).
template <class T>
struct StartItemInfo {
    static void Run() {}
};
template <class C>
struct StartItemInfo<net::List<net::Owned<C>>> {
    static void Run() { C::ClassInfo(); }
};

// A contract frees what it owns in member order: first the items of each
// list of contracts, list by list, then each contract, decimal and
// date-time member.
template <class T>
void FreeListItems(T&) {}
template <class C>
void FreeListItems(net::List<net::Owned<C>>& list) {
    for (auto& item : list) item.reset();
    list.clear();
}
template <class T>
void FreeObject(T&) {}
template <class C>
void FreeObject(net::Owned<C>& object) {
    object.reset();
}

}  // namespace cargosystem

#define CARGOSYSTEM_START_ITEM_(Occ, T, N, Flags) ::cargosystem::StartItemInfo<T>::Run();
#define CARGOSYSTEM_FIELD_Optional(N) N##_
#define CARGOSYSTEM_FIELD_Required(N) N
#define CARGOSYSTEM_FREE_LISTS_(Occ, T, N, Flags) ::cargosystem::FreeListItems(CARGOSYSTEM_FIELD_##Occ(N));
#define CARGOSYSTEM_FREE_OBJECTS_(Occ, T, N, Flags) ::cargosystem::FreeObject(CARGOSYSTEM_FIELD_##Occ(N));

#define CARGOSYSTEM_REMOTABLE_IMPL(Cls, MEMBERS)                                                   \
    Cls::Cls() = default;                                                                          \
    Cls::~Cls() {                                                                                  \
        MEMBERS(CARGOSYSTEM_FREE_LISTS_)                                                           \
        MEMBERS(CARGOSYSTEM_FREE_OBJECTS_)                                                         \
    }                                                                                              \
    const ::net::ClassTypeInfo& Cls::ClassInfo() {                                                 \
        using Self = Cls;                                                                          \
        static ::net::ClassTypeInfo info(                                                          \
            #Cls, [] { return static_cast<::net::TRemotable*>(new Self()); }, {});                 \
        static std::atomic<bool> filled{false};                                                    \
        if (!filled.load(std::memory_order_acquire)) {                                             \
            std::lock_guard<std::recursive_mutex> lock(::cargosystem::ContractInfoMutex());        \
            static bool started = false;                                                           \
            if (!started) {                                                                        \
                started = true;                                                                    \
                MEMBERS(CARGOSYSTEM_START_ITEM_)                                                   \
                info.members = std::vector<::net::MemberInfo>{MEMBERS(NET_MEMBER_INFO_)};          \
                filled.store(true, std::memory_order_release);                                     \
            }                                                                                      \
        }                                                                                          \
        return info;                                                                               \
    }
