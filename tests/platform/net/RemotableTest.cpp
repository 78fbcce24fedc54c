/*
 * Checks how contract classes that refer to themselves or to each other are described, serialized
 * and freed. Each contract is declared through a macro listing its members, and its description is
 * obtained from ClassInfo(). The cycle tests compare addresses rather than contents, because one
 * type must have exactly one description however it is reached. The last part swaps in a recording
 * deleter to observe the order in which a contract releases what it owns.
 */
#include <gtest/gtest.h>

#include <thread>

#include "net/SOAPHTTPClient.h"

// Contracts that refer to themselves and to each other, described on first use.
namespace cycles {

// The member macros name No inside net::Owned before the class is defined, so the name has to be
// declared first.
class No;
// The row order matters: the tests index members by position, so Nome is 0, Proximo 1 and Filhos
// 2, and the XML elements follow the same order.
#define CYCLES_No(M)                                    \
    M(Optional, std::string, Nome, 0)                   \
    M(Optional, net::Owned<No>, Proximo, net::Nillable) \
    M(Optional, net::List<net::Owned<No>>, Filhos, 0)
NET_REMOTABLE(No, CYCLES_No)
NET_REMOTABLE_IMPL(No, CYCLES_No)

// A branch's list of leaves is reached before the leaf, whose own list of
// leaves is the same list type.
class Folha;
// Folha is still incomplete here. Both IMPL lines wait until both classes are declared, so that
// Galho's members are implemented with a complete Folha.
#define CYCLES_Galho(M) M(Optional, net::List<net::Owned<Folha>>, Folhas, 0)
NET_REMOTABLE(Galho, CYCLES_Galho)
#define CYCLES_Folha(M)                                 \
    M(Optional, net::Owned<Galho>, Origem, 0)           \
    M(Optional, net::List<net::Owned<Folha>>, Brotos, 0)
NET_REMOTABLE(Folha, CYCLES_Folha)
NET_REMOTABLE_IMPL(Galho, CYCLES_Galho)
NET_REMOTABLE_IMPL(Folha, CYCLES_Folha)

// The same shape again, first used from several threads at once.
class Broto;
// A type is used for the first time only once per process, so the thread test needs a pair that no
// other test touches. Reusing Galho and Folha would let an earlier test describe them beforehand.
#define CYCLES_Ramo(M) M(Optional, net::List<net::Owned<Broto>>, Brotos, 0)
NET_REMOTABLE(Ramo, CYCLES_Ramo)
#define CYCLES_Broto(M)                                 \
    M(Optional, net::Owned<Ramo>, Origem, 0)            \
    M(Optional, net::List<net::Owned<Broto>>, Brotos, 0)
NET_REMOTABLE(Broto, CYCLES_Broto)
NET_REMOTABLE_IMPL(Ramo, CYCLES_Ramo)
NET_REMOTABLE_IMPL(Broto, CYCLES_Broto)

#define CYCLES_Par(M)                             \
    M(Optional, net::Owned<No>, Primeiro, 0)      \
    M(Optional, net::Owned<No>, Segundo, 0)       \
    M(Optional, net::List<net::Owned<No>>, Lista, 0)
NET_REMOTABLE(Par, CYCLES_Par)
NET_REMOTABLE_IMPL(Par, CYCLES_Par)

}  // namespace cycles

namespace {

using namespace cycles;

// Gives the item description of a list member. The downcast is valid only for Kind::List, so the
// kind is checked first, and the member's name is printed on a mismatch.
const net::TypeInfo* ItemOf(const net::MemberInfo& m) {
    EXPECT_EQ(m.type->kind, net::TypeInfo::Kind::List) << m.name;
    return static_cast<const net::ListTypeInfo*>(m.type)->item;
}

// Galho -> [Folha] -> Folha { Galho, [Folha] }, whatever was described first.
template <class G, class F>
void ExpectBranchAndLeaf() {
    const net::ClassTypeInfo& g = G::ClassInfo();
    const net::ClassTypeInfo& f = F::ClassInfo();
    // The sizes are asserted because the indexing below depends on them. A failed ASSERT_ leaves
    // only this helper, which is why it has to return void.
    ASSERT_EQ(g.members.size(), 1u);
    ASSERT_EQ(f.members.size(), 2u);
    // These are pointer comparisons: a second description with equal contents would still fail.
    EXPECT_EQ(ItemOf(g.members[0]), &f);
    EXPECT_EQ(f.members[0].type, &g);
    EXPECT_EQ(ItemOf(f.members[1]), &f);
    EXPECT_EQ(g.members[0].type, f.members[1].type);  // one list description
    EXPECT_EQ(g.members[0].type, &net::ListTypeOf<net::Owned<F>>());
    EXPECT_EQ(g.members[0].type->name, "ArrayOf" + f.name);
}

// The smallest cycle: No reaches itself directly through Proximo and through the list Filhos, and
// both paths must end at the very object that ClassInfo() returns.
TEST(RemotableCycles, AContractDescribesItsMembersOfItsOwnType) {
    const net::ClassTypeInfo& no = No::ClassInfo();
    ASSERT_EQ(no.members.size(), 3u);
    EXPECT_EQ(no.members[1].type, &no);
    EXPECT_EQ(ItemOf(no.members[2]), &no);
    EXPECT_EQ(no.FindMember("Filhos"), &no.members[2]);
}

TEST(RemotableCycles, AListReachedBeforeItsItemDescribesBoth) { ExpectBranchAndLeaf<Galho, Folha>(); }

TEST(RemotableCycles, FirstUseFromManyThreadsGivesOneWholeDescription) {
    std::vector<std::thread> threads;
    // Eight threads enter the cycle at three points: k = 0, 3, 6 through the branch, 1, 4, 7
    // through the leaf, and 2, 5 through the list type. k is captured by value because the loop
    // goes on changing it while the threads run.
    for (int k = 0; k < 8; ++k)
        threads.emplace_back([k] {
            switch (k % 3) {
                case 0: Ramo::ClassInfo(); break;
                case 1: Broto::ClassInfo(); break;
                default: net::ListTypeOf<net::Owned<Broto>>(); break;
            }
        });
    // All threads are joined before checking, so that the expectations see the finished
    // descriptions and no thread outlives the vector.
    for (auto& t : threads) t.join();
    ExpectBranchAndLeaf<Ramo, Broto>();
}

TEST(RemotableCycles, ASelfReferringContractGoesAndComesBack) {
    auto& reg = net::RemClassRegistry();
    reg.RegisterXSClass(No::ClassInfo(), "urn:test:cycles", "No");
    reg.RegisterExternalPropName(No::ClassInfo(), "Filhos", "No");

    No raiz;
    raiz.SetNome("raiz");
    // The chain is built from the inside out, since each move hands the ownership over: neto must
    // go into proximo before proximo goes into raiz, and neither pointer is usable afterwards.
    auto proximo = net::MakeOwned<No>();
    proximo->SetNome("p");
    auto neto = net::MakeOwned<No>();
    neto->SetNome("n");
    proximo->SetProximo(std::move(neto));
    raiz.SetProximo(std::move(proximo));
    net::List<net::Owned<No>> filhos;
    filhos.push_back(net::MakeOwned<No>());
    filhos.back()->SetNome("f");
    raiz.SetFilhos(std::move(filhos));

    const std::string xml = net::SerializeContract(raiz, "x");
    // Members that were never set leave no element: the innermost No has only its Nome, and
    // neither it nor "p" shows a Filhos.
    EXPECT_EQ(xml,
              "<x xmlns=\"urn:test:cycles\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
              "<Nome>raiz</Nome><Proximo><Nome>p</Nome><Proximo><Nome>n</Nome></Proximo></Proximo>"
              "<Filhos><No><Nome>f</Nome></No></Filhos></x>");
    No lido;
    net::DeserializeContract(xml, lido);
    // Both links are asserted before they are dereferenced, so a lost level ends the test instead
    // of crashing it.
    ASSERT_NE(lido.Proximo(), nullptr);
    ASSERT_NE(lido.Proximo()->Proximo(), nullptr);
    EXPECT_EQ(lido.Proximo()->Proximo()->Nome(), "n");
    EXPECT_FALSE(lido.Proximo()->Proximo()->Proximo_Specified());
    ASSERT_EQ(lido.Filhos().size(), 1u);
    EXPECT_EQ(lido.Filhos()[0]->Nome(), "f");
    // Writing the read object again must give the same text, which also covers the members not
    // checked one by one above.
    EXPECT_EQ(net::SerializeContract(lido, "x"), xml);
}

// A contract frees the items of its lists first, then its single members,
// each in member order.
std::vector<std::string> freed;

// Builds a No that reports its own release. The pointer is taken out of its first owner and
// wrapped again with a deleter that logs the name; the name has to be read before the delete.
net::Owned<No> Recorded(const char* nome) {
    auto no = net::MakeOwned<No>();
    no->SetNome(nome);
    net::OwnedDeleter<No> deleter;
    deleter.fn = [](No* p) {
        freed.push_back(p->Nome());
        delete p;
    };
    return net::Owned<No>(no.release(), deleter);
}

TEST(RemotableOwnership, ListItemsGoBeforeSingleMembers) {
    // The log is a namespace-scope variable, so entries from an earlier run in the same process
    // are dropped first.
    freed.clear();
    {
        // The inner block ends par's life before the log is compared. Lista is both declared and
        // assigned last, yet its items must come first, so the expected order is neither that of
        // assignment nor its reverse.
        Par par;
        par.SetPrimeiro(Recorded("primeiro"));
        par.SetSegundo(Recorded("segundo"));
        net::List<net::Owned<No>> lista;
        lista.push_back(Recorded("l1"));
        lista.push_back(Recorded("l2"));
        par.SetLista(std::move(lista));
    }
    EXPECT_EQ(freed, (std::vector<std::string>{"l1", "l2", "primeiro", "segundo"}));
}

}  // namespace
