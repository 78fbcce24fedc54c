// The order detail's representative: its lookup and check by how the user
// sees orders (by sales region "R", by sales team "E", or freely), the keys
// of the representative and customer boxes, the customer's order number
// written at once on re-billing orders, and what the form does on closing.
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

namespace {

using namespace pedido_detalhe;

std::string InteiroTruncado(double v) { return std::to_string(static_cast<long long>(v)); }

// The user sees every region's orders (the list's rights row).
bool TodasRegioes(TF_DigitacaoPedido* lista) {
    db::TQuery* p = lista->Q_VerificaPermissao;
    if (!p->Active()) {
        p->ParamByName("USUARIO").SetAsString(U_KORVA::RetornaUsuario());
        p->Open();
    }
    return !p->IsEmpty() && Campo(p, "VISUALIZAR_PEDIDOS") != 0;
}

// The team of the order as a text condition, when it has one.
std::string EquipeDoPedido(db::TDataSet* t) {
    const std::string equipe = rtl::Trim(t->FieldByName("CODIGO_EQUIPE_VENDA").AsString());
    return equipe.empty() || equipe == "0" ? "" : equipe;
}

}  // namespace

// ---- keys -----------------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::DBEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && b_representante->Enabled()) b_representanteClick(Sender);
}

void TF_DigitacaoPedidoDetalhe::DBEdit4KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3) {
        F3(Key, B_Cliente);
        return;
    }
    if (Key != vcl::VK_ESCAPE) return;
    try {
        DBEdit1->SetFocus();
    } catch (const rtl::Exception&) {
        try {
            Panel_AgenteCliente->SetFocus();
        } catch (const rtl::Exception&) {
        }
    }
}

// ---- representative lookup ---------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_representanteClick(rtl::TObject* Sender) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    const bool comCliente = !MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull();
    std::string sql;
    if (vFiltro_digitacao_pedido != "R") {
        sql = "SELECT /*PRG#270*/ DISTINCT E.codigo_entidade \"Código\", E.fantasia \"Nome Fantasia\", "
              "R.nome \"Razão Social\" FROM KORVA_FIN.representante R, KORVA_VEN.entidade E, "
              "KORVA_VEN.equipe_venda_membro mem, KORVA_VEN.equipe_venda_usuario usu, KORVA_VEN.equipe_venda eqp "
              "WHERE E.id_entidade = R.id_entidade AND mem.codigo_representante = R.codigo_representante "
              "AND eqp.id_equipe_venda = mem.id_equipe_venda AND usu.id_equipe_venda = eqp.id_equipe_venda "
              "AND usu.username = USER";
        const std::string equipe = EquipeDoPedido(MainTable);
        if (!equipe.empty()) sql += " AND eqp.codigo_equipe_venda    = " + rtl::QuotedStr(equipe);
    } else {
        sql = "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\" "
              "FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.V_ENTIDADE E, KORVA_FIN.REGIAO_REPRESENTANTE RR, "
              "KORVA_FIN.REGIAO_USUARIO RU, KORVA_FIN.REGIAO_VENDA RV";
        if (comCliente) sql += ", KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_FIN.CLIENTE CL, KORVA_VEN.ENTIDADE EC";
        sql += " WHERE E.ID_ENTIDADE = R.ID_ENTIDADE AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
               "AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA "
               "AND RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA";
        const double regiao = Campo(MainTable, "SEQUENCIAL_REGIAO_VENDA");
        if (regiao != 0) sql += " AND RV.SEQUENCIAL_REGIAO_VENDA = " + InteiroTruncado(regiao);
        if (!TodasRegioes(Lista())) sql += " AND RU.USUARIO = USER";
        if (comCliente)
            sql += " AND CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND CR.USUARIO_EXCLUSAO IS NULL "
                   "AND CR.DATA_EXCLUSAO IS NULL AND CL.CODIGO_CLIENTE = CR.CODIGO_CLIENTE "
                   "AND EC.ID_ENTIDADE = CL.ID_ENTIDADE AND EC.CODIGO_ENTIDADE = " +
                   InteiroTruncado(Campo(MainTable, "CODIGO_ENTIDADE_CLIENTE"));
    }
    sql += " ORDER BY 2";
    const rtl::Variant v = Pesquisa(sql, 1, 2, 3);
    if (v.IsNullOrEmpty()) return;
    EditaCabecalho();
    MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(Numero(v));
    DBEdit1Exit(Sender);
    // Another representative refreshes the customer's defaults.
    if (vFiltro_digitacao_pedido != "R" || comCliente) DBEdit4Exit(Sender);
}

// ---- leaving the representative box ---------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::DBEdit1Exit(rtl::TObject*) {
    const double entidade = Campo(MainTable, "CODIGO_ENTIDADE_REPRESENTANTE");

    // 1. The representative must be of the user's regions or teams.
    if (entidade != 0 && U_KORVA::RegistroAlterado(MainTable) && !sair) {
        if (vFiltro_digitacao_pedido == "R") {
            const bool todas = TodasRegioes(Lista());
            const double regiao = Campo(MainTable, "SEQUENCIAL_REGIAO_VENDA");
            db::TQuery q(nullptr);
            Sql(q, {"SELECT /*PRG#270*/ 1",
                    "  FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.ENTIDADE E, KORVA_FIN.REGIAO_REPRESENTANTE RR,",
                    "       KORVA_FIN.REGIAO_USUARIO RU",
                    " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE", "   AND R.ID_ENTIDADE = E.ID_ENTIDADE",
                    "   AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE",
                    "   AND RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"});
            if (!todas) q.SQL().Add("   AND RU.USUARIO = USER");
            if (regiao != 0) q.SQL().Add("   AND RR.SEQUENCIAL_REGIAO_VENDA = " + InteiroTruncado(regiao));
            q.ParamByName("CODIGO_ENTIDADE").SetAsFloat(entidade);
            q.Open();
            if (q.IsEmpty()) {
                const char* texto =
                    regiao == 0 ? "Este representante não está relacionado com pelo menos uma região de venda ou \r"
                                  "não há permissões nas regiões de venda para o usuário ! "
                    : todas     ? "Este representante não está relacionado com a região de venda ou \r"
                                  "não há permissões na região de venda para o usuário ! "
                                : "Este representante não está relacionado com pelo a região de venda ou \r"
                                  "não há permissões nas região de venda para o usuário ! ";
                vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK}, 0);
                if (regiao != 0) {
                    try {
                        DBEdit1->SetFocus();
                    } catch (const rtl::Exception&) {
                    }
                }
                throw rtl::EAbort();
            }
        } else if (vFiltro_digitacao_pedido == "E") {
            db::TQuery q(nullptr);
            Sql(q, {"SELECT /*PRG#270*/ 1",
                    "  FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.ENTIDADE E, KORVA_VEN.EQUIPE_VENDA_MEMBRO MEM,",
                    "       KORVA_VEN.EQUIPE_VENDA_USUARIO USU, KORVA_VEN.EQUIPE_VENDA EQP",
                    " WHERE E.CODIGO_ENTIDADE = :codigo_entidade_representante", "   AND R.ID_ENTIDADE = E.ID_ENTIDADE",
                    "   AND MEM.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE",
                    "   AND EQP.ID_EQUIPE_VENDA = MEM.ID_EQUIPE_VENDA",
                    "   AND USU.ID_EQUIPE_VENDA = EQP.ID_EQUIPE_VENDA", "   AND USU.USERNAME = USER"});
            const std::string equipe = EquipeDoPedido(MainTable);
            if (!equipe.empty()) {
                q.SQL().Add("   AND EQP.CODIGO_EQUIPE_VENDA = :codigo_equipe_venda");
                q.ParamByName("codigo_equipe_venda").SetAsString(equipe);
            }
            q.ParamByName("codigo_entidade_representante").SetAsFloat(entidade);
            q.Open();
            if (q.IsEmpty()) {
                vcl::MessageDlg("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !",
                                vcl::mtWarning, {vcl::mbOK}, 0);
                if (!vRepresentanteDigitando && DBEdit1->CanFocus()) DBEdit1->SetFocus();
                throw rtl::EAbort();
            }
        }
    }

    // 2. The representative's code, name and sale kind, in every mode.
    if (entidade != 0) {
        Q_Entidade->Close();
        Q_Entidade->ParamByName("CODIGO_ENTIDADE").SetAsFloat(entidade);
        Q_Entidade->Open();
        const rtl::Variant id = Q_Entidade->IsEmpty() ? rtl::Variant(rtl::Null) : Q_Entidade->FieldByName("ID_ENTIDADE").Value();
        DefineCampo("CODIGO_REPRESENTANTE",
                    U_KORVA::RetornaCampo("KORVA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "ID_ENTIDADE", "", id));
        DefineCampo("NOME_FANTASIA_REPRESENTANTE",
                    U_KORVA::RetornaCampo("KORVA_VEN.ENTIDADE", "FANTASIA", "ID_ENTIDADE", "", id));
        DefineCampo("Forma_Pedido", U_KORVA::RetornaCampo("KORVA_FIN.REPRESENTANTE", "VENDA_PADRAO", "ID_ENTIDADE", "", id));
        if (vFiltro_digitacao_pedido == "E" && rtl::Trim(Texto(MainTable, "CODIGO_EQUIPE_VENDA")).empty()) {
            DefineCampo("CODIGO_EQUIPE_VENDA", rtl::Variant(buscaEquipeVendaUsuario(Campo(MainTable, "CODIGO_REPRESENTANTE"))));
            dbEquipeVendaExit(dbEquipeVenda);
        }
    } else {
        DefineCampo("CODIGO_REPRESENTANTE", rtl::Null);
        DefineCampo("NOME_FANTASIA_REPRESENTANTE", rtl::Null);
        DefineCampo("Forma_Pedido", rtl::Null);
    }

    // 3-4.
    Visualiza_Descontos();
    Agente_OK = Q_Entidade->Active() && !Q_Entidade->IsEmpty();
    if (Agente_OK && U_KORVA::EntidadeAtiva(Campo(Q_Entidade, "ID_ENTIDADE")) == 0) {
        vcl::MessageDlg("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                        vcl::mtError, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    }
}

// ---- customer's order number ----------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::DBEdit12Exit(rtl::TObject*) {
    // Before its note is authorised a re-billing order takes the number at
    // once, outside the save. The number is the customer's text: leading
    // zeros and letters are kept.
    if (!pedidoFilhoSemNotaAutorizada()) return;
    const db::TField& numero = MainTable->FieldByName("PEDIDO_CLIENTE");
    if (numero.IsNull()) return;
    db::TQuery q(nullptr);
    Sql(q, {"UPDATE /*PRG#270*/ korva_ven.pedido", "   SET PEDIDO_CLIENTE = :PEDIDO_CLIENTE",
            " WHERE sequencial_pedido = :sequencial_pedido"});
    q.ParamByName("PEDIDO_CLIENTE").SetAsString(numero.AsString());
    q.ParamByName("sequencial_pedido").SetAsFloat(Campo(MainTable, "sequencial_pedido"));
    q.ExecSQL();
}

// ---- closing --------------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    // 1. The question about unsaved changes.
    if (exibeMensagem) TF_DetailGrid5::FormClose(Sender, Action);
    // 2. An order already on a loading list is closed on the way out.
    ValidaFecharAutomatico();
    // 3.
    const std::string origem = Lista()->origem;
    if (origem == "CA") {
        sair = true;
        for (vcl::TControl* c : {static_cast<vcl::TControl*>(DBEdit1), static_cast<vcl::TControl*>(b_representante),
                                 static_cast<vcl::TControl*>(DBEdit4), static_cast<vcl::TControl*>(B_Cliente)})
            c->SetEnabled(true);
    } else if (origem == "BO") {
        sair = true;
    } else {
        SetModalResult(vcl::mrCancel);
    }
}
