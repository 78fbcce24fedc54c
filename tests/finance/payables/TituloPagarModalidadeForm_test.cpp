// The payment modality form: the bank tab of the paying bank, what the show
// sequence clears and defaults, the Banrisul PIX refusals on save, the party
// defaults of the display refresh and the slip fields cut by the bar-code
// layout of the bank registry.
#include <functional>
#include <map>
#include <string>

#include "TituloPagarFixture.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "foundation/U_KORVA.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

namespace payables_test {
namespace {

using Detalhe_ = TF_Titulo_Pagar_Detalhe;
using Forma = TF_Titulo_Pagar_Detalhe_Modalidade;
using rtl::Variant;

class ModalidadePagamento : public TituloPagar {
protected:
    void SetUp() override {
        TituloPagar::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) SELECT 1, 'BANCO DO BRASIL' FROM DUAL UNION ALL SELECT 33, 'SANTANDER' FROM DUAL
  UNION ALL SELECT 41, 'BANRISUL' FROM DUAL UNION ALL SELECT 104, 'CAIXA' FROM DUAL UNION ALL SELECT 341, 'ITAU' FROM DUAL
  UNION ALL SELECT 356, 'REAL' FROM DUAL UNION ALL SELECT 399, 'HSBC' FROM DUAL UNION ALL SELECT 409, 'UNIBANCO' FROM DUAL
  UNION ALL SELECT 422, 'SAFRA' FROM DUAL UNION ALL SELECT 637, 'SOFISA' FROM DUAL UNION ALL SELECT 745, 'CITIBANK' FROM DUAL
  UNION ALL SELECT 748, 'SICREDI' FROM DUAL UNION ALL SELECT 756, 'SICOOB' FROM DUAL;
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR) VALUES (237, 'BRADESCO', 'CNAB 240');
UPDATE KORVA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'c:\remessa', LEIAUTE_PAGFOR = NVL(LEIAUTE_PAGFOR, 'CNAB 400')
  WHERE CODIGO_BANCO <> 104;
UPDATE KORVA_FIS.EMPRESA SET CGC = '55.666.777/0001-88', TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 1;
UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 341, CODIGO_AGENCIA = '0912', DIGITO_AGENCIA = '1',
  CONTA_CORRENTE_FORNECEDOR = '45120', DIGITO_CONTA_CORRENTE = '3' WHERE CODIGO_FORNECEDOR = 70;
INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (5, 237, 'BOLETO', 1);
INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (6, 237, 'BOLETO VALOR EM DUAS PARTES', 0);
INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, CODIGO_BANCO, ID_TIPO_CODBAR, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO, TIPO)
  SELECT 1, 237, 5, 1, 'CODIGO_BANCO', 'Banco', 1, 3, 0 FROM DUAL UNION ALL
  SELECT 2, 237, 5, 2, 'MOEDA', 'Moeda', 4, 1, 0 FROM DUAL UNION ALL
  SELECT 3, 237, 5, 3, 'VALOR_DOCUMENTO', 'Valor ''Documento''', 10, 10, 0 FROM DUAL UNION ALL
  SELECT 4, 237, 5, 4, 'CAMPO_LIVRE', 'Campo Livre', 20, 10, 0 FROM DUAL UNION ALL
  SELECT 5, 237, 5, 5, 'CAMPO_LIVRE', 'Campo Livre', 30, 15, 0 FROM DUAL UNION ALL
  SELECT 6, 237, 5, 1, 'NOSSO_NUMERO', 'Nosso Número', 2, 6, 1 FROM DUAL UNION ALL
  SELECT 7, 237, 6, 1, 'VALOR_DOCUMENTO', 'Valor', 10, 4, 0 FROM DUAL UNION ALL
  SELECT 8, 237, 6, 2, 'VALOR_DOCUMENTO', 'Valor', 14, 6, 0 FROM DUAL
)");
    }
    Forma& F() { return *F_Titulo_Pagar_Detalhe_Modalidade; }
    // A modality stored through the detail's query as the form stores one.
    void Grava(Detalhe_& d, int banco, const char* modalidade, const std::function<void(db::TDataSet&)>& ajusta = {}) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        m.Insert();
        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
        m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(modalidade);
        m.FieldByName("VALOR").SetAsFloat(10);
        if (ajusta) ajusta(m);
        m.Post();
        m.ApplyUpdates();
        m.CommitUpdates();
    }
    // The form shown over the current modality as the detail shows it.
    void Mostra(Forma& f) { f.FormShow(&f); }
    std::string Abas(Forma& f) {
        std::string r;
        for (int i = 0; i < f.PageControl1->PageCount(); ++i)
            if (f.PageControl1->Pages(i)->TabVisible()) r += f.PageControl1->Pages(i)->Name() + " ";
        return r;
    }
    std::string Campo(Detalhe_& d, const char* c) { return d.Q_Titulo_Modalidade->FieldByName(c).AsString(); }
};

TEST_F(ModalidadePagamento, ThePayingBankShowsItsTabAlone) {
    const struct {
        int banco;
        const char* leiaute;
        const char* abas;
    } casos[] = {
        {237, "", "TabBradesco "},         {237, "CNAB 240", "TabBradescoCNAB240 "}, {399, "", "TabHSBC "},
        {1, "", "TabBrasil "},             {356, "", "TabReal "},                    {409, "", "TabUnibanco "},
        {745, "", "TabCitibank "},         {341, "", "TabItau "},                    {33, "", "TabSantander "},
        {756, "", "TbSSicoob "},           {637, "", "tabSofisa "},                  {41, "", "tabBanrisul "},
        {422, "", "tabSafra "},            {748, "", "TabSicredi "},                 {104, "", ""},
        {0, "", ""},
    };
    Exec("INSERT INTO KORVA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE)"
         " VALUES (41, '45', 'Transferências via PIX')");
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        ASSERT_TRUE(ui().SelectPage(d.PageControl1, d.TabSheet4));
        Forma& f = F();
        f.MainTable = d.Q_Titulo_Modalidade;
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        m.Insert();
        for (const auto& c : casos) {
            m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.banco);
            f.leiaute_pagfor = c.leiaute;
            f.V_ModalidadePagamento = "01";
            f.MostraTabBanco();
            EXPECT_EQ(Abas(f), c.abas) << c.banco << " " << c.leiaute;
            EXPECT_EQ(f.V_ModalidadePagamento, "");
            // The per-bank lists are read for the banks whose forms come from the database.
            EXPECT_EQ(f.Q_ModalidadePagFor->Active() && f.Q_ModalidadePagFor->RecordCount() == 1, c.banco == 41) << c.banco;
            f.Q_ModalidadePagFor->Close();
        }
        m.Cancel();
        // No open record, no tab.
        d.Q_Titulo_Modalidade->Close();
        f.MostraTabBanco();
        EXPECT_EQ(Abas(f), "");
        d.Q_Titulo_Modalidade->Open();
    });
}

TEST_F(ModalidadePagamento, ShowingAModalityClearsAndDefaultsItByItsState) {
    const double k = Cria("T-1");
    auto pix = [](db::TDataSet& m) {
        m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(1);
        m.FieldByName("CONTA_CORRENTE_FORNECEDOR").SetAsString("777");
        m.FieldByName("TIPO_CHAVE").SetAsString("02");
        m.FieldByName("CHAVE_PIX").SetAsString("a@b.com");
        m.FieldByName("PIX_QRCODE").SetAsString("QR");
        m.FieldByName("FINALIDADE_DOC").SetAsString("01");
        m.FieldByName("TIPO_CONTA").SetAsString("1");
    };
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        Grava(d, 104, "47", pix);
        // Edited: the account and the key go, the QR code stays.
        m.Edit();
        Mostra(F());
        EXPECT_TRUE(m.FieldByName("CONTA_CORRENTE_FORNECEDOR").IsNull());
        EXPECT_TRUE(m.FieldByName("CHAVE_PIX").IsNull());
        EXPECT_EQ(Campo(d, "PIX_QRCODE"), "QR");
        EXPECT_EQ(F().leiaute_pagfor, "");  // bank 104 has no layout
        m.Cancel();
        // New: the same values stay, the empty account columns take the supplier's.
        m.Insert();
        pix(m);
        m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("47");
        m.FieldByName("CODIGO_AGENCIA_FORNECEDOR").Clear();
        m.FieldByName("DIGITO_CONTA_FORNECEDOR").Clear();
        Mostra(F());
        EXPECT_EQ(Campo(d, "CONTA_CORRENTE_FORNECEDOR"), "777");
        EXPECT_EQ(Campo(d, "CHAVE_PIX"), "a@b.com");
        EXPECT_EQ(Campo(d, "CODIGO_AGENCIA_FORNECEDOR"), "0912");
        EXPECT_EQ(Campo(d, "DIGITO_CONTA_FORNECEDOR"), "3");
        EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "1");
        EXPECT_EQ(F().NovoCodBanco.AsInteger(), 1);
        EXPECT_TRUE(F().B_Novo->Enabled());
        EXPECT_TRUE(F().B_AtualizaCadForn->Enabled());
        EXPECT_FALSE(F().DBEdit19->ReadOnly);
        // A 237 record in edit takes the layout it was stored with.
        m.Cancel();
        Grava(d, 237, "01");
        m.Close();
        m.Open();
        m.Last();
        m.Edit();
        Mostra(F());
        EXPECT_EQ(F().leiaute_pagfor, "CNAB 240");
        EXPECT_EQ(Abas(F()), "TabBradescoCNAB240 ");
        m.Cancel();
        // Closed inbound invoice: nothing can be changed or saved.
        d.v_nota_entrada_fechado = true;
        m.Edit();
        Mostra(F());
        EXPECT_FALSE(F().B_Grava->Enabled());
        EXPECT_FALSE(F().DBEdit2->Enabled());
        EXPECT_TRUE(F().edtCodBarBradesco->ReadOnly);
        m.Cancel();
        d.v_nota_entrada_fechado = false;
    });
}

TEST_F(ModalidadePagamento, AFavouredPartysAccountIsTakenAndLocked) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (74, 'JOAO DA SILVA', 1);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, SITUACAO, ID_ENTIDADE)
  VALUES (74, 'JOAO DA SILVA', '529.982.247-25', 'F', 'A', 74);
INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO,
  AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO, ATIVA) VALUES (1, 70, 74, 237, '1234', '5', '98765', '4', 'F', 1)
)");
    const double k = Cria("T-1", 10, 100, [](db::TQuery& q) { q.FieldByName("CODIGO_FAVORECIDO").SetAsInteger(74); });
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        m.Insert();
        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(1);
        Mostra(F());
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_FAVORECIDO"), "JOAO DA SILVA");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_FAVORECIDO"), "529.982.247-25");
        EXPECT_EQ(Campo(d, "TIPO_PESSOA_FAVORECIDO"), "F");
        EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "237");
        EXPECT_EQ(Campo(d, "CONTA_CORRENTE_FORNECEDOR"), "98765");
        EXPECT_EQ(Campo(d, "DIGITO_AGENCIA_FORNECEDOR"), "5");
        EXPECT_FALSE(F().B_AtualizaCadForn->Enabled());
        EXPECT_FALSE(F().psqBancoBB1 && F().psqBancoBB1->Enabled());
        EXPECT_TRUE(F().dbCcFornBB->ReadOnly);
        EXPECT_EQ(F().dbCcFornBB->Color, vcl::clBtnFace);
        EXPECT_FALSE(F().DBEdit1->ReadOnly);  // the value is still the user's
        m.Cancel();
    });
}

TEST_F(ModalidadePagamento, TheDisplayRefreshFillsThePartiesTheShownPanelsCarry) {
    const double k = Cria("T-1", 10, 100, [](db::TQuery& q) {
        q.FieldByName("CGC_FORNECEDOR").SetAsString("11.111.111/0001-11");
        q.FieldByName("TIPO_PESSOA_FORNECEDOR").SetAsString("J");
    });
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        auto nova = [&](int banco) {
            m.Insert();
            m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
        };
        // Itaú: payer from the title's company, drawer as the payee.
        nova(341);
        m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").SetAsString("FAVORECIDO");
        m.FieldByName("CNPJ_CPF_FAVORECIDO").SetAsString("123");
        Mostra(F());
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_PAGADOR"), "FRIGORIFICO UM");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_PAGADOR"), "55.666.777/0001-88");
        EXPECT_EQ(Campo(d, "TIPO_PESSOA_PAGADOR"), "J");
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_SACADOR"), "FAVORECIDO");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_SACADOR"), "123");
        EXPECT_TRUE(F().Q_EmpresaLocal->Active());
        m.Cancel();
        // An Itaú row in edit keeps the payer it has.
        Grava(d, 341, "01", [](db::TDataSet& r) { r.FieldByName("RAZAO_SOCIAL_PAGADOR").SetAsString("OUTRO PAGADOR"); });
        m.Last();
        m.Edit();
        Mostra(F());
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_PAGADOR"), "OUTRO PAGADOR");
        m.Cancel();
        // HSBC: no bank rules, the supplier as payee on the tab itself.
        nova(399);
        Mostra(F());
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_FAVORECIDO"), "FORNECEDOR SETENTA LTDA");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_FAVORECIDO"), "11.111.111/0001-11");
        m.Cancel();
        // Sicredi carries no payee panel and empties nothing.
        nova(748);
        m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").SetAsString("QUEM FOR");
        m.FieldByName("CNPJ_CPF_FAVORECIDO").SetAsString("999");
        Mostra(F());
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_FAVORECIDO"), "QUEM FOR");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_FAVORECIDO"), "999");
        m.Cancel();
        // Banco do Brasil with its payee panel hidden (as a payment form hides
        // it): the supplier's name and number copied by the old Bradesco's and
        // the others' steps do not stay.
        nova(1);
        m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").SetAsString("SOBRA");
        m.FieldByName("CNPJ_CPF_FAVORECIDO").SetAsString("888");
        m.FieldByName("TIPO_PESSOA_FAVORECIDO").SetAsString("F");
        F().pnlFavorecidoBB->SetVisible(false);
        F().MostraTabBanco();
        EXPECT_TRUE(m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").IsNull());
        EXPECT_TRUE(m.FieldByName("CNPJ_CPF_FAVORECIDO").IsNull());
        EXPECT_TRUE(m.FieldByName("TIPO_PESSOA_FAVORECIDO").IsNull());
        // Shown again, it takes the supplier's name and number.
        F().pnlFavorecidoBB->SetVisible(true);
        F().MostraTabBanco();
        EXPECT_EQ(Campo(d, "RAZAO_SOCIAL_FAVORECIDO"), "FORNECEDOR SETENTA LTDA");
        EXPECT_EQ(Campo(d, "CNPJ_CPF_FAVORECIDO"), "11.111.111/0001-11");
        m.Cancel();
    });
}

TEST_F(ModalidadePagamento, BanrisulRefusesPixWithoutItsFormTypeOrKey) {
    const double k = Cria("T-1");
    const struct {
        const char* nome;
        int camara;  // 0 DOC, 1 TED, 2 PIX
        const char* modalidade;
        int tipo;  // -1 none
        const char* chave;
        const char* mensagem;  // "" when saved
    } casos[] = {
        {"PIX with 01", 2, "01", -1, "", "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""},
        {"45 without type", 2, "45", -1, "x",
         "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique"},
        {"45 e-mail without key", 2, "45", 1, "  ",
         "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique"},
        {"45 bank data without key", 2, "45", 4, "", ""},
        {"45 random key", 2, "45", 3, "abc-123", ""},
        {"TED with 01", 1, "01", -1, "", ""},
    };
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            ui().ClearLog();
            m.Insert();
            m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(41);
            m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(c.modalidade);
            m.FieldByName("VALOR").SetAsFloat(1);
            m.FieldByName("FINALIDADE_DOC").SetAsString("01");
            if (c.tipo == 4) m.FieldByName("TIPO_CHAVE").SetAsString("05");
            if (c.tipo >= 0 && c.tipo < 4) m.FieldByName("TIPO_CHAVE").SetAsString("0" + std::to_string(c.tipo + 1));
            m.FieldByName("CHAVE_PIX").SetAsString(c.chave);
            F().MainTable = &m;
            F().rgpBanrisulCamaraCompensacao->SetItemIndex(c.camara);
            ui().Act([&] { F().Grava(); });
            const bool gravou = m.State() == db::dsBrowse;
            EXPECT_EQ(gravou, std::string(c.mensagem).empty());
            if (*c.mensagem) {
                ASSERT_TRUE(ui().Last());
                EXPECT_EQ(ui().Last()->caption, ".:: Opção Não Disponível ::.");
                EXPECT_EQ(ui().Last()->text, c.mensagem);
                EXPECT_EQ(m.State(), db::dsInsert);  // the form keeps the row open
                m.Cancel();
            }
        }
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE CODIGO_BANCO_MODALIDADE = 41").AsInteger(), 3);
}

TEST_F(ModalidadePagamento, TheLayoutCutsTheCodeIntoTheRecordAndTheGridWritesBack) {
    const double k = Cria("T-1", 10, 123.45);
    const std::string codigo = "2379" "55555" "0000012345" "AAAAAAAAAA" "BBBBBBBBBBBBBBB";
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        Forma& f = F();
        m.Insert();
        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
        m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("31");
        m.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5);
        m.FieldByName("MOEDA").SetAsString("7");
        m.FieldByName("VALOR").SetAsFloat(123.45);
        f.leiaute_pagfor = "CNAB 240";
        Mostra(f);
        // One digit short: the message names both lengths, the record stays, the grid is built.
        ui().ClearLog();
        f.edtCodBarBradesco->SetText(codigo.substr(0, 43));
        ui().Act([&] { f.SetarCodBarraBoleto(); });
        ASSERT_TRUE(ui().Last());
        EXPECT_EQ(ui().Last()->text,
                  "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
                  "Existem campos parametrizados que vão até a posição 44 e o código de barras informado possui apenas 43 posições.");
        EXPECT_EQ(Campo(d, "MOEDA"), "7");
        ASSERT_TRUE(f.Q_Grid->Active());
        EXPECT_EQ(f.Q_Grid->RecordCount(), 4);  // distinct description and column pairs
        // The whole code: value in cents, the free field in two pieces.
        f.edtCodBarBradesco->SetText(codigo);
        f.SetarCodBarraBoleto();
        EXPECT_EQ(Campo(d, "CODIGO_BANCO"), "237");
        EXPECT_EQ(Campo(d, "MOEDA"), "9");
        EXPECT_DOUBLE_EQ(m.FieldByName("VALOR_DOCUMENTO").AsFloat(), 123.45);
        EXPECT_EQ(Campo(d, "CAMPO_LIVRE"), "AAAAAAAAAABBBBBBBBBBBBBBB");
        // The grid shows the record; a quote in a description shows as typed.
        std::map<std::string, std::string> grade;
        for (f.Q_Grid->First(); !f.Q_Grid->Eof(); f.Q_Grid->Next())
            grade[f.Q_Grid->FieldByName("DESCRICAO_CAMPO").AsString()] = f.Q_Grid->FieldByName("VALOR_CAMPO").AsString();
        EXPECT_EQ(grade["Valor 'Documento'"], "123,45");  // the plant's decimal comma
        EXPECT_EQ(grade["Campo Livre"], "AAAAAAAAAABBBBBBBBBBBBBBB");
        EXPECT_EQ(grade["Banco"], "237");
        // No row can be added.
        EXPECT_THROW(f.Q_Grid->Append(), rtl::EAbort);
        // A grid edit reaches the record when the grid scrolls...
        f.Q_Grid->First();
        while (f.Q_Grid->FieldByName("NOME_CAMPO").AsString() != "MOEDA") f.Q_Grid->Next();
        f.Q_Grid->Edit();
        f.Q_Grid->FieldByName("VALOR_CAMPO").SetAsString("0");
        f.Q_Grid->Post();
        f.Q_Grid->First();
        EXPECT_EQ(Campo(d, "MOEDA"), "0");
        // ...and every row on save.
        f.Q_Grid->Last();
        while (f.Q_Grid->FieldByName("NOME_CAMPO").AsString() != "CODIGO_BANCO") f.Q_Grid->Prior();
        f.Q_Grid->Edit();
        f.Q_Grid->FieldByName("VALOR_CAMPO").SetAsString("341");
        f.Q_Grid->Post();
        m.FieldByName("CODIGO_BANCO").SetAsInteger(1);
        ui().Act([&] { m.Post(); });
        EXPECT_EQ(m.State(), db::dsBrowse) << Ultima();
        EXPECT_EQ(Campo(d, "CODIGO_BANCO"), "341");
        m.CancelUpdates();
        // The digitable-line layout (kind 1) for both the split and the grid.
        m.Insert();
        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(237);
        m.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5);
        Mostra(f);
        f.rgTipoLayoutBradesco->SetItemIndex(1);
        f.edtCodBarBradesco->SetText("X123456Y");
        f.SetarCodBarraBoleto();
        EXPECT_EQ(Campo(d, "NOSSO_NUMERO"), "123456");
        ASSERT_EQ(f.Q_Grid->RecordCount(), 1);
        EXPECT_EQ(f.Q_Grid->FieldByName("DESCRICAO_CAMPO").AsString(), "Nosso Número");
        // A value cut in two pieces keeps its cents.
        m.FieldByName("ID_TIPO_CODBAR").SetAsInteger(6);
        f.rgTipoLayoutBradesco->SetItemIndex(0);
        f.edtCodBarBradesco->SetText(codigo);
        f.SetarCodBarraBoleto();
        EXPECT_DOUBLE_EQ(m.FieldByName("VALOR_DOCUMENTO").AsFloat(), 123.45);
        m.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5);
        // A piece that is no number is the conversion's error; the grid is rebuilt.
        f.rgTipoLayoutBradesco->SetItemIndex(0);
        f.edtCodBarBradesco->SetText(std::string(codigo).replace(9, 10, "00000ABCDE"));
        EXPECT_THROW(f.SetarCodBarraBoleto(), rtl::Exception);
        EXPECT_EQ(f.Q_Grid->RecordCount(), 4);
        m.Cancel();
    });
}

TEST_F(ModalidadePagamento, TheConstantListsHoldTheirRows) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Forma& f = F();
        auto gps = erp.Rows(f.SQL_TipoDocUnb);
        ASSERT_EQ(gps.size(), 76u);
        EXPECT_EQ(f.SQL_TipoDocUnb.find("/*PRG #6018 */"), f.SQL_TipoDocUnb.find("SELECT ") + 7);
        std::map<std::string, int> porTipo;
        std::string anterior;
        for (auto& r : gps) {
            EXPECT_LE(anterior, r[2].AsString());  // ordered by the identifier type
            anterior = r[2].AsString();
            ++porTipo[anterior];
        }
        EXPECT_EQ(porTipo, (std::map<std::string, int>{{"1", 4}, {"2", 13}, {"3", 30}, {"6", 12}, {"7", 12}, {"8", 3}, {"9", 2}}));
        auto filiais = erp.Rows(f.SQL_FilialCitiBank);
        ASSERT_EQ(filiais.size(), 11u);
        EXPECT_EQ(filiais[7][0].AsString(), "010");
        EXPECT_EQ(filiais[7][1].AsString(), "CURITUBA");
        auto boleto = erp.Rows(f.SQL_Boleto);
        ASSERT_EQ(boleto.size(), 1u);
        EXPECT_EQ(boleto[0][1].AsString(), "/*VALOR_CAMPO*/");
        (void)d;
    });
}

TEST_F(ModalidadePagamento, TheDetailsButtonsOpenTheFormAndReturnModeSavesWithoutATransaction) {
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        Grava(d, 341, "01");
        d.Q_Titulo_Modalidade->First();
        bool aberta = false;
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            aberta = true;
            EXPECT_EQ(Abas(f), "TabItau ");
            EXPECT_EQ(f.MainTable->FieldByName("RAZAO_SOCIAL_PAGADOR").AsString(), "FRIGORIFICO UM");
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            ui().Click(f.B_Sair);
        });
        ui().SelectPage(d.PageControl1, d.TabSheet4);
        ui().Click(d.SpeedButton2);
        EXPECT_TRUE(aberta);
        EXPECT_TRUE(Scalar("SELECT RAZAO_SOCIAL_PAGADOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE").IsNull());
        // Banrisul by the user: "PIX" as clearing house refuses the credit form and keeps the row open.
        Grava(d, 41, "01");
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(41.0)));
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            EXPECT_EQ(Abas(f), "tabBanrisul ");
            ui().Select(f.rgpBanrisulCamaraCompensacao, "PIX");
            ui().Click(f.B_Grava);
            EXPECT_EQ(Ultima(), "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"");
            EXPECT_FALSE(f.ModalDone());
            EXPECT_EQ(f.MainTable->State(), db::dsEdit);
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            ui().Click(f.B_Sair);
        });
        ui().Click(d.SpeedButton2);
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("CODIGO_BANCO_MODALIDADE", Variant(341.0)));
        // Return mode: "&Novo" off, "&Grava" posts and applies in the caller's transaction.
        Browse().utiliza_devolucao = 1;
        ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
            EXPECT_FALSE(f.B_Novo->Enabled());
            f.MainTable->FieldByName("VALOR").SetAsFloat(7);
            ui().Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone());
        });
        erp.Database().StartTransaction();
        ui().Click(d.SpeedButton2);
        EXPECT_TRUE(erp.Database().InTransaction());
        erp.Database().Rollback();
        Browse().utiliza_devolucao = 0;
    });
    EXPECT_DOUBLE_EQ(Scalar("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE").AsFloat(), 10);
}

TEST_F(ModalidadePagamento, ThePayingBanksExitNamesItTakesThePayeeBankAndShowsTheTab) {
    Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO) VALUES (77, 'SEM LEIAUTE', 'c:\\r')");
    const double k = Cria("T-1");
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        Forma& f = F();
        Grava(d, 1, "01", [](db::TDataSet& r) { r.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(1); });
        Mostra(f);
        const struct {
            const char* nome;
            bool novo;
            int banco;
            Variant bancoFornecedor;  // typed before the exit
            const char* esperado;     // payee bank after it
            const char* abas;
            const char* mensagem;
        } casos[] = {
            {"new, no payee bank: the supplier's", true, 237, Variant(), "341", "TabBradescoCNAB240 ", ""},
            {"new, typed payee bank kept", true, 41, Variant(237.0), "237", "tabBanrisul ", ""},
            {"stored row gets its stored payee bank back", false, 341, Variant(237.0), "1", "TabItau ", ""},
            {"no payment files", true, 104, Variant(), "341", "", "Banco não Localizado! Por favor, verifique!"},
            {"no layout", true, 77, Variant(), "341", "", "Banco não Localizado! Por favor, verifique!"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            ui().ClearLog();
            if (c.novo) m.Insert(); else { m.First(); m.Edit(); }
            m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(c.banco);
            m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetValue(c.bancoFornecedor);
            ui().Act([&] { f.DBEdit2Exit(f.DBEdit2); });
            EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), c.esperado);
            EXPECT_EQ(Abas(f), c.abas);
            EXPECT_EQ(Ultima(), c.mensagem);
            if (!*c.mensagem) {
                EXPECT_FALSE(m.FieldByName("BANCO_MODALIDADE").IsNull());
                EXPECT_FALSE(m.FieldByName("BANCO_CREDITO").AsString().empty());
            } else {
                // Named only when it takes payment files.
                EXPECT_EQ(m.FieldByName("BANCO_MODALIDADE").IsNull(), c.banco == 104);
            }
            m.Cancel();
        }
        EXPECT_EQ(f.leiaute_pagfor, "");
        // The payee bank of the supplier's entity when the supplier names none.
        Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL WHERE CODIGO_FORNECEDOR = 70");
        Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, CONTA, ATIVA)"
             " VALUES (9, 70, 41, '1', '2', 1)");
        m.Insert();
        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(341);
        f.DBEdit2Exit(f.DBEdit2);
        EXPECT_EQ(Campo(d, "CODIGO_BANCO_FORNECEDOR"), "41");
        EXPECT_EQ(Campo(d, "BANCO_CREDITO"), "BANRISUL");
        EXPECT_EQ(f.leiaute_pagfor, "CNAB 400");
        m.Cancel();
    });
}

}  // namespace
}  // namespace payables_test
