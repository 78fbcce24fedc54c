// The rules viewer and the rule-not-found message, driven as the item
// screen drives them.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "inbound/taxrules/U_MsgRegraNaoLocalizada.h"
#include "inbound/taxrules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "support/ErpFixture.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxVGrid.h"

namespace {

// Caption -> text of the grid's visible rows.
std::map<std::string, std::string> Linhas(vcl::TcxDBVerticalGrid* g) {
    // Keyed by caption, so rows sharing one would merge into a single entry. The number of visible
    // rows is therefore checked apart from this map.
    std::map<std::string, std::string> r;
    for (vcl::TcxDBEditorRow* l : g->VisibleRows()) r[l->Properties.Caption] = g->DisplayText(l);
    return r;
}

// Gives the viewer tests one rule per tax. The seed is a separate method, not part of SetUp,
// because one test needs the viewer with no rule at all.
class Telas : public testsupport::ErpTest {
protected:
    void SeedRegras() {
        // The rules hold only keys. The category name, NCM, single-phase flag and supplier data
        // shown later come from the rows inserted beside them, through keys 10, 100, '061' and
        // 500. Columns left out, such as the end date, serve the checks on unset values.
        erp.Script(
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) "
            "VALUES (10, 'COMPRA PARA INDUSTRIALIZACAO');"
            "INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (100, '02013000');"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, TRIBUTACAO_MONOFASICA) "
            "VALUES ('061', 1);"
            "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL) "
            "VALUES (300, 500, '12.345.678/0001-90', 'FRIGORIFICO PARCEIRO LTDA');"
            "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, "
            "DATA_INICIAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, "
            "ALIQUOTA_DIFERIMENTO, ALIQUOTA_ORIGEM, DIFAL_FORMA_CALCULO, ALIQUOTA_DESTINO, USUARIO_CRIACAO) "
            "VALUES (41, 10, 'SP', 'MT', 3, 2, 100, TO_DATE('01/02/2026 08:30', 'DD/MM/YYYY HH24:MI'), 1102, '061', "
            "1.2571, 33.3333, 12.5, 7, 'D', 40, 'ANA');"
            "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "ID_ENTIDADE, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (42, 10, 500, '00', 3.25);"
            "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
            "SEQUENCIAL_CATEGORIA_ENTRADA, ENQUADRAMENTO_ESTABELECIMENTO, CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO, "
            "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (43, 10, 2, 1, 101, '50', 1.65, 7.6);");
    }
};

TEST_F(Telas, ViewerShowsTheThreeRules) {
    SeedRegras();
    // The second argument is the form's global variable. It is passed so the end of the test can
    // check that freeing the form clears it.
    auto* f = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(nullptr,
                                                                           F_Nota_Entrada_Detalhe_Item_RegrasImposto);
    // The rows are copied while the form is open and checked after it has closed.
    std::map<std::string, std::string> icms, ipi, pis;
    size_t visiveisICMS = 0;
    // The handler must be registered before ChamaTela, because that call stays in the modal window
    // until the handler closes it.
    erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(
        "TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [&](TF_Nota_Entrada_Detalhe_Item_RegrasImposto& v) {
            EXPECT_EQ(v.Caption(), "Regras de Impostos de Entrada");
            EXPECT_TRUE(v.vgICMS->ReadOnly() && v.vgIPI->ReadOnly() && v.vgPISCOFINS->ReadOnly());
            icms = Linhas(v.vgICMS);
            ipi = Linhas(v.vgIPI);
            pis = Linhas(v.vgPISCOFINS);
            visiveisICMS = v.vgICMS->VisibleRows().size();
            EXPECT_TRUE(erp.Ui().Click(v.B_Sair));
        });
    // The ids go in the order ICMS, IPI, PIS/COFINS.
    f->ChamaTela(41, 42, 43);
    // The form is hidden but still alive after closing, which lets the same instance be opened
    // again below.
    EXPECT_FALSE(f->Visible());
    // 30 captions; the raw nature, framing, classification and the selection flag are hidden.
    EXPECT_EQ(visiveisICMS, 30u);
    EXPECT_EQ(icms["Código Regra"], "41");
    EXPECT_EQ(icms["Categoria"], "COMPRA PARA INDUSTRIALIZACAO");
    EXPECT_EQ(icms["Natureza"], "Operador Logístico");
    // Framing 2 reads "Simples Nacional" in an ICMS rule but "Pessoa Física" in the PIS/COFINS
    // rule, so the two grids need their own descriptions.
    EXPECT_EQ(icms["Enquadramento"], "Simples Nacional");
    EXPECT_EQ(icms["NCM"], "02013000");
    EXPECT_EQ(icms["Data Inicial"], "01/02/2026 08:30");
    EXPECT_EQ(icms["Data Final"], "");
    // The number of decimals depends on the row: 1.2571 keeps four places, while the reduction
    // 33.3333 is shown as 33,33 and the deferral 12.5 is padded to 12,5000.
    EXPECT_EQ(icms["Alíquota"], "1,2571");
    EXPECT_EQ(icms["Redução"], "33,33");
    EXPECT_EQ(icms["Alíquota Diferimento"], "12,5000");
    EXPECT_EQ(icms["Alíquota Origem"], "7,00");
    EXPECT_EQ(icms["Forma Cálculo"], "Base Dupla (Por Dentro)");
    // The rule's CST '061' points to a row whose single-phase flag is 1.
    EXPECT_EQ(icms["Monofásico"], "Sim");
    // The seed gives no reduction reason, and an unset reason is described as "Outros", not left
    // blank.
    EXPECT_EQ(icms["Motivo Redução ad rem"], "Outros");
    EXPECT_EQ(icms["Percentual Destino"], "40,0000");
    // This rate isn't in the seed either. In a rule that exists, it reads as zero and not as an
    // empty text.
    EXPECT_EQ(icms["Alíq.ad rem ICMS Retido Ant."], "0,0000");
    EXPECT_EQ(icms["Usuário Criação"], "ANA");
    // The row shows the entity id 500 stored in the rule, not the supplier code 300. The tax
    // number and the company name are found through that entity.
    EXPECT_EQ(ipi["Fornecedor"], "500");
    EXPECT_EQ(ipi["CNPJ"], "12.345.678/0001-90");
    EXPECT_EQ(ipi["Razão Social"], "FRIGORIFICO PARCEIRO LTDA");
    EXPECT_EQ(ipi["Alíquota"], "3,25");
    // The IPI rule has no classification. The rule must still be listed, with only its NCM blank.
    EXPECT_EQ(ipi["NCM"], "");
    EXPECT_EQ(pis["Enquadramento"], "Pessoa Física");
    EXPECT_EQ(pis["Tipo de Crédito"], "101");
    EXPECT_EQ(pis["Alíquota COFINS"], "7,60");
    // The fields themselves carry the short format.
    EXPECT_EQ(dynamic_cast<db::TNumericField&>(f->Q_ICMS->FieldByName("ALIQUOTA")).DisplayFormat, "#,0.00");

    // The other descriptions of the rule.
    Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET DIFAL_FORMA_CALCULO = NULL, MOTIVO_REDUCAO_AD_REM = 1, "
         "CODIGO_SITUACAO_TRIBUTARIA = '000', NATUREZA_ESTABELECIMENTO = 0");
    Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS SET ENQUADRAMENTO_ESTABELECIMENTO = 3");
    // The second opening gets its own handler, which reads the changed rows and closes the form
    // directly instead of through the button.
    erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(
        "TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [&](TF_Nota_Entrada_Detalhe_Item_RegrasImposto& v) {
            icms = Linhas(v.vgICMS);
            pis = Linhas(v.vgPISCOFINS);
            v.Close();
        });
    // Opening again must read the rules afresh, since the rows were updated in between. Id 0
    // stands for a tax without a rule.
    f->ChamaTela(41, 0, 43);
    // An unset calculation form means the single base; 'D' gave the double base above.
    EXPECT_EQ(icms["Forma Cálculo"], "Base Única (Por Fora)");
    EXPECT_EQ(icms["Monofásico"], "Não");
    EXPECT_EQ(icms["Motivo Redução ad rem"], "Transporte coletivo de passageiros");
    // Nature 0 has no description, so the row stays blank instead of showing the number.
    EXPECT_EQ(icms["Natureza"], "");
    EXPECT_EQ(pis["Enquadramento"], "Consumidor Final");
    f->Free();
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Item_RegrasImposto, nullptr);
}

// An item may have no rule for any tax. The viewer must then open normally, with its queries
// active and empty.
TEST_F(Telas, ViewerOfAnItemWithoutRulesAndItsLayout) {
    auto* f = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(nullptr);
    // Starts false, so the check after ChamaTela also fails if the window never opened.
    bool vazias = false;
    erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(
        "TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [&](TF_Nota_Entrada_Detalhe_Item_RegrasImposto& v) {
            // With no record, even rows such as the reduction reason are blank, unlike in a rule
            // that exists but leaves the reason unset.
            vazias = v.Q_ICMS->Active() && v.Q_ICMS->IsEmpty() && v.Q_IPI->IsEmpty() && v.Q_PISCOFINS->IsEmpty();
            for (auto* g : {v.vgICMS, v.vgIPI, v.vgPISCOFINS})
                for (const auto& [titulo, texto] : Linhas(g)) EXPECT_EQ(texto, "") << titulo;
            erp.Ui().Click(v.B_Sair);
        });
    f->ChamaTela(0, 0, 0);
    EXPECT_TRUE(vazias);
    // w = trunc((width - 100) / 3) - 30; the ICMS group 50 wider.
    f->Width = 1000;
    // The handler is called directly, so the widths are computed for the new form width whether or
    // not setting it fires a resize. For 1000: 900 / 3 = 300, less 30 is 270, and the ICMS group
    // gets 320.
    f->FormResize(f);
    EXPECT_EQ(f->gbIPI->Width, 270);
    EXPECT_EQ(f->gbPISCOFINS->Width, 270);
    EXPECT_EQ(f->gbICMS->Width, 320);
    f->Width = 905;
    f->FormResize(f);
    // 805 / 3 = 268.33, cut to 268, less 30 is 238.
    EXPECT_EQ(f->gbIPI->Width, 238);
    EXPECT_EQ(f->B_Sair->Caption(), "&Sair");
    EXPECT_EQ(f->B_Sair->Hint, "Fechar a janela");
    f->Free();
}

// The item row and the invoice header the message reads.
class Mensagem : public testsupport::ErpTest {
protected:
    void SetUp() override {
        // Owns the tables, the data sources and the message form, so freeing it is the only
        // cleanup these tests need.
        dono = vcl::CreateForm<vcl::TForm>(nullptr);
        // Builds an in-memory table with one row and a data source over it, since the message
        // reads the current record through data sources.
        auto tabela = [&](const char* nome, std::initializer_list<const char*> textos,
                          std::initializer_list<const char*> numeros) {
            auto* t = vcl::Make<db::TMemTable>(dono, nome).Get();
            for (const char* c : textos) t->AddField<db::TStringField>(c).SetSize(100);
            for (const char* c : numeros) t->AddField<db::TFloatField>(c);
            // The fields must exist before this call, which creates the table from them.
            t->CreateDataSet();
            // Opens the single record and leaves it in edit, so SetUp and the tests can keep
            // filling its fields without another Append.
            t->Append();
            auto* ds = vcl::Make<db::TDataSource>(dono, std::string("DS_") + nome).Get();
            ds->SetDataSet(t);
            return ds;
        };
        item = tabela("Q_Item_Entrada", {"CODIGO_MATERIAL", "NOME_MATERIAL", "CODIGO_NCM"}, {});
        // Nature and framing are left empty here. A test sets them before opening the message,
        // because they decide the texts it shows.
        nota = tabela("Q_Nota_Entrada",
                      {"NOME_CATEGORIA", "UF_CLIENTE_FORNECEDOR", "UF_EMPRESA", "RAZAO_SOCIAL_FORNECEDOR"},
                      {"SEQUENCIAL_CATEGORIA_ENTRADA", "NATUREZA_ESTABELECIMENTO", "ENQUADRAMENTO", "CODIGO_FORNECEDOR"});
        item->DataSet()->FieldByName("CODIGO_MATERIAL").SetAsString("5001");
        item->DataSet()->FieldByName("NOME_MATERIAL").SetAsString("CARNE BOVINA");
        item->DataSet()->FieldByName("CODIGO_NCM").SetAsString("02013000");
        for (auto [c, v] : {std::pair{"NOME_CATEGORIA", "COMPRA"}, std::pair{"UF_CLIENTE_FORNECEDOR", "SP"},
                            std::pair{"UF_EMPRESA", "MT"}, std::pair{"RAZAO_SOCIAL_FORNECEDOR", "FRIGORIFICO LTDA"}})
            nota->DataSet()->FieldByName(c).SetAsString(v);
        nota->DataSet()->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(10);
        nota->DataSet()->FieldByName("CODIGO_FORNECEDOR").SetAsFloat(300);
    }
    void TearDown() override {
        // The owner goes before the base teardown, so the forms and datasets are gone when the
        // fixture closes down. item and nota dangle from here on.
        dono->Free();
        ErpTest::TearDown();
    }
    // Opens the message as the item screen's rule step does.
    void Mostra(bool icms, bool ipi, bool pis, const std::function<void(TF_MsgRegraNaoLocalizada&)>& olha) {
        // Registered first, because ChamaTela below waits in the modal window. The OK click is
        // what lets it return, after olha has looked at the open form.
        erp.Ui().OnModal<TF_MsgRegraNaoLocalizada>("TF_MsgRegraNaoLocalizada", [&](TF_MsgRegraNaoLocalizada& m) {
            olha(m);
            EXPECT_TRUE(erp.Ui().Click(m.btnOK));
        });
        // The order matters: the form is created, DefineDados hands it the two sources, and only
        // then does ChamaTela show it. The three flags name the taxes whose rule is missing.
        erp.Ui().Act([&] {
            vcl::CreateForm<TF_MsgRegraNaoLocalizada>(dono, F_MsgRegraNaoLocalizada);
            F_MsgRegraNaoLocalizada->DefineDados(item, nota);
            F_MsgRegraNaoLocalizada->ChamaTela(icms, ipi, pis);
        });
        // Closing freed it once, and its variable with it.
        EXPECT_EQ(F_MsgRegraNaoLocalizada, nullptr);
    }
    vcl::TForm* dono = nullptr;
    db::TDataSource* item = nullptr;
    db::TDataSource* nota = nullptr;
};

// One missing rule shows one group and hides the other two.
TEST_F(Mensagem, OnlyThePisCofinsRuleMissing) {
    nota->DataSet()->FieldByName("NATUREZA_ESTABELECIMENTO").SetAsFloat(3);
    nota->DataSet()->FieldByName("ENQUADRAMENTO").SetAsFloat(2);
    Mostra(false, false, true, [&](TF_MsgRegraNaoLocalizada& m) {
        EXPECT_EQ(m.Caption(), "ATENÇÃO");
        EXPECT_EQ(m.BorderStyle, vcl::bsSingle);
        EXPECT_FALSE(m.gbICMS->Visible());
        EXPECT_FALSE(m.gbIPI->Visible());
        EXPECT_TRUE(m.gbPISCOFINS->Visible());
        // The height grew once: less the group, plus 20 and both panels.
        EXPECT_EQ(m.Height, 201 - 91 + 20 + 121 + 41);
        // The ICMS boxes are filled from the header even though their group is hidden, so the
        // texts don't depend on which rules are missing.
        EXPECT_EQ(m.edtNaturezaICMS->Text(), "Operador Logístico");
        EXPECT_EQ(m.edtEnquadramentoICMS->Text(), "Simples Nacional");
        EXPECT_EQ(m.edtEnquadramentoPISCOFINS->Text(), "Simples Nacional");
        EXPECT_EQ(m.dbtCodigoMaterial->Caption(), "5001");
        EXPECT_EQ(m.dbtNomeMaterial->Caption(), "CARNE BOVINA");
        // Here the supplier is the code 300 from the invoice header, while the rules viewer shows
        // the entity id.
        EXPECT_EQ(m.dbtFornecedorPISCOFINS->Caption(), "300");
        EXPECT_EQ(m.dbtRazaoSocialPISCOFINS->Caption(), "FRIGORIFICO LTDA");
        EXPECT_EQ(m.dbtNCMPISCOFINS->Caption(), "02013000");
        EXPECT_EQ(m.lblMensagem->Caption(),
                  "Não foram localizadas todas as Regras de Impostos necessárias para realizar a entrada desse "
                  "produto.");
    });
}

TEST_F(Mensagem, AllThreeMissingAndFramingZero) {
    nota->DataSet()->FieldByName("NATUREZA_ESTABELECIMENTO").SetAsFloat(1);
    nota->DataSet()->FieldByName("ENQUADRAMENTO").SetAsFloat(0);
    Mostra(true, true, true, [&](TF_MsgRegraNaoLocalizada& m) {
        EXPECT_TRUE(m.gbICMS->Visible() && m.gbIPI->Visible() && m.gbPISCOFINS->Visible());
        // 201 + 273 = 474: with three groups visible the window grows by 91 for each, and the
        // hidden-group figures of the other test don't apply.
        EXPECT_EQ(m.Height, 201 + 3 * 91);
        EXPECT_EQ(m.edtNaturezaICMS->Text(), "Distribuidor");
        // A framing of 0 has no description, so both boxes stay empty instead of showing a number.
        EXPECT_EQ(m.edtEnquadramentoICMS->Text(), "");
        EXPECT_EQ(m.edtEnquadramentoPISCOFINS->Text(), "");
        // The origin is the supplier's state and the destination the company's, the direction of
        // an inbound invoice.
        EXPECT_EQ(m.dbtUFOrigem->Caption(), "SP");
        EXPECT_EQ(m.dbtUFDestino->Caption(), "MT");
    });
    // Covers the codes the forms above don't use. Only 1 to 4 have a name; 0 and 5, just outside
    // that range, give an empty text.
    for (int n : {0, 2, 4, 5}) EXPECT_EQ(U_MsgRegraNaoLocalizada::DescricaoNatureza(n),
                                         n == 2 ? "Fabricante" : n == 4 ? "Importador" : "");
}

}  // namespace
