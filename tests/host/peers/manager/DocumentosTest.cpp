// Each kind's document through the server as its features use it: the TX2
// sent, the authorised XML read back by batch or by key, resolve, print as a
// PDF address, e-mail, XML, cancellation with its event XML.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>

#include "EdocTextos.h"
#include "ManagerFixture.h"
#include "manager/Internal.h"
#include "rtl/DateTime.h"

namespace {

using namespace mgrtest;

struct TCaso {
    const char* nome;
    const char* tipo;
    const char* classe;  // of the kind's exceptions: EspdMan<classe>Exception
    std::string (*texto)();
    std::string chave;
    std::string consulta;  // the features' consult after sending
    size_t campos;
    std::string consultaXml;  // "" when the consult above carries the XML as its last field
    const char* raiz;
    const char* esquemaProc;
    std::string email;        // form of the e-mail request
    std::string cancelamento;
    std::string consultaCancelamento;
    const char* raizEvento;
    const char* esquemaEvento;
};

const std::string kCnpj = edoc_test::kCnpjEmitente;
const std::string kJust = "Erro na digitação do pedido do cliente";

std::string NFe() { return LoteNFe(1001, 123); }
std::string NFCe() { return LoteNFe(2001, 124, "65"); }
std::string CTe() {
    return edoc_test::Texto({"incluirenviCTe", "idLote=77", "versao=4.00", "salvarenviCTe"}) + TextoCTe();
}
std::string MDFe() { return TextoMDFe(); }

std::vector<TCaso> Casos() {
    const std::string nfe = edoc_test::ChaveNFe(), cte = edoc_test::ChaveCTe(), mdfe = edoc_test::ChaveMDFe();
    edoc_test::TNFeTexto o;
    o.numero = 124;
    o.modelo = "65";
    const std::string nfce = edoc_test::ChaveNFe(o);
    const std::string campos13 =
        "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
        "xmldestinatario";
    return {
        {"NFe", "nfe", "NFe", NFe, nfe, "Campos=" + campos13 + "&Visao=TspdNFe&Filtro=lote=1001", 13, "", "nfeProc",
         "nfe_4.00/procNFe_v4.00.xsd",
         "EmailDestinatario=fiscal@cliente.com.br&ChaveNota=" + nfe + "&EmailCCo=&EmailCC=&Assunto=NF-e&Texto=Segue&AnexaPDF=1",
         "ChaveNota=" + nfe + "&Justificativa=" + kJust + "&CNPJ=" + kCnpj + "&Grupo=" + kGrupo,
         "limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=" + nfe, "procEventoNFe",
         "nfe_4.00/procEventoCancNFe_v1.00.xsd"},
        {"NFCe", "nfce", "NFCe", NFCe, nfce,
         "&Campos=" + campos13 + "&Visao=TspdNFCe&Filtro=chave=" + nfce + "&Ordem=handle%20desc", 13, "", "nfeProc",
         "nfe_4.00/procNFe_v4.00.xsd",
         Codificar("EmailDestinatario=consumidor@email.com.br\r\nChaveNota=" + nfce),
         "ChaveNota=" + nfce + "&Justificativa=" + kJust + "&CNPJ=" + kCnpj + "&Grupo=" + kGrupo,
         "limite=1&Campos=xmlcancdestinatario&Visao=TspdNFCe&Filtro=chave=" + nfce, "procEventoNFe",
         "nfe_4.00/procEventoCancNFe_v1.00.xsd"},
        {"CTe", "cte", "CTe", CTe, cte,
         "Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,nct,serie,"
         "nprotcanc,xmlcteautorizado&Visao=TspdCTe&Filtro=lote=77",
         13, "", "cteProc", "cte_4.00/procCTe_v4.00.xsd",
         "EmailDestinatario=tomador@cliente.com.br&ChaveNota=" + cte + "&Assunto=CT-e&Texto=Segue",
         "ChaveNota=" + cte + "&Justificativa=" + kJust + "&fuso=-03:00&CNPJ=" + kCnpj + "&Grupo=" + kGrupo,
         "limite=1&Campos=xmlctecancelamento&Visao=TspdCTe&Filtro=chave=" + cte, "procEventoCTe",
         "cte_4.00/procEventoCTe_v4.00.xsd"},
        {"MDFe", "mdfe", "MDFe", MDFe, mdfe,
         "Campos=nprotenvio,chave,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,serie,nprotcanc,"
         "dtEncerramento,nprotenc,nlote&Filtro=chave=" + mdfe,
         14, "limite=1&Campos=xml&Visao=TspdMDFe&Filtro=chave=" + mdfe, "mdfeProc", "mdfe_3.00/procMDFe_v3.00.xsd",
         Codificar("EmailDestinatario=motorista@transp.com.br\r\nChaveNota=" + mdfe +
                   "\r\nEmailCCo=\r\nEmailCC=\r\nAssunto=Envio de Manifesto\r\nTexto=Segue em anexo\r\nAnexaPDF=1"),
         "ChaveNota=" + mdfe + "&Justificativa=" + kJust + "&DHEvento=20/01/2024 10:00:00",
         "limite=1&Campos=xmlcancdestinatario&Visao=TspdMDFe&Filtro=chave=" + mdfe, "procEventoMDFe",
         "mdfe_3.00/procEventoMDFe_v3.00.xsd"},
    };
}

void PrintTo(const TCaso& c, std::ostream* os) { *os << c.nome; }

// Where a field stands in the answer: its place in the consult's "Campos".
size_t Indice(const std::string& consulta, const std::string& campo) {
    auto a = consulta.find("Campos=") + 7;
    auto lista = Campos(consulta.substr(a, consulta.find('&', a) - a), ',');
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i] == campo) return i;
    ADD_FAILURE() << campo << " not asked in " << consulta;
    return 0;
}

class DocumentoTest : public ManagerTest, public ::testing::WithParamInterface<TCaso> {
protected:
    size_t I(const std::string& campo) const { return Indice(GetParam().consulta, campo); }
    std::string Caminho(const std::string& op) const { return "/ManagerAPIWeb/" + std::string(GetParam().tipo) + "/" + op; }
    std::vector<std::string> Consultar(const std::string& consulta) {
        auto linhas = Linhas(Ok(Get(Caminho("consulta?") + consulta)));
        EXPECT_EQ(linhas.size(), 1u);
        return Campos(linhas.empty() ? "" : linhas.front(), '|', Campos(consulta.substr(consulta.find("Campos=")), ',').size());
    }
    // The XML is one line of the answer, signed, valid against its schema.
    void XmlValido(const std::string& xml, const char* raiz, const char* esquema) {
        EXPECT_EQ(xml.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(xml.rfind(std::string("<") + raiz, 0), 0u) << xml.substr(0, 80);
        EXPECT_EQ(Validar(xml, esquema), "");
        EXPECT_EQ(Assinaturas(xml), "");
    }
};

TEST_P(DocumentoTest, IssuedQueriedPrintedMailedAndCancelled) {
    const TCaso& c = GetParam();
    auto envio = Linhas(Enviar(c.tipo, c.texto()));
    ASSERT_EQ(envio.size(), 1u);
    auto e = Campos(envio[0]);
    ASSERT_EQ(e.size(), 5u) << envio[0];
    EXPECT_EQ(e[1], c.chave);
    EXPECT_EQ(e[2], "AUTORIZADA");
    EXPECT_EQ(e[3], "100");

    auto d = Consultar(c.consulta);
    ASSERT_EQ(d.size(), c.campos);
    EXPECT_EQ(d[I("chave")], c.chave);
    EXPECT_EQ(d[I("situacao")], "AUTORIZADA");
    EXPECT_EQ(d[I("nprotenvio")].size(), 15u) << "protocol";
    EXPECT_EQ(d[I("dtAutorizacao")].size(), 19u) << "dd/mm/yyyy hh:nn:ss";
    std::string xml = c.consultaXml.empty() ? Cdata(d.back()) : Cdata(Consultar(c.consultaXml)[0]);
    XmlValido(xml, c.raiz, c.esquemaProc);
    EXPECT_NE(xml.find("<nProt>" + d[I("nprotenvio")] + "</nProt>"), std::string::npos);
    EXPECT_EQ(Ok(Get(Caminho("xml?ChaveNota=") + c.chave)), xml);

    // An authorised document is resolved to what it is.
    auto r = Campos(Ok(Post(Caminho("resolve"), "chaveNota=" + Codificar(c.chave))));
    EXPECT_EQ(r[2], "AUTORIZADA");

    std::string url = Ok(Get(Caminho("imprime?ChaveNota=") + c.chave + "&url=1&ModoImpressao=PDF"));
    ASSERT_EQ(url.rfind(Url("/ManagerAPIWeb/arquivos/"), 0), 0u) << url;
    auto pdf = Get(url.substr(Url("").size()), "");  // a URL download, without the cookie
    EXPECT_EQ(pdf.StatusCode, 200);
    EXPECT_EQ(pdf.Body.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf.Body.find(c.chave), std::string::npos);
    // The document's total in the clerk's reading: "2.000,00" for the XML's 2000.00.
    const std::smatch total = [&] {
        std::smatch m;
        std::regex_search(xml, m, std::regex("<(vNF|vTPrest|vCarga)>([0-9]+)\\.([0-9]{2})<"));
        return m;
    }();
    ASSERT_FALSE(total.empty()) << xml.substr(0, 200);
    std::string inteiros = total[2].str();
    for (auto i = static_cast<std::ptrdiff_t>(inteiros.size()) - 3; i > 0; i -= 3) inteiros.insert(i, ".");
    EXPECT_NE(pdf.Body.find("Valor total: " + inteiros + "," + total[3].str() + ")"), std::string::npos)
        << total[0] << " in " << pdf.Body.substr(0, 1500);
    EXPECT_EQ(Campos(Ok(Get(Caminho("imprime?ChaveNota=") + c.chave + "&Impressora=EXPEDICAO&ModoImpressao=Impressora"
                                                                     "&quantidade=1&Url=0")))[0],
              "OK");
    // The switch lets one more print through, then one fails, then they go on.
    peer->FalharImpressao(1);
    const std::string imprime = Caminho("imprime?ChaveNota=") + c.chave + "&Url=1";
    EXPECT_EQ(Ok(Get(imprime)).rfind(Url("/ManagerAPIWeb/arquivos/"), 0), 0u);
    EXPECT_EQ(Excecao(Get(imprime)).first, std::string("EspdMan") + c.classe + "Exception");
    EXPECT_EQ(Ok(Get(imprime)).rfind(Url("/ManagerAPIWeb/arquivos/"), 0), 0u);

    std::string mail = Ok(Post(Caminho("email"), c.email));
    EXPECT_EQ(mail.rfind("OK,", 0), 0u) << mail;
    EXPECT_EQ(Consultar(c.consulta)[I("envemail")], "Sim");

    auto canc = Campos(Ok(Post(Caminho("cancela"), c.cancelamento)));
    ASSERT_EQ(canc.size(), 3u);
    EXPECT_EQ(canc[1], "135");
    d = Consultar(c.consulta);
    EXPECT_EQ(d[I("situacao")], "CANCELADA");
    EXPECT_EQ(d[I("nprotcanc")], canc[0]);
    EXPECT_EQ(d[I("dtCancelamento")].size(), 19u);
    XmlValido(Cdata(Consultar(c.consultaCancelamento)[0]), c.raizEvento, c.esquemaEvento);

    // A cancelled document cannot be cancelled again, nor discarded.
    EXPECT_EQ(Excecao(Post(Caminho("cancela"), c.cancelamento)).first, std::string("EspdMan") + c.classe + "Exception");
    EXPECT_NE(Excecao(Post(Caminho("descarta"), "chaveNota=" + Codificar(c.chave))).second.find("CANCELADA"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Tipos, DocumentoTest, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return std::string(info.param.nome); });

// The text of the first <tag> of the XML.
std::string Elemento(const std::string& xml, const std::string& tag) {
    auto a = xml.find("<" + tag + ">");
    if (a == std::string::npos) return {};
    a += tag.size() + 2;
    return xml.substr(a, xml.find('<', a) - a);
}

// A machine on UTC with the settings the demo gives (no "fuso"): the
// documents still carry Brasília time, the clock converted, as the schemas
// take only the Brazilian offsets.
class DocumentoEmUtcTest : public DocumentoTest {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) tzAntes_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        int a, m, d, h, mi, s, ms;
        rtl::DecodeDateTime(rtl::Now(), a, m, d, h, mi, s, ms);
        agora_ = rtl::EncodeDateTime(a, m, d, h, mi, s, 0);
        rtl::FixClock(agora_);
        DocumentoTest::SetUp();
    }
    void TearDown() override {
        DocumentoTest::TearDown();
        rtl::SetClock({});
        if (tzAntes_) setenv("TZ", tzAntes_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    nlohmann::json Configuracao() override {
        nlohmann::json c = ManagerTest::Configuracao();
        c.erase("fuso");
        return c;
    }
    // The fixed moment on the UTC clock, as the module's database writes it on this machine.
    std::string Utc() const { return rtl::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", agora_); }
    std::string Brasilia() const {
        return rtl::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", rtl::IncHour(agora_, -3)) + "-03:00";
    }

    rtl::TDateTime agora_;
    std::optional<std::string> tzAntes_;
};

TEST_P(DocumentoEmUtcTest, AuthorisedAndCancelledInBrasiliaTime) {
    const TCaso& c = GetParam();
    auto e = Campos(Linhas(Enviar(c.tipo, c.texto())).at(0));
    ASSERT_EQ(e.size(), 5u);
    ASSERT_EQ(e[3], "100");
    auto d = Consultar(c.consulta);
    std::string proc = c.consultaXml.empty() ? Cdata(d.back()) : Cdata(Consultar(c.consultaXml)[0]);
    EXPECT_EQ(Validar(proc, c.esquemaProc), "");
    EXPECT_EQ(Elemento(proc, "dhRecbto"), Brasilia());

    // The MDF-e's event time comes from the module as its database's clock
    // with the session's offset, unencoded.
    std::string corpo = c.cancelamento;
    if (std::string(c.tipo) == "mdfe")
        corpo = "ChaveNota=" + c.chave + "&Justificativa=" + kJust + "&DHEvento=" + Utc() + "+00:00";
    auto canc = Campos(Ok(Post(Caminho("cancela"), corpo)));
    ASSERT_EQ(canc.size(), 3u);
    ASSERT_EQ(canc[1], "135");
    std::string evento = Cdata(Consultar(c.consultaCancelamento)[0]);
    EXPECT_EQ(Validar(evento, c.esquemaEvento), "");
    EXPECT_EQ(Assinaturas(evento), "");
    EXPECT_EQ(Elemento(evento, "dhEvento"), Brasilia());
    EXPECT_EQ(Elemento(evento, "dhRegEvento"), Brasilia());
}

INSTANTIATE_TEST_SUITE_P(Tipos, DocumentoEmUtcTest, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return std::string(info.param.nome); });

// The module's event time on the server's clock, whatever offset it came with.
TEST(HoraNoFuso, ConvertsTheModulesTimeToTheServersClock) {
    struct {
        const char *texto, *fuso, *esperado;
    } casos[] = {
        {"2026-12-31T15:35:24+00:00", "-03:00", "2026-12-31T12:35:24"},
        {"2026-12-31T15:35:24 00:00", "-03:00", "2026-12-31T12:35:24"},  // the '+' read as a blank
        {"2026-01-01T00:30:00-03:00", "-04:00", "2025-12-31T23:30:00"},
        {"2026-01-01T00:30:00.000-03:00", "-03:00", "2026-01-01T00:30:00"},
        {"20/01/2024 10:00:00", "-03:00", "2024-01-20T10:00:00"},  // already on that clock
    };
    for (const auto& c : casos) EXPECT_EQ(manager::HoraNoFuso(c.texto, 0, c.fuso), c.esperado) << c.texto;
}

}  // namespace
