// The TX2 grammar: every malformed text is refused naming its line.
#include <gtest/gtest.h>

#include <functional>

#include "EdocFixtures.h"
#include "edoc/Components.h"
#include "edoc/Signature.h"
#include "edoc/Tx2.h"

using namespace edoc_test;

namespace {

enum class Tipo { NFe, CTe, MDFe };

struct Caso {
    const char* descricao;
    Tipo tipo;
    std::vector<std::string> linhas;
    int linha;                        // the line the refusal names
    const char* motivo;
};

std::string Converter(Tipo tipo, const std::string& texto) {
    switch (tipo) {
        case Tipo::CTe: {
            edoc::TspdCTe c;
            Configurar(c);
            return c.GerarXMLporTX2(texto);
        }
        case Tipo::MDFe: {
            edoc::TspdMDFe m;
            Configurar(m);
            return m.ConverterTx2ParaXml(texto);
        }
        case Tipo::NFe: break;
    }
    edoc::TspdNFe n;
    Configurar(n);
    return n.ConverterLoteParaXml(texto);
}

TEST(Tx2Test, MalformedTextIsRefusedNamingTheLine) {
    const Caso casos[] = {
        {"unknown marker", Tipo::NFe, {"INCLUIR", "versao_A02=4.00", "INCLUIRPARTE=XYZ", "SALVARPARTE=XYZ", "SALVAR"}, 3,
         "marcador desconhecido"},
        {"another kind's marker case", Tipo::MDFe, {"incluirenviMDFe", "versao=3.00", "salvarenviMDFe", "incluirInfNFe"}, 4,
         "marcador desconhecido"},
        {"group not closed", Tipo::NFe, {"INCLUIR", "INCLUIRITEM", "nItem_H02=1", "SALVAR"}, 4, "sem o grupo aberto"},
        {"document not closed", Tipo::NFe, {"INCLUIR", "versao_A02=4.00", "INCLUIRITEM", "nItem_H02=1", "SALVARITEM"}, 1,
         "aberto e não fechado"},
        {"field outside any group", Tipo::NFe, {"Formato=tx2", "cProd_I02=1", "INCLUIR", "SALVAR"}, 2, "campo fora de grupo"},
        {"group out of its place", Tipo::NFe, {"INCLUIR", "INCLUIRPARTE=DI", "nDI_I19=1", "SALVARPARTE=DI", "SALVAR"}, 2,
         "fora do grupo INCLUIRITEM"},
        {"group before its document", Tipo::CTe, {"Formato=tx2", "incluirInfNFe", "chave_156=1", "salvarInfNFe"}, 2,
         "antes do início do documento"},
        {"document inside a group", Tipo::CTe, {"incluirCTe", "incluirCTe"}, 2, "dentro do grupo"},
        {"line without equals sign", Tipo::NFe, {"INCLUIR", "versao_A02 4.00", "SALVAR"}, 2, "sem \"=\""},
        {"text that is not UTF-8", Tipo::NFe, {"INCLUIR", "xNome_C03=A\xC3", "SALVAR"}, 2, "caractere inválido"},
        {"other text format", Tipo::NFe, {"Formato=txt", "INCLUIR", "SALVAR"}, 1, "formato"},
        {"field the layout does not have", Tipo::NFe, {"INCLUIR", "versao_A02=4.00", "xyz_B02=1", "SALVAR"}, 3,
         "não tem o campo xyz_B02"},
        {"id outside the layout", Tipo::NFe, {"INCLUIR", "versao_A02=4.00", "cProd_AZ02=1", "SALVAR"}, 3,
         "não tem o campo cProd_AZ02"},
        {"field without an id", Tipo::CTe, {"incluirCTe", "versao_2=4.00", "semid=1", "salvarCTe"}, 3,
         "campo sem identificador"},
        {"version without layout", Tipo::CTe, {"incluirCTe", "versao_2=3.00", "salvarCTe"}, 1, "versão 3.00"},
        {"no document at all", Tipo::MDFe, {"Formato=tx2", "NumLote=1"}, 0, "sem documento"},
    };
    for (const Caso& c : casos) {
        try {
            Converter(c.tipo, Texto(c.linhas));
            ADD_FAILURE() << c.descricao << ": accepted";
        } catch (const edoc::ETx2& e) {
            EXPECT_EQ(e.Linha(), c.linha) << c.descricao << ": " << e.Message();
            EXPECT_NE(e.Message().find(c.motivo), std::string::npos) << c.descricao << ": " << e.Message();
            if (c.linha > 0) {
                EXPECT_EQ(e.Message().rfind("Linha " + std::to_string(c.linha) + ": ", 0), 0u) << e.Message();
            }
        }
    }
}

// Control lines, instructions and blank lines are no fields; LF alone ends a line too.
TEST(Tx2Test, ControlAndInstructionLinesAreNotLayoutFields) {
    edoc::TTextoTx2 t = edoc::LerTx2(
        "Formato=tx2\nNumLote=9\n\nINCLUIR\nversao_A02=4.00\nImpressora=HP\nASSUNTO=NF 1\nSALVAR\nignorarmodo=true\n",
        edoc::TTipoDocumento::NFe);
    EXPECT_EQ(t.numLote, "9");
    EXPECT_TRUE(t.ignorarModo);
    ASSERT_EQ(t.documentos.size(), 1u);
    ASSERT_EQ(t.documentos[0].raiz->entradas.size(), 1u);
    EXPECT_EQ(t.documentos[0].raiz->entradas[0].campo.nome, "versao_A02");
    ASSERT_EQ(t.documentos[0].instrucoes.size(), 2u);
    EXPECT_EQ(t.documentos[0].instrucoes[1].valor, "NF 1");
}

// Free text as a clerk types or pastes it: the layouts' text type admits
// only Latin-1, so typographic characters go plain and the rest goes, in
// every document and event the component writes; the accents stay.
TEST(Tx2Test, FreeTextIsWrittenAsTheSchemasAcceptIt) {
    const struct {
        const char* entrada;
        const char* saida;
    } textos[] = {
        {"Entrega \u2013 \u201curgente\u201d\u2026 10 \u20ac \U0001F600 a\u00e7\u00e3o\u00a0\u00a0S\u00e3o Paulo\u2014ok \u2018x\u2019",
         "Entrega - \"urgente\"... 10 EUR a\u00e7\u00e3o S\u00e3o Paulo-ok 'x'"},
        {"\u2003PORTARIA\t2  \u00ba ANDAR \U0001F69A", "PORTARIA 2  \u00ba ANDAR"},  // the text's own blanks stay
        {"A\xC3 B\xE2\x80", "A B"},                                                    // stray bytes go
        {"\U0001F600", ""},
    };
    for (const auto& t : textos) EXPECT_EQ(edoc::TextoDoLeiaute(t.entrada), t.saida) << t.entrada;

    const std::string texto = textos[0].entrada, esperado = textos[0].saida;
    edoc::TspdNFe nfe;
    edoc::TspdNFCe nfce;
    edoc::TspdCTe cte;
    edoc::TspdMDFe mdfe;
    Configurar(nfe);
    Configurar(nfce);
    Configurar(cte);
    Configurar(mdfe);
    nfce.UrlQrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode";
    nfce.UrlConsulta = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
    auto com = [&](std::vector<std::string> linhas, std::string_view campo) {
        Trocar(linhas, campo, std::string(campo) + texto);
        return Texto(linhas);
    };
    // Each one signed, which validates it against the official schemas.
    const struct {
        const char* documento;
        std::function<std::string()> gerar;
        const char* xpath;
    } casos[] = {
        {"NF-e", [&] { return nfe.AssinarNota(nfe.ConverterLoteParaXml(com(LinhasNFe(), "infCpl_Z03="))); },
         "//n:infAdic/n:infCpl"},
        {"NFC-e",
         [&] {
             return nfce.AssinarNota(
                 nfce.ConverterLoteParaXml(com(LinhasNFe({.itens = 1, .numero = 501, .modelo = "65"}), "infCpl_Z03=")));
         },
         "//n:infAdic/n:infCpl"},
        {"CT-e", [&] { return cte.AssinarCT(cte.GerarXMLporTX2(com(LinhasCTe(), "xObs_87="))); }, "//c:compl/c:xObs"},
        {"MDF-e", [&] { return mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(com(LinhasMDFe(), "infCpl_80="))); },
         "//m:infAdic/m:infCpl"},
        {"NF-e cancellation",
         [&] {
             return nfe.GerarXMLCancelamentoEvento(ChaveNFe(), "135240000012345", texto, "2024-01-15 14:00:00", 1,
                                                   "-03:00");
         },
         "//n:xJust"},
        {"CT-e disagreement",
         [&] { return cte.GerarXMLDesacordo(ChaveCTe(), "2024-01-16T10:00:00-03:00", texto, "01"); }, "//c:xObs"},
        {"MDF-e cancellation",
         [&] {
             return mdfe.GerarXMLCancelamento(ChaveMDFe(), "958240000011111", texto, "2024-01-15 16:00:00", "1",
                                              "-03:00");
         },
         "//m:xJust"},
    };
    for (const auto& c : casos) {
        try {
            EXPECT_EQ(Valor(c.gerar(), c.xpath), esperado) << c.documento;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.documento << ": " << e.what();
        }
    }
}

// The plain forms longer than their character ("..." for the ellipsis, "EUR"
// for the euro sign) never take a text that fits its element past the
// element's maximum: the document or event is signed with the text cut back
// to it. A text the database already wrote too long is still refused.
TEST(Tx2Test, APlainFormKeepsTheTextWithinItsElementsMaximum) {
    const std::string reticencias = "\u2026";
    edoc::TspdNFe nfe;
    edoc::TspdCTe cte;
    edoc::TspdMDFe mdfe;
    Configurar(nfe);
    Configurar(cte);
    Configurar(mdfe);
    auto nota = [&](const std::string& xProd) {
        auto linhas = LinhasNFe({.itens = 1});
        Trocar(linhas, "xProd_I04=", "xProd_I04=" + xProd);
        return nfe.AssinarNota(nfe.ConverterLoteParaXml(Texto(linhas)));
    };
    const struct {
        const char* documento;
        std::function<std::string()> gerar;
        const char* xpath;
        std::string esperado;
    } casos[] = {
        {"NF-e item, 120 characters", [&] { return nota(std::string(119, 'A') + reticencias); }, "//n:det/n:prod/n:xProd",
         std::string(119, 'A') + "."},
        {"NF-e item, the cut after a blank",
         [&] { return nota(std::string(116, 'A') + reticencias + " BC"); }, "//n:det/n:prod/n:xProd",
         std::string(116, 'A') + "..."},
        {"CT-e remark, 2000 characters",
         [&] {
             auto linhas = LinhasCTe();
             Trocar(linhas, "xObs_87=", "xObs_87=" + std::string(1999, 'B') + "\u20ac");
             return cte.AssinarCT(cte.GerarXMLporTX2(Texto(linhas)));
         },
         "//c:compl/c:xObs", std::string(1999, 'B') + "E"},
        {"NF-e cancellation",
         [&] {
             return nfe.GerarXMLCancelamentoEvento(ChaveNFe(), "135240000012345", std::string(254, 'C') + reticencias,
                                                   "2024-01-15 14:00:00", 1, "-03:00");
         },
         "//n:xJust", std::string(254, 'C') + "."},
        {"CT-e disagreement",
         [&] {
             return cte.GerarXMLDesacordo(ChaveCTe(), "2024-01-16T10:00:00-03:00", std::string(254, 'D') + reticencias,
                                          "01");
         },
         "//c:xObs", std::string(254, 'D') + "."},
        {"MDF-e cancellation",
         [&] {
             return mdfe.GerarXMLCancelamento(ChaveMDFe(), "958240000011111", std::string(254, 'E') + reticencias,
                                              "2024-01-15 16:00:00", "1", "-03:00");
         },
         "//m:xJust", std::string(254, 'E') + "."},
    };
    for (const auto& c : casos) {
        try {
            EXPECT_EQ(Valor(c.gerar(), c.xpath), c.esperado) << c.documento;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.documento << ": " << e.what();
        }
    }
    EXPECT_THROW(nota(std::string(121, 'A')), edoc::EEsquema);
}

}  // namespace
