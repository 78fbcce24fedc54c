// The order list's hand-off of its listed orders to the loading-list
// screens, and the customer checks those screens and the header save use:
// one freight mode per loading list, overdue customers only with a
// supervisor's login, and the taxpayer-registry situation of the customer
// and of the remittance customer, each registry answer recorded on the
// customer.
#include <memory>
#include <set>
#include <string>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "expedition/U_Login_Confirmacao.h"
#include "expedition/U_SEFAZ.h"
#include "foundation/TituloAberto.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/cxGrid.h"

namespace pedido_romaneio {

// Fills the caller's query and returns that same object; binding and opening stay with the caller.
// Each piece becomes a line of its own, which is what separates tokens such as the bare "UNION"
// further down from their neighbours.
db::TQuery& Linhas(db::TQuery& q, std::initializer_list<const char*> linhas) {
    q.SetDatabaseName("Data_Base");
    for (const char* l : linhas) q.SQL().Add(l);
    return q;
}

}  // namespace pedido_romaneio

void TF_DigitacaoPedido::B_CarregamentoClick(rtl::TObject*) {
    // B_LocalizaClick is called straight from code below, and this handler could be too, so the
    // button's state is tested here as well.
    if (!B_Carregamento->Enabled()) return;
    {
        db::TQuery q(nullptr);
        pedido_romaneio::Linhas(q, {"SELECT PERMITE_GERAR_ROM_TELA_PEDIDO   ", "  FROM KORVA_RH.FUNCIONARIO  ",
                                    " WHERE USERNAME = USER "});
        q.Open();
        // Permission is refused unless the flag is exactly 1: a user without an employee row and a
        // null flag are both turned away.
        if (q.IsEmpty() || q.Fields(0).IsNull() || q.Fields(0).AsFloat() != 1) {
            vcl::MessageDlg("Atenção! Usuário sem permissão para gerar romaneio! Verifique!", vcl::mtWarning,
                            {vcl::mbOK}, 0);
            // The message has already been shown; EAbort ends the click silently, before the
            // stored order keys are touched.
            throw rtl::EAbort();
        }
    }

    // The orders the grid lists after its own column filters go to key 2.
    U_KORVA::LimpaClausulaIn(2);
    bool inseriu = false;
    if (MainTable->Active() && !MainTable->IsEmpty()) {
        // The grid would otherwise react to the dataset moving. The disable call is counted, so
        // both the normal path and the catch must enable the controls exactly once.
        MainTable->DisableControls();
        try {
            const vcl::TcxGridColumn* coluna = view_Pedido->GetColumnByFieldName("SEQUENCIAL_PEDIDO");
            // An order can fill several grid rows; rows 10, 10 and 12 insert only 10 and 12.
            std::set<double> vistos;
            for (int r : view_Pedido->RowRecords()) {
                // Without a column for the order key, the value comes from the grid's record id
                // instead.
                const rtl::Variant v = coluna ? view_Pedido->DataController.Values(r, coluna->Index())
                                              : view_Pedido->DataController.GetRecordId(r);
                // The empty test must come first, because the conversion to a number should only
                // see a real value. The insert reports false for a key already seen.
                if (v.IsNullOrEmpty() || !vistos.insert(v.AsFloat()).second) continue;
                U_KORVA::InsereClausulaIn(2, rtl::Variant(v.AsFloat()));
                inseriu = true;
            }
            MainTable->First();
        } catch (...) {
            MainTable->EnableControls();
            throw;
        }
        MainTable->EnableControls();
    }

    // No parameter row and a null flag both count as the option being off.
    const bool carregamento = !Q_Parametros->IsEmpty() && !Q_Parametros->FieldByName("UTILIZA_ORDEM_CARREGAMENTO").IsNull() &&
                              Q_Parametros->FieldByName("UTILIZA_ORDEM_CARREGAMENTO").AsFloat() != 0;
    // The text names PEDIDO.SEQUENCIAL_PEDIDO, so the query that receives it needs a table or
    // alias called PEDIDO, and CHAVE = 2 must match the key filled above. With nothing inserted
    // the text is empty and adds no restriction.
    const std::string filtro =
        inseriu ? " AND EXISTS (SELECT 1 FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) "
                : "";
    if (U_DigitacaoPedido::AdicionaPedidoRomaneio) U_DigitacaoPedido::AdicionaPedidoRomaneio(*this, carregamento, filtro);
    // The flag is true only while the list is searched again. The catch resets it too, or a failed
    // search would leave it set for later searches.
    ChamadaTelaDetalhe = true;
    try {
        B_LocalizaClick(B_Localiza);
    } catch (...) {
        ChamadaTelaDetalhe = false;
        throw;
    }
    ChamadaTelaDetalhe = false;
}

// Tells whether a loading list holds a single freight mode, showing the warning itself when it
// does not. It answers true when the company's parameter is off, null or has no row.
bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio) {
    if (!Q_Parametros->Active()) AbreParametros();
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName("VALIDAR_TIPO_FRETE_ROMANEIO").IsNull() ||
        Q_Parametros->FieldByName("VALIDAR_TIPO_FRETE_ROMANEIO").AsFloat() == 0)
        return true;
    db::TQuery q(nullptr);
    // The window count runs after the grouping, so it counts modes and not orders: modes 1, 1, 2
    // give Registros 2 and are refused, 1, 1, 1 give 1 and pass. Orders with a null mode form a
    // group of their own, so null beside 1 is refused.
    pedido_romaneio::Linhas(q, {" select p.codigo_modalidade_frete ", "       ,count(*) over() Registros ",
                                "   from korva_ven.pedido p ", "  where p.sequencial_romaneio = :sequencial_romaneio ",
                                " group by p.codigo_modalidade_frete "});
    q.ParamByName("sequencial_romaneio").SetAsFloat(pSequencialRomaneio);
    q.Open();
    if (q.IsEmpty() || q.FieldByName("Registros").AsFloat() == 1) return true;
    vcl::Application->MessageBox("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de "
                                 "Frete diferentes. Verifique!",
                                 "Atenção", vcl::MB_OK | vcl::MB_ICONWARNING);
    return false;
}

// Returns true when the customer may join the loading list, and leaves in the two
// usuarioInclusao/dataInclusao members who admitted it and when. On a refusal those members keep
// their earlier values.
bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(double codigoEmpresa, double codigoCliente) {
    db::TQuery q(nullptr);
    // Kept in a local because the list below holds only its c_str() pointer. The alias T must
    // match the one given to TITULO_RECEBER.
    const std::string aberto = "   AND " + foundation::SqlTituloAberto("T");
    // Both halves require VALIDA_CLIENTE_DEV_ROMANEIO = 1, so with the check off the result is
    // empty and the customer passes. A title due today is not yet overdue, since its date must be
    // before TRUNC(SYSDATE). The cheque number is turned into text to fit the title number's
    // column, and position 4 sorts by due date.
    pedido_romaneio::Linhas(
        q, {"SELECT /*PRG# 0263*/ T.CODIGO_CLIENTE, C.RAZAO_SOCIAL, T.NUMERO_TITULO DOCUMENTO, T.DATA_VENCIMENTO, T.VALOR",
            "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_COBRANCA EC, KORVA_FIN.CLIENTE C,",
            "       KORVA_VEN.PARAMETROS PA",
            " WHERE EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
            "   AND EC.TIPO IN ('CO', 'CA')",
            aberto.c_str(),
            "   AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)",
            "   AND T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA",
            "   AND T.CODIGO_CLIENTE = :CODIGO_CLIENTE",
            "   AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
            "   AND PA.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND PA.VALIDA_CLIENTE_DEV_ROMANEIO = 1",
            "UNION",
            "SELECT CH.CODIGO_CLIENTE, C.RAZAO_SOCIAL, TO_CHAR(CH.NUMERO_CHEQUE), CH.VENCIMENTO DATA_VENCIMENTO, CH.VALOR",
            "  FROM KORVA_FIN.CHEQUE_PRE CH, KORVA_FIN.CLIENTE C, KORVA_VEN.PARAMETROS PA",
            " WHERE CH.DATA_BAIXA IS NULL",
            "   AND CH.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA",
            "   AND CH.CODIGO_CLIENTE = :CODIGO_CLIENTE",
            "   AND C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE",
            "   AND EXISTS (SELECT 1 FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE M, KORVA_FIN.MOTIVO_DEVOLUCAO MD",
            "                WHERE M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE",
            "                  AND M.TIPO = 2",
            "                  AND MD.CODIGO_MOTIVO_DEVOLUCAO = M.CODIGO_MOTIVO_DEVOLUCAO)",
            "   AND PA.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND PA.VALIDA_CLIENTE_DEV_ROMANEIO = 1",
            " ORDER BY 4"});
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    q.ParamByName("CODIGO_CLIENTE").SetAsFloat(codigoCliente);
    q.Open();
    if (q.IsEmpty()) {
        usuarioInclusaoRomaneio = U_KORVA::RetornaUsuario();
        dataInclusaoRomaneio = U_KORVA::RetornaDataServidor();
        return true;
    }
    std::string usuario;
    // The open query goes along as the list of debts, and the name recorded afterwards is the one
    // this call leaves in usuario, not the logged-in user's.
    if (!U_Login_Confirmacao::AdmiteClienteInadimplente(this, q, usuario, true)) return false;
    usuarioInclusaoRomaneio = usuario;
    dataInclusaoRomaneio = U_KORVA::RetornaDataServidor();
    return true;
}

// Answers "H", "N" or "B". "N" means no usable answer and records nothing; "H" comes from a person
// who is not "J", without any record, or from results 0 and -1, with an occurrence; "B" comes from
// result 1, with an occurrence and a block.
std::string TF_DigitacaoPedido::consultaSituacaoSefazCliente(double CodigoCliente, double CodigoEmpresa) {
    db::TQuery cliente(nullptr);
    pedido_romaneio::Linhas(cliente, {"SELECT CGC, UF, TIPO_PESSOA FROM KORVA_FIN.CLIENTE",
                                      " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"});
    cliente.ParamByName("CODIGO_CLIENTE").SetAsFloat(CodigoCliente);
    cliente.Open();
    // A natural person needs no registry query.
    if (cliente.FieldByName("TIPO_PESSOA").AsString() != "J") return "H";
    const std::string cgc = cliente.FieldByName("CGC").AsString();
    // The form's own SEFAZ object takes precedence over the shared one; with neither, the answer
    // is "N".
    TF_SEFAZ* sefaz = sefaz_ ? sefaz_ : F_SEFAZ;
    int resultado = 0;
    std::string resposta;
    try {
        if (!sefaz) return "N";
        resultado = sefaz->ConsultaCNPJ(CodigoEmpresa, cgc, cliente.FieldByName("UF").AsString());
        resposta = sefaz->XMLCadastro.XML;
    } catch (const std::exception&) {
        return "N";
    }
    if (resultado != 0 && resultado != 1 && resultado != -1) return "N";

    // The answer on the customer, inside the caller's transaction.
    db::TQuery ocorrencia(nullptr);
    pedido_romaneio::Linhas(
        ocorrencia,
        {"INSERT INTO KORVA_FIN.OCORRENCIA_CLIENTE",
         "  (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO,",
         "   DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO)",
         "VALUES (KORVA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'Z', 0, 'Consulta Automática Sefaz',",
         "   SYSDATE, USER, :NOME_ARQUIVO, :ARQUIVO)"});
    ocorrencia.ParamByName("CODIGO_CLIENTE").SetAsFloat(CodigoCliente);
    // Digits only, as the expedition check names it: the stored tax number's
    // "/" would make the answer's file name a path.
    ocorrencia.ParamByName("NOME_ARQUIVO")
        .SetAsString(U_Geral::SomenteNumeros(cgc) + rtl::FormatDateTime("ddmmyyyy", rtl::Now()) + ".xml");
    ocorrencia.ParamByName("ARQUIVO").SetAsString(resposta);
    ocorrencia.ExecSQL();
    // Results 0 and -1 stop here, recorded but not blocking; only 1 goes on to the block.
    if (resultado != 1) return "H";

    db::TQuery bloqueio(nullptr);
    // TIPO_MOTIVO 7 is what ConsultaClienteNotaRemessaSituacaoSEFAZ looks for, so the two must
    // change together. Each consultation that ends in 1 adds another row.
    pedido_romaneio::Linhas(
        bloqueio, {"INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                   "  (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)",
                   "VALUES (KORVA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ',",
                   "   'B', :CODIGO_CLIENTE, USER, 7)"});
    bloqueio.ParamByName("CODIGO_CLIENTE").SetAsFloat(CodigoCliente);
    bloqueio.ExecSQL();
    return "B";
}

// Sets the registry situation on the current order and shows or hides the detail screen's panel.
// It neither edits nor posts, so the order must already be in edit or insert state.
void TF_DigitacaoPedido::ConsultaClienteNotaRemessaSituacaoSEFAZ() {
    TF_DigitacaoPedidoDetalhe* detalhe = F_DigitacaoPedidoDetalhe;
    db::TField& situacao = MainTable->FieldByName("SITUACAO_SEFAZ_REMESSA");
    const db::TField& remessa = MainTable->FieldByName("CODIGO_CLIENTE_REMESSA");
    const db::TField& categoria = MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    const double cliente = remessa.IsNull() ? 0 : remessa.AsFloat();
    // Without a remittance customer or a category there is nothing to ask, so a situation left
    // from an earlier choice is cleared and the panel hidden.
    if (cliente <= 0 || categoria.IsNull() || categoria.AsFloat() <= 0) {
        situacao.Clear();
        if (detalhe) detalhe->tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
        return;
    }
    db::TQuery q(nullptr);
    pedido_romaneio::Linhas(q, {"SELECT NVL(GERAR_NOTA_REMESSA,0) GERAR_NOTA_REMESSA ",
                                "  FROM KORVA_VEN.CATEGORIA_PEDIDO",
                                " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"});
    q.ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(categoria.AsFloat());
    q.Open();
    const bool gera = !q.IsEmpty() && q.Fields(0).AsFloat() == 1;
    // The order of the tests matters: the consultation writes rows on the customer, so it runs
    // only for a category that generates a remittance note and with the detail screen's consent.
    // Without that screen the situation is cleared.
    if (gera && detalhe && detalhe->ativaConsultaSEFAZ(categoria.AsFloat()))
        situacao.SetAsString(consultaSituacaoSefazCliente(cliente, EmpresaSelecionada()));
    else
        situacao.Clear();
    if (detalhe) {
        // Blocked by the registry on any day, not only by today's answer.
        db::TQuery b(nullptr);
        pedido_romaneio::Linhas(b, {"SELECT 1 FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                                    " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND TIPO_MOTIVO = 7"});
        b.ParamByName("CODIGO_CLIENTE").SetAsFloat(cliente);
        b.Open();
        // Read after the consultation, so a block inserted just above already shows the panel.
        detalhe->tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(!b.IsEmpty());
    }
}
