#pragma once
// The inbound item screen opened on the detail's item of a note of the
// workspace (ItemTela), and the tax situation codes the item's re-check
// reads (Situacoes): the fixtures of the item screen's tests.
#include <cmath>
#include <functional>
#include <string>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "inbound/detail/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "vcl/DBCtrls.h"

namespace inbound_test {
namespace {

using Tela = TF_Nota_Entrada_Detalhe_Novo;
using Item = TF_Nota_Entrada_Detalhe_Item_Novo;

class ItemTela : public Workspace {
public:
    void SetUp() override {
        Workspace::SetUp();
        RegistraDetalhe();
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
        erp.Script(R"(
UPDATE KORVA_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1;
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 1, UTILIZA_PERMISSAO_USUARIO = 0, LIVRO_FISCAL = 1, ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1;
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL) VALUES ('9', 'SEMENTE', 'KG', 'S', 'M');
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL) VALUES ('10', 'MANUTENCAO', 'UN', 'N', 'S');
INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, 'CENTRAL', 1);
INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (4, 'FILIAL', 1);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 9, 1);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (4, 9, 1);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 10, 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, QUANTIDADE_CAIXA) VALUES (91, 91, '9', 'SEMENTE SACO 1 KG', 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, QUANTIDADE_CAIXA) VALUES (92, 92, '9', 'SEMENTE SACO 2 KG', 2);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 0, 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, OPERACAO) VALUES ('70', 'SEM CREDITO', 2, 'E');
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (71, 'ABATE', 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (72, 'DESOSSA', 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (73, 'EXPEDICAO', 1);
)");
    }
    void TearDown() override {
        Workspace::TearDown();
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
    }

    double nota_ = 0;
    bool icmsTributado_ = false;
    // The item's fiscal columns as the clerk types them on a domestic
    // purchase: CFOP 1102 with its credit base and type, IPI "03" and the
    // ICMS situation (taxed at 12 % of the goods with `icmsTributado_`).
    void Fiscal(db::TDataSet& i) {
        CadastrosDoItem();
        i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(1102);
        i.FieldByName("CODIGO_BASE_CREDITO").SetValue(1);
        i.FieldByName("CODIGO_TIPO_CREDITO").SetValue(101);
        i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("03"));
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string(icmsTributado_ ? "000" : "041"));
        if (icmsTributado_) {
            const double mercadoria = i.FieldByName("VALOR_MERCADORIA").AsFloat();
            i.FieldByName("ICMS").SetValue(12);
            i.FieldByName("BASE_CALCULO_ICMS").SetValue(mercadoria);
            i.FieldByName("VALOR_ICMS_NFE").SetValue(std::round(mercadoria * 12) / 100);
        }
    }
    // Two units of material 10 at 500.00 each, as a new item of the invoice.
    void DuasUnidades(db::TDataSet& i) {
        i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("10"));
        i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(3);
        i.FieldByName("QUANTIDADE_UND").SetValue(2);
        i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(2);
        i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(500);
        i.FieldByName("VALOR_MERCADORIA").SetValue(1000);
        i.FieldByName("VALOR_TOTAL").SetValue(1000);
        Fiscal(i);
    }
    // A note of supplier 500 with one item of material `material` in
    // warehouse 3 (`quantidade` units of 2.50 in the material's unit, a purchase for resale without IPI and
    // PIS/COFINS credit, its ICMS not taxed or, with `icmsTributado_`, taxed
    // at 12 %), stored through the detail's items tab, the note current in
    // the workspace's list.
    void NotaComItem(const char* material = "9", double quantidade = 10) {
        CadastrosDoItem();
        Abre();
        Novo(321);
        Set("SITUACAO", "A");
        ASSERT_TRUE(Grava());
        nota_ = UltimaNota();
        Localiza();
        NaDetalhe([&](Tela& d) { NovoItem(*d.Q_Item_Entrada, material, 3, quantidade); });
        std::string t_;
        for (auto& x : ui().Texts()) t_ += x + " | ";
        ASSERT_EQ(Itens(), 1) << t_;
    }
    // A new item of `quantidade` units of `material` at 2.50 in warehouse
    // `almoxarifado`, posted on the detail's items.
    void NovoItem(db::TDataSet& i, const char* material, int almoxarifado, double quantidade) {
        i.Insert();
        i.FieldByName("CODIGO_MATERIAL").SetValue(std::string(material));
        i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(almoxarifado);
        // bought in the material's own unit, as the item screen proposes
        i.FieldByName("CODIGO_UNIDADE_MEDIDA")
            .SetValue(Scalar(std::string("SELECT CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.MATERIAL WHERE ") +
                             "CODIGO_MATERIAL = '" + material + "'"));
        i.FieldByName("QUANTIDADE_UND").SetValue(quantidade);
        i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(quantidade);
        i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(2.5);
        i.FieldByName("VALOR_MERCADORIA").SetValue(quantidade * 2.5);
        i.FieldByName("VALOR_TOTAL").SetValue(quantidade * 2.5);
        Fiscal(i);
        i.Post();
    }
    void Localiza() {
        for (vcl::TCheckBox* c : {f->CkbAbertas, f->CkbAdvertencia, f->CkbDivergentes, f->CkbCanceladas,
                                  f->CkbDenegadas, f->CkbFechadas, f->ChkAgAnalise, f->ChkAnalisado})
            c->SetChecked(true);
        ui().Click(f->btnLocaliza);
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", nota_));
    }
    // The header changed through the workspace's own save.
    void Cabecalho(const std::function<void()>& muda) {
        Q().Edit();
        muda();
        ASSERT_TRUE(Grava());
        Localiza();
    }
    int64_t Itens() {
        return Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                      std::to_string(int64_t(nota_)))
            .AsInteger();
    }
    double ItemChave() {
        return Scalar("SELECT MAX(SEQUENCIAL_ITEM_ENTRADA) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                      std::to_string(int64_t(nota_)))
            .AsFloat();
    }
    // The detail of the current note, left with "&Sair" answering No.
    void NaDetalhe(const std::function<void(Tela&)>& naTela) {
        bool mostrou = false;
        ui().OnModal<Tela>("TF_Nota_Entrada_Detalhe_Novo", [&](Tela& d) {
            mostrou = true;
            naTela(d);
            if (!d.ModalDone()) {
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(d.B_Sair);
            }
        });
        ui().Click(f->B_Altera);
        EXPECT_TRUE(mostrou);
    }
    // The item screen on the detail's button (modify, or add with
    // `novo`), `naTela` acting as the clerk; left with "&Sair" answering No
    // when the case leaves it open.
    void NoItem(const std::function<void(Item&)>& naTela, bool novo = false) {
        NaDetalhe([&](Tela& d) {
            bool mostrou = false;
            ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
                mostrou = true;
                naTela(t);
                if (!t.ModalDone()) {
                    ui().AnswerAlways("Dados alterados", vcl::mrNo);
                    ui().ClearLog();
                    ui().Click(t.B_Sair);
                    EXPECT_TRUE(t.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
                }
            });
            if (novo)
                d.b_add_itemClick(d.b_add_item);
            else
                d.b_modifica_itemClick(d.b_modifica_item);
            EXPECT_TRUE(mostrou);
        });
    }
    // The detail's current item given a discount of `desconto` on the item
    // screen ("Modifica registro", then "&Grava").
    void DescontoNoItem(Tela& d, double desconto) {
        ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
            t.DBEdit17Enter(t.DBEdit17);
            t.MainTable->FieldByName("VALOR_DESCONTO_ITEM").SetValue(desconto);
            t.DBEdit17Exit(t.DBEdit17);
            ui().Click(t.B_Grava);
            if (!t.ModalDone()) {
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(t.B_Sair);
            }
        });
        d.b_modifica_itemClick(d.b_modifica_item);
    }
    // The item's lot as the clerk gives it on the lot tab: "Adiciona" takes
    // the 1 kg bag, "Modifica" gives it the item's 10 units, its expiry and
    // number. A changed item must keep matching its lots.
    void LotesDoItem() {
        NoItem([&](Item& t) {
            ASSERT_TRUE(t.tsLoteValidade->TabVisible());
            // the screen leaves the rate of a taxed situation to the clerk
            if (icmsTributado_) t.MainTable->FieldByName("ICMS").SetValue(12);
            ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
                ASSERT_TRUE(p.Query->Locate("Código", 91));
                ui().Click(p.B_OK);
            });
            ui().Click(t.b_add_lote);
            ui().Click(t.b_mod_lote);
            db::TQuery& l = *t.Q_LoteValidade;
            if (l.State() == db::dsBrowse) l.Edit();
            l.FieldByName("QUANTIDADE").SetValue(10);
            l.FieldByName("DATA_VALIDADE").SetValue(rtl::TDateTime(rtl::Date() + 30));
            l.FieldByName("NUMERO_LOTE_FABRICA").SetValue(std::string("L-10"));
            l.Post();
        });
        ASSERT_EQ(Scalar("SELECT SUM(QUANTIDADE) FROM KORVA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = " +
                         std::to_string(int64_t(ItemChave())))
                      .AsInteger(),
                  10);
    }
    // The batch of product `produto` on the batch tab as the clerk completes
    // it: quantity `q`, an expiry in 30 days and its number.
    void CompletaLote(db::TQuery& l, double produto, double q) {
        ASSERT_TRUE(l.Locate("SEQUENCIAL_PRODUTO", produto));
        l.Edit();
        l.FieldByName("QUANTIDADE").SetValue(q);
        l.FieldByName("DATA_VALIDADE").SetValue(rtl::TDateTime(rtl::Date() + 30));
        l.FieldByName("NUMERO_LOTE_FABRICA").SetValue(std::string("L-77"));
        l.Post();
    }
    // A note's item of `quantidade` kg of material 9 on an import category,
    // the material also packed as products 93 to 95 of a third of a kg each
    // (three to a kg, divided).
    void ItemEmTercosDeKg(double quantidade) {
        for (int p : {93, 94, 95})
            Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, "
                 "QUANTIDADE_CAIXA, METODO_CONVERSAO_UNIDADE) VALUES (" +
                 std::to_string(p) + ", " + std::to_string(p) + ", '9', 'SEMENTE TERCO DE KG', 3, 'E')");
        NotaComItem("9", quantidade);
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1");
    }
    // The item of a note whose category turned to import after it was
    // stored, its lots matching, and the active exporter 531 (entity 31).
    void NotaDeImportacao() {
        erp.Script(R"(
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (31, 'PAMPA EXPORT SA', 1);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO) VALUES (531, 31, 'PAMPA EXPORT SA', 'A');
)");
        NotaComItem();
        LotesDoItem();
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1");
    }
    bool Travado(vcl::TDBEdit* e) { return e->ReadOnly || !e->Enabled(); }
    // The closing check the detail's save runs lists what it finds, and
    // leaving with divergences answers Yes.
    void AceitaDivergencias() {
        ui().OnModal<TF_Consulta_Divergencia_Detalhe_Novo>(
            "TF_Consulta_Divergencia_Detalhe_Novo",
            [](TF_Consulta_Divergencia_Detalhe_Novo& c) { c.SetModalResult(vcl::mrOk); });
        ui().AnswerAlways("Ainda possue(m) divergência(s)", vcl::mrYes);
    }
};

// The situation codes the re-check reads: ICMS taxed, with reduction,
// exempt, deferred, "others" and with ST; IPI taxed and not; PIS/COFINS due
// with cost incidence and not due.
class Situacoes : public ItemTela {
public:
    void SetUp() override {
        ItemTela::SetUp();
        icmsTributado_ = true;
        erp.Script(R"(
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('020', 'REDUCAO', 1, 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('040', 'ISENTA', 0, 2);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO, CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO) VALUES ('051', 'DIFERIDA', 0, 1, 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('090', 'OUTRAS', 0, 4);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO, CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA) VALUES ('010', 'COM ST', 0, 1, 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('00', 'TRIBUTADA', 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('49', 'OUTRAS', 2);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, INCIDE_CUSTO_MEDIO) VALUES ('50', 'COM CREDITO', 1, 1);
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_ICMS = 1, CREDITA_IPI = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1;
)");
    }
    // The re-check as the item's callers run it: with no switch (the show
    // step, the detail's item save) or with every switch.
    static void Verifica(Item& t, bool todos) {
        const db::TDataSet& i = *t.MainTable;
        t.verifica_situacao(inbound_item::Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"),
                            inbound_item::Texto(i, "SITUACAO_TRIBUTARIA_IPI"),
                            inbound_item::Texto(i, "SITUACAO_TRIBUTARIA_PIS"), false, todos, todos, todos, todos, todos,
                            todos, todos, todos, todos, todos);
    }
    static double N(const Item& t, const char* c) { return t.MainTable->FieldByName(c).AsFloat(); }
};

// The ICMS tab's value fields and the liberation boxes on an item taxed at
// 12 % on 1000.00 (ICMS 120.00).
class IcmsCampos : public Situacoes {
public:
    void SetUp() override {
        Situacoes::SetUp();
        erp.Script(R"(
UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SET OPERACAO = 'E';
UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET OPERACAO = 'E';
)");
        NotaComItem();
        Cabecalho([&] {
            Set("TOTAL_PRODUTOS", 1000);
            Set("VALOR_SERVICO", 0);
        });
    }
    static void Tributado(Item& t) {
        db::TQuery& i = *t.MainTable;
        // 10 at 100.00, as leaving the purchase quantity recomputes it
        i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(10);
        i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(100);
        i.FieldByName("VALOR_MERCADORIA").SetValue(1000);
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("000"));
        i.FieldByName("ICMS").SetValue(12);
        i.FieldByName("REDUCAO_ICMS").SetValue(0);
        i.FieldByName("BASE_CALCULO_ICMS").SetValue(0);
        Verifica(t, true);
    }
    // The edit entered and left, `muda` typing in between; locked edits run
    // their steps too.
    static void Passa(vcl::TDBEdit* e, const std::function<void()>& muda = [] {}) {
        if (e->OnEnter) e->OnEnter(e);
        muda();
        e->OnExit(e);
    }
};

}  // namespace
}  // namespace inbound_test
