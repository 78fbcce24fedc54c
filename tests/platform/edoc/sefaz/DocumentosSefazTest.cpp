// CT-e, MDF-e, the distribution of received documents, the recipient's
// manifest and the taxpayer registry against the local tax services.
#include <array>
#include <filesystem>
#include <functional>

#include "Retransmissor.h"
#include "SefazFixture.h"
#include "edoc/ServicosSefaz.h"
#include "edoc/Signature.h"
#include "edoc/XmlUtil.h"
#include "rtl/Base64.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "../../../support/Compressao.h"

namespace edoc_test {
namespace {

using SefazDocumentos = SefazTest;

TEST_F(SefazDocumentos, CTeIsAuthorisedQueriedCancelledAndDistributed) {
    edoc::TspdCTe c;
    Preparar(c);
    c.DiretorioXmlTomadorServico = Pasta() + "tomador/";
    const std::string chave = ChaveCTe();
    std::string ret = c.EnviarCTSincrono(c.AssinarCT(c.GerarXMLporTX2(Texto(LinhasCTe()))));
    ValidarResposta(ret, "cte_4.00/retCTe_v4.00.xsd");
    ASSERT_EQ(Valor(ret, "/c:retCTe/c:cStat"), "100") << ret;
    EXPECT_EQ(Valor(ret, "//c:protCTe/c:infProt/c:chCTe"), chave);
    for (const std::string& pasta : {Pasta() + "tomador/", Pasta() + "xml/"}) {
        std::string proc = Ler(pasta + chave + "-cte.xml");
        ValidarResposta(proc, "cte_4.00/procCTe_v4.00.xsd");
        EXPECT_TRUE(edoc::VerificarAssinatura(proc, nullptr, Ler(Certificados().autoridadePem)));
    }
    std::string sit = c.ConsultarCT(chave);
    ValidarResposta(sit, "cte_4.00/retConsSitCTe_v4.00.xsd");
    EXPECT_EQ(Valor(sit, "/c:retConsSitCTe/c:cStat"), "100");

    // Every party finds it in the distribution, compressed.
    std::string dist = c.ConsultarDistribuicaoDFe("35", kCnpjEmitente, "0", edoc::tnUltimoNSU);
    ASSERT_EQ(Valor(dist, "/c:retDistDFeInt/c:cStat"), "138") << dist;
    EXPECT_EQ(Valor(dist, "//c:docZip/@schema"), "procCTe_v4.00.xsd");
    std::string doc = edoc::TspdNFe::DescompactarXMLZip(Valor(dist, "//c:docZip"));
    ValidarResposta(doc, "cte_4.00/procCTe_v4.00.xsd");
    std::string nsu = Valor(dist, "//c:docZip/@NSU");
    EXPECT_EQ(Valor(c.ConsultarDistribuicaoDFe("35", kCnpjEmitente, nsu, edoc::tnNSU), "//c:docZip/@NSU"), nsu);
    EXPECT_EQ(Valor(c.ConsultarDistribuicaoDFe("35", kCnpjEmitente, nsu, edoc::tnUltimoNSU), "/c:retDistDFeInt/c:cStat"), "137");

    std::string canc = c.CancelarCTEvento(chave, Valor(ret, "//c:protCTe/c:infProt/c:nProt"), Agora() + "-03:00",
                                          "Cancelamento por erro no valor do frete");
    ValidarResposta(canc, "cte_4.00/retEventoCTe_v4.00.xsd");
    ASSERT_EQ(Valor(canc, "//c:infEvento/c:cStat"), "135") << canc;
    EXPECT_EQ(Valor(canc, "//c:infEvento/c:nProt").substr(3, 2), Valor(canc, "//c:infEvento/c:dhRegEvento").substr(2, 2))
        << "the event's protocol carries the year it is registered";
    ValidarResposta(Ler(Arquivo(chave + "-caneve.xml")), "cte_4.00/procEventoCTe_v4.00.xsd");
    // With its events the answer goes beyond the published schema's single wildcard (see the peer).
    sit = c.ConsultarCT(chave);
    EXPECT_EQ(Valor(sit, "/c:retConsSitCTe/c:cStat"), "101");
    EXPECT_EQ(Valor(sit, "//c:procEventoCTe/c:retEventoCTe/c:infEvento/c:nProt"), Valor(canc, "//c:infEvento/c:nProt"));
    EXPECT_EQ(Valor(c.StatusDoServico(), "/c:retConsStatServCTe/c:cStat"), "107");
}

// In SVC-SP contingency a CT-e of normal emission is queried and cancelled
// at the state, one the virtual service authorised (tpEmis 8) there.
TEST_F(SefazDocumentos, CTeContingencyServiceAnswersOnlyForTheCTesItAuthorised) {
    edoc::TspdCTe c;
    Preparar(c);
    const std::string normal = ChaveCTe();
    const std::string protNormal =
        Valor(c.EnviarCTSincrono(c.AssinarCT(c.GerarXMLporTX2(Texto(LinhasCTe())))), "//c:protCTe/c:infProt/c:nProt");

    TDestinos destinos(*peer_, Pasta());
    destinos.Apontar(c);
    c.ModoOperacao = edoc::moSVCSP;

    EXPECT_EQ(Valor(c.ConsultarCT(normal), "/c:retConsSitCTe/c:cStat"), "100");
    EXPECT_EQ(destinos.Ultimo(), "SP");
    EXPECT_EQ(Valor(c.CancelarCTEvento(normal, protNormal, Agora() + "-03:00", "Cancelamento por erro no valor do frete"),
                    "//c:infEvento/c:cStat"),
              "135");
    EXPECT_EQ(destinos.Ultimo(), "SP");

    std::vector<std::string> linhas = LinhasCTe();
    const std::string svc = Chave("35", "2401", kCnpjEmitente, "57", 1, 4567, 8, 84567);
    Trocar(linhas, "id_3=", "id_3=CTe" + svc);
    Trocar(linhas, "tpEmis_15=", "tpEmis_15=8");
    Trocar(linhas, "cDV_16=", "cDV_16=" + svc.substr(43));
    const std::string ret = c.EnviarCTSincrono(c.AssinarCT(c.GerarXMLporTX2(Texto(linhas))));
    ASSERT_EQ(Valor(ret, "//c:protCTe/c:infProt/c:cStat"), "100") << ret;
    EXPECT_EQ(destinos.Ultimo(), "SVC-SP");
    EXPECT_EQ(Valor(c.ConsultarCT(svc), "/c:retConsSitCTe/c:cStat"), "100");
    EXPECT_EQ(destinos.Ultimo(), "SVC-SP");
    EXPECT_EQ(Valor(c.CancelarCTEvento(svc, Valor(ret, "//c:protCTe/c:infProt/c:nProt"), Agora() + "-03:00",
                                       "Cancelamento por erro no valor do frete"),
                    "//c:infEvento/c:cStat"),
              "135");
    EXPECT_EQ(destinos.Ultimo(), "SVC-SP");
}

TEST_F(SefazDocumentos, MDFeIsAuthorisedAndClosed) {
    edoc::TspdMDFe m;
    Preparar(m);
    const std::string chave = ChaveMDFe();
    std::string ret = m.EnviarMDFeSincrono(m.AssinarMDFe(m.ConverterTx2ParaXml(Texto(LinhasMDFe()))));
    ValidarResposta(ret, "mdfe_3.00/retMDFe_v3.00.xsd");
    ASSERT_EQ(Valor(ret, "/m:retMDFe/m:cStat"), "100") << ret;
    ValidarResposta(Ler(Arquivo(chave + "-mdfe.xml")), "mdfe_3.00/procMDFe_v3.00.xsd");
    const std::string prot = Valor(ret, "//m:protMDFe/m:infProt/m:nProt");
    ValidarResposta(m.ConsultarMDFe(chave), "mdfe_3.00/retConsSitMDFe_v3.00.xsd");

    std::string enc = m.EncerrarMDFe(chave, prot, Agora(), "1", Agora().substr(0, 10), "35", "3550308", "-03:00", "");
    ValidarResposta(enc, "mdfe_3.00/retEventoMDFe_v3.00.xsd");
    ASSERT_EQ(Valor(enc, "//m:infEvento/m:cStat"), "135") << enc;
    EXPECT_EQ(Valor(enc, "//m:infEvento/m:nProt").substr(3, 2), Valor(enc, "//m:infEvento/m:dhRegEvento").substr(2, 2))
        << "the event's protocol carries the year it is registered";
    std::string sit = m.ConsultarMDFe(chave);
    EXPECT_EQ(Valor(sit, "/m:retConsSitMDFe/m:cStat"), "132");
    EXPECT_EQ(Valor(sit, "//m:procEventoMDFe/m:retEventoMDFe/m:infEvento/m:tpEvento"), "110112");
    // A closed manifest can no longer be cancelled.
    EXPECT_NE(Valor(m.CancelarMDFe(chave, prot, "Cancelamento apos o encerramento", Agora(), "1", "-03:00"),
                    "//m:infEvento/m:cStat"),
              "135");
    EXPECT_FALSE(rtl::FileExists(Arquivo(chave + "-caneve.xml")));

    std::string st = m.StatusDoServicoMDFe();
    ValidarResposta(st, "mdfe_3.00/retConsStatServMDFe_v3.00.xsd");
    EXPECT_EQ(Valor(st, "/m:retConsStatServMDFe/m:cStat"), "107");
    m.ModoOperacao = edoc::moContingencia;
    EXPECT_EQ(Valor(m.StatusDoServicoMDFe(), "/m:retConsStatServMDFe/m:cStat"), "107");
}

TEST_F(SefazDocumentos, RecipientGetsTheSummaryThenTheWholeNFeAfterItsManifest) {
    edoc::TspdNFe emitente;
    Preparar(emitente);
    const std::string chave = ChaveNFe({.numero = 740});
    const std::string autorizacao = emitente.EnviarNFSincrono("1", NFeAssinada(emitente, 740, true));
    ASSERT_EQ(Valor(autorizacao, "//n:protNFe/n:infProt/n:cStat"), "100");

    edoc::TspdNFe dest;
    Preparar(dest, true);
    std::string dist = dest.ConsultarDistribuicaoDFeChave("35", kCnpjDestinatario, chave);
    ValidarResposta(dist, "nfe_4.00/retDistDFeInt_v1.01.xsd");
    ASSERT_EQ(Valor(dist, "/n:retDistDFeInt/n:cStat"), "138") << dist;
    EXPECT_EQ(Valor(dist, "//n:docZip/@schema"), "resNFe_v1.01.xsd");
    std::string resumo = edoc::TspdNFe::DescompactarXMLZip(Valor(dist, "//n:docZip"));
    ValidarResposta(resumo, "nfe_4.00/resNFe_v1.01.xsd");
    EXPECT_EQ(Valor(resumo, "/n:resNFe/n:cSitNFe"), "1");

    std::string man = dest.EnviarManifestacaoDestinatario(2, chave, kCnpjDestinatario, "", Agora(), 1, "-03:00", "91");
    ValidarResposta(man, "nfe_4.00/retEnvEvento_v1.00.xsd");
    ASSERT_EQ(Valor(man, "//n:retEvento/n:infEvento/n:cStat"), "135") << man;
    EXPECT_EQ(Valor(man, "//n:retEvento/n:infEvento/n:nProt").substr(0, 5),
              "135" + Valor(man, "//n:retEvento/n:infEvento/n:dhRegEvento").substr(2, 2));
    EXPECT_EQ(Valor(dest.EnviarManifestacaoDestinatario(2, chave, kCnpjDestinatario, "", Agora(), 1, "-03:00", "91"),
                    "//n:retEvento/n:infEvento/n:cStat"),
              "573");
    // A conclusive event is registered by its sequence: a repeat of the same
    // one is a duplicate, the second occurrence (the recipient corrects its
    // manifest) is registered.
    auto confirma = [&](int sequencia) {
        return Valor(dest.EnviarManifestacaoDestinatario(1, chave, kCnpjDestinatario, "", Agora(), sequencia,
                                                         "-03:00", "91"),
                     "//n:retEvento/n:infEvento/n:cStat");
    };
    EXPECT_EQ(confirma(1), "135");
    EXPECT_EQ(confirma(1), "573");
    EXPECT_EQ(confirma(2), "135");
    EXPECT_EQ(confirma(2), "573");

    dist = dest.ConsultarDistribuicaoDFeChave("35", kCnpjDestinatario, chave);
    EXPECT_EQ(Valor(dist, "//n:docZip/@schema"), "procNFe_v4.00.xsd");
    std::string completo = edoc::TspdNFe::DescompactarXMLZip(Valor(dist, "//n:docZip"));
    ValidarResposta(completo, "nfe_4.00/procNFe_v4.00.xsd");
    EXPECT_TRUE(edoc::VerificarAssinatura(completo, nullptr, Ler(Certificados().autoridadePem)));

    // Cancelled by its issuer, it is no longer handed out by its key, even
    // to the recipient that manifested knowing it.
    ASSERT_EQ(Valor(emitente.CancelarNFeEvento(chave, Valor(autorizacao, "//n:protNFe/n:infProt/n:nProt"),
                                               "Cancelamento por erro de digitacao do pedido", Agora(), 1, "-03:00"),
                    "//n:retEvento/n:infEvento/n:cStat"),
              "135");
    dist = dest.ConsultarDistribuicaoDFeChave("35", kCnpjDestinatario, chave);
    ValidarResposta(dist, "nfe_4.00/retDistDFeInt_v1.01.xsd");
    EXPECT_EQ(Valor(dist, "/n:retDistDFeInt/n:cStat"), "653") << dist;
    EXPECT_EQ(Valor(dist, "//n:docZip"), "<ausente>");

    // Nobody asks for another company's documents, nor in another's name.
    EXPECT_EQ(Valor(dest.ConsultarDistribuicaoDFeChave("35", kCnpjEmitente, chave), "/n:retDistDFeInt/n:cStat"), "593");
    EXPECT_THROW(edoc::TspdNFe::DescompactarXMLZip("bm90IGd6aXA="), edoc::EServico);
}

// A docZip that inflates past the document's limits is refused with the
// distribution's error, before the memory grows past them.
TEST(DistribuicaoDocZip, ABombIsRefusedWithTheDistributionsError) {
    const std::string bomba = testsupport::GzipBomba();
    const std::string base64 = rtl::EncodeBase64(std::vector<uint8_t>(bomba.begin(), bomba.end()));
    try {
        edoc::TspdNFe::DescompactarXMLZip(base64);
        ADD_FAILURE() << "the bomb was inflated";
    } catch (const edoc::EServico& e) {
        EXPECT_EQ(e.Message(), "Documento da distribuição ilegível: Documento compactado recusado: passa de 32 MiB ou "
                               "de 200 vezes o tamanho compactado");
    }
    // A real document well within them, and one cut short.
    std::string xml = "<nfeProc>";
    for (uint32_t x = 1; xml.size() < (3u << 20);) xml += char('0' + (x = x * 1103515245u + 12345u) % 10);
    xml += "</nfeProc>";
    EXPECT_EQ(edoc::DescompactarBase64(edoc::CompactarBase64(xml)), xml);
    const std::string curto = edoc::CompactarBase64(xml);
    EXPECT_THROW(edoc::TspdNFe::DescompactarXMLZip(curto.substr(0, curto.size() / 2)), edoc::EServico);
}

TEST_F(SefazDocumentos, TaxpayerRegistryAnswersOneSeveralOrNoRegistration) {
    edoc::TspdNFe c;
    Preparar(c);
    std::string um = c.ConsultarCadastro(kCnpjDestinatario, "CNPJ", "SP");
    ValidarResposta(um, "nfe_4.00/retConsCad_v2.00.xsd");
    EXPECT_EQ(Valor(um, "//n:infCons/n:cStat"), "111");
    EXPECT_EQ(Valor(um, "//n:infCad/n:xNome"), "OUTRA EMPRESA SA");
    EXPECT_EQ(Valor(um, "//n:infCad/n:ender/n:xMun"), "SAO PAULO");
    std::string dois = c.ConsultarCadastro("11.222.333/0001-81", "CNPJ", "SP");
    ValidarResposta(dois, "nfe_4.00/retConsCad_v2.00.xsd");
    EXPECT_EQ(Valor(dois, "//n:infCons/n:cStat"), "112");
    EXPECT_EQ(Valores(dois, "//n:infCad/n:cSit"), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(Valor(c.ConsultarCadastro(kCnpjDestinatario, "CNPJ", "MG"), "//n:infCons/n:cStat"), "259");
}

// A document another issuer authorised, placed through the control route's
// in-process twin: its recipient finds the summary, then the whole NF-e once
// it manifested knowing it; the same key twice, another kind or a document
// without a key are refused.
TEST_F(SefazDocumentos, ReceivedDocumentOfAnotherIssuerIsDistributedToItsRecipient) {
    edoc::TspdNFe emitente;
    Preparar(emitente);
    const std::string nfe = NFeAssinada(emitente, 742, true);
    const std::string chave = peer_->Receber("NFe", nfe);
    EXPECT_EQ(chave, ChaveNFe({.numero = 742}));
    EXPECT_THROW(peer_->Receber("NFe", nfe), std::exception);
    EXPECT_THROW(peer_->Receber("MDFe", nfe), std::exception);
    EXPECT_THROW(peer_->Receber("NFe", "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>"), std::exception);
    // Authorised minutes after its own emission (15/01/2024 08:30), not when
    // the service came to keep it.
    edoc::TspdNFe consulta;
    Preparar(consulta, true);
    EXPECT_EQ(Valor(consulta.ConsultarNF(chave), "//n:protNFe/n:infProt/n:dhRecbto"), "2024-01-15T08:32:00-03:00");

    edoc::TspdNFe dest;
    Preparar(dest, true);
    std::string dist = dest.ConsultarDistribuicaoDFeChave("35", kCnpjDestinatario, chave);
    ASSERT_EQ(Valor(dist, "/n:retDistDFeInt/n:cStat"), "138") << dist;
    EXPECT_EQ(Valor(dist, "//n:docZip/@schema"), "resNFe_v1.01.xsd");
    ASSERT_EQ(Valor(dest.EnviarManifestacaoDestinatario(2, chave, kCnpjDestinatario, "", Agora(), 1, "-03:00", "91"),
                    "//n:retEvento/n:infEvento/n:cStat"),
              "135");
    dist = dest.ConsultarDistribuicaoDFeChave("35", kCnpjDestinatario, chave);
    EXPECT_EQ(Valor(dist, "//n:docZip/@schema"), "procNFe_v4.00.xsd");
    const std::string completo = edoc::TspdNFe::DescompactarXMLZip(Valor(dist, "//n:docZip"));
    ValidarResposta(completo, "nfe_4.00/procNFe_v4.00.xsd");
    EXPECT_EQ(Valor(completo, "//n:protNFe/n:infProt/n:chNFe"), chave);

    // Cancelled by its issuer: the status query and the summary say so.
    peer_->Cancelar(chave);
    EXPECT_THROW(peer_->Cancelar(chave), std::exception);
    EXPECT_THROW(peer_->Cancelar("1"), std::exception);
    EXPECT_EQ(Valor(dest.ConsultarNF(chave), "/n:retConsSitNFe/n:cStat"), "101");
    edoc::TspdNFe outro;
    Preparar(outro, true);
    const std::string segundo = peer_->Receber("NFe", NFeAssinada(emitente, 745, true));
    peer_->Cancelar(segundo);
    dist = outro.ConsultarDistribuicaoDFeChave("35", kCnpjDestinatario, segundo);
    EXPECT_EQ(Valor(edoc::TspdNFe::DescompactarXMLZip(Valor(dist, "//n:docZip")), "/n:resNFe/n:cSitNFe"), "3");
}

// A CT-e or MDF-e whose send answer never arrived (the program ended first):
// the two signed documents of other keys, the service name, the XPath prefix
// of its protocol, the authorised file's suffix and schema, where it goes.
// A document's lines moved to the key `para`: its Id, and its code, number
// and check digit (the fields named, in that order).
std::string ComChave(std::vector<std::string> linhas, const std::string& de, const std::string& para,
                     const std::array<const char*, 3>& campos, const std::string& trocar, const std::string& por) {
    const auto partes = [](const std::string& k) {
        return std::array<std::string, 3>{k.substr(35, 8), std::to_string(std::stol(k.substr(25, 9))), k.substr(43)};
    };
    for (std::string& linha : linhas) {
        if (!trocar.empty()) linha = rtl::StringReplace(linha, trocar, por, rtl::rfNone);
        if (de == para) continue;
        linha = rtl::StringReplace(linha, de, para, rtl::rfNone);
        for (size_t i = 0; i < campos.size(); ++i)
            if (linha == campos[i] + partes(de)[i]) linha = campos[i] + partes(para)[i];
    }
    return Texto(linhas);
}

template <class C>
struct TPerdido {
    const char* servico;
    const char* protocolo;  // "//c:protCTe/c:infProt/c:"
    const char* sufixo;
    const char* esquema;
    std::string chave, outra;
    std::function<std::string(C&, bool outra, const std::string& de, const std::string& para)> assinar;
    std::string de, para;  // a text of the document changed for another signing
    std::function<std::string(C&, const std::string&)> enviar, consultar;
    std::vector<std::string> destinos;
    std::string guardadas;  // the folder whose ".enviadas" keeps the sent one
};

class SefazPerdidos : public SefazTest {
protected:
    // The next run's status query writes the authorised file from the copy
    // the sender kept, byte for byte what the sender writes, also after a
    // resend answered as a duplicate; a kept copy that is not that signed
    // document (altered, of another key, signed again) writes nothing.
    template <class C>
    void Recuperar(const TPerdido<C>& d, const std::function<void(C&)>& preparar) {
        C enviou;
        preparar(enviou);
        std::string perdida;
        const auto semResposta = [&](const std::string& assinado) {
            TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
                if (caminho.find(d.servico) == std::string::npos) return resposta;
                perdida = resposta;
                return std::string();
            });
            sefaz.Apontar(enviou);
            EXPECT_THROW(d.enviar(enviou, assinado), edoc::EServico);
            preparar(enviou);
        };
        const auto arquivos = [&](const std::string& chave) {
            std::vector<std::string> r;
            for (const std::string& pasta : d.destinos) r.push_back(pasta + chave + d.sufixo);
            return r;
        };
        const auto guardada = [&](const std::string& chave) { return d.guardadas + ".enviadas/" + chave + d.sufixo; };

        const std::string assinado = d.assinar(enviou, false, "", "");
        semResposta(assinado);
        const std::string protocolo = Valor(perdida, std::string(d.protocolo) + "nProt");
        ASSERT_FALSE(protocolo.empty()) << perdida;
        for (const std::string& a : arquivos(d.chave)) EXPECT_FALSE(rtl::FileExists(a)) << a;
        // Sent again, the service names it a duplicate: the copy still waits.
        d.enviar(enviou, assinado);
        ASSERT_TRUE(rtl::FileExists(guardada(d.chave)));

        C depois;
        preparar(depois);
        d.consultar(depois, d.chave);
        std::string recuperado;
        for (const std::string& a : arquivos(d.chave)) {
            ASSERT_TRUE(rtl::FileExists(a)) << a;
            if (recuperado.empty()) recuperado = Ler(a);
            EXPECT_EQ(Ler(a), recuperado);
        }
        ValidarResposta(recuperado, d.esquema);
        std::string motivo;
        EXPECT_TRUE(edoc::VerificarAssinatura(recuperado, &motivo, Ler(Certificados().autoridadePem))) << motivo;
        EXPECT_EQ(Valor(recuperado, std::string(d.protocolo) + "nProt"), protocolo);
        EXPECT_EQ(Valor(recuperado, std::string(d.protocolo) + "digVal"), Valor(recuperado, "//ds:DigestValue"));
        EXPECT_FALSE(rtl::FileExists(guardada(d.chave)));
        for (const std::string& a : arquivos(d.chave)) std::filesystem::remove(a);
        d.consultar(enviou, d.chave);
        for (const std::string& a : arquivos(d.chave)) EXPECT_EQ(Ler(a), recuperado) << a;

        semResposta(d.assinar(enviou, true, "", ""));
        const std::string genuina = Ler(guardada(d.outra));
        const std::vector<std::pair<const char*, std::string>> falsas = {
            {"altered after its signature", rtl::StringReplace(genuina, d.de, d.para, rtl::rfNone)},
            {"the document of another key", assinado},
            {"signed again with another text", d.assinar(enviou, true, d.de, d.para)}};
        for (const auto& [caso, texto] : falsas) {
            SCOPED_TRACE(caso);
            ASSERT_NE(texto, genuina);
            rtl::WriteFileText(guardada(d.outra), texto);
            C outroRun;
            preparar(outroRun);
            d.consultar(outroRun, d.outra);
            for (const std::string& a : arquivos(d.outra)) EXPECT_FALSE(rtl::FileExists(a)) << a;
        }
        rtl::WriteFileText(guardada(d.outra), genuina);
        C ultimo;
        preparar(ultimo);
        d.consultar(ultimo, d.outra);
        for (const std::string& a : arquivos(d.outra)) EXPECT_TRUE(rtl::FileExists(a)) << a;
    }
};

TEST_F(SefazPerdidos, ACTeAuthorisedWhileTheProgramEndedGetsItsFilesFromTheNextRunsQuery) {
    const std::string chave = ChaveCTe();
    const std::string outra = Chave("35", "2401", kCnpjEmitente, "57", 1, 4569, 1, 84569);
    TPerdido<edoc::TspdCTe> d{
        .servico = "CTeRecepcaoSinc",
        .protocolo = "//c:protCTe/c:infProt/c:",
        .sufixo = "-cte.xml",
        .esquema = "cte_4.00/procCTe_v4.00.xsd",
        .chave = chave,
        .outra = outra,
        .assinar = [&](edoc::TspdCTe& c, bool outraChave, const std::string& de, const std::string& para) {
            return c.AssinarCT(c.GerarXMLporTX2(
                ComChave(LinhasCTe(), chave, outraChave ? outra : chave, {"cCT_6=", "nCT_12=", "cDV_16="}, de, para)));
        },
        .de = "PRESTACAO DE SERVICO DE TRANSPORTE",
        .para = "PRESTACAO DE SERVICO DE TRANSPORTES",
        .enviar = [](edoc::TspdCTe& c, const std::string& x) { return c.EnviarCTSincrono(x); },
        .consultar = [](edoc::TspdCTe& c, const std::string& k) { return c.ConsultarCT(k); },
        .destinos = {Pasta() + "tomador/", Pasta() + "xml/"},
        .guardadas = Pasta() + "tomador/"};
    Recuperar<edoc::TspdCTe>(d, [&](edoc::TspdCTe& c) {
        Preparar(c);
        c.DiretorioXmlTomadorServico = Pasta() + "tomador/";
    });
}

TEST_F(SefazPerdidos, AnMDFeAuthorisedWhileTheProgramEndedGetsItsFileFromTheNextRunsQuery) {
    const std::string chave = ChaveMDFe();
    const std::string outra = Chave("35", "2401", kCnpjEmitente, "58", 1, 322, 1, 322);
    TPerdido<edoc::TspdMDFe> d{
        .servico = "MDFeRecepcaoSinc",
        .protocolo = "//m:protMDFe/m:infProt/m:",
        .sufixo = "-mdfe.xml",
        .esquema = "mdfe_3.00/procMDFe_v3.00.xsd",
        .chave = chave,
        .outra = outra,
        .assinar = [&](edoc::TspdMDFe& m, bool outraChave, const std::string& de, const std::string& para) {
            // The MDFe itself, as the component sends and keeps it, without the batch envelope.
            edoc::xml::Doc lote(edoc::LerXml(m.AssinarMDFe(m.ConverterTx2ParaXml(
                ComChave(LinhasMDFe(), chave, outraChave ? outra : chave, {"cMDF_11=", "nMDF_10=", "cDV_12="}, de, para)))));
            return edoc::xml::Isolar(edoc::xml::Filho(lote.Raiz(), "MDFe"));
        },
        .de = "LAC0001",
        .para = "LAC0009",
        .enviar = [](edoc::TspdMDFe& m, const std::string& x) { return m.EnviarMDFeSincrono(x); },
        .consultar = [](edoc::TspdMDFe& m, const std::string& k) { return m.ConsultarMDFe(k); },
        .destinos = {Pasta() + "xml/"},
        .guardadas = Pasta() + "xml/"};
    Recuperar<edoc::TspdMDFe>(d, [&](edoc::TspdMDFe& m) { Preparar(m); });
}

}  // namespace
}  // namespace edoc_test
