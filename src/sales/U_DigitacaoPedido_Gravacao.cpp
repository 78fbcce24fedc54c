// The order header's save rules: one ordered chain of checks and derived
// values run before the header is posted (the user sees the first problem
// only), and the delivery-date limit once it is posted, still inside the
// detail's save. A refusal is its message and a silent abort; the detail's
// save then rolls back every statement a step already ran.
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace pedido_gravacao {

// A fresh statement on the module's database, freed when it leaves.
class GrvComando {
public:
    explicit GrvComando(const std::vector<std::string>& linhas = {}) {
        q_.SetDatabaseName("Data_Base");
        for (const std::string& l : linhas) q_.SQL().Add(l);
    }
    db::TQuery* operator->() { return &q_; }
    db::TQuery& operator*() { return q_; }
    GrvComando& Param(const char* nome, const rtl::Variant& valor) {
        q_.ParamByName(nome).SetValue(valor);
        return *this;
    }
    bool Existe() {
        q_.Open();
        return !q_.IsEmpty();
    }

private:
    db::TQuery q_{nullptr};
};

double GrvNum(db::TDataSet& ds, const char* campo) {
    const db::TField& f = ds.FieldByName(campo);
    return f.IsNull() ? 0.0 : f.AsFloat();
}
std::string GrvTxt(db::TDataSet& ds, const char* campo) { return ds.FieldByName(campo).AsString(); }
rtl::Variant GrvVal(db::TDataSet& ds, const char* campo) { return ds.FieldByName(campo).Value(); }

// The column differs from the value read (nulls and empty texts alike).
bool GrvMudou(db::TDataSet& ds, const char* campo) {
    const db::TField& f = ds.FieldByName(campo);
    const rtl::Variant antes = f.OldValue(), agora = f.Value();
    if (antes.IsNullOrEmpty() || agora.IsNullOrEmpty()) return antes.IsNullOrEmpty() != agora.IsNullOrEmpty();
    try {
        return antes.AsFloat() != agora.AsFloat();
    } catch (const rtl::Exception&) {
        return antes.AsString() != agora.AsString();
    }
}

[[noreturn]] void GrvRecusa(const std::string& texto, vcl::TMsgDlgType tipo) {
    vcl::MessageDlg(texto, tipo, {vcl::mbOK}, 0);
    throw rtl::EAbort();
}

// Companies that do not check orders at SEFAZ enable an order without a letter.
void GrvSintegraPadrao(db::TDataSet& ds) {
    GrvComando q({"select nvl(p.consultar_sefaz_pedido, 0) as consultar_sefaz_pedido ", "  from korva_ven.parametros p",
               " where p.codigo_empresa = :codigo_empresa"});
    q.Param("codigo_empresa", GrvVal(ds, "CODIGO_EMPRESA"));
    const bool consulta = q.Existe() && q->Fields(0).AsFloat() != 0;
    if (!consulta && ds.FieldByName("SITUACAO_SINTEGRA").IsNull()) ds.FieldByName("SITUACAO_SINTEGRA").SetAsString("H");
}

// The focus given when the control can take it; false only when giving it
// raised, which is no error of the save.
bool GrvFoca(vcl::TWinControl* c) {
    if (!c) return false;
    try {
        if (c->CanFocus()) c->SetFocus();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// One postal-data check of the customer (pedido_detalhe::VerificaEndereco)
// over its statement; an empty answer of the entity's statement passes (no
// entity carries the code), of the customer's refuses.
void GrvEndereco(const std::vector<std::string>& sql, const char* parametro, const rtl::Variant& cliente,
                 bool daEntidade) {
    GrvComando q(sql);
    q.Param(parametro, cliente);
    q->Open();
    if (q->IsEmpty() && daEntidade) return;
    pedido_detalhe::VerificaEndereco(*q, "DESCRICAO", daEntidade);
}

// The latest block-history row of a customer: the greatest date, and of
// several rows on that date the greatest key.
std::string GrvUltimoBloqueio(const std::string& colunas) {
    return "SELECT /*PRG# 0263*/ " + colunas + " FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE ";
}
const char* const kUltimoBloqueioCondicao =
    " WHERE ID_HISTORICO_BLOQUEIO = DECODE(   "
    "(SELECT COUNT(1) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE"
    "    AND H.DATA = (SELECT MAX(M.DATA) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE M"
    "                   WHERE M.CODIGO_CLIENTE = :CODIGO_CLIENTE)), 1,"
    " (SELECT MAX(H.ID_HISTORICO_BLOQUEIO) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H"
    "   WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE"
    "     AND H.DATA = (SELECT MAX(M.DATA) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE M"
    "                    WHERE M.CODIGO_CLIENTE = :CODIGO_CLIENTE)),"
    " (SELECT MAX(H.ID_HISTORICO_BLOQUEIO) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H"
    "   WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE"
    "     AND H.DATA = (SELECT MAX(M.DATA) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE M"
    "                    WHERE M.CODIGO_CLIENTE = :CODIGO_CLIENTE)))";

// The categories of the company's filter for the order (Modo 0 the agent's,
// 1 the customer's, 2 and 3 both); empty for any other mode.
std::vector<std::string> GrvSqlCategoriaPermitida(int Modo) {
    const std::string empresa =
        "   AND (NVL(CP.PERMISSAO_EMPRESA, 0) = 0 OR (CP.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM "
        "KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA CE WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO "
        "AND CE.CODIGO_EMPRESA = :CODIGO_EMPRESA)))";
    const std::vector<std::string> agente = {
        "SELECT /*PRG# 0263*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO, CP.RETORNO_BENEF_TERCEIRO",
        "  FROM KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR",
        " WHERE CR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO",
        "   AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO",
        empresa};
    const std::vector<std::string> cliente = {
        "SELECT /*PRG# 0263*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO, CP.RETORNO_BENEF_TERCEIRO",
        "  FROM KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE CC",
        " WHERE CC.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO",
        "   AND CC.CODIGO_CLIENTE = :CODIGO_CLIENTE",
        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO",
        empresa};
    std::vector<std::string> l;
    if (Modo == 0 || Modo == 2 || Modo == 3) l = agente;
    if (Modo == 1) l = cliente;
    if (Modo == 2 || Modo == 3) {
        l.push_back(" UNION ");
        l.insert(l.end(), cliente.begin(), cliente.end());
    }
    return l;
}

}  // namespace pedido_gravacao

using namespace pedido_gravacao;

void TF_DigitacaoPedido::MainTableBeforePost(db::TDataSet& ds) {
    // A post that only records the grid's selection box is not validated.
    if (vSelecao || !validarGravacaoPedido) return;
    TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
    const bool inserindo = ds.State() == db::dsInsert;
    const bool editando = ds.State() == db::dsEdit;
    const double empresaLista = EmpresaSelecionada();
    const double empresaQuery =
        Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat() : empresaLista;
    if (!Q_Parametros->Active()) AbreParametros();
    auto parametro = [&](const char* c) {
        return Q_Parametros->IsEmpty() || Q_Parametros->FieldByName(c).IsNull() ? 0.0
                                                                                : Q_Parametros->FieldByName(c).AsFloat();
    };
    if (!Q_VerificaPermissao->Active()) BuscaPermissaoUsuario();
    auto permissao = [&](const char* c) {
        return Q_VerificaPermissao->IsEmpty() ? 0.0 : Q_VerificaPermissao->FieldByName(c).AsFloat();
    };
    const std::string especieTipo = GrvTxt(ds, "TIPO_ESPECIE_COBRANCA");

    // 1. Category active.
    if (inserindo || GrvMudou(ds, "SEQUENCIAL_CATEGORIA_PEDIDO")) {
        if (!U_KORVA::VerificaCategoriaPedidoAtiva(GrvNum(ds, "SEQUENCIAL_CATEGORIA_PEDIDO"))) {
            if (d) GrvFoca(d->DBEdit3);
            throw rtl::EAbort();
        }
    }

    // 2. Freight type: paid by the buyer for modalities 1, 2 and 4.
    {
        const int modalidade = static_cast<int>(GrvNum(ds, "CODIGO_MODALIDADE_FRETE"));
        ds.FieldByName("TIPO_FRETE").SetAsString(modalidade == 1 || modalidade == 2 || modalidade == 4 ? "F" : "C");
    }

    // 3. ICMS groups of the items for a changed category.
    if (editando && !ds.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").IsNull() &&
        GrvMudou(ds, "SEQUENCIAL_CATEGORIA_PEDIDO")) {
        GrvComando itens({"SELECT P.CODIGO_PRODUTO, P.SEQUENCIAL_PRODUTO, P.DESCRICAO, G.CODIGO_GRUPO_ICMS ",
                       "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P, KORVA_VEN.GRUPO_ICMS G",
                       " WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO",
                       "   AND P.SEQUENCIAL_GRUPO_ICMS = G.SEQUENCIAL_GRUPO_ICMS",
                       "   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                       " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"});
        itens.Param("SEQUENCIAL_PEDIDO", GrvVal(ds, "SEQUENCIAL_PEDIDO"));
        itens->Open();
        std::string linhas, grupo;
        for (; !itens->Eof(); itens->Next()) {
            grupo = itens->FieldByName("CODIGO_GRUPO_ICMS").AsString();
            GrvComando icms({" SELECT i.sequencial_grupo_icms, g.codigo_grupo_icms, i.destino",
                          "   FROM korva_ven.item_grupo_icms i, korva_ven.grupo_icms g, korva_ven.produto p",
                          "  WHERE i.sequencial_grupo_icms = g.sequencial_grupo_icms",
                          "    AND p.sequencial_grupo_icms = g.sequencial_grupo_icms",
                          "    AND i.destino                     = :p_destino             ",
                          "    AND i.sequencial_categoria_pedido = :p_categoria",
                          "    AND p.sequencial_produto          = :p_produto"});
            icms.Param("p_destino", GrvVal(ds, "CODIGO_REGIAO_UF"))
                .Param("p_categoria", GrvVal(ds, "SEQUENCIAL_CATEGORIA_PEDIDO"))
                .Param("p_produto", itens->FieldByName("SEQUENCIAL_PRODUTO").Value());
            if (icms.Existe()) continue;
            if (!linhas.empty()) linhas += "\r";
            linhas += itens->FieldByName("CODIGO_PRODUTO").AsString() + " " +
                      rtl::Copy(itens->FieldByName("DESCRICAO").AsString(), 1, 20);
        }
        if (!linhas.empty()) {
            vcl::Application->MessageBox(
                "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria " +
                    GrvTxt(ds, "SEQUENCIAL_CATEGORIA_PEDIDO") + " e destino " + GrvTxt(ds, "CODIGO_REGIAO_UF") + "\r" +
                    "Grupo ICMS: " + grupo + "\r" + "Produtos: " + "\r" + linhas,
                Caption(), vcl::MB_OK | vcl::MB_ICONEXCLAMATION);
            throw rtl::EAbort();
        }
    }

    // 4-5. The addresses an invoice needs: of the customer's own entity
    // (reached through the customer, as its code is not the customer's;
    // none found, nothing to check) and of the customer.
    if (!ds.FieldByName("CODIGO_CLIENTE").IsNull()) {
        GrvEndereco({"SELECT E.CODIGO_ENTIDADE,                   ",
                     "       E.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE",
                     "  FROM KORVA_VEN.ENTIDADE E, KORVA_FIN.CLIENTE CL, KORVA_FIN.CEP CE, KORVA_FIN.CIDADE CI",
                     " WHERE E.CEP = CE.CEP(+)                    ", "   AND CE.CODIGO_CIDADE = CI.ID_CIDADE(+)   ",
                     "   AND E.ID_ENTIDADE = CL.ID_ENTIDADE", "   AND CL.CODIGO_CLIENTE = :CODIGO_CLIENTE "},
                    "CODIGO_CLIENTE", GrvVal(ds, "CODIGO_CLIENTE"), true);
        GrvEndereco({"SELECT CL.CODIGO_CLIENTE,                  ",
                     "       CL.RAZAO_SOCIAL, CE.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE",
                     "  FROM KORVA_FIN.CLIENTE CL, KORVA_FIN.CEP CE, KORVA_FIN.CIDADE CI",
                     " WHERE CL.CEP = CE.CEP(+)                  ", "   AND CE.CODIGO_CIDADE = CI.ID_CIDADE(+)   ",
                     "   AND CL.CODIGO_CLIENTE = :CODIGO_CLIENTE "},
                    "CODIGO_CLIENTE", GrvVal(ds, "CODIGO_CLIENTE"), false);
    }

    // 6. Companies that do not check orders at SEFAZ enable them.
    GrvSintegraPadrao(ds);

    // 7. Sales region: the customer's when the order has none.
    if (GrvNum(ds, "SEQUENCIAL_REGIAO_VENDA") == 0) {
        const rtl::Variant regiao = U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA",
                                                          "CODIGO_CLIENTE", "", GrvVal(ds, "CODIGO_CLIENTE"));
        if (regiao.IsNullOrEmpty())
            GrvRecusa(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou "
                   "informe uma região \r na tela de seleção de pedidos.",
                   vcl::mtInformation);
        ds.FieldByName("SEQUENCIAL_REGIAO_VENDA").SetValue(regiao);
    }

    // 8. Reserved invoice number.
    if (d && d->pnlNumeroReservado->Visible()) {
        if (GrvNum(ds, "NUMERO_RESERVADO_NOTA") > 0 && rtl::Trim(GrvTxt(ds, "SERIE_RESERVADO_NOTA")).empty())
            GrvRecusa("O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!",
                   vcl::mtWarning);
        geraRegistroNumeroReservado();
    }

    // 9. Region allowed to the user.
    if (vFiltro_digitacao_pedido == "R") {
        const bool todas = permissao("VISUALIZAR_PEDIDOS") != 0;
        GrvComando q(todas ? std::vector<std::string>{
                              "SELECT /*PRG# 0263*/ DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME",
                              "  FROM KORVA_FIN.REGIAO_VENDA RV ",
                              " where RV.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA "}
                        : std::vector<std::string>{
                              "SELECT /*PRG# 0263*/ DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME",
                              "FROM KORVA_FIN.REGIAO_VENDA RV, KORVA_FIN.REGIAO_USUARIO RU ",
                              " WHERE RV.SEQUENCIAL_REGIAO_VENDA = RU.SEQUENCIAL_REGIAO_VENDA",
                              "  AND RU.USUARIO = USER AND RV.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA"});
        q.Param("SEQUENCIAL_REGIAO_VENDA", GrvVal(ds, "SEQUENCIAL_REGIAO_VENDA"));
        if (!q.Existe()) GrvRecusa("Região de Venda não permitida para o usuário! ", vcl::mtError);
    }

    // 10. Sales team.
    if (vFiltro_digitacao_pedido != "E") {
        ds.FieldByName("ID_EQUIPE_VENDA").Clear();
    } else {
        if (rtl::Trim(GrvTxt(ds, "CODIGO_EQUIPE_VENDA")).empty())
            GrvRecusa("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.", vcl::mtInformation);
        GrvComando equipe({" SELECT DISTINCT /*PRG #0263*/         EQP.ID_EQUIPE_VENDA,         EQP.DESCRICAO    FROM "
                        "KORVA_VEN.EQUIPE_VENDA EQP,         KORVA_VEN.EQUIPE_VENDA_USUARIO EQP_U   WHERE "
                        "EQP.ID_EQUIPE_VENDA     = EQP_U.ID_EQUIPE_VENDA     AND EQP.CODIGO_EQUIPE_VENDA = "
                        ":CODIGO_EQUIPE_VENDA     AND EQP_U.USERNAME          = USER "});
        equipe->ParamByName("CODIGO_EQUIPE_VENDA").SetAsString(GrvTxt(ds, "CODIGO_EQUIPE_VENDA"));
        if (!equipe.Existe()) {
            vcl::MessageDlg("O usuário \"" + U_KORVA::RetornaUsuario() +
                                "\" não possui permissão de cadastro de pedidos\rna Equipe de Venda informada ou a "
                                "equipe de venda não existe.\r\rInforme uma Equipe de Venda válida!",
                            vcl::mtInformation, {vcl::mbOK}, 0);
            if (d) GrvFoca(d->dbEquipeVenda);
            throw rtl::EAbort();
        }
        ds.FieldByName("ID_EQUIPE_VENDA").SetValue(equipe->FieldByName("ID_EQUIPE_VENDA").Value());
        ds.FieldByName("DESCRICAO_EQUIPE_VENDA").SetValue(equipe->FieldByName("DESCRICAO").Value());
        GrvComando membro({"select 1",
                        "  from korva_ven.entidade e, korva_fin.representante r, korva_ven.equipe_venda_membro "
                        "eqp_membro,",
                        "       korva_ven.equipe_venda_usuario eqp_usuario, korva_ven.equipe_venda eqp",
                        " where e.id_entidade = r.id_entidade",
                        "   and eqp_membro.codigo_representante = r.codigo_representante",
                        "   and eqp_membro.id_equipe_venda = eqp.id_equipe_venda",
                        "   and eqp_usuario.id_equipe_venda = eqp.id_equipe_venda",
                        "   and e.codigo_entidade = :codigo_entidade_representante",
                        "   and eqp_usuario.username        = USER",
                        "   and eqp.codigo_equipe_venda = :codigo_equipe_venda"});
        membro.Param("codigo_entidade_representante", GrvVal(ds, "CODIGO_ENTIDADE_REPRESENTANTE"));
        membro->ParamByName("codigo_equipe_venda").SetAsString(GrvTxt(ds, "CODIGO_EQUIPE_VENDA"));
        if (!membro.Existe()) {
            vcl::MessageDlg("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !",
                            vcl::mtWarning, {vcl::mbOK}, 0);
            if (d && !GrvFoca(d->DBEdit1)) GrvFoca(d->PageControl1);
            throw rtl::EAbort();
        }
    }

    // 11. Another open order of the customer for the same delivery day.
    if (parametro("VALIDAR_DUPLICIDADE_PEDIDO") == 1) {
        GrvComando q({"SELECT NVL(P.DATA_EMISSAO, P.DATA_CRIACAO) DATA_EMISSAO, ", "       P.DATA_ENTREGA ",
                   "  FROM KORVA_VEN.PEDIDO P", " WHERE P.SITUACAO IN ('E', 'A') ", "   AND P.SEQUENCIAL_ROMANEIO IS NULL ",
                   "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA", "   AND P.CODIGO_CLIENTE = :CODIGO_CLIENTE",
                   "   AND P.SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO ", "   AND P.DATA_ENTREGA = :DATA_ENTREGA "});
        q.Param("CODIGO_EMPRESA", rtl::Variant(empresaQuery))
            .Param("CODIGO_CLIENTE", GrvVal(ds, "CODIGO_CLIENTE"))
            .Param("SEQUENCIAL_PEDIDO", GrvVal(ds, "SEQUENCIAL_PEDIDO"));
        q->ParamByName("DATA_ENTREGA").DataType = db::ftDateTime;
        q.Param("DATA_ENTREGA", GrvVal(ds, "DATA_ENTREGA"));
        if (q.Existe()) {
            if (vValidouDuplicidadePedido) {
                // Refused once already: the detail's changes go and it closes.
                if (d && d->GravandoPedido) {
                    ds.Cancel();
                    d->Cancela();
                    d->exibeMensagem = false;
                    d->Close();
                }
                throw rtl::EAbort();
            }
            const std::string texto =
                "Esse cliente já possui pedido para a entrega no dia " +
                rtl::DateToStr(q->FieldByName("DATA_ENTREGA").AsDateTime()) + ". Este pedido foi digitado em " +
                rtl::DateToStr(q->FieldByName("DATA_EMISSAO").AsDateTime()) + "! Deseja continuar?";
            if (vcl::MessageDlg(texto, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes) {
                vValidouDuplicidadePedido = true;
                throw rtl::EAbort();
            }
        }
    }

    // 12-13. Blocked customer, remittance customer negative at SEFAZ; card
    // payments skip both.
    if (especieTipo != "CT") {
        GrvComando cliente({GrvUltimoBloqueio("TIPO"), kUltimoBloqueioCondicao});
        cliente.Param("CODIGO_CLIENTE", GrvVal(ds, "CODIGO_CLIENTE"));
        if (cliente.Existe() && cliente->FieldByName("TIPO").AsString() == "B")
            GrvRecusa("Não é possível realizar esta operação com um Cliente Bloqueado!", vcl::mtError);
        GrvComando remessa({GrvUltimoBloqueio("TIPO, TIPO_MOTIVO"), kUltimoBloqueioCondicao});
        remessa.Param("CODIGO_CLIENTE", GrvVal(ds, "CODIGO_CLIENTE_REMESSA"));
        if (remessa.Existe() && remessa->FieldByName("TIPO").AsString() == "B" &&
            remessa->FieldByName("TIPO_MOTIVO").AsFloat() == 7)
            GrvRecusa("Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está \"NEGATIVADO - INATIVO NA "
                   "SEFAZ\"!",
                   vcl::mtError);
    }

    // 14. Customer of the agent.
    {
        GrvComando q({"SELECT /*PRG# 0263*/ * FROM KORVA_FIN.CLIENTE_REPRESENTANTE", " WHERE CODIGO_CLIENTE = :CLIENTE",
                   "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE"});
        q.Param("CLIENTE", GrvVal(ds, "CODIGO_CLIENTE")).Param("REPRESENTANTE", GrvVal(ds, "CODIGO_REPRESENTANTE"));
        if (!q.Existe()) GrvRecusa("Esse Cliente não é deste Representante!", vcl::mtError);
    }

    // 15. The price table's key from its number (0 when none matches).
    {
        GrvComando q({"SELECT /*PRG# 0263*/ T.sequencial_tabela_preco FROM korva_ven.tabela_preco T ",
                   " WHERE T.numero_tabela = :numero_tabela "});
        if (parametro("TABELA_PRECO_DESCENTRALIZADA") == 1) {
            q->SQL().Add(" AND T.codigo_empresa = :codigo_empresa ");
            q.Param("codigo_empresa", rtl::Variant(empresaQuery));
        }
        q->ParamByName("numero_tabela").SetAsString(GrvTxt(ds, "NUMERO_TABELA"));
        ds.FieldByName("SEQUENCIAL_TABELA_PRECO").SetAsFloat(q.Existe() ? q->Fields(0).AsFloat() : 0.0);
    }

    // 16. Blocked price table: its latest occurrence.
    {
        GrvComando q({" SELECT /*PRG# 0263*/ O.SITUACAO FROM KORVA_VEN.OCORRENCIA_TABELA_PRECO O ",
                   " WHERE O.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO",
                   "   AND O.DATA = (SELECT MAX(X.DATA) FROM KORVA_VEN.OCORRENCIA_TABELA_PRECO X",
                   "                  WHERE X.SEQUENCIAL_TABELA_PRECO = O.SEQUENCIAL_TABELA_PRECO)",
                   // two occurrences at one instant: the later one decides, as while typing
                   " ORDER BY O.ID_OCORRENCIA_TABELA_PRECO DESC"});
        q.Param("SEQUENCIAL_TABELA_PRECO", GrvVal(ds, "SEQUENCIAL_TABELA_PRECO"));
        if (q.Existe() && q->FieldByName("SITUACAO").AsString() == "B")
            GrvRecusa("Não é possível realizar esta operação com uma Tabela Bloqueada!", vcl::mtError);
    }

    // 17. A table the user chose must be the agent's or the customer's.
    if (d && d->B_TabelaPreco->Enabled()) {
        GrvComando q({" SELECT /*PRG #0263*/ 1 FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE TR ",
                   "  WHERE TR.SEQUENCIAL_TABELA_PRECO = :TABELA",
                   "    AND TR.CODIGO_REPRESENTANTE    = :REPRESENTANTE ",
                   "   UNION ALL                                         ",
                   " SELECT 1 FROM KORVA_FIN.CLIENTE_TABELA_PRECO CT     ",
                   "  WHERE CT.CODIGO_CLIENTE = :CLIENTE", "    AND CT.SEQUENCIAL_TABELA_PRECO = :TABELA"});
        q.Param("TABELA", GrvVal(ds, "SEQUENCIAL_TABELA_PRECO"))
            .Param("REPRESENTANTE", GrvVal(ds, "CODIGO_REPRESENTANTE"))
            .Param("CLIENTE", GrvVal(ds, "CODIGO_CLIENTE"));
        if (!q.Existe()) GrvRecusa("Essa Tabela de Preço não pertence a este Representante!", vcl::mtWarning);
    }

    // 18. The payment condition's key from its code.
    ds.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                        "CODIGO_CONDICAO_PAGAMENTO", "", rtl::Variant(GrvTxt(ds, "CODIGO_CONDICAO_PAGAMENTO"))));

    // 19. Condition allowed to the customer's situation, with instalments.
    {
        GrvComando q({"SELECT /*PRG# 0263*/ 1 ", "  FROM KORVA_FIN.CONDICAO_SITUACAO S, KORVA_FIN.CLIENTE C ",
                   " WHERE S.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO",
                   "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE    ",
                   "   AND C.CODIGO_CLIENTE = :CLIENTE",
                   "   AND EXISTS (SELECT 1 FROM KORVA_VEN.Parcela_Condicao A WHERE A.Sequencial_Condicao_Pagamento = "
                   "S.Sequencial_Condicao_Pagamento ) ",
                   "   AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = :CODIGO_EMPRESA) "});
        q->ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetAsFloat(GrvNum(ds, "SEQUENCIAL_CONDICAO_PAGAMENTO"));
        q.Param("CLIENTE", GrvVal(ds, "CODIGO_CLIENTE")).Param("CODIGO_EMPRESA", GrvVal(ds, "CODIGO_EMPRESA"));
        if (!q.Existe()) GrvRecusa("Esta Condição de Pagamento não é autorizada para este Cliente!", vcl::mtError);
    }

    // 20. Condition admitted by the price table's type (by its number).
    {
        GrvComando q({"SELECT /*PRG#270*/ 1 FROM DUAL WHERE " +
                   pedido_detalhe::CondicaoAdmitidaTabela(":NUMERO_TABELA", ":SEQUENCIAL_CONDICAO_PAGAMENTO")});
        q->ParamByName("NUMERO_TABELA").SetAsString(GrvTxt(ds, "NUMERO_TABELA"));
        q.Param("SEQUENCIAL_CONDICAO_PAGAMENTO", GrvVal(ds, "SEQUENCIAL_CONDICAO_PAGAMENTO"));
        if (!q.Existe())
            GrvRecusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", vcl::mtWarning);
    }

    // 21. Charge species, from the customer's or the agent's list.
    if (parametro("BUSCA_ESPECIE_COBRANCA_VENDA") == 0) {
        const bool doCliente = d && d->especie_pagamento_cliente != 0;
        GrvComando q(doCliente ? std::vector<std::string>{
                                  "SELECT /*PRG# 0263*/ * FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE",
                                  " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA", "   AND CODIGO_CLIENTE = :CLIENTE",
                                  "   AND KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, "
                                  ":SEQUENCIAL_CONDICAO_PAGAMENTO) = 1"}
                            : std::vector<std::string>{
                                  "SELECT /*PRG# 0263*/ * FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES",
                                  " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA",
                                  "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE",
                                  "   AND KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, "
                                  ":SEQUENCIAL_CONDICAO_PAGAMENTO) = 1"});
        q.Param("ID_ESPECIE_COBRANCA", GrvVal(ds, "ID_ESPECIE_COBRANCA"))
            .Param("SEQUENCIAL_CONDICAO_PAGAMENTO", GrvVal(ds, "SEQUENCIAL_CONDICAO_PAGAMENTO"));
        q.Param(doCliente ? "CLIENTE" : "REPRESENTANTE", GrvVal(ds, doCliente ? "CODIGO_CLIENTE" : "CODIGO_REPRESENTANTE"));
        if (!q.Existe()) {
            if (doCliente) {
                vcl::MessageDlg("Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a "
                                "Condição de Pagamento!",
                                vcl::mtError, {vcl::mbOK}, 0);
                d->DBEdit11->SetEnabled(true);
                d->DBEdit11->Color = vcl::clWhite;
                GrvFoca(d->DBEdit11);
                throw rtl::EAbort();
            }
            GrvRecusa("Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!",
                   vcl::mtError);
        }
    }

    // 22. Charge species and agent in the region.
    if (vFiltro_digitacao_pedido == "R") {
        Q_EspecieCobranca->Close();
        Q_EspecieCobranca->ParamByName("sequencial_regiao_venda").SetValue(GrvVal(ds, "SEQUENCIAL_REGIAO_VENDA"));
        Q_EspecieCobranca->ParamByName("id_especie_cobranca").SetAsFloat(0);
        Q_EspecieCobranca->Open();
        if (!Q_EspecieCobranca->IsEmpty()) {
            Q_EspecieCobranca->Close();
            Q_EspecieCobranca->ParamByName("id_especie_cobranca").SetAsFloat(GrvNum(ds, "ID_ESPECIE_COBRANCA"));
            Q_EspecieCobranca->Open();
            if (Q_EspecieCobranca->IsEmpty())
                GrvRecusa("Espécie de Cobrança não permitida para esta Região de Venda! ", vcl::mtError);
        }
        const bool todas = permissao("VISUALIZAR_PEDIDOS") != 0;
        std::vector<std::string> agente = {
            "SELECT /*PRG# 0263*/ DISTINCT E.CODIGO_ENTIDADE, E.FANTASIA",
            "        FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.ENTIDADE E,",
            todas ? "             KORVA_FIN.REGIAO_REPRESENTANTE RR, KORVA_FIN.REGIAO_VENDA RV"
                  : "             KORVA_FIN.REGIAO_USUARIO RU, KORVA_FIN.REGIAO_REPRESENTANTE RR, KORVA_FIN.REGIAO_VENDA RV",
            "       WHERE R.CODIGO_REPRESENTANTE = RR.CODIGO_REPRESENTANTE ",
            "         AND RR.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA ",
            "         AND R.ID_ENTIDADE = E.ID_ENTIDADE ",
            "         AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE ",
            "         AND RV.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA "};
        if (!todas) {
            agente.push_back("         AND RV.SEQUENCIAL_REGIAO_VENDA = RU.SEQUENCIAL_REGIAO_VENDA ");
            agente.push_back("         AND RU.USUARIO = USER ");
        }
        GrvComando q;
        for (const std::string& l : agente) q->SQL().Add(l);
        q.Param("CODIGO_ENTIDADE", GrvVal(ds, "CODIGO_ENTIDADE_REPRESENTANTE"))
            .Param("SEQUENCIAL_REGIAO_VENDA", GrvVal(ds, "SEQUENCIAL_REGIAO_VENDA"));
        if (todas) {
            if (!q.Existe()) GrvRecusa("Este agente não é permitido para a região do cliente!", vcl::mtInformation);
            if (permissao("VISUALIZAR_REGIOES") == 0) {
                GrvComando ru({" SELECT /*PRG# 0263*/ 1 ", "   FROM korva_fin.regiao_usuario ru ",
                            "  WHERE ru.sequencial_regiao_venda = :sequencial_regiao_venda ",
                            "    AND ru.usuario = TRIM(USER)"});
                ru.Param("sequencial_regiao_venda", GrvVal(ds, "SEQUENCIAL_REGIAO_VENDA"));
                if (!ru.Existe())
                    GrvRecusa("Região de Venda não permitida para o usuário!\rUsuário sem permissão de visualizar todas as "
                           "regiões de venda",
                           vcl::mtInformation);
            }
        } else if (!q.Existe()) {
            GrvRecusa("Este não é um agente válido ou \rRegião de Venda não permitida para o usuário! ",
                   vcl::mtInformation);
        }
    }

    // 23. Category allowed by the company's category filter.
    bool retornoTerceiro = false;
    {
        const int modo = static_cast<int>(
            U_KORVA::RetornaCampo("KORVA_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO", "CODIGO_EMPRESA", "",
                                  rtl::Variant(empresaLista))
                .AsInteger());
        GrvComando q;
        for (const std::string& l : GrvSqlCategoriaPermitida(modo)) q->SQL().Add(l);
        for (const char* p : {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "CODIGO_EMPRESA"})
            if (db::TParam* par = q->Params().FindParam(p)) par->SetValue(GrvVal(ds, p));
        if (!q.Existe())
            GrvRecusa(modo == 0   ? "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!"
                   : modo == 1 ? "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!"
                               : "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa "
                                 "do  Pedido!",
                   vcl::mtInformation);
        retornoTerceiro = q->FieldByName("RETORNO_BENEF_TERCEIRO").AsString() == "1";
    }

    // 24. Customer of the agent, and the third party's warehouse of a
    // return of goods processed by another firm.
    {
        GrvComando q({" SELECT /*PRG# 0263*/ E.CODIGO_ENTIDADE, E.FANTASIA, E.NOME, E.CPF_CNPJ",
                   "   FROM KORVA_FIN.CLIENTE C , KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E  ",
                   "  WHERE CR.Codigo_Cliente =  C.CODIGO_CLIENTE AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
                   "    AND C.ID_ENTIDADE = E.ID_ENTIDADE  AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE", "ORDER BY E.FANTASIA"});
        q.Param("CODIGO_REPRESENTANTE", GrvVal(ds, "CODIGO_REPRESENTANTE"))
            .Param("CODIGO_ENTIDADE", GrvVal(ds, "CODIGO_ENTIDADE_CLIENTE"));
        if (!q.Existe()) GrvRecusa("Este Cliente não pertence ao Agente informado! ", vcl::mtInformation);
        if (retornoTerceiro &&
            U_KORVA::RetornaCampo("KORVA_MAT.V_ALMOXARIFADO", "ID_ENTIDADE_RELACIONADA", "ID_ENTIDADE_RELACIONADA", "",
                                  q->FieldByName("CODIGO_ENTIDADE").Value())
                .IsNullOrEmpty())
            GrvRecusa("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro " +
                       q->FieldByName("CODIGO_ENTIDADE").AsString() + " - " + q->FieldByName("NOME").AsString(),
                   vcl::mtError);
    }

    // 25. The category of an order in expedition keeps its entry-consistency
    // setting.
    {
        const std::string situacao = GrvTxt(ds, "SITUACAO_PED");
        if (editando && (situacao == "Expedido" || situacao == "Em Expedição") &&
            GrvMudou(ds, "SEQUENCIAL_CATEGORIA_PEDIDO")) {
            const rtl::Variant anterior = ds.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").OldValue();
            const rtl::Variant nova = GrvVal(ds, "SEQUENCIAL_CATEGORIA_PEDIDO");
            auto consistencia = [](const rtl::Variant& categoria) {
                return U_KORVA::RetornaCampo("KORVA_VEN.CATEGORIA_PEDIDO", "gera_consistencia_entrada",
                                             "SEQUENCIAL_CATEGORIA_PEDIDO", "", categoria)
                    .AsInteger();
            };
            if (consistencia(anterior) != consistencia(nova))
                GrvRecusa("Não é permitido alterar a Categoria Pedido " + anterior.AsString() + " para categoria " +
                           nova.AsString() +
                           ", pois divergem no parâmetro Gera Consistência Entrada.\rInforme uma categoria com o "
                           "parâmetro Gera Consistência Entrada, parametrizado conforme a categoria anterior, ou caso "
                           "\rseja necessário gere um novo pedido com a categoria desejada, e transfira as caixas "
                           "expedidas pelo programa de \"Exportação Produtos Expedidos\".",
                       vcl::mtInformation);
        }
    }

    if (d) {
        // 26. Credit limit.
        const bool pergunta = inserindo ? GrvNum(ds, "VALOR_TOTAL") != 0
                                        : (GrvMudou(ds, "VALOR_TOTAL") || GrvMudou(ds, "CODIGO_CLIENTE") ||
                                           GrvMudou(ds, "SEQUENCIAL_CATEGORIA_PEDIDO"));
        if (pergunta && d->UltrapassouLimiteCredito(false, 0)) {
            vcl::Application->MessageBox("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !",
                                         ".:: Advertência ::.", vcl::MB_OK | vcl::MB_ICONEXCLAMATION);
            throw rtl::EAbort();
        }
        // 27. Limit per order.
        if (d->UltrapassouLimitePedido(0)) {
            vcl::Application->MessageBox("Valor do Pedido Ultrapassou o limite por pedido do Cliente !",
                                         ".:: Advertência ::.", vcl::MB_OK | vcl::MB_ICONEXCLAMATION);
            throw rtl::EAbort();
        }
        // 28. Discount ceilings; a ceiling of 0 is none.
        const struct {
            const char* campo;
            double teto;
            const char* texto;
        } tetos[] = {
            {"DESCONTO_PROMOCIONAL", d->promocional_ate,
             "O desconto promocional informado é maior que o desconto promocional máximo permitido."},
            {"DESCONTO_ESPECIAL", d->especial_ate,
             "O desconto especial informado é maior que o desconto especial máximo permitido."},
            {"DESCONTO_DUPLICATA", d->financeiro_ate,
             "O desconto financeiro informado é maior que o desconto financeiro máximo permitido."},
        };
        for (const auto& t : tetos)
            if (t.teto != 0 && GrvNum(ds, t.campo) > t.teto) GrvRecusa(t.texto, vcl::mtError);
        // 29. Delivery place of the detail's box.
        const rtl::Variant local = d->DBLookupComboBox2->KeyValue();
        if (!local.IsNullOrEmpty() && d->Q_LocalEntrega->Active()) {
            // The box's row is the one its key shows.
            d->Q_LocalEntrega->Locate("SEQUENCIAL_LOCAL_ENTREGA", local);
            ds.FieldByName("SEQUENCIAL_LOCAL_ENTREGA")
                .SetValue(d->Q_LocalEntrega->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Value());
        } else
            ds.FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Clear();
    }

    // 30. Commercial section: one of the customer's, or none.
    {
        GrvComando q({"select /*PRG #0263*/ count(1) secao from korva_ven.secao_comercial_cliente s ",
                   " where s.codigo_cliente = :codigo_cliente "});
        q.Param("codigo_cliente", GrvVal(ds, "CODIGO_CLIENTE"));
        q->Open();
        if (q->Fields(0).AsFloat() > 0 && !ds.FieldByName("ID_SECAO_COMERCIAL").IsNull()) {
            GrvComando s({"select /*PRG #0263*/ count(1) secao from korva_ven.secao_comercial_cliente s ",
                       " where s.codigo_cliente = :codigo_cliente ", "   and s.id_secao_comercial = :id_secao_comercial "});
            s.Param("codigo_cliente", GrvVal(ds, "CODIGO_CLIENTE")).Param("id_secao_comercial", GrvVal(ds, "ID_SECAO_COMERCIAL"));
            s->Open();
            if (s->Fields(0).AsFloat() == 0) GrvRecusa("Seção inválida para o cliente informado !", vcl::mtError);
        } else {
            ds.FieldByName("ID_SECAO_COMERCIAL").Clear();
        }
    }

    // 31. SUFRAMA registration still valid, for categories that check it.
    if (U_KORVA::RetornaCampo("korva_ven.categoria_pedido", "nvl(valida_suframa,0)", "sequencial_categoria_pedido", "",
                              GrvVal(ds, "SEQUENCIAL_CATEGORIA_PEDIDO"))
            .AsString() == "1") {
        GrvComando q({"SELECT c.suframa, trunc(c.data_validade_suframa)data_validade_suframa   FROM korva_fin.cliente c   "
                   "               WHERE c.codigo_cliente = :cliente"});
        q.Param("cliente", GrvVal(ds, "CODIGO_CLIENTE"));
        if (q.Existe() && !rtl::Trim(q->FieldByName("suframa").AsString()).empty()) {
            const db::TField& validade = q->FieldByName("data_validade_suframa");
            const rtl::TDateTime hoje = rtl::DateOf(U_KORVA::RetornaDataServidor());
            if (validade.IsNull() || hoje > validade.AsDateTime()) {
                vcl::MessageDlg("A data de validade SUFRAMA deste cliente venceu dia " +
                                    (validade.IsNull() ? std::string() : rtl::DateToStr(validade.AsDateTime())) +
                                    "!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não "
                                    "valide clientes suframa.",
                                vcl::mtError, {vcl::mbOK}, 0);
                if (d) d->Categoria_OK = false;
                throw rtl::EAbort();
            }
        }
    }

    // 32. A platform order already grouped by the order-grouping program.
    if (editando && !(d && d->modifica_item) && GrvNum(ds, "PEDIDO_PLATAFORMA") == 1 &&
        rtl::VarToStr(U_KORVA::RetornaConfiguracao("utiliza_pedido_plataforma")) == "1") {
        GrvComando q({"SELECT /*PRG #0263*/ V.* FROM ( ",
                   "SELECT (SELECT COUNT(1) FROM KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO I, KORVA_VEN.DISTRIBUICAO_PEDIDO D",
                   "         WHERE D.ID_DISTRIBUICAO_PEDIDO = I.ID_DISTRIBUICAO_PEDIDO",
                   "           AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) TEM_DISTRIBUICAO,",
                   "       (SELECT COUNT(1) FROM KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO I, KORVA_VEN.DISTRIBUICAO_PEDIDO D,",
                   "               KORVA_MAT.NOTA_SAIDA N",
                   "         WHERE D.ID_DISTRIBUICAO_PEDIDO = I.ID_DISTRIBUICAO_PEDIDO",
                   "           AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                   "           AND N.SEQUENCIAL_PEDIDO(+) = D.SEQUENCIAL_PEDIDO",
                   "           AND NVL(N.SITUACAO,'X') <> 'C' AND N.SEQUENCIAL_NOTA_SAIDA IS NOT NULL) TEM_NOTA",
                   "  FROM DUAL", "         )V  WHERE ((V.TEM_DISTRIBUICAO <> 0) AND (V.TEM_NOTA = 1))"});
        q.Param("SEQUENCIAL_PEDIDO", GrvVal(ds, "SEQUENCIAL_PEDIDO"));
        if (q.Existe())
            GrvRecusa("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!",
                   vcl::mtError);
    }

    // 33. An order billed with its NF-e transmitted keeps its status.
    if (editando && GrvMudou(ds, "SITUACAO")) {
        GrvComando q({"SELECT P.SITUACAO SIT_PEDIDO, N.SITUACAO SIT_NFE                          ",
                   "  FROM KORVA_VEN.PEDIDO P, KORVA_MAT.NOTA_SAIDA S, KORVA_NFE.NOTA_FISCAL N",
                   " WHERE S.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO", "   AND N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL",
                   "   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"});
        q.Param("SEQUENCIAL_PEDIDO", GrvVal(ds, "SEQUENCIAL_PEDIDO"));
        if (q.Existe() && q->FieldByName("SIT_PEDIDO").AsString() == "F" && q->FieldByName("SIT_NFE").AsString() != "D")
            GrvRecusa("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!", vcl::mtError);
    }

    // 34. Export port of an indirect export.
    if (d && d->Tab_Exp->TabVisible() && d->Q_Item_Pedido->Active() && !d->Q_Item_Pedido->IsEmpty()) {
        GrvComando c({"select nvl(venda_exportacao_indireta,0) venda_exportacao_indireta ",
                   "  from korva_ven.categoria_pedido", " where sequencial_categoria_pedido = :categoria"});
        c.Param("categoria", GrvVal(ds, "SEQUENCIAL_CATEGORIA_PEDIDO"));
        if (c.Existe() && c->Fields(0).AsFloat() > 0 && !ds.FieldByName("SEQUENCIAL_PORTO").IsNull()) {
            GrvComando p({"SELECT 1 FROM KORVA_VEN.PORTO WHERE SEQUENCIAL_PORTO = :SEQ"});
            p.Param("SEQ", GrvVal(ds, "SEQUENCIAL_PORTO"));
            if (!p.Existe()) {
                vcl::MessageDlg("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor "
                                "válido! Por favor verifique.",
                                vcl::mtWarning, {vcl::mbOK}, 0);
                d->PageControl1->SetActivePageIndex(5);
                GrvFoca(d->DBEdit14);
                throw rtl::EAbort();
            }
        }
    }

    // 35. The customer's taxpayer situation.
    const bool clienteMudou = GrvMudou(ds, "CODIGO_CLIENTE");
    if ((inserindo || clienteMudou || GrvMudou(ds, "SEQUENCIAL_CATEGORIA_PEDIDO")) && d &&
        d->ativaConsultaSEFAZ(GrvNum(ds, "SEQUENCIAL_CATEGORIA_PEDIDO"))) {
        const std::string letra = consultaSituacaoSefazCliente(GrvNum(ds, "CODIGO_CLIENTE"), empresaLista);
        ds.FieldByName("SITUACAO_SINTEGRA").SetAsString(letra);
        d->txtSituacaoConsultaSefaz->SetCaption(letra == "F"   ? "HABILITADO PELO USUÁRIO"
                                                : letra == "H" ? "HABILITADO"
                                                : letra == "B" ? "NÃO HABILITADO - VENDA BLOQUEADA!"
                                                               : "Não foi possível consultar...");
        d->btnHabilitaPedido->SetEnabled(letra == "N");
    } else if (clienteMudou) {
        // The letter was the previous customer's answer: the order starts
        // as a new order of this customer would.
        ds.FieldByName("SITUACAO_SINTEGRA").Clear();
        GrvSintegraPadrao(ds);
    }

    // 36. The remittance customer's situation.
    if (inserindo || GrvMudou(ds, "CODIGO_CLIENTE_REMESSA") || GrvMudou(ds, "SEQUENCIAL_CATEGORIA_PEDIDO"))
        ConsultaClienteNotaRemessaSituacaoSEFAZ();

    // 37. Re-billed orders of a list by sales team need their team.
    marcaOrigemRefaturamento(ds);
    if (vFiltro_digitacao_pedido == "E" && GrvTxt(ds, "ORIGEM") == "R" && ds.FieldByName("CODIGO_EQUIPE_VENDA").IsNull())
        GrvRecusa("Atenção! Informe a Equipe de Venda!", vcl::mtWarning);

    // 38. The commercial agreement's discount.
    if (inserindo || GrvMudou(ds, "CODIGO_EMPRESA") || GrvMudou(ds, "CODIGO_CLIENTE") || GrvMudou(ds, "CODIGO_REPRESENTANTE") ||
        GrvMudou(ds, "ID_ESPECIE_COBRANCA") || GrvMudou(ds, "SEQUENCIAL_CONDICAO_PAGAMENTO") || GrvMudou(ds, "ID_SECAO_COMERCIAL")) {
        Q_AcordoComercial->Close();
        for (auto [p, c] : {std::pair{"codigo_empresa", "CODIGO_EMPRESA"}, {"codigo_cliente", "CODIGO_CLIENTE"},
                            {"codigo_representante", "CODIGO_REPRESENTANTE"},
                            {"seq_especie_cobranca", "ID_ESPECIE_COBRANCA"},
                            {"seq_condicao_pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"}}) {
            Q_AcordoComercial->ParamByName(p).DataType = db::ftFloat;
            Q_AcordoComercial->ParamByName(p).SetValue(GrvVal(ds, c));
        }
        Q_AcordoComercial->ParamByName("id_secao_comercial").SetAsFloat(GrvNum(ds, "ID_SECAO_COMERCIAL"));
        Q_AcordoComercial->Open();
        const bool acordo = !Q_AcordoComercial->IsEmpty();
        ds.FieldByName("CONDICAO_DESCONTO_VALOR")
            .SetValue(acordo ? Q_AcordoComercial->FieldByName("condicao_desconto_valor").Value() : rtl::Variant());
        ds.FieldByName("CONDICAO_DESCONTO_ACRESCER")
            .SetValue(acordo ? Q_AcordoComercial->FieldByName("condicao_desconto_acrescer").Value() : rtl::Variant());
    }

    // 39. The return invoice the category requires.
    if (ds.FieldByName("NOTA_DEVOLUCAO").IsNull() && d && d->pnlNotaDevolucao->Visible()) {
        vcl::MessageDlg("Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor verifique!",
                        vcl::mtError, {vcl::mbOK}, 0);
        GrvFoca(d->DBNotaDevolucao);
        throw rtl::EAbort();
    }

    // 40. Sales sector of the region; a region without one fails the save
    // with the conversion error.
    if (GrvNum(ds, "SEQUENCIAL_REGIAO_VENDA") != 0)
        ds.FieldByName("SEQUENCIAL_SETOR_VENDA")
            .SetAsFloat(U_KORVA::RetornaCampo("KORVA_FIN.REGIAO_VENDA", "SEQUENCIAL_SETOR_VENDA", "SEQUENCIAL_REGIAO_VENDA",
                                              "", GrvVal(ds, "SEQUENCIAL_REGIAO_VENDA"))
                            .AsFloat());

    // 41. Store-chain distribution switched off: its rows go, in the save.
    {
        const double anterior = inserindo ? 0.0 : [&] {
            const rtl::Variant v = ds.FieldByName("DISTRIBUICAO_REDE").OldValue();
            return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
        }();
        if (GrvNum(ds, "DISTRIBUICAO_REDE") == 0 && anterior == 1) {
            GrvComando del({"DELETE FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE ",
                         " WHERE SEQUENCIAL_ITEM_PEDIDO  IN (SELECT IT.SEQUENCIAL_ITEM_PEDIDO ",
                         "                                     FROM KORVA_VEN.ITEM_PEDIDO IT",
                         "                                    WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"});
            del.Param("SEQUENCIAL_PEDIDO", GrvVal(ds, "SEQUENCIAL_PEDIDO"));
            del->ExecSQL();
        }
    }

    // 42. Delivery date required by the export layouts 3 and 5.
    {
        const std::string layout = Q_Parametros->IsEmpty() ? "" : Q_Parametros->FieldByName("LAYOUT_EXPORTACAO_DADOS").AsString();
        if ((layout == "3" || layout == "5") && ds.FieldByName("DATA_ENTREGA").IsNull()) {
            vcl::MessageDlg("É necessário informar a data de entrega!", vcl::mtInformation, {vcl::mbOK}, 0);
            if (d) {
                d->CheckBox1->SetChecked(true);
                GrvFoca(d->DedureDBDateTimeEdit1);
            }
            throw rtl::EAbort();
        }
    }

    // 43-44. Customer and agent active, each only when the order has one;
    // a code without its row fails the save with the conversion error.
    auto ativa = [&](const char* tabela, const char* chave, const char* campo, const char* texto) {
        if (GrvNum(ds, campo) == 0) return;
        const rtl::Variant entidade = U_KORVA::RetornaCampo(tabela, "id_entidade", chave, "", GrvVal(ds, campo));
        if (U_KORVA::EntidadeAtiva(rtl::StrToFloat(rtl::VarToStr(entidade))) == 0) GrvRecusa(texto, vcl::mtError);
    };
    ativa("korva_fin.cliente", "codigo_cliente", "CODIGO_CLIENTE",
          "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    ativa("korva_fin.representante", "codigo_representante", "CODIGO_REPRESENTANTE",
          "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");

    // 45. Freight charged to the customer only for modalities 0 and 3.
    {
        const double modalidade = GrvNum(ds, "CODIGO_MODALIDADE_FRETE");
        if (modalidade != 0 && modalidade != 3 && GrvNum(ds, "COBRAR_FRETE_VENDA") == 1)
            GrvRecusa("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ", vcl::mtError);
    }
}

void TF_DigitacaoPedido::MainTableAfterPost(db::TDataSet& ds) {
    if (!vSelecao) {
        TF_EntryGrid5::MainTableAfterPost(ds);
        if (TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe) {
            // Once saved, an order keeps its price table on this screen.
            d->DBEdit5->SetEnabled(false);
            d->DBEdit5->Color = vcl::clBtnFace;
            d->B_TabelaPreco->SetEnabled(false);
            if (d->CheckBox1->Checked()) {
                // The delivery-date limit, in business days or calendar days.
                const double dias = Q_Parametros->IsEmpty() ? 0.0 : Q_Parametros->FieldByName("DIAS_MAXIMO_ENTREGA").AsFloat();
                const bool uteis =
                    !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("TIPO_DIAS_MAXIMO_ENTREGA").AsString() == "U";
                const rtl::TDateTime emissao = ds.FieldByName("DATA_EMISSAO").AsDateTime();
                rtl::TDateTime limite = emissao;
                if (uteis) {
                    for (int i = 0; i < static_cast<int>(dias); ++i) {
                        GrvComando q({"select korva_fin.pkg_financeiro.vencimento_prorrogado(:codigo_empresa, :data) data "
                                   "from dual"});
                        q.Param("codigo_empresa", GrvVal(ds, "CODIGO_EMPRESA"));
                        q->ParamByName("data").DataType = db::ftDateTime;
                        q->ParamByName("data").SetAsDateTime(limite + 1);
                        q->Open();
                        limite = q->Fields(0).AsDateTime();
                    }
                } else {
                    limite = emissao + dias;
                }
                // An empty delivery date counts as one before any emission.
                const rtl::TDateTime entrega =
                    ds.FieldByName("DATA_ENTREGA").IsNull() ? rtl::TDateTime(0.0) : ds.FieldByName("DATA_ENTREGA").AsDateTime();
                if (entrega > limite || emissao > entrega)
                    GrvRecusa("Data de Entrega ultrapassou o limite permitido de " + rtl::FloatToStr(dias) + " dias" +
                               (uteis ? " úteis" : "") +
                               "! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!",
                           vcl::mtError);
            } else if (!GrvFoca(d->DBEdit1) && !GrvFoca(d->dbEquipeVenda) && !GrvFoca(d->Panel_AgenteCliente)) {
                GrvFoca(d->PageControl1);
            }
        }
    }
    vSelecao = false;
    vValidouDuplicidadePedido = false;
}
