// The NF-e component's calls against the local tax services.
#include <libxml/tree.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "Retransmissor.h"
#include "SefazFixture.h"
#include "edoc/Certificate.h"
#include "edoc/Events.h"
#include "edoc/Signature.h"
#include "edoc/XmlUtil.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace edoc_test {
namespace {

using SefazNFe = SefazTest;

TEST_F(SefazNFe, BatchSentAsynchronouslyIsPolledToAuthorisation) {
    edoc::TspdNFe c;
    Preparar(c);
    peer_->SetPollsProcessamento(1);
    const std::string chave = ChaveNFe({.numero = 701});
    std::string ret = c.EnviarNF("42", NFeAssinada(c, 701));
    ValidarResposta(ret, "nfe_4.00/retEnviNFe_v4.00.xsd");
    ASSERT_EQ(Valor(ret, "/n:retEnviNFe/n:cStat"), "103") << ret;
    const std::string recibo = Valor(ret, "//n:infRec/n:nRec");
    EXPECT_FALSE(rtl::FileExists(Arquivo(chave + "-nfe.xml")));

    std::string rec = c.ConsultarRecibo(recibo);
    EXPECT_EQ(Valor(rec, "/n:retConsReciNFe/n:cStat"), "105");  // still processing
    rec = c.ConsultarRecibo(recibo);
    ValidarResposta(rec, "nfe_4.00/retConsReciNFe_v4.00.xsd");
    EXPECT_EQ(Valor(rec, "/n:retConsReciNFe/n:cStat"), "104");
    EXPECT_EQ(Valor(rec, "//n:protNFe/n:infProt/n:chNFe"), chave);
    ASSERT_EQ(Valor(rec, "//n:protNFe/n:infProt/n:cStat"), "100") << rec;

    // The authorised document, with its protocol, signed as it was sent.
    std::string proc = Ler(Arquivo(chave + "-nfe.xml"));
    ValidarResposta(proc, "nfe_4.00/procNFe_v4.00.xsd");
    std::string motivo;
    EXPECT_TRUE(edoc::VerificarAssinatura(proc, &motivo, Ler(Certificados().autoridadePem))) << motivo;
    EXPECT_EQ(Valor(proc, "/n:nfeProc/n:protNFe/n:infProt/n:nProt"), Valor(rec, "//n:protNFe/n:infProt/n:nProt"));
    EXPECT_EQ(Valor(proc, "//n:protNFe/n:infProt/n:digVal"), Valor(proc, "//ds:DigestValue"));

    std::string sit = c.ConsultarNF(chave);
    ValidarResposta(sit, "nfe_4.00/retConsSitNFe_v4.00.xsd");
    EXPECT_EQ(Valor(sit, "/n:retConsSitNFe/n:cStat"), "100");
    EXPECT_EQ(Valor(sit, "//n:protNFe/n:infProt/n:nProt"), Valor(rec, "//n:protNFe/n:infProt/n:nProt"));
}

// The program ended before the answers of its send were read. The next run
// writes each authorised file from the signed NF-e the sender kept, by the
// receipt or by the key's status, byte for byte the file the sender itself
// writes; a kept copy that is not that signed NF-e writes nothing.
TEST_F(SefazNFe, AnswersLostWithTheProgramAreWrittenByTheNextRunFromTheKeptNFe) {
    edoc::TspdNFe enviou;
    Preparar(enviou);
    // Sends NF-e `numero` whose answers never arrive; its receipt.
    const auto semResposta = [&](long numero) {
        TRetransmissor sefaz(*peer_, Pasta(), [](const std::string& caminho, std::string resposta) {
            return caminho.find("NFeRetAutorizacao") == std::string::npos ? resposta : std::string();
        });
        sefaz.Apontar(enviou);
        const std::string recibo = Valor(enviou.EnviarNF("1", NFeAssinada(enviou, numero)), "//n:infRec/n:nRec");
        EXPECT_THROW(enviou.ConsultarRecibo(recibo), edoc::EServico);
        Preparar(enviou);
        EXPECT_FALSE(rtl::FileExists(Arquivo(ChaveNFe({.numero = numero}) + "-nfe.xml")));
        return recibo;
    };
    const auto guardada = [&](long numero) {
        return Arquivo(".enviadas/" + ChaveNFe({.numero = numero}) + "-nfe.xml");
    };
    const std::vector<std::string> recibos = {semResposta(711), semResposta(712), semResposta(713), semResposta(714)};

    edoc::TspdNFe depois;
    Preparar(depois);
    const std::vector<std::function<void(edoc::TspdNFe&)>> consultas = {
        [&](edoc::TspdNFe& c) { c.ConsultarRecibo(recibos[0]); },
        [&](edoc::TspdNFe& c) { c.ConsultarNF(ChaveNFe({.numero = 712})); }};
    for (size_t i = 0; i < consultas.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string arquivo = Arquivo(ChaveNFe({.numero = long(711 + i)}) + "-nfe.xml");
        consultas[i](depois);
        ASSERT_TRUE(rtl::FileExists(arquivo));
        const std::string recuperado = Ler(arquivo);
        ValidarResposta(recuperado, "nfe_4.00/procNFe_v4.00.xsd");
        std::string motivo;
        EXPECT_TRUE(edoc::VerificarAssinatura(recuperado, &motivo, Ler(Certificados().autoridadePem))) << motivo;
        EXPECT_EQ(Valor(recuperado, "//n:protNFe/n:infProt/n:digVal"), Valor(recuperado, "//ds:DigestValue"));
        // The copy goes once the file is there.
        EXPECT_FALSE(rtl::FileExists(guardada(711 + long(i))));
        std::filesystem::remove(arquivo);
        consultas[i](enviou);
        EXPECT_EQ(Ler(arquivo), recuperado);
    }

    // 713's copy replaced by 714's, and 714's altered after its signature.
    const std::string de714 = Ler(guardada(714));
    rtl::WriteFileText(guardada(713), de714);
    rtl::WriteFileText(guardada(714), rtl::StringReplace(de714, "<nNF>714</nNF>", "<nNF>715</nNF>", rtl::rfNone));
    ASSERT_NE(Ler(guardada(714)), de714);
    for (size_t i = 2; i < recibos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Valor(depois.ConsultarRecibo(recibos[i]), "//n:protNFe/n:infProt/n:cStat"), "100");
        EXPECT_FALSE(rtl::FileExists(Arquivo(ChaveNFe({.numero = long(711 + i)}) + "-nfe.xml")));
    }
}

TEST_F(SefazNFe, SynchronousSendAuthorisesAtOnceAndARepeatIsADuplicate) {
    edoc::TspdNFe c;
    Preparar(c);
    const std::string chave = ChaveNFe({.numero = 702});
    const std::string xml = NFeAssinada(c, 702);
    std::string ret = c.EnviarNFSincrono("1", xml);
    ValidarResposta(ret, "nfe_4.00/retEnviNFe_v4.00.xsd");
    EXPECT_EQ(Valor(ret, "/n:retEnviNFe/n:cStat"), "104");
    ASSERT_EQ(Valor(ret, "//n:protNFe/n:infProt/n:cStat"), "100") << ret;
    // The protocol: the service's digit, the state, the year it is given
    // (the key's is 2024's), then the sequence.
    const std::string nProt = Valor(ret, "//n:protNFe/n:infProt/n:nProt");
    EXPECT_EQ(nProt.size(), 15u);
    EXPECT_EQ(nProt.substr(0, 5), "135" + Valor(ret, "//n:protNFe/n:infProt/n:dhRecbto").substr(2, 2)) << nProt;
    ASSERT_TRUE(rtl::FileExists(Arquivo(chave + "-nfe.xml")));
    const std::string primeiro = Ler(Arquivo(chave + "-nfe.xml"));

    std::string dup = c.EnviarNFSincrono("2", xml);
    EXPECT_EQ(Valor(dup, "//n:protNFe/n:infProt/n:cStat"), "204");
    EXPECT_NE(Valor(dup, "//n:protNFe/n:infProt/n:xMotivo").find(Valor(ret, "//n:protNFe/n:infProt/n:nProt")), std::string::npos);
    EXPECT_EQ(Ler(Arquivo(chave + "-nfe.xml")), primeiro);  // a refusal writes nothing

    // Synchronous answers carry one NF-e: the component refuses a batch of two.
    std::string dois = c.ConverterLoteParaXml(Texto(LinhasNFe({.itens = 1, .numero = 703})) + Texto(LinhasNFe({.itens = 1, .numero = 704})));
    EXPECT_THROW(c.EnviarNFSincrono("3", c.AssinarNota(dois)), edoc::EServico);
}

// A document the services refuse, made from a good one.
struct Rejeicao {
    const char* caso;
    const char* cStat;
    std::function<std::string(edoc::TspdNFe&, long)> documento;
};

std::string Substituir(std::string s, const std::string& de, const std::string& para) {
    size_t i = s.find(de);
    EXPECT_NE(i, std::string::npos) << de;
    if (i != std::string::npos) s.replace(i, de.size(), para);
    return s;
}

// The text of two items with one of its header's totals a cent off, signed.
std::function<std::string(edoc::TspdNFe&, long)> TotalErrado(const std::string& campo, const std::string& valor) {
    return [=](edoc::TspdNFe& c, long n) {
        std::vector<std::string> l = LinhasNFe({.itens = 2, .numero = n});
        auto i = std::find_if(l.begin(), l.end(), [&](const std::string& s) { return s.starts_with(campo + "="); });
        EXPECT_NE(i, l.end()) << campo;
        if (i != l.end()) *i = campo + "=" + valor;
        return c.AssinarNota(c.ConverterLoteParaXml(Texto(l)));
    };
}

TEST_F(SefazNFe, TheRejectionsAPlantMeetsMostLeaveNoFile) {
    // Two items: products 5000.00, ICMS base 4166.75 and value 500.01, IPI
    // 125.00, total 5125.00.
    const Rejeicao casos[] = {
        {"products that are not the items' sum", "564", TotalErrado("vProd_W07", "5000.01")},
        {"ICMS base that is not the items' sum", "531", TotalErrado("vBC_W03", "4166.76")},
        {"ICMS that is not the items' sum", "532", TotalErrado("vICMS_W04", "500.00")},
        {"total that is not the sum of its parts", "610", TotalErrado("vNF_W16", "5000.00")},
        {"signature that does not verify", "297",
         [](edoc::TspdNFe& c, long n) {
             return Substituir(NFeAssinada(c, n), "<natOp>", "<natOp>X");
         }},
        {"schema error", "225",
         [](edoc::TspdNFe& c, long n) { return Substituir(NFeAssinada(c, n), "</ide>", "<campoNovo>1</campoNovo></ide>"); }},
        {"wrong access-key digit", "253",
         [](edoc::TspdNFe& c, long n) {
             std::string chave = ChaveNFe({.numero = n});
             std::string errada = chave.substr(0, 43) + char('0' + (chave[43] - '0' + 1) % 10);
             std::string xml = c.ConverterLoteParaXml(Texto(LinhasNFe({.itens = 2, .numero = n})));
             xml = Substituir(xml, "NFe" + chave, "NFe" + errada);
             xml = Substituir(xml, "<cDV>" + chave.substr(43) + "</cDV>", "<cDV>" + errada.substr(43) + "</cDV>");
             return c.AssinarNota(xml);
         }},
        {"issuer that is not the certificate's company", "213",
         [](edoc::TspdNFe& c, long n) {
             // Signed by hand with another company's certificate (the component refuses to).
             edoc::xml::Doc d(edoc::LerXml(c.ConverterLoteParaXml(Texto(LinhasNFe({.itens = 2, .numero = n})))));
             edoc::PrepararAssinatura(edoc::xml::Descendente(d.Raiz(), "infNFe"));
             edoc::Assinar(d.doc, *edoc::TCertificado::Carregar(Certificados().outraEmpresa, kSenha));
             return edoc::GravarXml(d.doc);
         }},
    };
    edoc::TspdNFe c;
    Preparar(c);
    long numero = 710;
    for (const Rejeicao& r : casos) {
        SCOPED_TRACE(r.caso);
        ++numero;
        std::string ret = c.EnviarNFSincrono("1", r.documento(c, numero));
        ValidarResposta(ret, "nfe_4.00/retEnviNFe_v4.00.xsd");
        std::string cStat = Valor(ret, "//n:protNFe/n:infProt/n:cStat");
        if (cStat == "<ausente>") cStat = Valor(ret, "/n:retEnviNFe/n:cStat");
        EXPECT_EQ(cStat, r.cStat) << ret;
        EXPECT_FALSE(rtl::FileExists(Arquivo(ChaveNFe({.numero = numero}) + "-nfe.xml")));
    }
}

TEST_F(SefazNFe, CancellationWithinTheDeadlineAndItsRefusalAfter) {
    edoc::TspdNFe c;
    Preparar(c);
    const std::string chave = ChaveNFe({.numero = 720});
    std::string ret = c.EnviarNFSincrono("1", NFeAssinada(c, 720));
    const std::string prot = Valor(ret, "//n:protNFe/n:infProt/n:nProt");
    std::string canc = c.CancelarNFeEvento(chave, prot, "Cancelamento por erro de digitacao do pedido", Agora(), 1, "-03:00");
    ValidarResposta(canc, "nfe_4.00/retEnvEventoCancNFe_v1.00.xsd");
    EXPECT_EQ(Valor(canc, "/n:retEnvEvento/n:cStat"), "128");
    ASSERT_EQ(Valor(canc, "//n:retEvento/n:infEvento/n:cStat"), "135") << canc;
    // The event's protocol is numbered in the year it is registered.
    EXPECT_EQ(Valor(canc, "//n:retEvento/n:infEvento/n:nProt").substr(0, 5),
              "135" + Valor(canc, "//n:retEvento/n:infEvento/n:dhRegEvento").substr(2, 2));
    std::string proc = Ler(Arquivo(chave + "-caneve.xml"));
    ValidarResposta(proc, "nfe_4.00/procEventoCancNFe_v1.00.xsd");
    std::string sit = c.ConsultarNF(chave);
    ValidarResposta(sit, "nfe_4.00/retConsSitNFe_v4.00.xsd");
    EXPECT_EQ(Valor(sit, "/n:retConsSitNFe/n:cStat"), "101");
    EXPECT_EQ(Valor(sit, "//n:procEventoNFe/n:retEvento/n:infEvento/n:nProt"),
              Valor(canc, "//n:retEvento/n:infEvento/n:nProt"));
    // Cancelled once is enough.
    EXPECT_EQ(Valor(c.CancelarNFeEvento(chave, prot, "Cancelamento por erro de digitacao do pedido", Agora(), 1, "-03:00"),
                    "//n:retEvento/n:infEvento/n:cStat"),
              "573");

    const std::string velha = ChaveNFe({.numero = 721});
    ret = c.EnviarNFSincrono("1", NFeAssinada(c, 721));
    peer_->Envelhecer(velha, 25);
    canc = c.CancelarNFeEvento(velha, Valor(ret, "//n:protNFe/n:infProt/n:nProt"), "Cancelamento fora do prazo legal",
                               Agora(), 1, "-03:00");
    EXPECT_EQ(Valor(canc, "//n:retEvento/n:infEvento/n:cStat"), "501");
    EXPECT_FALSE(rtl::FileExists(Arquivo(velha + "-caneve.xml")));
    EXPECT_EQ(Valor(c.ConsultarNF(velha), "/n:retConsSitNFe/n:cStat"), "100");
}

// A state without a stored offset still sends a time the schema admits:
// the machine's clock read the time, so its own offset goes after it.
TEST_F(SefazNFe, AnEventOfAStateWithoutOffsetCarriesTheClocksOffset) {
    edoc::TspdNFe c;
    Preparar(c);
    const std::string chave = ChaveNFe({.numero = 722});
    const std::string prot = Valor(c.EnviarNFSincrono("1", NFeAssinada(c, 722)), "//n:protNFe/n:infProt/n:nProt");
    const std::string agora = Agora();
    std::string canc = c.CancelarNFeEvento(chave, prot, "Cancelamento por erro de digitacao do pedido", agora, 1, "");
    ASSERT_EQ(Valor(canc, "//n:retEvento/n:infEvento/n:cStat"), "135") << canc;
    int a, m, d, h, mi, s;
    ASSERT_EQ(std::sscanf(agora.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &a, &m, &d, &h, &mi, &s), 6);
    EXPECT_EQ(Valor(Ler(Arquivo(chave + "-caneve.xml")), "//n:evento/n:infEvento/n:dhEvento"),
              agora + edoc::FusoDoRelogio(rtl::EncodeDateTime(a, m, d, h, mi, s, 0)));
}

// A company left with another company's certificate (one settings file for
// all of them) sends no event or voiding: the peer's NF-e stays authorised and
// its issuer still cancels it.
TEST_F(SefazNFe, EventOfAnotherCompanysCertificateIsNeverSent) {
    edoc::TspdNFe c;
    Preparar(c);
    const std::string chave = ChaveNFe({.numero = 727});
    const std::string prot = Valor(c.EnviarNFSincrono("1", NFeAssinada(c, 727)), "//n:protNFe/n:infProt/n:nProt");
    edoc::TspdNFe outra;
    Preparar(outra);
    outra.CNPJ = kCnpjDestinatario;
    EXPECT_THROW(outra.CancelarNFeEvento(chave, prot, "Cancelamento por erro de digitacao do pedido", Agora(), 1, "-03:00"),
                 edoc::ECertificado);
    EXPECT_THROW(outra.InutilizarNF("", "24", "", "55", "1", "900", "901", "Numeracao pulada por falha no sistema"),
                 edoc::ECertificado);
    EXPECT_EQ(Valor(c.ConsultarNF(chave), "/n:retConsSitNFe/n:cStat"), "100");
    EXPECT_EQ(Valor(c.CancelarNFeEvento(chave, prot, "Cancelamento por erro de digitacao do pedido", Agora(), 1, "-03:00"),
                    "//n:retEvento/n:infEvento/n:cStat"),
              "135");
}

// The status query's cancellation event is left only under the key queried:
// an answer naming another NF-e, or a key that climbs out of the folder,
// leaves no file the cancellation would later load.
TEST_F(SefazNFe, TheQuerysCancellationEventIsKeptOnlyUnderTheKeyQueried) {
    edoc::TspdNFe c;
    Preparar(c);
    const std::string chave = ChaveNFe({.numero = 725}), outra = ChaveNFe({.numero = 726});
    const std::string ret = c.EnviarNFSincrono("1", NFeAssinada(c, 725));
    c.EnviarNFSincrono("1", NFeAssinada(c, 726));
    ASSERT_EQ(Valor(c.CancelarNFeEvento(chave, Valor(ret, "//n:protNFe/n:infProt/n:nProt"),
                                        "Cancelamento por erro de digitacao do pedido", Agora(), 1, "-03:00"),
                    "//n:retEvento/n:infEvento/n:cStat"),
              "135");
    struct Caso {
        std::string chaveNaResposta, arquivo;
        bool gravado;
    };
    const std::vector<Caso> casos = {
        {chave, Arquivo(chave + "-caneve.xml"), true},
        {outra, Arquivo(outra + "-caneve.xml"), false},
        {"../fora", Pasta() + "fora-caneve.xml", false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.chaveNaResposta);
        std::filesystem::remove(Arquivo(chave + "-caneve.xml"));
        TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string&, std::string resposta) {
            const std::string de = "<chNFe>" + chave + "</chNFe>", para = "<chNFe>" + caso.chaveNaResposta + "</chNFe>";
            for (size_t i = resposta.find(de); i != std::string::npos; i = resposta.find(de, i + para.size()))
                resposta.replace(i, de.size(), para);
            return resposta;
        });
        sefaz.Apontar(c);
        EXPECT_EQ(Valor(c.ConsultarNF(chave), "//n:procEventoNFe/n:retEvento/n:infEvento/n:chNFe"), caso.chaveNaResposta);
        EXPECT_EQ(rtl::FileExists(caso.arquivo), caso.gravado);
    }
}

TEST_F(SefazNFe, NumberVoidingIsHomologatedOnceAndNeverOverUsedNumbers) {
    edoc::TspdNFe c;
    Preparar(c);
    std::string ret = c.InutilizarNF("", "24", kCnpjEmitente, "55", "1", "800", "805", "Numeracao pulada por falha no sistema");
    ValidarResposta(ret, "nfe_4.00/retInutNFe_v4.00.xsd");
    EXPECT_EQ(Valor(ret, "//n:infInut/n:cStat"), "102") << ret;
    EXPECT_EQ(Valor(ret, "//n:infInut/n:nProt").size(), 15u);
    // Numbers of an earlier year ("24") voided now: the protocol carries the
    // year of its receipt, not the request's.
    EXPECT_EQ(Valor(ret, "//n:infInut/n:nProt").substr(0, 5),
              "1" + Valor(ret, "//n:infInut/n:cUF") + Valor(ret, "//n:infInut/n:dhRecbto").substr(2, 2))
        << ret;
    EXPECT_EQ(Valor(c.InutilizarNF("", "24", kCnpjEmitente, "55", "1", "805", "806", "Numeracao pulada por falha no sistema"),
                    "//n:infInut/n:cStat"),
              "256");
    c.EnviarNFSincrono("1", NFeAssinada(c, 810));
    EXPECT_EQ(Valor(c.InutilizarNF("", "24", kCnpjEmitente, "55", "1", "809", "811", "Numeracao pulada por falha no sistema"),
                    "//n:infInut/n:cStat"),
              "241");
}

TEST_F(SefazNFe, StatusInNormalAndContingencyMode) {
    edoc::TspdNFe c;
    Preparar(c);
    std::string st = c.StatusDoServico();
    ValidarResposta(st, "nfe_4.00/retConsStatServ_v4.00.xsd");
    EXPECT_EQ(Valor(st, "/n:retConsStatServ/n:cStat"), "107");

    peer_->Paralisar("SP", 108);
    st = c.StatusDoServico();
    ValidarResposta(st, "nfe_4.00/retConsStatServ_v4.00.xsd");
    EXPECT_EQ(Valor(st, "/n:retConsStatServ/n:cStat"), "108");
    // The state's other services do not answer while it is down.
    try {
        c.ConsultarNF(ChaveNFe({.numero = 1}));
        ADD_FAILURE() << "sem exceção";
    } catch (const edoc::EServico& e) {
        EXPECT_NE(e.Message().find("Serviço paralisado"), std::string::npos) << e.Message();
    }
    // The virtual contingency service of the state runs.
    c.ModoOperacao = edoc::moSVCAN;
    EXPECT_EQ(Valor(c.StatusDoServico(), "/n:retConsStatServ/n:cStat"), "107");
    peer_->Paralisar("SVC-AN", 109);
    EXPECT_EQ(Valor(c.StatusDoServico(), "/n:retConsStatServ/n:cStat"), "109");
    c.ModoOperacao = edoc::moEPEC;  // the national environment
    EXPECT_EQ(Valor(c.StatusDoServico(), "/n:retConsStatServ/n:cStat"), "107");
}

// In SVC-AN contingency the virtual service authorises and keeps only what it
// authorised: a query or a cancellation of a note of normal emission (an SP
// note of that morning) goes to the state, as does the voiding of numbers,
// which the virtual service does not offer.
TEST_F(SefazNFe, ContingencyServiceAnswersOnlyForTheNotesItAuthorised) {
    edoc::TspdNFe c;
    Preparar(c);
    const std::string normal = ChaveNFe({.numero = 740});
    const std::string protNormal = Valor(c.EnviarNFSincrono("1", NFeAssinada(c, 740)), "//n:protNFe/n:infProt/n:nProt");

    TDestinos destinos(*peer_, Pasta());
    destinos.Apontar(c);
    c.ModoOperacao = edoc::moSVCAN;

    EXPECT_EQ(Valor(c.StatusDoServico(), "/n:retConsStatServ/n:cStat"), "107");
    EXPECT_EQ(destinos.Ultimo(), "SVC-AN");
    EXPECT_EQ(Valor(c.ConsultarNF(normal), "/n:retConsSitNFe/n:cStat"), "100");
    EXPECT_EQ(destinos.Ultimo(), "SP");
    EXPECT_EQ(Valor(c.CancelarNFeEvento(normal, protNormal, "Cancelamento por erro de digitacao do pedido", Agora(), 1,
                                        "-03:00"),
                    "//n:retEvento/n:infEvento/n:cStat"),
              "135");
    EXPECT_EQ(destinos.Ultimo(), "SP");
    EXPECT_EQ(Valor(c.InutilizarNF("", "24", kCnpjEmitente, "55", "1", "750", "751", "Numeracao pulada por falha no sistema"),
                    "//n:infInut/n:cStat"),
              "102");
    EXPECT_EQ(destinos.Ultimo(), "SP");

    // A note of the contingency (tpEmis 6) is sent to, queried at and
    // cancelled at SVC-AN.
    std::vector<std::string> linhas = LinhasNFe({.itens = 2, .numero = 741});
    const std::string svc = Chave("35", "2401", kCnpjEmitente, "55", 1, 741, 6, 10000741);
    Trocar(linhas, "ID_A03=", "ID_A03=NFe" + svc);
    Trocar(linhas, "tpEmis_B22=", "tpEmis_B22=6");
    Trocar(linhas, "cDV_B23=", "cDV_B23=" + svc.substr(43));
    const std::string ret = c.EnviarNFSincrono("1", c.AssinarNota(c.ConverterLoteParaXml(Texto(linhas))));
    ASSERT_EQ(Valor(ret, "//n:protNFe/n:infProt/n:cStat"), "100") << ret;
    EXPECT_EQ(destinos.Ultimo(), "SVC-AN");
    EXPECT_EQ(Valor(c.ConsultarNF(svc), "/n:retConsSitNFe/n:cStat"), "100");
    EXPECT_EQ(destinos.Ultimo(), "SVC-AN");
    EXPECT_EQ(Valor(c.CancelarNFeEvento(svc, Valor(ret, "//n:protNFe/n:infProt/n:nProt"),
                                        "Cancelamento por erro de digitacao do pedido", Agora(), 1, "-03:00"),
                    "//n:retEvento/n:infEvento/n:cStat"),
              "135");
    EXPECT_EQ(destinos.Ultimo(), "SVC-AN");
}

TEST_F(SefazNFe, EpecEventIsRegisteredAtTheNationalEnvironment) {
    edoc::TspdNFe c;
    Preparar(c);
    std::string xml = c.ConverterLoteParaXml(Texto(LinhasNFe({.itens = 2, .numero = 730})));
    std::string epec = c.AssinarEPEC(c.MontarEPEC("1", xml, Agora(), "-03:00"));
    std::string ret = c.EnviarEPEC(epec);
    ValidarResposta(ret, "nfe_4.00/retEnvEPEC_v1.00.xsd");
    EXPECT_EQ(Valor(ret, "//n:retEvento/n:infEvento/n:cStat"), "136") << ret;
    EXPECT_EQ(Valor(c.EnviarEPEC(epec), "//n:retEvento/n:infEvento/n:cStat"), "573");
}

}  // namespace
}  // namespace edoc_test
