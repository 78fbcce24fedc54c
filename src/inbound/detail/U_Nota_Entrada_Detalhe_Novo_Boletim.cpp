// The return occurrence bulletins a return note brings back: linking one
// adds its value to the note's products and marks it taken, unlinking takes
// both back; the financial rule says how the customer is paid back.
#include <algorithm>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/RegraFinanceiraDevolucao.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/GridCommon.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace {

// What the bulletin grid keeps beside its columns: the row indicator and
// its frame, with the pixel or two the drawn frame takes over the model's.
constexpr int kMoldura = 22;

// One row per bulletin of the note and outbound note of the return: the
// notes of the bulletin's sales order, and the bulletin's own note when
// the return is taken against it. 'R' bulletins are never shown.
std::string SqlBoletins() {
    const std::string colunas =
        "SELECT B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO,"
        "       DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não') DESC_RECEPCAO_FISICA, NS.NOTA_SAIDA NF,"
        "       DECODE(B.OPERACAO, 'I', 'Integral', 'P', 'Parcial') TIPO_DEVOLUCAO"
        "  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_MAT.NOTA_SAIDA NS"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        "   AND B.OPERACAO <> 'R'";
    return "SELECT /*PRG #1754*/ * FROM (" + colunas + "   AND NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO" +
           " UNION " + colunas +
           "   AND NS.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA AND B.OPCAO_DEVOLUCAO IN ('C', 'N'))"
           " ORDER BY ID_BOLETIM_OCORRENCIA_DEV, NF";
}

// The note's bulletins with an item of a sales-order item shipped by 'L'.
const char* const kItemPedidoBO =
    "SELECT /*PRG #1754*/ DISTINCT B.ID_BOLETIM_OCORRENCIA_DEV, IP.MODO_EMBARQUE"
    "  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI,"
    "       KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P"
    " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    "   AND BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
    "   AND P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
    "   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "   AND IP.SEQUENCIAL_ITEM_PEDIDO = BI.SEQUENCIAL_ITEM_PEDIDO"
    "   AND IP.MODO_EMBARQUE = 'L'";

// The link of one bulletin written at once; the taken flag only when the
// category does not print the return note.
void LigaBoletim(const rtl::Variant& boletim, const rtl::Variant& nota, bool atualizaFlag, bool soDevolucao) {
    Consulta u;
    u.Linha("UPDATE /*PRG #1754*/ KORVA_VEN.BOLETIM_OCORRENCIA_DEV");
    if (nota.IsNullOrEmpty())
        u.Linha("SET SEQUENCIAL_NOTA_ENTRADA = NULL").Linha(atualizaFlag ? ",NOTA_ENTRADA = 0" : "");
    else
        u.Linha("SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA").Linha(atualizaFlag ? ",NOTA_ENTRADA = 1" : "");
    u.Linha("WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV");
    if (soDevolucao) u.Linha("  AND BOLETIM_OCORRENCIA_DEV.OPERACAO  <> 'R' ");
    if (!nota.IsNullOrEmpty()) u.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
    u.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").SetValue(boletim);
    u.ExecSQL();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraBoletim() {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    Q_BO->SQL().SetText(SqlBoletins());
    Q_ItemPedidoBO->SQL().SetText(kItemPedidoBO);
    DS_BO = Make<db::TDataSource>(this, "DS_BO");
    DS_BO->SetDataSet(Q_BO);
    GroupBox6->Height = 150;
    for (TControl* b : {static_cast<TControl*>(SpeedButton8), static_cast<TControl*>(SpeedButton9)}) b->Top = 16;
    SpeedButton9->Left = 94;
    SpeedButton8->Hint = "Adiciona registro ";
    SpeedButton9->Hint = "Exclui registro ";
    // Tall enough for the title and three rows with the next peeping in.
    view_BoletimOcorrencia = Make<TDBGrid>(this, GroupBox6, "view_BoletimOcorrencia").Bounds(4, 44, 370, 100);
    view_BoletimOcorrencia->SetDataSource(DS_BO);
    view_BoletimOcorrencia->ReadOnly = true;
    // The bulletin, order and note numbers (seven digits) and the date show
    // whole; the return type, its title whole, takes what is left of the
    // grid's width, so that no horizontal scroll bar covers the rows.
    const int numero = vcl::GridBestFitWidth(view_BoletimOcorrencia, "Pedido", {"9999999"});
    const int data = vcl::GridBestFitWidth(view_BoletimOcorrencia, "Data", {"28/09/2026"});
    const int tipo = std::max(vcl::GridBestFitWidth(view_BoletimOcorrencia, "Tipo Devolução", {"Integral", "Parcial"}),
                              view_BoletimOcorrencia->Width - kMoldura - 3 * numero - data);
    Colunas(view_BoletimOcorrencia, {{"B.O.", "ID_BOLETIM_OCORRENCIA_DEV", numero}, {"Data", "DATA", data},
                                     {"Pedido", "SEQUENCIAL_PEDIDO", numero}, {"", "DESC_RECEPCAO_FISICA", 0},
                                     {"N.F.", "NF", numero}, {"Tipo Devolução", "TIPO_DEVOLUCAO", tipo}});
    view_BoletimOcorrencia->Columns[3]->Visible = false;
    PopupMenuBO = Make<TPopupMenu>(this, "PopupMenuBO");
    MenuItemBOAdiciona = Make<TMenuItem>(this, PopupMenuBO, "MenuItemBOAdiciona").Caption("Adiciona").ShortCut("Ins");
    MenuItemBOModifica = Make<TMenuItem>(this, PopupMenuBO, "MenuItemBOModifica").Caption("Modifica").ShortCut("Alt+Enter");
    MenuItemBOExclui = Make<TMenuItem>(this, PopupMenuBO, "MenuItemBOExclui").Caption("Exclui").ShortCut("Ctrl+Del");
    MenuItemBOModifica->SetVisible(false);
    MenuItemBOAdiciona->OnClick = [this](rtl::TObject*) { SpeedButton8->Click(); };
    MenuItemBOExclui->OnClick = [this](rtl::TObject*) { SpeedButton9->Click(); };
    view_BoletimOcorrencia->PopupMenu = PopupMenuBO;
    SpeedButton8->OnClick = rtl::Bind(this, &Self::SpeedButton8Click);
    SpeedButton9->OnClick = rtl::Bind(this, &Self::SpeedButton9Click);

    GRB_RegraFinanceira->Height = 44;
    cxDB_RegraFinanceira = Make<TDBRadioGroup>(this, GRB_RegraFinanceira, "cxDB_RegraFinanceira").Align(alClient);
    inbound_devolucao::ItensRegraFinanceira(cxDB_RegraFinanceira);
    cxDB_RegraFinanceira->SetDataSource(FonteDaNota(this));
    cxDB_RegraFinanceira->SetDataField("REGRA_FINANCEIRA_DEVOLUCAO");
}

bool TF_Nota_Entrada_Detalhe_Novo::verificaBoletimPedidoCartao(double sequencial_nota_entrada) {
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_VEN.PEDIDO P,")
        .Linha("       KORVA_FIN.ESPECIE_COBRANCA E")
        .Linha(" WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO")
        .Linha("   AND E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA")
        .Linha("   AND E.TIPO = 'CT'");
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial_nota_entrada);
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

bool TF_Nota_Entrada_Detalhe_Novo::BoletimPagoCartao() {
    return verificaBoletimPedidoCartao(Num(Nota(), "SEQUENCIAL_NOTA_ENTRADA"));
}

// A card-paid return is always refunded: the rule forced and locked.
void TF_Nota_Entrada_Detalhe_Novo::AplicaRegraCartao() {
    if (!GRB_RegraFinanceira->Visible()) return;
    GRB_RegraFinanceira->SetEnabled(true);
    cxDB_RegraFinanceira->ReadOnly = false;
    if (!BoletimPagoCartao()) return;
    db::TQuery& n = Nota();
    if (!NotaEditando()) n.Edit();
    n.FieldByName("REGRA_FINANCEIRA_DEVOLUCAO").SetAsString("R");
    cxDB_RegraFinanceira->SetItemIndex(0);
    cxDB_RegraFinanceira->ReadOnly = true;
    GRB_RegraFinanceira->SetEnabled(false);
}

void TF_Nota_Entrada_Detalhe_Novo::verificaRegraFinanceira() {
    if (!Tem(Q_BO) || !GRB_RegraFinanceira->Visible()) return;
    if (!Nota().FieldByName("REGRA_FINANCEIRA_DEVOLUCAO").AsString().empty()) return;
    if (U_Nota_Entrada_Flags::vNotaGeradaImportacao) marcaDivergencia();
    Recusa("Atenção! Para continuar escolha a Regra Financeira na aba Dados!", vcl::mtWarning, nullptr);
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton8Click(rtl::TObject*) {
    if (!SpeedButton8->Enabled()) return;
    db::TQuery& n = Nota();
    // 1
    const std::string sql =
        "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO \"Pedido\","
        " DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não') \"Efetuar Devolução Física\","
        " C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Cliente\""
        " FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_FIN.CLIENTE C"
        " WHERE C.CODIGO_CLIENTE = B.CODIGO_CLIENTE AND B.NOTA_ENTRADA = 0"
        " AND B.OPERACAO <> 'R' AND B.CODIGO_EMPRESA = " + Numero(n.FieldByName("CODIGO_EMPRESA").Value()) +
        " AND (C.CODIGO_CLIENTE = " + Numero(n.FieldByName("CODIGO_CLIENTE").Value()) +
        " OR C.CGC_MATRIZ = " + Literal(n.FieldByName("CGC_CLIENTE").AsString()) + ")"
        // A bulletin this note already took keeps its taken flag at 0 when
        // the category prints the return note: taken again it would add its
        // total to the note a second time.
        " AND NVL(B.SEQUENCIAL_NOTA_ENTRADA, 0) <> " + Numero(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    const rtl::Variant boletim = Pesquisa5(sql, 1, 1, 1);
    // A check of the note stopped the link and has said why itself.
    bool parou = false;
    // 2 to 6
    if (!boletim.IsNullOrEmpty()) {
        // 3: the products total is about to change under the clerk's cursor
        if (DBEdit7->Focused() && DBEdit29->CanFocus()) DBEdit29->SetFocus();
        // 4
        Consulta itens;
        itens.Linha("SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B,")
            .Linha("       KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I")
            .Linha(" WHERE I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV")
            .Linha("   AND B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV")
            .Linha("   AND B.OPERACAO <> 'R'");
        itens.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").SetValue(boletim);
        itens.Open();
        if (itens.Fields(0).AsInteger() == 0) {
            vcl::MessageDlg("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ",
                            vcl::mtWarning, {vcl::mbOK});
            rtl::Abort();
        }
        // 5
        const rtl::Variant produtos = n.FieldByName("TOTAL_PRODUTOS").Value();
        const rtl::Variant total = n.FieldByName("VALOR_TOTAL").Value();
        const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
        try {
            const bool primeiro = !Tem(Q_BO);
            PreencherDados(true, boletim.AsFloat());
            if (primeiro) GravaMantendoEdicao();
            LigaBoletim(boletim, chave, v_atualiza_boletim, true);
            Reabre(Q_BO, chave);
        } catch (const std::exception& e) {
            // 6
            DesfazBoletim(boletim, rtl::Variant(), produtos, total);
            parou = dynamic_cast<const rtl::EAbort*>(&e) != nullptr;
            if (!parou)
                vcl::MessageDlg(std::string("Problemas ao adicionar o B.O.! ") + e.what(), vcl::mtError, {vcl::mbOK});
        }
    }
    // 7, also after a stopped save: the totals just went back
    RecalculaBoletins();
    // 8
    AplicaRegraCartao();
    if (parou) rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton9Click(rtl::TObject*) {
    if (!SpeedButton9->Enabled() || !Tem(Q_BO)) return;
    db::TQuery& n = Nota();
    const rtl::Variant boletim = Q_BO->FieldByName("ID_BOLETIM_OCORRENCIA_DEV").Value();
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    const rtl::Variant produtos = n.FieldByName("TOTAL_PRODUTOS").Value();
    const rtl::Variant total = n.FieldByName("VALOR_TOTAL").Value();
    try {
        // 1
        if (vcl::MessageDlg("Deseja excluir o registro selecionado?", vcl::mtConfirmation, vcl::mbYesNo) == vcl::mrYes) {
            LigaBoletim(boletim, rtl::Variant(), v_atualiza_boletim, false);
            PreencherDados(false, boletim.AsFloat());
        }
        // 2
        Reabre(Q_BO, chave);
        // 3
        AplicaRegraCartao();
    } catch (const std::exception& e) {
        // 4
        DesfazBoletim(boletim, chave, produtos, total);
        if (dynamic_cast<const rtl::EAbort*>(&e)) throw;
        vcl::MessageDlg(std::string("Problemas ao excluir o B.O.! ") + e.what(), vcl::mtError, {vcl::mbOK});
    }
}

// A failed link or unlink: the bulletin as it was (linked to `nota`, or
// free when Null), the header's totals put back.
void TF_Nota_Entrada_Detalhe_Novo::DesfazBoletim(const rtl::Variant& boletim, const rtl::Variant& nota,
                                                 const rtl::Variant& produtos, const rtl::Variant& total) {
    db::TQuery& n = Nota();
    try {
        LigaBoletim(boletim, nota, v_atualiza_boletim, nota.IsNullOrEmpty());
    } catch (...) {
        // the error box tells what failed; the totals still go back
    }
    if (!NotaEditando()) n.Edit();
    n.FieldByName("TOTAL_PRODUTOS").SetValue(produtos);
    n.FieldByName("VALOR_TOTAL").SetValue(total);
    Reabre(Q_BO, n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}

// The note's values and weight follow its bulletins, and its items are
// read again (also after a cancelled lookup).
void TF_Nota_Entrada_Detalhe_Novo::RecalculaBoletins() {
    AtualizaValorNota();
    Valor_Total(nullptr);
    PesoNota();
    Reabre(Q_Item_Entrada, Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}
