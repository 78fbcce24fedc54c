// The certificate and guide print dialog: its defaults on show, the click's
// checks, the item query, the page by configured name and the call of the
// layout.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CertificadoFixture.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "rdprint/RDprint.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

using namespace certificados;

namespace {

constexpr const char* kGuiaVantor = "ex_impressao_guia_transito_vantor";
constexpr const char* kGuiaTrusmel = "ex_impressao_guia_transito_avulso_trusmel";
constexpr const char* kGuiaRavost = "ex_impressao_guia_transito_ravost";
constexpr const char* kCertificadoTeste = "ex_impressao_certificado_sanitario_teste";
constexpr const char* kMsgGuia = "Não foi possível executar a impressão da(s) guia(s) de transito!";
constexpr const char* kMsgCertificado = "Não foi possível executar a impressão do(s) certificado(s) sanitário!";

class Dialogo : public CertificadoTest {
protected:
    void SetUp() override {
        CertificadoTest::SetUp();
        for (const char* n : {kGuiaVantor, kGuiaTrusmel, kGuiaRavost, kCertificadoTeste}) Registra(n);
    }
};

// The company's defaults, and the SIF box shown when asked, the dialog
// ending under its last row.
TEST_F(Dialogo, ShowFillsTheCompanysDefaultsAndTheSifBox) {
    struct Caso {
        const char* nome;
        const char* sql;  // the company's parameters
        const char* serie, *graus, *vias;
        bool sifVisivel;
        const char* sif;
        int sessao = 1;  // the session's company
    } casos[] = {
        {"row with SIF", nullptr, "2", "4", "2", true, "1234"},
        {"SIF asked, company without SIF", "UPDATE KORVA_FIS.EMPRESA SET SIF = NULL", "2", "4", "2", true, ""},
        {"SIF not asked", "UPDATE KORVA_VEN.PARAMETROS SET INFORMAR_NUMERO_SIF = NULL", "2", "4", "2", false, ""},
        {"defaults of a row with nulls",
         "UPDATE KORVA_VEN.PARAMETROS SET SERIE_CERTIFICADO = NULL, GRAUS_CERTIFICADO = NULL, VIAS_CERTIFICADO = NULL",
         "1", "0", "3", true, "1234"},
        {"no parameter row", "DELETE FROM KORVA_VEN.PARAMETROS", "", "", "", false, ""},
        // The session on the branch prints the invoice's plant: its SIF, not the branch's.
        {"session on another company",
         "UPDATE KORVA_FIS.EMPRESA SET SIF = '5678' WHERE CODIGO_EMPRESA = 2", "2", "4", "2", true, "1234", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        erp.Script(
            "UPDATE KORVA_FIS.EMPRESA SET SIF = '1234' WHERE CODIGO_EMPRESA = 1;"
            "DELETE FROM KORVA_VEN.PARAMETROS;"
            "INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE_CERTIFICADO, GRAUS_CERTIFICADO, VIAS_CERTIFICADO,"
            " INFORMAR_NUMERO_SIF, IMPRIME_DADOS_CERTIFICADO) VALUES (1, 2, 4, 2, 1, 0)");
        if (c.sql) Exec(c.sql);
        erp.SetEmpresa(c.sessao);
        NoDialogo([&](TF& f) {
            EXPECT_EQ(f.Caption(), "Parâmetros de Impressão do Certificado / Guia");
            EXPECT_EQ(f.edSerie->Text(), c.serie);
            EXPECT_EQ(f.edGrau1->Text(), c.graus);
            EXPECT_EQ(f.edGrau2->Text(), "GRAUS");
            EXPECT_EQ(f.edVias->Text(), c.vias);
            EXPECT_EQ(f.EdtSif->Visible(), c.sifVisivel);
            EXPECT_EQ(f.LblSIF->Visible(), c.sifVisivel);
            EXPECT_EQ(f.EdtSif->Text(), c.sif);
            // No empty row at the foot where the SIF's is hidden.
            const vcl::TControl* ultima = c.sifVisivel ? static_cast<vcl::TControl*>(f.EdtSif) : f.Memo1;
            EXPECT_EQ(f.ClientHeight - (ultima->Top + ultima->Height), 470 - (416 + 21));
            EXPECT_TRUE(f.Q_Verifica_Imprime_Dados->Active());
            EXPECT_FALSE(f.Q_Parametro_Impressao->Active());
            EXPECT_EQ(f.rgTipoDocumento->ItemIndex(), -1);
        });
    }
}

TEST_F(Dialogo, ClickStopsWithoutKindOrItemsAndOpensNoJob) {
    Configura(kGuiaVantor, kCertificadoTeste);
    NoDialogo([&](TF& f) {
        EXPECT_TRUE(erp.Ui().Click(f.B_Visualiza));
        EXPECT_EQ(erp.Ui().Last()->text, "Informe o tipo de Documento para imprimir!");
        EXPECT_EQ(erp.Ui().Last()->type, vcl::mtInformation);
        EXPECT_EQ(f.RDprint1->Job(), nullptr);
    });
    struct Caso {
        const char* nome;
        const char* sql;
    } casos[] = {
        {"invoice not in situation I", "UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C'"},
        {"invoice without items", "DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO"},
        {"no outbound invoice", "DELETE FROM KORVA_MAT.NOTA_SAIDA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(c.sql);
        erp.Ui().ClearLog();
        NoDialogo([&](TF& f) {
            Imprime(f, 1);
            EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Não há produtos para imprimir!"});
            EXPECT_EQ(erp.Ui().Log().back().type, vcl::mtError);
            EXPECT_EQ(f.RDprint1->Job(), nullptr);
        });
        EXPECT_EQ(Chamadas, 0);
    }
}

TEST_F(Dialogo, ItemQueryGroupsTheInvoiceByProduct) {
    Configura(kGuiaVantor, kCertificadoTeste);
    struct Linha {
        std::string descricao, natureza;
        double quantidade, peso;
    };
    std::vector<Linha> linhas;
    std::string notas, consignatario, destino;
    double total = 0, pesoTotal = 0;
    CorpoDoLayout = [&](TF& f) {
        db::TQuery& q = *f.Q_Relatorio;
        notas = q.FieldByName("NOTAS").AsString();
        consignatario = q.FieldByName("CONSIGNATARIO").AsString();
        destino = q.FieldByName("DESTINO").AsString();
        total = q.FieldByName("QUANTIDADE_TOTAL").AsFloat();
        pesoTotal = q.FieldByName("PESO_TOTAL").AsFloat();
        for (q.First(); !q.Eof(); q.Next())
            linhas.push_back({q.FieldByName("DESCRICAO").AsString(), q.FieldByName("NATUREZA_VOLUME").AsString(),
                              q.FieldByName("QUANTIDADE").AsFloat(), q.FieldByName("PESO").AsFloat()});
        q.First();
        f.Consignatario_Ini = consignatario;
        f.Destino_Ini = destino;
        q.Next();
        f.VerificaDiversos();
    };
    NoDialogo([&](TF& f) {
        Imprime(f, 1);
        EXPECT_FALSE(f.ImprimeDiversos);
        EXPECT_TRUE(f.ChecouDiversos);
    });
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].descricao, "CARNE BOVINA RESFRIADA");
    EXPECT_EQ(linhas[0].natureza, "CAIXAS");
    EXPECT_DOUBLE_EQ(linhas[0].quantidade, 15);
    EXPECT_DOUBLE_EQ(linhas[0].peso, 370.75);
    EXPECT_EQ(linhas[1].descricao, "OSSO");
    EXPECT_EQ(linhas[1].natureza, "KG");  // no product: the item's unit
    EXPECT_EQ(linhas[2].descricao, "SEBO");
    EXPECT_EQ(linhas[2].natureza, "TAMBOR");
    EXPECT_EQ(notas, "12002");
    EXPECT_EQ(consignatario, "MERCADO BOM PRECO");
    EXPECT_EQ(destino, "CURITIBA - PR");
    EXPECT_DOUBLE_EQ(total, 3);
    EXPECT_DOUBLE_EQ(pesoTotal, 800.75);
}

TEST_F(Dialogo, PageGeometryByConfiguredName) {
    struct Passo {
        int tipo;
        int linhas, colunas, lpp, fonte;
    };
    struct Caso {
        const char* nome;
        std::string guia, certificado;
        std::vector<Passo> passos;
        const char* comestivel = nullptr;  // the products' edibility
        int layoutComestivel = 0;
    } casos[] = {
        {"fresh dialog, unlisted certificate", kGuiaVantor, kCertificadoTeste,
         {{1, 44, 142, rdprint::Seis, rdprint::S17cpp}}},
        {"Vantor guide, then the certificate keeps its columns and pitch", kGuiaVantor, kCertificadoTeste,
         {{0, 57, 155, rdprint::Oito, rdprint::S20cpp}, {1, 44, 155, rdprint::Oito, rdprint::S20cpp}}},
        {"edible Trusmel guide", kGuiaTrusmel, kCertificadoTeste, {{0, 63, 140, rdprint::Oito, rdprint::S17cpp}},
         "UPDATE KORVA_VEN.PRODUTO SET COMESTIVEL = 1", 1},
        {"inedible Trusmel guide", kGuiaTrusmel, kCertificadoTeste, {{0, 44, 136, rdprint::Seis, rdprint::S17cpp}},
         "UPDATE KORVA_VEN.PRODUTO SET COMESTIVEL = 0", 0},
        {"blanks around the names", std::string("  ") + kGuiaVantor + " ", std::string(" ") + kCertificadoTeste + "  ",
         {{0, 57, 155, rdprint::Oito, rdprint::S20cpp}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Configura(c.guia, c.certificado);
        if (c.comestivel) Exec(c.comestivel);
        NoDialogo([&](TF& f) {
            for (const Passo& p : c.passos) {
                Chamadas = 0;
                Imprime(f, p.tipo);
                ASSERT_EQ(Chamadas, 1);
                EXPECT_TRUE(UltimaChamada.JobAberto);
                EXPECT_EQ(UltimaChamada.Linhas, p.linhas);
                EXPECT_EQ(UltimaChamada.Colunas, p.colunas);
                EXPECT_EQ(UltimaChamada.LPP, p.lpp);
                EXPECT_EQ(UltimaChamada.Fonte, p.fonte);
                EXPECT_FALSE(f.RDprint1->Aberto());  // closed after the layout
            }
            EXPECT_EQ(f.layout_comestivel, c.layoutComestivel);
        });
    }
}

TEST_F(Dialogo, UnknownOrDifferentlyCasedNameEndsInTheMessageAfterTheEmptyJob) {
    struct Caso {
        const char* nome;
        std::string guia, certificado;
        int tipo;
        const char* mensagem;
    } casos[] = {
        {"guide name in upper case", "EX_IMPRESSAO_GUIA_TRANSITO_VANTOR", kCertificadoTeste, 0, kMsgGuia},
        {"empty certificate name", kGuiaVantor, "", 1, kMsgCertificado},
        {"unknown certificate", kGuiaVantor, "ex_impressao_certificado_sanitario_nenhum", 1, kMsgCertificado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Configura(c.guia, c.certificado);
        erp.Ui().ClearLog();
        NoDialogo([&](TF& f) {
            Imprime(f, c.tipo);
            EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{c.mensagem});
            EXPECT_EQ(erp.Ui().Log().back().type, vcl::mtError);
            ASSERT_NE(f.RDprint1->Job(), nullptr);
            EXPECT_FALSE(f.RDprint1->Aberto());
            EXPECT_TRUE(f.RDprint1->Job()->Paginas.empty());
        });
        EXPECT_EQ(Chamadas, 0);
    }
    // A null column too: the certificate's message, nothing printed.
    Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_CERTIFICADO_INSPECAO = NULL");
    erp.Ui().ClearLog();
    NoDialogo([&](TF& f) { Imprime(f, 1); });
    EXPECT_TRUE(erp.Ui().Shown(kMsgCertificado));
}

TEST_F(Dialogo, RavostGuideSwapsTheItemQueryForEveryPrintOfTheDialog) {
    Configura(kGuiaRavost, kCertificadoTeste);
    NoDialogo([&](TF& f) {
        Imprime(f, 1);
        EXPECT_NE(UltimaChamada.Campos.find("CODIGO_PRODUTO_SIF;"), std::string::npos);
        EXPECT_EQ(UltimaChamada.Campos.find("DATA_EMISSAO;"), std::string::npos);
        EXPECT_EQ(f.Q_Relatorio->FieldByName("CODIGO_PRODUTO_SIF").AsString(), "101/1234");
        Imprime(f, 0);
        EXPECT_EQ(UltimaChamada.Linhas, 44);
        EXPECT_EQ(UltimaChamada.Colunas, 136);
        EXPECT_EQ(UltimaChamada.Fonte, int(rdprint::S20cpp));
    });
    Configura(kGuiaVantor, kCertificadoTeste);
    NoDialogo([&](TF& f) { Imprime(f, 1); });
    EXPECT_EQ(UltimaChamada.Campos.find("CODIGO_PRODUTO_SIF;"), std::string::npos);
    EXPECT_NE(UltimaChamada.Campos.find("DATA_EMISSAO;"), std::string::npos);
}

TEST_F(Dialogo, VisualizaPreviewsAndImprimePrintsTheSamePage) {
    Configura(kGuiaVantor, kCertificadoTeste);
    CorpoDoLayout = [](TF& f) { f.RDprint1->ImpF(2, 3, "Certificado Sanitário", rdprint::TFonte{rdprint::comp17}); };
    NoDialogo([&](TF& f) {
        const std::string visto = Imprime(f, 1, true);
        EXPECT_TRUE(f.RDprint1->OpcoesPreview.Preview);
        EXPECT_FALSE(std::filesystem::exists(porta_));
        const std::string impresso = Imprime(f, 1);
        EXPECT_FALSE(f.RDprint1->OpcoesPreview.Preview);
        EXPECT_EQ(visto, impresso);
        std::ifstream in(porta_, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // On paper without accents; the read-back keeps them.
        EXPECT_NE(bytes.str().find("Certificado Sanitario"), std::string::npos);
        EXPECT_NE(impresso.find("Certificado Sanitário"), std::string::npos);
    });
}

// The host's call without windows keeps the dialog's print right.
TEST_F(Dialogo, TheHostsCallWithoutWindowsIsRefusedWithoutThePrintRight) {
    Configura(kGuiaVantor, kCertificadoTeste);
    Exec("INSERT INTO KORVA.ACAO_NEGADA (USUARIO, FORM, ACAO) "
         "SELECT USER, 'F_REL_NOTA_AVULSA_CERTIFICADO_INSPECAO', 'PRINT' FROM DUAL");
    Chamadas = 0;
    EXPECT_THROW(U_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeComLayout(kSequencial, 1, kCertificadoTeste, false),
                 rtl::Exception);
    EXPECT_EQ(Chamadas, 0);
}

TEST_F(Dialogo, FailedLayoutPassesItsErrorOnAndPrintsNothing) {
    Configura(kGuiaVantor, kCertificadoTeste);
    CorpoDoLayout = [](TF& f) {
        f.RDprint1->ImpF(1, 1, "meia página", rdprint::TFonte{rdprint::comp17});
        throw rtl::Exception("falha do layout");
    };
    NoDialogo([&](TF& f) {
        Imprime(f, 1);
        EXPECT_TRUE(erp.Ui().Shown("falha do layout"));
        EXPECT_FALSE(f.RDprint1->Aberto());
        EXPECT_FALSE(std::filesystem::exists(porta_));
        CorpoDoLayout = nullptr;
        Imprime(f, 1);  // the next click opens its job again
        EXPECT_TRUE(UltimaChamada.JobAberto);
    });
}

// By number alone another company's invoice of the same number would decide
// the edibility: here company 1's invoice has only an item without product.
TEST_F(Dialogo, EdibilityCheckIsBoundByTheInvoicesCompany) {
    Configura(kGuiaTrusmel, kCertificadoTeste);
    Exec("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE CODIGO_PRODUTO IS NOT NULL");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, SITUACAO)"
         " VALUES (600, 2, 12002, 10, 'I')");
    Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, QUANTIDADE, PESO)"
         " VALUES (9, 9, 600, 101, 1, 1)");
    NoDialogo([&](TF& f) {
        Imprime(f, 0);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Não há produtos para imprimir!"});
        EXPECT_FALSE(f.RDprint1->Aberto());
        EXPECT_EQ(f.RDprint1->Job(), nullptr);
    });
    EXPECT_EQ(Chamadas, 0);
}

TEST_F(Dialogo, VerificaDiversosDecidesOnceAndRemoveCharBlanksLineBreaks) {
    Configura(kGuiaVantor, kCertificadoTeste);
    NoDialogo([&](TF& f) {
        Imprime(f, 1);
        f.Consignatario_Ini = "OUTRO";
        f.Destino_Ini = "OUTRA - UF";
        f.VerificaDiversos();  // first call: both differ
        EXPECT_TRUE(f.ImprimeDiversos);
        EXPECT_EQ(f.Consignatario_Fim, "MERCADO BOM PRECO");
        f.Consignatario_Ini = f.Consignatario_Fim;
        f.VerificaDiversos();  // decided already
        EXPECT_TRUE(f.ImprimeDiversos);
        EXPECT_EQ(f.RemoveChar("ab\r\ncd"), "ab  cd");
        EXPECT_EQ(f.RemoveChar("a\nção"), "a ção");
        EXPECT_EQ(f.RemoveChar("ab\n  "), "ab\n  ");  // past the trimmed length: kept
    });
}

}  // namespace
