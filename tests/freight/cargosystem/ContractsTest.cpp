#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <set>
#include <sstream>

#include "FakeHttpServer.h"
#include "freight/cargosystem/Cargas.h"
#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace {

using namespace cargosystem;
using net::MakeOwned;

std::string ReadData(const std::string& name) {
    std::ifstream in(std::string(FAT_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- XML compared by namespace, name, nil marker, text and order ------------
// Prefixes and indentation are free; what the peer sees is not.
std::string NsOf(const xmlNode* n) { return n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : ""; }

void Canon(const xmlNode* n, int depth, std::vector<std::string>& out) {
    std::string line(size_t(depth) * 2, ' ');
    line += "{" + NsOf(n) + "}" + reinterpret_cast<const char*>(n->name);
    if (xmlChar* nil = xmlGetNsProp(n, BAD_CAST "nil", BAD_CAST "http://www.w3.org/2001/XMLSchema-instance")) {
        line += std::string(" nil=") + reinterpret_cast<const char*>(nil);
        xmlFree(nil);
    }
    bool leaf = true;
    for (const xmlNode* c = n->children; c; c = c->next) leaf = leaf && c->type != XML_ELEMENT_NODE;
    if (leaf) {
        xmlChar* text = xmlNodeGetContent(n);
        line += " = '" + std::string(text ? reinterpret_cast<const char*>(text) : "") + "'";
        xmlFree(text);
    }
    out.push_back(line);
    for (const xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) Canon(c, depth + 1, out);
}

const xmlNode* FindElement(const xmlNode* n, std::string_view name) {
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(n->name)) return n;
        if (const xmlNode* f = FindElement(n->children, name)) return f;
    }
    return nullptr;
}

// The element `name` of a document in canonical lines; empty when absent.
std::vector<std::string> CanonicalElement(const std::string& xml, std::string_view name) {
    std::vector<std::string> out;
    xmlDoc* doc = xmlReadMemory(xml.data(), int(xml.size()), nullptr, "utf-8", XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!doc) return out;
    if (const xmlNode* e = FindElement(xmlDocGetRootElement(doc), name)) Canon(e, 0, out);
    xmlFreeDoc(doc);
    return out;
}

// ---- a load as the cargo-system screen builds it, and more -------------------
net::Owned<net::TXSDecimal> Dec(const char* text) {
    auto d = MakeOwned<net::TXSDecimal>();
    d->SetAsBcd(text);
    return d;
}

net::Owned<Endereco> Address(const char* bairro, const char* cep, const char* cidade, int32_t ibge, const char* ie,
                             const char* logradouro, const char* numero) {
    auto city = MakeOwned<Localidade>();
    city->SetDescricao(cidade);
    city->SetIBGE(ibge);
    auto a = MakeOwned<Endereco>();
    a->SetNumero(numero);  // set out of order on purpose: the wire order is the table's
    a->SetLogradouro(logradouro);
    a->SetCidade(std::move(city));
    a->SetBairro(bairro);
    a->SetCEP(cep);
    a->SetInscricaoEstadual(ie);
    return a;
}

net::Owned<ModeloVeicular> Model(const char* codigo, const char* descricao, TipoModeloVeicularCarga tipo) {
    auto m = MakeOwned<ModeloVeicular>();
    m->SetCodigoIntegracao(codigo);
    if (descricao) {
        m->SetDescricao(descricao);
        m->SetTipoModeloVeicular(tipo);
    }
    return m;
}

net::Owned<Veiculo> Vehicle(const char* placa, const char* renavam, int32_t kg, TipoVeiculo tipo, TipoRodado rodado,
                            TipoCarroceria carroceria, net::Owned<ModeloVeicular> modelo) {
    auto v = MakeOwned<Veiculo>();
    v->SetUF("MS");
    v->SetTipoVeiculo(tipo);
    v->SetTipoRodado(rodado);
    v->SetTipoPropriedadeVeiculo(TipoPropriedadeVeiculo::Terceiros);
    v->SetTipoCarroceria(carroceria);
    v->SetRenavam(renavam);
    v->SetRNTC("012345678");
    v->SetPlaca(placa);
    v->SetModeloVeicular(std::move(modelo));
    v->SetCapacidadeKG(kg);
    v->SetAtivo(true);
    return v;
}

std::unique_ptr<CargaIntegracao> FullLoad() {
    auto carga = std::make_unique<CargaIntegracao>();

    auto remetente = MakeOwned<Pessoa>();
    remetente->SetTipoPessoa(TipoPessoa::Juridica);
    remetente->SetRazaoSocial("Korva Alimentos S.A.");
    remetente->SetRGIE("283000001");
    remetente->SetNumeroCartaoCIOT("");
    remetente->SetNomeFantasia("Frigorífico Korva");
    remetente->SetEndereco(Address("Distrito Industrial", "79000-000", "Campo Grande", 5002704, "283000001",
                                   "Rodovia BR-163", "km 10"));
    remetente->SetCodigoAtividade(3);
    remetente->SetCPFCNPJ("12345678000190");
    remetente->SetAtualizarEnderecoPessoa(true);

    auto destinatario = MakeOwned<Pessoa>();
    destinatario->SetCPFCNPJ("98765432000155");
    destinatario->SetCodigoAtividade(1);
    destinatario->SetEndereco(
        Address("Centro", "01001-000", "São Paulo", 3550308, "110042490114", "Praça da Sé", "100"));
    destinatario->SetNumeroCartaoCIOT("");
    destinatario->SetRGIE("110042490114");
    destinatario->SetRazaoSocial("Açougue & Mercado Sé Ltda");
    destinatario->SetTipoPessoa(TipoPessoa::Juridica);
    destinatario->SetClienteExterior(false);

    auto transportadora = MakeOwned<Empresa>();
    transportadora->SetRazaoSocial("Rápido Pantanal Transportes Ltda");
    transportadora->SetRNTRC("012345678");
    transportadora->SetNomeFantasia("Rápido Pantanal");
    transportadora->SetLiberacaoParaPagamentoAutomatico(false);
    transportadora->SetEndereco(Address("Vila Nova", "79100-000", "Campo Grande", 5002704, "ISENTO",
                                        "Avenida dos Transportes", "2000"));
    transportadora->SetCNPJ("11222333000144");

    auto filial = MakeOwned<Filial2>();
    filial->SetCodigoIntegracao("0001");

    auto motorista = MakeOwned<Motorista>();
    motorista->SetCPF("12345678909");
    net::List<net::Owned<Motorista>> motoristas;
    motoristas.push_back(std::move(motorista));

    auto produto1 = MakeOwned<Produto>();
    produto1->SetCodigoProduto("4711");
    produto1->SetDescricaoProduto("Contrafilé sem osso");
    produto1->SetCodigoGrupoProduto("10");
    produto1->SetDescricaoGrupoProduto("Carne bovina resfriada");
    produto1->SetAltura(Dec("0"));
    produto1->SetLargura(Dec("0"));
    produto1->SetMetroCubito(Dec("0"));
    produto1->SetPesoLiquidoUnitario(Dec("25.000"));
    produto1->SetPesoUnitario(Dec("25.400"));
    produto1->SetQuantidade(Dec("600"));
    produto1->SetUnidadeMedida("CX");
    produto1->SetValorUnitario(Dec("412.35"));
    produto1->SetProdutoLotes({});

    auto lote = MakeOwned<Lote>();
    lote->SetQuantidadeLote(Dec("120"));
    lote->SetNumeroLote("L240301");
    auto fabricacao = MakeOwned<net::TXSDateTime>();
    fabricacao->SetAsDateTime(rtl::EncodeDateTime(2024, 3, 1, 6, 30, 0, 0));
    lote->SetDataFabricacao(std::move(fabricacao));
    auto produto2 = MakeOwned<Produto>();
    produto2->SetQuantidade(Dec("120"));
    produto2->SetDescricaoProduto("Picanha");
    produto2->SetCodigoProduto("4712");
    net::List<net::Owned<Lote>> lotes;
    lotes.push_back(std::move(lote));
    produto2->SetProdutoLotes(std::move(lotes));

    net::List<net::Owned<Produto>> produtos;
    produtos.push_back(std::move(produto1));
    produtos.push_back(std::move(produto2));

    auto emitente = MakeOwned<Pessoa>();
    emitente->SetRazaoSocial("Korva Alimentos S.A.");
    emitente->SetCPFCNPJ("12345678000190");
    auto nota = MakeOwned<NotaFiscal>();
    nota->SetValor(Dec("398765.43"));
    nota->SetSerie("1");
    nota->SetPesoBruto(Dec("24310.750"));
    nota->SetNumero(12345);
    nota->SetEmitente(std::move(emitente));
    nota->SetChave("50240312345678000190550010000123451000123456");
    net::List<net::Owned<NotaFiscal>> notas;
    notas.push_back(std::move(nota));

    auto terceiro = MakeOwned<Empresa>();
    terceiro->SetCNPJ("44555666000177");
    terceiro->SetRazaoSocial("João Caminhoneiro ME");
    auto proprietario = MakeOwned<Proprietario>();
    proprietario->SetValorValePedagio(Dec("187.20"));
    proprietario->SetTransportadorTerceiro(std::move(terceiro));
    proprietario->SetTipoTACVeiculo(TipoProprietarioVeiculo::TACIndependente);
    proprietario->SetCIOT("123456789012");

    auto cavalo = Vehicle("ABC1D23", "00123456789", 0, TipoVeiculo::Tracao, TipoRodado::CavaloMecanico,
                          TipoCarroceria::NaoAplicavel, Model("CAVALO", "Cavalo mecânico", TipoModeloVeicularCarga::Tracao));
    net::List<net::Owned<Veiculo>> reboques;
    reboques.push_back(Vehicle("XYZ9K87", "00987654321", 27000, TipoVeiculo::Reboque, TipoRodado::NaoAplicavel,
                               TipoCarroceria::FechadaBau,
                               Model("SEMIRREBOQUE", "Semirreboque frigorífico", TipoModeloVeicularCarga::Reboque)));
    cavalo->SetReboques(std::move(reboques));
    cavalo->SetProprietario(std::move(proprietario));

    auto tipoCarga = MakeOwned<TipoCargaEmbarcador>();
    tipoCarga->SetDescricao("Carga resfriada");
    tipoCarga->SetCodigoIntegracao("RESF");
    auto tipoOperacao = MakeOwned<TipoOperacao>();
    tipoOperacao->SetCodigoIntegracao("VENDA");
    tipoOperacao->SetDescricao("Venda de mercadoria");

    // In no particular order; the request lists them in the table's.
    carga->SetVeiculo(std::move(cavalo));
    carga->SetTransportadoraEmitente(std::move(transportadora));
    carga->SetTipoTomador(TipoTomador::Remetente);
    carga->SetTipoPagamento(TipoPagamento::A_Pagar);
    carga->SetTipoOperacao(std::move(tipoOperacao));
    carga->SetTipoCargaEmbarcador(std::move(tipoCarga));
    carga->SetRemetente(std::move(remetente));
    carga->SetProdutos(std::move(produtos));
    carga->SetPesoLiquido(Dec("23800"));
    carga->SetPesoBruto(Dec("24310.750"));
    carga->SetOrdemEntrega(1);
    carga->SetNumeroPedidoEmbarcador("12345");
    carga->SetNumeroCarga("CG-2024-0042");
    carga->SetNotasFiscais(std::move(notas));
    carga->SetMotoristas(std::move(motoristas));
    carga->SetModeloVeicular(Model("CARRETA-3E", nullptr, {}));
    carga->SetLacres({"LC-1001", "LC-1002"});
    carga->SetFilial(std::move(filial));
    carga->SetFecharCargaAutomaticamente(false);
    carga->SetDistancia(Dec("1014.5"));
    carga->SetDiasRestricaoEntrega({DiaSemana::Sabado, DiaSemana::Domingo});
    carga->SetDestinatario(std::move(destinatario));
    return carga;
}

// A fake loads service that records the requests and answers with success.
class LoadContracts : public testing::Test {
protected:
    static void SetUpTestSuite() { InitializeCargas(); }
    static void TearDownTestSuite() { FinalizeCargas(); }
    void SetUp() override { service_ = GetICargas(false, server_.Url("/SGT.WebService/Cargas.svc")); }

    std::string LastBody() const { return server_.Requests().back().body; }

    fake::FakeHttpServer server_{[](const fake::Request&) {
        fake::Response r;
        r.body = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body/></s:Envelope>";
        return r;
    }};
    std::shared_ptr<ICargas> service_;
};

TEST_F(LoadContracts, AdicionarCargaWritesTheWholeLoadInWireOrderAndReadsBackEqual) {
    auto carga = FullLoad();
    service_->AdicionarCarga(carga.get());

    const std::string expected = ReadData("AdicionarCarga.xml");
    std::vector<std::string> want = CanonicalElement(expected, "cargaIntegracao");
    ASSERT_GT(want.size(), 100u);
    EXPECT_EQ(CanonicalElement(LastBody(), "cargaIntegracao"), want);

    // The expected document read back gives the same load.
    CargaIntegracao back;
    net::DeserializeContract(expected, back);
    EXPECT_EQ(net::SerializeContract(back, "c"), net::SerializeContract(*carga, "c"));
    EXPECT_TRUE(back.FecharCargaAutomaticamente_Specified());
    EXPECT_FALSE(back.FecharCargaAutomaticamente());
    EXPECT_FALSE(back.ProtocoloCarga_Specified());
    EXPECT_EQ(back.TipoPagamento(), TipoPagamento::A_Pagar);
    EXPECT_EQ(back.DiasRestricaoEntrega(), (net::List<DiaSemana>{DiaSemana::Sabado, DiaSemana::Domingo}));
    EXPECT_EQ(back.Distancia()->AsBcd(), "1014.5");
    ASSERT_EQ(back.Produtos().size(), 2u);
    EXPECT_EQ(back.Produtos()[0]->ValorUnitario()->AsBcd(), "412.35");
    EXPECT_TRUE(back.Produtos()[0]->ProdutoLotes_Specified());
    EXPECT_TRUE(back.Produtos()[0]->ProdutoLotes().empty());
    EXPECT_FALSE(back.Produtos()[1]->Altura_Specified());
    ASSERT_EQ(back.Produtos()[1]->ProdutoLotes().size(), 1u);
    EXPECT_EQ(back.Produtos()[1]->ProdutoLotes()[0]->DataFabricacao()->NativeToXS(), "2024-03-01T06:30:00");
    ASSERT_NE(back.Destinatario(), nullptr);
    EXPECT_EQ(back.Destinatario()->RazaoSocial(), "Açougue & Mercado Sé Ltda");
    EXPECT_EQ(back.Destinatario()->Endereco()->Cidade()->IBGE(), 3550308);
    EXPECT_FALSE(back.Remetente()->ClienteExterior_Specified());
    ASSERT_EQ(back.Veiculo()->Reboques().size(), 1u);
    EXPECT_EQ(back.Veiculo()->Reboques()[0]->Placa(), "XYZ9K87");
    EXPECT_EQ(back.Veiculo()->Reboques()[0]->TipoVeiculo(), TipoVeiculo::Reboque);
    EXPECT_EQ(back.Veiculo()->Proprietario()->TransportadorTerceiro()->CNPJ(), "44555666000177");
    EXPECT_EQ(back.NotasFiscais()[0]->Emitente()->CPFCNPJ(), "12345678000190");
    EXPECT_EQ(back.NotasFiscais()[0]->Numero(), 12345);
    EXPECT_EQ(back.Motoristas()[0]->CPF(), "12345678909");
}

TEST_F(LoadContracts, ALoadWithNothingSetHasNoChildren) {
    CargaIntegracao carga;
    service_->AdicionarCarga(&carga);
    EXPECT_EQ(CanonicalElement(LastBody(), "cargaIntegracao"),
              std::vector<std::string>{"{http://tempuri.org/}cargaIntegracao = ''"});
}

// The booking family has required members only: all written, in the table's
// order, strings empty, ints 0 and missing objects as nil.
TEST_F(LoadContracts, BookingWritesEveryRequiredMemberInTableOrder) {
    const std::string c = "{" + ns::Of("Dominio.ObjetosDeValor.WebService.Carga") + "}";
    Booking booking;
    booking.Reference = "BK-1";
    booking.Status = MakeOwned<BookingStatus>();
    booking.Status->ShipmentStatus = 3;
    service_->RecebimentoBooking(&booking);
    EXPECT_EQ(CanonicalElement(LastBody(), "booking"), (std::vector<std::string>{
                                                           "{http://tempuri.org/}booking",
                                                           "  " + c + "ProtocolReferenceIntegration = ''",
                                                           "  " + c + "ClientReference = ''",
                                                           "  " + c + "Reference = 'BK-1'",
                                                           "  " + c + "ModeOfTransport = '0'",
                                                           "  " + c + "TypeOfTransport = '0'",
                                                           "  " + c + "Status",
                                                           "    " + c + "ShipmentStatus = '3'",
                                                           "    " + c + "StatusMaritme nil=true = ''",
                                                           "    " + c + "StatusAir nil=true = ''",
                                                           "  " + c + "Portage nil=true = ''",
                                                           "  " + c + "Container nil=true = ''",
                                                       }));
}

// ---- ownership ---------------------------------------------------------------
std::vector<std::string> freed;

template <class T>
net::Owned<T> Recorded(std::unique_ptr<T> object) {
    net::OwnedDeleter<T> deleter;
    deleter.fn = [](T* p) {
        if constexpr (std::is_same_v<T, Veiculo>) freed.push_back("Veiculo " + p->Placa());
        else if constexpr (std::is_same_v<T, Motorista>) freed.push_back("Motorista");
        else freed.push_back("Bloco " + std::to_string(p->ProtocoloPedido()));
        delete p;
    };
    return net::Owned<T>(object.release(), deleter);
}

std::unique_ptr<Veiculo> Plate(const char* placa) {
    auto v = std::make_unique<Veiculo>();
    v->SetPlaca(placa);
    return v;
}

// The lists' items first, then the single members, each in member order.
TEST(LoadContractOwnership, AContractFreesWhatItHoldsInMemberOrder) {
    freed.clear();
    {
        Carregamento carregamento;
        carregamento.SetVeiculo(Recorded(Plate("V")));
        carregamento.SetReboque1(Recorded(Plate("R1")));
        carregamento.SetMotorista(Recorded(std::make_unique<Motorista>()));
        net::List<net::Owned<BlocosPedidosCarregamento>> blocos;
        for (int32_t n : {1, 2}) {
            auto b = std::make_unique<BlocosPedidosCarregamento>();
            b->SetProtocoloPedido(n);
            blocos.push_back(Recorded(std::move(b)));
        }
        carregamento.SetBlocosPedidosCarregamento(std::move(blocos));
    }
    EXPECT_EQ(freed, (std::vector<std::string>{"Bloco 1", "Bloco 2", "Motorista", "Veiculo R1", "Veiculo V"}));
}

// ---- the registry ------------------------------------------------------------
std::vector<std::string> MemberNames(const net::ClassTypeInfo& info) {
    std::vector<std::string> names;
    for (const auto& m : info.members) names.push_back(m.name);
    return names;
}

struct RegisteredContract {
    const char* clr;
    const char* xml;
    std::vector<std::string> members;
};

// One contract of each group, its members as the tables list them.
const RegisteredContract kContracts[] = {
    {"Dominio.ObjetosDeValor.WebService.Carga", "NavioViagem", {"Codigo", "DataDeadLCarga", "DataDeadLine", "Nome"}},
    {"Dominio.ObjetosDeValor.Embarcador.Carga", "BlocoCarregamento", {"CodigoIntegracao", "Descricao"}},
    {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", "BlocoCarregamento", {"Bloco", "Codigo"}},
    {"Dominio.ObjetosDeValor.Embarcador.Financeiro", "Justificativa", {"Codigo", "CodigoIntegradao", "Descricao"}},
    {"Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado", {"Codigo", "Descricao"}},
    {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado", {"CodigoIntegracao", "Valor"}},
    {"Dominio.ObjetosDeValor.Embarcador.Localidade",
     "Regiao",
     {"CodigoIntegracao", "CodigoIntegracaoLocalidadePolo", "Descricao", "IBGELocalidadePolo"}},
    {"Dominio.ObjetosDeValor.Embarcador.NFe", "Lote", {"DataFabricacao", "DataValidade", "NumeroLote", "QuantidadeLote"}},
    {"Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao", {"Campo", "Texto"}},
    {"Dominio.ObjetosDeValor.CTe", "Observacao", {"Descricao", "Identificador"}},
    {"Dominio.ObjetosDeValor.WebService.CTe",
     "CTeAnteriorNota",
     {"ChaveNFe", "CodigoProduto", "NCMPredominante", "Numero", "PINSuframa", "ReferenciaEDI", "Serie"}},
    {"Dominio.ObjetosDeValor.Embarcador.Frete", "Componente", {"CodigoIntegracao", "Descricao", "TipoComponenteFrete"}},
    {"Dominio.ObjetosDeValor.WebService.GestaoPatio", "AtualizacaoStatusEtapa", {"Data", "Hora", "Status"}},
    {"Dominio.ObjetosDeValor.WebService.Carga",
     "BookingStatusAir",
     {"StatusCode", "StatusDateTime", "UTCTimeDifference", "StatusLocation"}},
    {"Dominio.ObjetosDeValor.WebService.Carga", "BookingPortage", {"Freight", "RoutingInformation", "CargoDetails"}},
};

TEST(LoadContractRegistry, EachGroupsContractsAreRegisteredWithTheirMemberOrder) {
    InitializeCargas();
    auto& reg = net::RemClassRegistry();
    std::set<const net::TypeInfo*> seen;
    for (const auto& c : kContracts) {
        SCOPED_TRACE(std::string(c.clr) + " " + c.xml);
        const net::TypeInfo* t = reg.XSDToTypeInfo(ns::Of(c.clr), c.xml);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->kind, net::TypeInfo::Kind::Class);
        EXPECT_EQ(MemberNames(static_cast<const net::ClassTypeInfo&>(*t)), c.members);
        EXPECT_TRUE(seen.insert(t).second) << "two namespaces share one type";
    }
    FinalizeCargas();
}

TEST(LoadContractRegistry, MembersCarryTheirTypesOccurrenceAndItemNames) {
    InitializeCargas();
    auto& reg = net::RemClassRegistry();
    auto member = [](const net::ClassTypeInfo& ci, const char* name) -> const net::MemberInfo& {
        const net::MemberInfo* m = ci.FindMember(name);
        EXPECT_NE(m, nullptr) << name;
        static const net::MemberInfo none;
        return m ? *m : none;
    };
    auto xsd = [&](const net::MemberInfo& m) {
        std::string ns, name;
        if (m.type && m.type->kind == net::TypeInfo::Kind::Scalar) return m.type->name;
        if (!m.type || !reg.TypeInfoToXSD(*m.type, ns, name)) return std::string("?");
        return ns.substr(ns.rfind('/') + 1) + ":" + name;
    };
    // Like-named members differ between contracts, as the schema has them.
    EXPECT_EQ(xsd(member(CargaIntegracao::ClassInfo(), "ProtocoloCotacao")), "long");
    EXPECT_EQ(xsd(member(CargaIntegracao::ClassInfo(), "ValorFrete")), "Dominio.ObjetosDeValor.Embarcador.Frete:FreteValor");
    EXPECT_EQ(xsd(member(CargaIntegracao::ClassInfo(), "Transbordo")),
              "Dominio.ObjetosDeValor.Embarcador.Carga:ArrayOfTransbordo");
    EXPECT_EQ(xsd(member(DadosTransporteMaritimo::ClassInfo(), "Transbordo")), "string");
    EXPECT_EQ(xsd(member(Veiculo::ClassInfo(), "CentroResultado")),
              "Dominio.ObjetosDeValor.Embarcador.Financeiro:CentroResultado");
    EXPECT_EQ(xsd(member(CTe2::ClassInfo(), "CentroResultado")),
              "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil:CentroResultado");
    EXPECT_EQ(xsd(member(Pedido4::ClassInfo(), "TransportadoraEmitente")), "Dominio.ObjetosDeValor:Empresa");
    EXPECT_EQ(xsd(member(QuantidadeCarga::ClassInfo(), "Unidade")), "Dominio.Enumeradores:UnidadeMedida");
    EXPECT_EQ(xsd(member(QuantidadeCarga::ClassInfo(), "UnidadeMedida")),
              "Dominio.ObjetosDeValor.Embarcador.CTe:UnidadeMedida");
    EXPECT_EQ(xsd(member(Stage::ClassInfo(), "TipoPercurso")),
              "Dominio.ObjetosDeValor.Embarcador.Enumeradores:Vazio");
    EXPECT_EQ(xsd(member(Cliente::ClassInfo(), "Codigo")), "double");
    EXPECT_EQ(xsd(member(ModalAereo::ClassInfo(), "NumeroMinuta")), "long");
    EXPECT_EQ(xsd(member(FreteRota::ClassInfo(), "tabelas")), "anyType");
    EXPECT_EQ(xsd(member(Cliente::ClassInfo(), "Cidades")),
              "Arrays:ArrayOfanyType");
    EXPECT_EQ(xsd(member(BookingPortageRoutingInformation::ClassInfo(), "PortOfLoading")), "dateTime");
    // Booking members are required, the rest optional.
    EXPECT_FALSE(member(BookingPortageFreight::ClassInfo(), "BookingDate").optional);
    EXPECT_TRUE(member(RetornoBooking::ClassInfo(), "Mensagem").optional);
    EXPECT_EQ(member(Pessoa::ClassInfo(), "ExigeAgendamento").flags, unsigned(net::Nillable));
    EXPECT_EQ(member(Pessoa::ClassInfo(), "Cliente").flags, 0u);
    // List members name their items.
    EXPECT_EQ(reg.GetExternalPropName(FreteValor::ClassInfo(), "ComponentesAdicionais"), "ComponenteAdicional");
    EXPECT_EQ(reg.GetExternalPropName(CTe::ClassInfo(), "ObservacoesFisco"), "Observacao");
    EXPECT_EQ(reg.GetExternalPropName(CTe2::ClassInfo(), "ProtocolosDePedidos"), "int");
    EXPECT_EQ(reg.GetExternalPropName(DocumentoTransporte::ClassInfo(), "Pedido"), "Pedido");
    FinalizeCargas();
}

// The groups hold the contracts and members that the tables count, and
// everything a loads contract refers to is registered for the loads client.
TEST(LoadContractRegistry, GroupsAreCompleteAndEveryReferenceIsRegistered) {
    struct Group {
        const Catalogue& (*catalogue)();
        size_t contracts, members;
    };
    const Group groups[] = {
        {&LoadIntegrationCatalogue, 11, 333}, {&ShipmentCatalogue, 37, 256},   {&FleetFinanceCatalogue, 13, 108},
        {&PeoplePlaceCatalogue, 23, 233},     {&OrderProductInvoiceCatalogue, 22, 271},
        {&CTeDocumentCatalogue, 31, 251},     {&CTeWebServiceCatalogue, 4, 156}, {&FreightTaxCatalogue, 6, 49},
        {&OtherLoadsCatalogue, 20, 135},      {&LoadOrderCatalogue, 29, 248},
    };
    InitializeCargas();
    auto& reg = net::RemClassRegistry();
    size_t loadsContracts = 0, loadsItemNames = 0;
    std::vector<const Catalogue*> all{&EnvelopeCatalogue()};
    for (const auto& g : groups) {
        const Catalogue& cat = g.catalogue();
        all.push_back(&cat);
        size_t members = 0;
        for (const auto& e : cat.contracts) members += e.info().members.size();
        EXPECT_EQ(cat.contracts.size(), g.contracts);
        EXPECT_EQ(members, g.members);
    }
    for (const Catalogue* cat : all)
        for (const auto& e : cat->contracts) {
            if (!(e.services & ServiceLoads)) continue;
            ++loadsContracts;
            loadsItemNames += e.itemNames.size();
            const net::ClassTypeInfo& info = e.info();
            std::string ns, xml;
            ASSERT_TRUE(reg.TypeInfoToXSD(info, ns, xml)) << e.xmlName;
            EXPECT_EQ(ns, ns::Of(e.clrNamespace));
            EXPECT_EQ(xml, e.xmlName);
            for (const auto& m : info.members) {
                SCOPED_TRACE(std::string(e.xmlName) + "." + m.name);
                if (m.type->kind == net::TypeInfo::Kind::Scalar) continue;
                EXPECT_TRUE(reg.TypeInfoToXSD(*m.type, ns, xml));
                if (m.type->kind == net::TypeInfo::Kind::List) {
                    EXPECT_FALSE(reg.GetExternalPropName(info, m.name).empty());
                    const net::TypeInfo& item = *static_cast<const net::ListTypeInfo&>(*m.type).item;
                    if (item.kind != net::TypeInfo::Kind::Scalar) {
                        EXPECT_TRUE(reg.TypeInfoToXSD(item, ns, xml));
                    }
                }
            }
        }
    EXPECT_EQ(loadsContracts, 234u);
    EXPECT_EQ(loadsItemNames, 117u);
    FinalizeCargas();
}

// ---- reading -----------------------------------------------------------------
TEST(LoadContractReading, NestedLikeNamedContractsAndUntypedValues) {
    InitializeCargas();
    CTe2 cte;
    net::DeserializeContract(
        "<CTe xmlns='urn:x' xmlns:i='http://www.w3.org/2001/XMLSchema-instance'>"
        "<CentroResultado><CodigoIntegracao>CR-9</CodigoIntegracao><Valor>10.50</Valor></CentroResultado>"
        "<ProtocolosDePedidos><int>10</int><int>20</int></ProtocolosDePedidos>"
        "<Veiculo><CentroResultado><Codigo>7</Codigo><Descricao>Frota</Descricao></CentroResultado>"
        "<Reboques><Veiculo><Placa>R1</Placa><Reboques><Veiculo><Placa>R2</Placa></Veiculo></Reboques></Veiculo>"
        "</Reboques></Veiculo><InticativoRetencaoIss>true</InticativoRetencaoIss></CTe>",
        cte);
    ASSERT_NE(cte.CentroResultado(), nullptr);
    EXPECT_EQ(cte.CentroResultado()->CodigoIntegracao(), "CR-9");
    EXPECT_EQ(cte.CentroResultado()->Valor()->AsBcd(), "10.50");
    EXPECT_EQ(cte.ProtocolosDePedidos(), (net::List<int32_t>{10, 20}));
    EXPECT_TRUE(cte.InticativoRetencaoIss());
    EXPECT_FALSE(cte.Documentos_Specified());
    ASSERT_NE(cte.Veiculo(), nullptr);
    EXPECT_EQ(cte.Veiculo()->CentroResultado()->Codigo(), 7);
    EXPECT_EQ(cte.Veiculo()->Reboques()[0]->Reboques()[0]->Placa(), "R2");

    Cliente cliente;
    net::DeserializeContract(
        "<Cliente xmlns:i='http://www.w3.org/2001/XMLSchema-instance' xmlns:d='http://www.w3.org/2001/XMLSchema'>"
        "<Cidades><anyType i:type='d:int'>5</anyType><anyType i:type='d:string'>Dourados</anyType>"
        "<anyType i:type='d:boolean'>true</anyType></Cidades><Codigo>4294967296.5</Codigo></Cliente>",
        cliente);
    ASSERT_EQ(cliente.Cidades().size(), 3u);
    EXPECT_EQ(cliente.Cidades()[0].AsInteger(), 5);
    EXPECT_EQ(cliente.Cidades()[1].AsString(), "Dourados");
    EXPECT_TRUE(cliente.Cidades()[2].AsBoolean());
    EXPECT_DOUBLE_EQ(cliente.Codigo(), 4294967296.5);
    FinalizeCargas();
}

}  // namespace
