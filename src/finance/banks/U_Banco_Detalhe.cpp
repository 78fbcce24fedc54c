#include "finance/banks/U_Banco_Detalhe.h"

#include <string>

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/banks/U_Banco.h"
#include "finance/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "finance/banks/U_Copia_Config_Boleto.h"
#include "finance/banks/U_Detalhe_Banco_Cheque.h"
#include "finance/banks/U_TipoCodBar.h"
#include "finance/banks/detail/Cadastro.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using namespace banks_detail;

TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

namespace {

vcl::TDBEdit* CampoBanco(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* rotulo,
                         const char* campo, int x, int y, int largura, db::TDataSource* ds) {
    vcl::Make<vcl::TLabel>(dono, pai, std::string("lbl_") + nome).Caption(rotulo).Pos(x, y);
    vcl::TDBEdit* e = vcl::Make<vcl::TDBEdit>(dono, pai, nome).Bounds(x, y + 16, largura, 21).TabStop(true);
    e->SetDataSource(ds);
    e->SetDataField(campo);
    return e;
}

}  // namespace

TF_Banco_Detalhe::TF_Banco_Detalhe(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Banco_Detalhe");
    SetCaption("Detalhes do Banco");
    Width = 760;
    Height = 560;
    ClearOnFree(F_Banco_Detalhe);
    db::TDataSource* banco = F_Banco->DS_Banco;

    // ---- header
    TPanel* cabecalho = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(64);
    DBEdit1 = CampoBanco(this, cabecalho, "DBEdit1", "Banco", "CODIGO_BANCO", 8, 4, 60, banco);
    DBEdit2 = CampoBanco(this, cabecalho, "DBEdit2", "Nome", "NOME", 76, 4, 300, banco);
    DBEdit3 = CampoBanco(this, cabecalho, "DBEdit3", "Página Web", "HOME_PAGE", 384, 4, 220, banco);
    DBCheckBox1 = Make<TDBCheckBox>(this, cabecalho, "DBCheckBox1").Caption("Banco Correspondente").Bounds(612, 22, 140, 17);
    DBCheckBox1->SetDataSource(banco);
    DBCheckBox1->SetDataField("BANCO_CORRESPONDENTE");
    DBCheckBox1->ValueChecked = "1";
    DBCheckBox1->ValueUnchecked = "0";

    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient);
    tsPagamentoEletronico = Make<TTabSheet>(this, PageControl1, "tsPagamentoEletronico").Caption("Pagamento Eletrônico");
    tsCheque = Make<TTabSheet>(this, PageControl1, "tsCheque").Caption("Cheque");
    tsTipoCodBar = Make<TTabSheet>(this, PageControl1, "tsTipoCodBar").Caption("Tipos de Códigos de Barra");
    tsExtratoBancario = Make<TTabSheet>(this, PageControl1, "tsExtratoBancario").Caption("Extrato Bancário");
    tsProdutoFinanceiro = Make<TTabSheet>(this, PageControl1, "tsProdutoFinanceiro").Caption("Produtos Financeiros");

    // ---- electronic payment files
    TTabSheet* p = tsPagamentoEletronico;
    edtRemessa = CampoBanco(this, p, "edtRemessa", "Gera Remessa", "REMESSA_PAGAMENTO_ELETRONICO", 8, 8, 340, banco);
    edtRetorno = CampoBanco(this, p, "edtRetorno", "Processa Retorno", "RETORNO_PAGAMENTO_ELETRONICO", 8, 48, 340, banco);
    edtRemessa->CharCase = ecLowerCase;
    edtRetorno->CharCase = ecLowerCase;
    Make<TLabel>(this, p, "lbl_cbLeiaute").Caption("Leiaute").Pos(360, 8);
    cbLeiaute = Make<TDBComboBox>(this, p, "cbLeiaute").Bounds(360, 24, 100, 21);
    cbLeiaute->SetDataSource(banco);
    cbLeiaute->SetDataField("LEIAUTE_PAGFOR");
    cbLeiaute->Style = csDropDownList;
    for (const char* l : {"CNAB 240", "CNAB 320", "CNAB 400", "CNAB 500", "CNAB 600"}) cbLeiaute->Items.Add(l);
    edtCodigoISPB = CampoBanco(this, p, "edtCodigoISPB", "Codigo ISPB", "CODIGO_ISPB", 470, 8, 90, banco);
    edtVersaoLayoutArquivo =
        CampoBanco(this, p, "edtVersaoLayoutArquivo", "Versão Layout Arquivo", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", 8, 88, 60, banco);
    edtDensidadeGravacao =
        CampoBanco(this, p, "edtDensidadeGravacao", "Densidade Gravação Remessa", "DENSIDADE_GRAVACAO_PAGFOR", 150, 88, 60, banco);
    edtNumeroInicialRemessa = CampoBanco(this, p, "edtNumeroInicialRemessa", "Número Inícial Remessa",
                                         "NUMERO_INICIAL_REMESSA_PAGFOR", 320, 88, 60, banco);
    edtVersaoLayoutLote =
        CampoBanco(this, p, "edtVersaoLayoutLote", "Versão Layout Lote", "VERSAO_LEIAUTE_LOTE_PAGFOR", 470, 88, 60, banco);
    for (TDBEdit* e : {edtVersaoLayoutArquivo, edtVersaoLayoutLote}) e->MaxLength = 3;
    edtDensidadeGravacao->MaxLength = 5;
    edtNumeroInicialRemessa->MaxLength = 5;
    for (TDBEdit* e : {edtVersaoLayoutArquivo, edtDensidadeGravacao, edtVersaoLayoutLote}) e->CharCase = ecLowerCase;
    edtNumeroInicialRemessa->CharCase = ecUpperCase;

    // ---- cheque: the sheet and a mock cheque whose items open their dialogs
    TTabSheet* c = tsCheque;
    edtQuantidadeLinhas = CampoBanco(this, c, "edtQuantidadeLinhas", "Quantidade Linhas", "QUANTIDADE_LINHAS", 8, 8, 60, banco);
    edtLargura = CampoBanco(this, c, "edtLargura", "Largura", "LARGURA", 130, 8, 60, banco);
    edtDigitoImpressora =
        CampoBanco(this, c, "edtDigitoImpressora", "Digito Impressora", "DIGITO_IMPRESSORA_CHEQUE", 250, 8, 60, banco);
    edtQuantidadeCheques =
        CampoBanco(this, c, "edtQuantidadeCheques", "Quantidade Cheques", "QUANTIDADE_CHEQUES", 370, 8, 60, banco);
    pnlCheque = Make<TPanel>(this, c, "pnlCheque").Bounds(8, 56, 720, 300);
    auto item = [this](TSpeedButton*& b, const char* nome, const std::string& texto, int x, int y, int w) {
        b = Make<TSpeedButton>(this, pnlCheque, nome).Caption(texto).Bounds(x, y, w, 22);
    };
    item(b_valor, "b_valor", "&R$ 1.234,78", 560, 12, 140);
    item(b_extenso1, "b_extenso1", "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e ", 110, 60, 590);
    item(b_extenso2, "b_extenso2", "&Oito Centavos)" + std::string(81, '*'), 20, 90, 680);
    item(b_nominal, "b_nominal", "No&me da Empresa", 110, 124, 420);
    item(b_cidade, "b_cidade", "C&idade, Dia de Mês ", 330, 160, 260);
    item(b_ano, "b_ano", "&Ano", 600, 160, 60);
    item(btVencimento, "btVencimento", "&Vencimento", 20, 200, 160);
    Make<TLabel>(this, pnlCheque, "lblPague").Caption("Pague por este cheque").Pos(20, 64);
    Make<TLabel>(this, pnlCheque, "lblNominal").Caption("Nominal a").Pos(20, 128);
    Make<TLabel>(this, pnlCheque, "lblAssinatura").Caption("Assinatura").Pos(480, 270);
    Make<TBevel>(this, pnlCheque, "bvAssinatura").Bounds(400, 262, 280, 2);

    // ---- bar-code types
    Q_TipoCodBar = Linhas(Make<db::TQuery>(this, "Q_TipoCodBar"),
                          {"SELECT t.* --PRG# 3467", "  FROM korva_fin.tipo_codbar t", " WHERE t.codigo_banco = :codigo_banco",
                           " ORDER BY t.id_tipo_codbar"});
    Q_TipoCodBar->SetCachedUpdates(true);
    Upd_TipoCodBar = Make<db::TUpdateSQL>(this, "Upd_TipoCodBar");
    Upd_TipoCodBar->InsertSQL().Add(
        "INSERT /*PRG# 3467*/ INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)");
    Upd_TipoCodBar->InsertSQL().Add("VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO, :CODIGO_BARRA_PADRAO)");
    Upd_TipoCodBar->ModifySQL().Add("UPDATE /*PRG# 3467*/ KORVA_FIN.TIPO_CODBAR SET ID_TIPO_CODBAR = :ID_TIPO_CODBAR,");
    Upd_TipoCodBar->ModifySQL().Add("       CODIGO_BANCO = :CODIGO_BANCO, DESCRICAO = :DESCRICAO,");
    Upd_TipoCodBar->ModifySQL().Add("       CODIGO_BARRA_PADRAO = :CODIGO_BARRA_PADRAO");
    Upd_TipoCodBar->ModifySQL().Add(" WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR");
    Upd_TipoCodBar->DeleteSQL().Add(
        "DELETE /*PRG# 3467*/ FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR");
    Q_TipoCodBar->SetUpdateObject(Upd_TipoCodBar);
    DS_TipoCodBar = Make<db::TDataSource>(this, "DS_TipoCodBar");
    DS_TipoCodBar->SetDataSet(Q_TipoCodBar);
    TPanel* botoesTipo = Make<TPanel>(this, tsTipoCodBar, "pnlBotoesTpCodBar").Align(alRight).Width(96);
    auto botao = [this](TSpeedButton*& b, TWinControl* pai, const char* nome, const char* texto, int y) {
        b = Make<TSpeedButton>(this, pai, nome).Caption(texto).Bounds(6, y, 84, 24);
    };
    botao(bt_AdicionaTpCodBar, botoesTipo, "bt_AdicionaTpCodBar", "Adiciona", 6);
    botao(bt_ModificaTpCodBar, botoesTipo, "bt_ModificaTpCodBar", "Modifica", 34);
    botao(bt_ExcluirTpCodBar, botoesTipo, "bt_ExcluirTpCodBar", "Exclui", 62);
    botao(b_copiaTpCodBar, botoesTipo, "b_copiaTpCodBar", "&Copia", 90);
    Make<TShape>(this, botoesTipo, "shpPadrao").Bounds(6, 130, 12, 12).Set(&TShape::BrushColor, clNavy);
    Make<TLabel>(this, botoesTipo, "lblPadrao").Caption("Código de Barra Padrão").Pos(22, 130);
    DBGrid1 = Grade(this, tsTipoCodBar, "DBGrid1", DS_TipoCodBar);
    Coluna(DBGrid1, "ID_TIPO_CODBAR", "Código", 60);
    Coluna(DBGrid1, "DESCRICAO", "Descrição", 400);
    PopupMenuTpCodBar = Make<TPopupMenu>(this, "PopupMenuTpCodBar");
    Adiciona2 = Make<TMenuItem>(this, PopupMenuTpCodBar, "Adiciona2").Caption("Adiciona");
    Modifica2 = Make<TMenuItem>(this, PopupMenuTpCodBar, "Modifica2").Caption("Modifica");
    Exclui2 = Make<TMenuItem>(this, PopupMenuTpCodBar, "Exclui2").Caption("Exclui");
    N2 = Make<TMenuItem>(this, PopupMenuTpCodBar, "N2").Caption("-");
    Cpia1 = Make<TMenuItem>(this, PopupMenuTpCodBar, "Cpia1").Caption("Cópia");
    DBGrid1->PopupMenu = PopupMenuTpCodBar;

    // ---- statement history codes
    Q_HistConcBanco = Linhas(Make<db::TQuery>(this, "Q_HistConcBanco"),
                             {"SELECT /*PRG# 3467*/ H.*, HC.DESCRICAO DESC_HIST_CRE, HD.DESCRICAO DESC_HIST_DEB",
                              "  FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO H",
                              "  LEFT JOIN KORVA_FIN.HISTORICO_BANCARIO HC ON HC.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO",
                              "  LEFT JOIN KORVA_FIN.HISTORICO_BANCARIO HD ON HD.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO_DEB",
                              " WHERE H.CODIGO_BANCO = :CODIGO_BANCO", " ORDER BY H.ID_HISTOR_CONCILIACAO_EXTRATO"});
    Q_HistConcBanco->SetCachedUpdates(true);
    Upd_HistConcBanco = Make<db::TUpdateSQL>(this, "Upd_HistConcBanco");
    Upd_HistConcBanco->InsertSQL().Add(
        "INSERT /*PRG# 3467*/ INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO,");
    Upd_HistConcBanco->InsertSQL().Add(
        "       HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO,");
    Upd_HistConcBanco->InsertSQL().Add("       FORMA_BUSCA_HIST_BANCARIO)");
    Upd_HistConcBanco->InsertSQL().Add(
        "VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO, :HISTORICO_CORRESPONDENTE, :CODIGO_HISTORICO_BANCARIO,");
    Upd_HistConcBanco->InsertSQL().Add("       :CODIGO_HISTORICO_BANCARIO_DEB, :ATUALIZA_EXTRATO, :FORMA_BUSCA_HIST_BANCARIO)");
    Upd_HistConcBanco->ModifySQL().Add(
        "UPDATE /*PRG# 3467*/ KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO SET ID_HISTOR_CONCILIACAO_EXTRATO = "
        ":ID_HISTOR_CONCILIACAO_EXTRATO,");
    Upd_HistConcBanco->ModifySQL().Add(
        "       CODIGO_BANCO = :CODIGO_BANCO, HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE,");
    Upd_HistConcBanco->ModifySQL().Add(
        "       CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB = "
        ":CODIGO_HISTORICO_BANCARIO_DEB,");
    Upd_HistConcBanco->ModifySQL().Add(
        "       ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO, FORMA_BUSCA_HIST_BANCARIO = :FORMA_BUSCA_HIST_BANCARIO");
    Upd_HistConcBanco->ModifySQL().Add(" WHERE ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO");
    Upd_HistConcBanco->DeleteSQL().Add(
        "DELETE /*PRG# 3467*/ FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE ID_HISTOR_CONCILIACAO_EXTRATO = "
        ":OLD_ID_HISTOR_CONCILIACAO_EXTRATO");
    Q_HistConcBanco->SetUpdateObject(Upd_HistConcBanco);
    DS_HistConcBanco = Make<db::TDataSource>(this, "DS_HistConcBanco");
    DS_HistConcBanco->SetDataSet(Q_HistConcBanco);
    TPanel* botoesExtrato = Make<TPanel>(this, tsExtratoBancario, "pnlBotoesExtrato").Align(alRight).Width(96);
    botao(b_adiciona, botoesExtrato, "b_adiciona", "&Adiciona", 6);
    botao(b_modifica, botoesExtrato, "b_modifica", "&Modifica", 34);
    botao(b_exclui, botoesExtrato, "b_exclui", "&Exclui", 62);
    DBGrid3 = Grade(this, tsExtratoBancario, "DBGrid3", DS_HistConcBanco);
    Coluna(DBGrid3, "HISTORICO_CORRESPONDENTE", "Descrição Extrato", 200);
    Coluna(DBGrid3, "CODIGO_HISTORICO_BANCARIO", "Histórico Crédito", 70);
    Coluna(DBGrid3, "DESC_HIST_CRE", "Descrição", 150);
    Coluna(DBGrid3, "CODIGO_HISTORICO_BANCARIO_DEB", "Histórico Débito", 70);
    Coluna(DBGrid3, "DESC_HIST_DEB", "Descrição", 150);
    Coluna(DBGrid3, "FORMA_BUSCA_HIST_BANCARIO", "Forma Busca", 70);
    Coluna(DBGrid3, "ATUALIZA_EXTRATO", "Atualiza Extrato", 70);
    PopupMenuExtrato = Make<TPopupMenu>(this, "PopupMenuExtrato");
    MenuItem1 = Make<TMenuItem>(this, PopupMenuExtrato, "MenuItem1").Caption("Adiciona");
    MenuItem2 = Make<TMenuItem>(this, PopupMenuExtrato, "MenuItem2").Caption("Modifica");
    MenuItem3 = Make<TMenuItem>(this, PopupMenuExtrato, "MenuItem3").Caption("Exclui");
    DBGrid3->PopupMenu = PopupMenuExtrato;

    // ---- financial products
    Q_ProdutoFinanceiro = Linhas(Make<db::TQuery>(this, "Q_ProdutoFinanceiro"),
                                 {"SELECT /*PRG# 3467*/ b.*, p.DESCRICAO", "  FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO b",
                                  "  JOIN KORVA_FIN.PRODUTO_FINANCEIRO p ON p.ID_PRODUTO_FINANCEIRO = b.ID_PRODUTO_FINANCEIRO",
                                  " WHERE b.codigo_banco = :CODIGO_BANCO", " ORDER BY b.ID_PRODUTO_FINANCEIRO"});
    Q_ProdutoFinanceiro->SetCachedUpdates(true);
    Upd_BancoProdutoFinanceiro = Make<db::TUpdateSQL>(this, "Upd_BancoProdutoFinanceiro");
    Upd_BancoProdutoFinanceiro->InsertSQL().Add(
        "INSERT /*PRG# 3467*/ INTO KORVA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, "
        "CODIGO_BANCO)");
    Upd_BancoProdutoFinanceiro->InsertSQL().Add("VALUES (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO, :CODIGO_BANCO)");
    Upd_BancoProdutoFinanceiro->ModifySQL().Add(
        "UPDATE /*PRG# 3467*/ KORVA_FIN.BANCO_PRODUTO_FINANCEIRO SET ID_PRODUTO_FINANCEIRO = :ID_PRODUTO_FINANCEIRO,");
    Upd_BancoProdutoFinanceiro->ModifySQL().Add(
        "       CODIGO_BANCO = :CODIGO_BANCO WHERE ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO");
    Upd_BancoProdutoFinanceiro->DeleteSQL().Add(
        "DELETE /*PRG# 3467*/ FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE ID_BANCO_PRODUTO_FINANCEIRO = "
        ":OLD_ID_BANCO_PRODUTO_FINANCEIRO");
    Q_ProdutoFinanceiro->SetUpdateObject(Upd_BancoProdutoFinanceiro);
    DS_ProdutoFinanceiro = Make<db::TDataSource>(this, "DS_ProdutoFinanceiro");
    DS_ProdutoFinanceiro->SetDataSet(Q_ProdutoFinanceiro);
    TPanel* botoesProduto = Make<TPanel>(this, tsProdutoFinanceiro, "pnlBotoesProduto").Align(alRight).Width(96);
    botao(SpeedButton2, botoesProduto, "SpeedButton2", "Adiciona", 6);
    botao(SpeedButton4, botoesProduto, "SpeedButton4", "Exclui", 34);
    DBGrid2 = Grade(this, tsProdutoFinanceiro, "DBGrid2", DS_ProdutoFinanceiro);
    Coluna(DBGrid2, "ID_PRODUTO_FINANCEIRO", "Código", 60);
    Coluna(DBGrid2, "DESCRICAO", "Descrição", 400);

    // ---- events
    OnCreate = rtl::Bind(this, &TF_Banco_Detalhe::FormCreate);
    OnDestroy = rtl::Bind(this, &TF_Banco_Detalhe::FormDestroy);
    OnShow = rtl::Bind(this, &TF_Banco_Detalhe::FormShow);
    DBEdit1->OnExit = rtl::Bind(this, &TF_Banco_Detalhe::DBEdit1Exit);
    edtCodigoISPB->OnKeyPress = rtl::Bind(this, &TF_Banco_Detalhe::edtCodigoISPBKeyPress);
    edtCodigoISPB->OnChange = rtl::Bind(this, &TF_Banco_Detalhe::edtCodigoISPBChange);
    SpeedButton2->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::SpeedButton2Click);
    SpeedButton4->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::SpeedButton4Click);
    Q_ProdutoFinanceiro->AfterInsert = rtl::Bind(this, &TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterInsert);
    Q_ProdutoFinanceiro->AfterPost = rtl::Bind(this, &TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterPost);
    Q_ProdutoFinanceiro->AfterDelete = rtl::Bind(this, &TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterDelete);
    bt_AdicionaTpCodBar->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::bt_AdicionaTpCodBarClick);
    bt_ModificaTpCodBar->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::bt_ModificaTpCodBarClick);
    bt_ExcluirTpCodBar->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::bt_ExcluirTpCodBarClick);
    b_copiaTpCodBar->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::b_copiaTpCodBarClick);
    Adiciona2->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::Adiciona2Click);
    Modifica2->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::Modifica2Click);
    Exclui2->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::Exclui2Click);
    Cpia1->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::Cpia1Click);
    DBGrid1->OnDblClick = rtl::Bind(this, &TF_Banco_Detalhe::DBGrid1DblClick);
    DBGrid1->OnTitleClick = rtl::Bind(this, &TF_Banco_Detalhe::DBGrid1TitleClik);
    DBGrid1->OnDrawColumnCell = rtl::Bind(this, &TF_Banco_Detalhe::DBGrid1DrawColumnCell);
    Q_TipoCodBar->AfterInsert = rtl::Bind(this, &TF_Banco_Detalhe::Q_TipoCodBarAfterInsert);
    Q_TipoCodBar->BeforePost = rtl::Bind(this, &TF_Banco_Detalhe::Q_TipoCodBarBeforePost);
    b_valor->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::b_valorClick);
    b_extenso1->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::b_extenso1Click);
    b_extenso2->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::b_extenso2Click);
    b_nominal->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::b_nominalClick);
    b_cidade->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::b_cidadeClick);
    b_ano->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::b_anoClick);
    btVencimento->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::btVencimentoClick);
    b_adiciona->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::b_adicionaClick);
    b_modifica->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::b_modificaClick);
    b_exclui->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::b_excluiClick);
    MenuItem1->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::MenuItem1Click);
    MenuItem2->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::MenuItem2Click);
    MenuItem3->OnClick = rtl::Bind(this, &TF_Banco_Detalhe::MenuItem3Click);
    DBGrid3->OnDblClick = rtl::Bind(this, &TF_Banco_Detalhe::DBGrid3DblClick);
    DBGrid3->OnTitleClick = rtl::Bind(this, &TF_Banco_Detalhe::DBGrid3TitleClick);
    Q_HistConcBanco->AfterInsert = rtl::Bind(this, &TF_Banco_Detalhe::Q_HistConcBancoAfterInsert);
    Q_HistConcBanco->BeforePost = rtl::Bind(this, &TF_Banco_Detalhe::Q_HistConcBancoBeforePost);
}

void TF_Banco_Detalhe::FormCreate(rtl::TObject* Sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormCreate(Sender);
    vcl::CreateForm<TF_TipoCodBar>(this, F_TipoCodBar);
    vcl::CreateForm<TF_Banco_Detalhe_Extrato_Bancario>(this, F_Banco_Detalhe_Extrato_Bancario);
}

void TF_Banco_Detalhe::FormDestroy(rtl::TObject*) {
    rtl::TComponent::FreeAndNil(F_TipoCodBar);
    rtl::TComponent::FreeAndNil(F_Banco_Detalhe_Extrato_Bancario);
}

rtl::Variant TF_Banco_Detalhe::CodigoBanco() const { return F_Banco->Q_Banco->FieldByName("CODIGO_BANCO").Value(); }

void TF_Banco_Detalhe::AbreDetalhes() {
    const rtl::Variant codigo = CodigoBanco();
    Reabre(Q_TipoCodBar, "codigo_banco", codigo);
    Reabre(Q_HistConcBanco, "CODIGO_BANCO", codigo);
    Reabre(Q_ProdutoFinanceiro, "CODIGO_BANCO", codigo);
}

void TF_Banco_Detalhe::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    AbreDetalhes();
    if (F_Banco->Q_Banco->State() == db::dsInsert) HabilitaEdicaoBanco(true);
    else HabilitaEdicaoBanco(!BancoPossuiHomologacao(F_Banco->Q_Banco->FieldByName("CODIGO_BANCO").AsInteger()));
}

bool TF_Banco_Detalhe::BancoPossuiHomologacao(int64_t Codigo) {
    db::TQuery q;
    Linhas(&q, {"SELECT /*PRG# 3467*/ H.ID_HOMOLOGACAO_BOLETO",
                "  FROM KORVA_FIN.HOMOLOGACAO_BOLETO H, KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A",
                " WHERE C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE",
                "   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA", "   AND A.CODIGO_BANCO = :codigo_banco", "UNION",
                "SELECT H.ID_HOMOLOGACAO_BOLETO",
                "  FROM KORVA_FIN.CONTA_CORRENTE CR, KORVA_FIN.AGENCIA A, KORVA_FIN.CONTA_CORRENTE C,",
                "       KORVA_FIN.HOMOLOGACAO_BOLETO H", " WHERE A.SEQUENCIAL_AGENCIA = CR.SEQUENCIAL_AGENCIA",
                "   AND A.CODIGO_BANCO = :codigo_banco", "   AND C.SEQ_CONTA_CORRESPONDENTE = CR.SEQUENCIAL_CONTA_CORRENTE",
                "   AND H.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE"});
    Reabre(&q, "codigo_banco", rtl::Variant(Codigo));
    return !q.IsEmpty();
}

void TF_Banco_Detalhe::HabilitaEdicaoBanco(bool Editavel) {
    for (vcl::TDBEdit* e : {DBEdit1, DBEdit2}) {
        e->ReadOnly = !Editavel;
        e->Color = Editavel ? vcl::clWindow : vcl::clMenu;
    }
    DBCheckBox1->SetEnabled(Editavel);
}

void TF_Banco_Detalhe::DBEdit1Exit(rtl::TObject*) {
    db::TQuery* q = F_Banco->Q_Banco;
    if (q->State() != db::dsEdit && q->State() != db::dsInsert) return;
    const rtl::Variant codigo = q->FieldByName("CODIGO_BANCO").Value();
    q->FieldByName("NOME").SetValue(U_KORVA::RetornaCampo("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", codigo));
    q->FieldByName("HOME_PAGE").SetValue(U_KORVA::RetornaCampo("KORVA_FIN.BANCO", "HOME_PAGE", "CODIGO_BANCO", "", codigo));
}

void TF_Banco_Detalhe::edtCodigoISPBKeyPress(rtl::TObject*, char32_t& Key) {
    if ((Key < U'0' || Key > U'9') && Key != 8) Key = 0;
}

void TF_Banco_Detalhe::edtCodigoISPBChange(rtl::TObject*) {
    const std::string texto = edtCodigoISPB->Text();
    if (texto.empty()) return;
    edtCodigoISPB->MaxLength = 8;
    if (rtl::Length(texto) > 8) edtCodigoISPB->SetText(rtl::Copy(texto, 1, 8));
}

// ---- financial products ------------------------------------------------------------------

void TF_Banco_Detalhe::SpeedButton2Click(rtl::TObject*) {
    db::TQuery* banco = F_Banco->Q_Banco;
    GravaEmEdicao(*this, *banco);
    const std::string codigo = banco->FieldByName("CODIGO_BANCO").AsString();
    const rtl::Variant escolhido = PesquisaGlobal5()->Open(
        "SELECT P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\" FROM KORVA_FIN.PRODUTO_FINANCEIRO P "
        "WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO BP "
        "WHERE BP.ID_PRODUTO_FINANCEIRO = P.ID_PRODUTO_FINANCEIRO AND BP.CODIGO_BANCO = " +
            codigo + ")",
        1, 2, 3, pgWordSearch, "");
    if (escolhido.IsNull()) {
        if (Q_ProdutoFinanceiro->State() == db::dsInsert) Q_ProdutoFinanceiro->Cancel();
        return;
    }
    Q_ProdutoFinanceiro->Insert();
    Q_ProdutoFinanceiro->FieldByName("ID_PRODUTO_FINANCEIRO").SetValue(escolhido);
    Q_ProdutoFinanceiro->FieldByName("DESCRICAO").SetValue(
        U_KORVA::RetornaCampo("KORVA_FIN.PRODUTO_FINANCEIRO", "DESCRICAO", "ID_PRODUTO_FINANCEIRO", "", escolhido));
    Q_ProdutoFinanceiro->Post();
}

void TF_Banco_Detalhe::SpeedButton4Click(rtl::TObject*) {
    db::TQuery* banco = F_Banco->Q_Banco;
    if (banco->State() == db::dsBrowse) banco->Edit();
    if (!Q_ProdutoFinanceiro->Active() || Q_ProdutoFinanceiro->IsEmpty()) return;
    if (Confirmacao("Deseja excluir o registro ?")) Q_ProdutoFinanceiro->Delete();
}

void TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_BANCO_PRODUTO_FINANCEIRO")
        .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO"));
    DataSet.FieldByName("CODIGO_BANCO").SetValue(CodigoBanco());
}

// A link is stored at once, outside the bank's own save. One the database
// refuses is dropped from the grid with its error, not left there as stored.
void TF_Banco_Detalhe::GravaProdutoFinanceiro() {
    try {
        Q_ProdutoFinanceiro->ApplyUpdates();
    } catch (...) {
        Q_ProdutoFinanceiro->CancelUpdates();
        throw;
    }
    Q_ProdutoFinanceiro->CommitUpdates();
}

void TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterPost(db::TDataSet&) { GravaProdutoFinanceiro(); }

void TF_Banco_Detalhe::Q_ProdutoFinanceiroAfterDelete(db::TDataSet&) { GravaProdutoFinanceiro(); }

// ---- bar-code types ----------------------------------------------------------------------

void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick(rtl::TObject*) {
    GravaPai(*this, *F_Banco->Q_Banco);
    if (bt_AdicionaTpCodBar->Enabled() && bt_AdicionaTpCodBar->Visible()) F_TipoCodBar->NovoRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ModificaTpCodBarClick(rtl::TObject*) {
    GravaPai(*this, *F_Banco->Q_Banco);
    if (bt_ModificaTpCodBar->Enabled() && bt_ModificaTpCodBar->Visible() && !Q_TipoCodBar->IsEmpty())
        F_TipoCodBar->AlteraRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick(rtl::TObject*) {
    if (!bt_ExcluirTpCodBar->Enabled() || !bt_ExcluirTpCodBar->Visible()) return;
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        Advertencia("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!");
        return;
    }
    const rtl::Variant tipo = Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR").Value();
    const rtl::Variant linhas = U_KORVA::RetornaCampo("KORVA_FIN.CONFIG_BOLETO", "COUNT(1)", "ID_TIPO_CODBAR", "", tipo);
    if (!linhas.IsNull() && linhas.AsFloat() > 0) {
        if (!Confirmacao("Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles para poder continuar?"))
            return;
        db::TQuery q;
        Linhas(&q, {" DELETE KORVA_FIN.CONFIG_BOLETO", "  WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR"});
        q.ParamByName("ID_TIPO_CODBAR").SetValue(tipo);
        q.ExecSQL();
    }
    F_TipoCodBar->ExcluiRegistro(Q_TipoCodBar);
    if (F_Banco->Q_Banco->State() == db::dsBrowse) F_Banco->Q_Banco->Edit();
}

void TF_Banco_Detalhe::b_copiaTpCodBarClick(rtl::TObject*) {
    if (!Q_TipoCodBar->Active() || Q_TipoCodBar->IsEmpty()) {
        Advertencia("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!");
        return;
    }
    const db::TBookmark atual = Q_TipoCodBar->GetBookmark();
    const rtl::Variant idAtual = Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR").Value();
    db::TQuery* banco = F_Banco->Q_Banco;
    auto* f = vcl::CreateForm<TF_Copia_Config_Boleto>(this, F_Copia_Config_Boleto);
    try {
        f->codigoBancoOrigem = banco->FieldByName("CODIGO_BANCO").AsFloat();
        f->idTipoCodBarOrigem = idAtual.AsFloat();
        f->L_BancoOrigem->SetCaption(banco->FieldByName("CODIGO_BANCO").AsString() + " - " +
                                     banco->FieldByName("NOME").AsString());
        f->L_TipoCodBarOrigem->SetCaption(idAtual.AsString() + " - " + Q_TipoCodBar->FieldByName("DESCRICAO").AsString());
    } catch (...) {
        f->Release();
        throw;
    }
    MostraELibera(f);
    Reabre(Q_TipoCodBar, "codigo_banco", CodigoBanco());
    try {
        if (!Q_TipoCodBar->Locate("ID_TIPO_CODBAR", idAtual) && Q_TipoCodBar->BookmarkValid(atual))
            Q_TipoCodBar->GotoBookmark(atual);
    } catch (const rtl::Exception&) {
        // The remembered type may be gone; the first row is current then.
    }
}

void TF_Banco_Detalhe::Adiciona2Click(rtl::TObject*) {
    if (bt_AdicionaTpCodBar->Enabled()) bt_AdicionaTpCodBar->Click();
}
void TF_Banco_Detalhe::Modifica2Click(rtl::TObject*) {
    if (bt_ModificaTpCodBar->Enabled()) bt_ModificaTpCodBar->Click();
}
void TF_Banco_Detalhe::Exclui2Click(rtl::TObject*) {
    if (bt_ExcluirTpCodBar->Enabled()) bt_ExcluirTpCodBar->Click();
}
void TF_Banco_Detalhe::Cpia1Click(rtl::TObject*) {
    if (b_copiaTpCodBar->Enabled()) b_copiaTpCodBar->Click();
}
void TF_Banco_Detalhe::DBGrid1DblClick(rtl::TObject*) { bt_ModificaTpCodBar->Click(); }
void TF_Banco_Detalhe::DBGrid1TitleClik(vcl::TColumn* Column) { C_EntryGrid2::OrdenaPorColuna(DBGrid1, Column); }

void TF_Banco_Detalhe::DBGrid1DrawColumnCell(rtl::TObject*, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                                             vcl::TGridDrawState State) {
    if (State.Contains(vcl::gdSelected)) DBGrid1->Canvas.Font.Color = vcl::clWhite;
    else if (Q_TipoCodBar->FieldByName("CODIGO_BARRA_PADRAO").AsInteger() == 1) DBGrid1->Canvas.Font.Color = vcl::clBlue;
    else DBGrid1->Canvas.Font.Color = vcl::clBlack;
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void TF_Banco_Detalhe::Q_TipoCodBarAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_TIPO_CODBAR").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_TIPO_CODBAR"));
    DataSet.FieldByName("CODIGO_BANCO").SetValue(CodigoBanco());
    DataSet.FieldByName("CODIGO_BARRA_PADRAO").SetAsInteger(0);
}

bool TF_Banco_Detalhe::ExisteTipoCodBarPadrao(double Banco, double TipoCodBar) {
    db::TQuery q;
    Linhas(&q, {});
    q.SQL().Add("SELECT CODIGO_BARRA_PADRAO FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BARRA_PADRAO = 1 AND CODIGO_BANCO = " +
                rtl::FloatToStr(Banco) + " AND ID_TIPO_CODBAR <> " + rtl::FloatToStr(TipoCodBar));
    q.Open();
    return !q.IsEmpty();
}

void TF_Banco_Detalhe::Q_TipoCodBarBeforePost(db::TDataSet& DataSet) {
    const bool padrao = F_TipoCodBar->Chk_Padrao->Checked();
    if (padrao && ExisteTipoCodBarPadrao(DataSet.FieldByName("CODIGO_BANCO").AsFloat(),
                                         DataSet.FieldByName("ID_TIPO_CODBAR").AsFloat())) {
        Informacao("Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.");
        rtl::Abort();
    }
    if (padrao) DataSet.FieldByName("CODIGO_BARRA_PADRAO").SetAsInteger(1);
}

// ---- cheque layout -----------------------------------------------------------------------

template <class T>
void TF_Banco_Detalhe::MostraCheque(T*& Global) {
    MostraELibera(vcl::CreateForm<T>(this, Global));
}

void TF_Banco_Detalhe::b_valorClick(rtl::TObject*) { MostraCheque(F_Detalhe_Banco_Cheque_Valores); }
void TF_Banco_Detalhe::b_extenso1Click(rtl::TObject*) { MostraCheque(F_Detalhe_Banco_Cheque_Extenso); }
void TF_Banco_Detalhe::b_extenso2Click(rtl::TObject*) { MostraCheque(F_Detalhe_Banco_Cheque_Extenso2); }
void TF_Banco_Detalhe::b_nominalClick(rtl::TObject*) { MostraCheque(F_Detalhe_Banco_Cheque_Nominal); }
void TF_Banco_Detalhe::b_cidadeClick(rtl::TObject*) { MostraCheque(F_Detalhe_Banco_Cheque_Data); }
void TF_Banco_Detalhe::b_anoClick(rtl::TObject*) { MostraCheque(F_Detalhe_Banco_Cheque_Ano); }
void TF_Banco_Detalhe::btVencimentoClick(rtl::TObject*) { MostraCheque(F_Detalhe_Banco_Cheque_Vencimento); }

// ---- statement history codes -------------------------------------------------------------

void TF_Banco_Detalhe::b_adicionaClick(rtl::TObject*) {
    GravaEmEdicao(*this, *F_Banco->Q_Banco);
    F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::b_modificaClick(rtl::TObject*) {
    GravaEmEdicao(*this, *F_Banco->Q_Banco);
    if (!Q_HistConcBanco->IsEmpty()) F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::b_excluiClick(rtl::TObject*) {
    GravaEmEdicao(*this, *F_Banco->Q_Banco);
    if (!Q_HistConcBanco->IsEmpty()) F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::MenuItem1Click(rtl::TObject*) { b_adiciona->Click(); }
void TF_Banco_Detalhe::MenuItem2Click(rtl::TObject*) { b_modifica->Click(); }
void TF_Banco_Detalhe::MenuItem3Click(rtl::TObject*) { b_exclui->Click(); }
void TF_Banco_Detalhe::DBGrid3DblClick(rtl::TObject*) { b_modifica->Click(); }
void TF_Banco_Detalhe::DBGrid3TitleClick(vcl::TColumn* Column) { C_EntryGrid2::OrdenaPorColuna(DBGrid3, Column); }

void TF_Banco_Detalhe::Q_HistConcBancoAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_HISTOR_CONCILIACAO_EXTRATO")
        .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO"));
    DataSet.FieldByName("CODIGO_BANCO").SetValue(CodigoBanco());
    DataSet.FieldByName("ATUALIZA_EXTRATO").SetAsInteger(1);
    DataSet.FieldByName("FORMA_BUSCA_HIST_BANCARIO").SetAsInteger(0);
}

void TF_Banco_Detalhe::Q_HistConcBancoBeforePost(db::TDataSet& DataSet) {
    if (rtl::Trim(DataSet.FieldByName("HISTORICO_CORRESPONDENTE").AsString()).empty()) {
        Informacao("Campo descrição precisa ser preenchido.");
        rtl::Abort();
    }
}
