// The order detail's terms: category, price table, payment condition and
// payment species, each with its lookup, the checks and defaults of its
// exit, and the automatic first item of a new order whose header became
// complete.
#include <cmath>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace pedido_detalhe {

std::string CondicaoAdmitidaTabela(const std::string& Numero, const std::string& Condicao) {
    return "(EXISTS (SELECT 1 FROM KORVA_VEN.TABELA_PRECO TP, KORVA_VEN.TABELA_PRECO_CONDICAO TPC"
           " WHERE TP.TIPO_PRECO = 'CA' AND TP.NUMERO_TABELA = " + Numero +
           " AND TPC.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO"
           " AND TPC.SEQUENCIAL_CONDICAO_PAGAMENTO = " + Condicao + ")"
           " OR EXISTS (SELECT 1 FROM KORVA_VEN.TABELA_PRECO TP, KORVA_VEN.ITEM_PRECO IP"
           " WHERE TP.TIPO_PRECO = 'CO' AND TP.NUMERO_TABELA = " + Numero +
           " AND IP.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO"
           " AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = " + Condicao + ")"
           " OR EXISTS (SELECT 1 FROM KORVA_VEN.TABELA_PRECO TP"
           " WHERE TP.TIPO_PRECO = 'UN' AND TP.NUMERO_TABELA = " + Numero + "))";
}

std::string TextoMinimoParcela(const std::string& valida, const std::string& valor) {
    return valida == "1" ? rtl::FormatFloat(",0.00", rtl::StrToFloatDef(valor, 0)) : "Não há";
}

}  // namespace pedido_detalhe

namespace {

using namespace pedido_detalhe;


// A code of the order as the lookups write it: its text as an integer, 0
// when it is not one.
std::string InteiroDoTexto(db::TDataSet* ds, const char* campo) {
    return std::to_string(rtl::StrToIntDef(rtl::Trim(ds->FieldByName(campo).AsString()), 0));
}

// The species' description, type and minimum-instalment text into the order.
void CopiaDadosEspecie(db::TDataSet* pedido, db::TParams& dados) {
    pedido->FieldByName("DESCRICAO_ESPECIE_COBRANCA").SetAsString(dados.ParamByName("DESCRICAO").AsString());
    pedido->FieldByName("TIPO_ESPECIE_COBRANCA").SetAsString(dados.ParamByName("TIPO").AsString());
    pedido->FieldByName("DESCR_VALOR_MIN_PARCELA")
        .SetAsString(TextoMinimoParcela(dados.ParamByName("VALIDA_MINIMO_PARCELAS").AsString(),
                                        dados.ParamByName("VALOR_MINIMO_PARCELA").AsString()));
}

bool Existe(db::TQuery& q) {
    q.Open();
    return !q.IsEmpty();
}

}  // namespace

// ---- the automatic first item -------------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::CabecalhoCompleto() const {
    return Inserindo() && Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK &&
           CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK;
}

bool TF_DigitacaoPedidoDetalhe::PrimeiroItemAutomatico() {
    if (!CabecalhoCompleto()) return false;
    B_Adiciona->Click();
    if (Lista()->origem == "BO") {
        gbAdicionaItensBO->SetVisible(true);
        IncluirProdutoBoletim1->SetVisible(true);
        IncluirProdutoComposicao1->SetVisible(true);
        U_KORVA::HabilitaControles(gbAdicionaItensBO, Texto(MainTable, "SITUACAO_PED") != "Faturado");
    }
    return true;
}

// ---- category ---------------------------------------------------------------------------------------------------

std::string TF_DigitacaoPedidoDetalhe::SqlCategoriasPedido(bool Pesquisa, double Codigo) {
    const std::string representante = InteiroDoTexto(MainTable, "CODIGO_REPRESENTANTE");
    const std::string cliente = InteiroDoTexto(MainTable, "CODIGO_CLIENTE");
    const int modo = vFiltroCategoriaVenda;
    const bool ambos = modo == 2 || modo == 3;
    auto parte = [&](bool doRepresentante) {
        std::string s = "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", "
                        "NVL(L.\"DEFAULT\", 0) \"Padrão\"";
        // The category's own default orders the list: both lists show it as
        // "Principal", a single list's lookup names its columns without it.
        if (ambos)
            s += std::string(", NVL(CP.CATEGORIA_DEFAULT, 0) \"Principal\", '") + (doRepresentante ? "R" : "C") +
                 "' TIPO";
        else
            s += ", NVL(CP.CATEGORIA_DEFAULT, 0) CATEGORIA_DEFAULT";
        if (!Pesquisa) s += ", NVL(CP.FATURAMENTO_PRODUTO_FALTA, 0) FATURAMENTO_PRODUTO_FALTA";
        s += doRepresentante ? " FROM KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE L"
                               " WHERE L.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
                               " AND L.CODIGO_REPRESENTANTE = " + representante
                             : " FROM KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE L"
                               " WHERE L.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
                               " AND L.CODIGO_CLIENTE = " + cliente;
        // The lookup offers and the exit accepts active categories only; the
        // default proposed on leaving the customer counts every linked one.
        if (Pesquisa || Codigo != 0) s += " AND cp.ativa = 1";
        if (Pesquisa)
            s += " AND ((CP.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA CE"
                 " WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = " +
                 Inteiro(Campo(MainTable, "CODIGO_EMPRESA")) + ")) OR NVL(CP.PERMISSAO_EMPRESA, 0) = 0)";
        if (Codigo != 0) s += " AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = " + Inteiro(Codigo);
        return s;
    };
    const std::string contagem = Pesquisa ? "" : ", COUNT(DISTINCT X.\"Código\") OVER() CATEGORIA_PEDIDO";
    if (!ambos) {
        const char* colunas = Pesquisa ? "X.\"Código\", X.\"Descrição\", X.\"Padrão\"" : "X.*";
        return std::string("SELECT /*PRG#270*/ ") + colunas + contagem + " FROM (" + parte(modo == 0) +
               ") X ORDER BY X.\"Padrão\" DESC, X.CATEGORIA_DEFAULT DESC";
    }
    return "SELECT /*PRG#270*/ DISTINCT X.*" + contagem + " FROM (" + parte(true) + " UNION ALL " + parte(false) +
           ") X ORDER BY X.TIPO " + (modo == 2 ? "DESC" : "ASC") + ", X.\"Padrão\" DESC, X.\"Principal\" DESC";
}

void TF_DigitacaoPedidoDetalhe::B_CategoriaClick(rtl::TObject* Sender) {
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
    const rtl::Variant v = Pesquisa(SqlCategoriasPedido(true, 0), 1, 2, 3);
    if (v.IsNullOrEmpty()) return;
    EditaCabecalho();
    MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(v);
    DBEdit3Exit(Sender);
}

void TF_DigitacaoPedidoDetalhe::DBEdit3Exit(rtl::TObject*) {
    // 1.
    if (rtl::Trim(DBEdit3->Text()).empty()) {
        if (Editando()) MainTable->FieldByName("DESCRICAO_CATEGORIA").Clear();
        return;
    }
    // 2.
    const double categoria = Campo(MainTable, "SEQUENCIAL_CATEGORIA_PEDIDO");
    if (categoria != 0 && U_KORVA::RegistroAlterado(MainTable)) {
        ConfiguraAbasCategoria();
        MainTable->FieldByName("DESCRICAO_CATEGORIA")
            .SetAsString(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO",
                                                             "SEQUENCIAL_CATEGORIA_PEDIDO", "ativa = 1",
                                                             rtl::Variant(categoria))));
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText(SqlCategoriasPedido(false, categoria));
        q.Open();
        Categoria_OK = !q.IsEmpty();
        // The category's tolerance and blocking change the credit figures.
        atualizaCreditoCliente();
        if (q.IsEmpty() || Campo(&q, "FATURAMENTO_PRODUTO_FALTA") != 1) {
            DefineCampo("NOTA_DEVOLUCAO", rtl::Null);
            pnlNotaDevolucao->SetVisible(false);
            NotaDevolucao_Ok = true;
        } else {
            pnlNotaDevolucao->SetVisible(true);
            NotaDevolucao_Ok = false;
        }
        if (q.IsEmpty()) {
            vcl::MessageDlg("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou "
                            "Representante, ou se está ativa!",
                            vcl::mtWarning, {vcl::mbOK}, 0);
            if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
            throw rtl::EAbort();
        }
        Q_Categoria->Close();
        Q_Categoria->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(categoria);
        Q_Categoria->Open();
        gbConsultaSefaz->SetVisible(ativaConsultaSEFAZ(categoria));
        PrimeiroItemAutomatico();
    }
    // 3. Every category typed.
    ExibeNumeroNotaReservada();
    AjustaAlturaPaineisCabecalho();
    if (Campo(Lista()->Q_Parametros, "BUSCA_ESPECIE_COBRANCA_VENDA") == 1 && U_KORVA::RegistroAlterado(MainTable)) {
        // The species lists are keyed by the customer's own code.
        const double especie = buscaEspecieCobrancaPadrao(
            Campo(MainTable, "SEQUENCIAL_CONDICAO_PAGAMENTO"), rtl::StrToFloatDef(rtl::Trim(DBEdit3->Text()), 0),
            Campo(MainTable, "CODIGO_CLIENTE"), Campo(MainTable, "CODIGO_EMPRESA"));
        DefineCampo("ID_ESPECIE_COBRANCA", rtl::Variant(especie));
        DefineCampo("DESCRICAO_ESPECIE_COBRANCA",
                    U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", "",
                                          rtl::Variant(especie)));
        DBEdit11->ReadOnly = true;
        B_EspeciePagamento->SetEnabled(false);
    }
}

void TF_DigitacaoPedidoDetalhe::DBEdit3KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3(Key, B_Categoria);
}

// ---- price table ----------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const std::string& pTipo, std::string& Sql) {
    db::TQuery* q = Q_VerificaTabelaPrecoCliente;
    q->Close();
    q->ParamByName("CODIGO_CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
    q->Open();
    if (!q->IsEmpty()) {
        Sql = rtl::StringReplace(rtl::UpperCase(q->SQL().Text()), ":CODIGO_CLIENTE",
                                 Inteiro(Campo(MainTable, "CODIGO_CLIENTE")), rtl::rfReplaceAll);
        return;
    }
    Sql = pTipo == "L" ? "SELECT T.descricao \"Descrição\", T.Numero_Tabela \"Número\""
                       : "SELECT T.descricao, T.numero_tabela, T.sequencial_tabela_preco, T.variacao_unidade_vendida, "
                         "T.tipo_qtde_negociada";
    Sql += " FROM KORVA_VEN.Tabela_Preco T, KORVA_VEN.Tabela_Preco_Representante TR"
           " WHERE TR.Sequencial_Tabela_preco = T.Sequencial_Tabela_preco"
           " AND TR.Codigo_Representante = " + Inteiro(Campo(MainTable, "CODIGO_REPRESENTANTE")) +
           " AND T.Cancelado <> 1";
    if (Campo(Lista()->Q_Parametros, "TABELA_PRECO_DESCENTRALIZADA") == 1)
        Sql += " AND T.Codigo_Empresa = " + Inteiro(Numero(EmpresaLista()));
}

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick(rtl::TObject* Sender) {
    if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
    std::string sql;
    alimentaSqlTabelaPreco("L", sql);
    const rtl::Variant v = Pesquisa(sql, 2, 1, 3);
    if (v.IsNullOrEmpty()) return;
    EditaCabecalho();
    MainTable->FieldByName("NUMERO_TABELA").SetValue(v);
    DBEdit5Exit(Sender);
}

void TF_DigitacaoPedidoDetalhe::DBEdit5Exit(rtl::TObject*) {
    TF_DigitacaoPedido* lista = Lista();
    // 1.
    if (rtl::Trim(DBEdit5->Text()).empty()) {
        if (Editando()) MainTable->FieldByName("DESCRICAO_TABELA_PRECO").Clear();
        return;
    }
    const std::string numero = rtl::Trim(Texto(MainTable, "NUMERO_TABELA"));
    if (numero.empty() || rtl::StrToFloatDef(numero, 0) == 0 || !U_KORVA::RegistroAlterado(MainTable)) return;
    const bool descentralizada = Campo(lista->Q_Parametros, "TABELA_PRECO_DESCENTRALIZADA") == 1;
    const rtl::Variant empresaLista = EmpresaLista();

    // 2.1 A table whose latest occurrence blocked it. Only the occurrences of
    // the typed table count: another table's on the same day decides nothing.
    {
        db::TQuery q(nullptr);
        Sql(q, {"SELECT /*PRG#270*/ O.SITUACAO", "  FROM KORVA_VEN.OCORRENCIA_TABELA_PRECO O, KORVA_VEN.TABELA_PRECO T",
                " WHERE O.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO",
                "   AND T.NUMERO_TABELA = :NUMERO_TABELA",
                "   AND O.DATA = (SELECT MAX(O2.DATA)",
                "                   FROM KORVA_VEN.OCORRENCIA_TABELA_PRECO O2, KORVA_VEN.TABELA_PRECO T2",
                "                  WHERE O2.SEQUENCIAL_TABELA_PRECO = T2.SEQUENCIAL_TABELA_PRECO",
                "                    AND T2.NUMERO_TABELA = :NUMERO_TABELA)",
                " ORDER BY O.ID_OCORRENCIA_TABELA_PRECO DESC"});
        q.ParamByName("NUMERO_TABELA").SetAsString(numero);
        q.Open();
        if (!q.IsEmpty() && Texto(&q, "SITUACAO") == "B") {
            vcl::MessageDlg("Não é possível realizar esta operação com uma Tabela Bloqueada!", vcl::mtWarning,
                            {vcl::mbOK}, 0);
            if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
            throw rtl::EAbort();
        }
    }

    // 2.2 The table must be the customer's, or the representative's for a
    // customer without tables of its own.
    db::TQuery t(nullptr);
    {
        const char* colunas =
            "SELECT /*PRG#270*/ T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA, "
            "NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA";
        const std::string empresa = descentralizada ? "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA" : "";
        t.SetDatabaseName("Data_Base");
        t.SQL().Add(colunas);
        t.SQL().Add("  FROM KORVA_VEN.TABELA_PRECO T, KORVA_VEN.TABELA_PRECO_REPRESENTANTE TR");
        t.SQL().Add(" WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO");
        t.SQL().Add("   AND TR.CODIGO_REPRESENTANTE = :REPRESENTANTE");
        t.SQL().Add("   AND T.NUMERO_TABELA = :NUMERO_TABELA");
        t.SQL().Add("   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE_TABELA_PRECO CT WHERE CT.CODIGO_CLIENTE = :CLIENTE)");
        t.SQL().Add(empresa);
        t.SQL().Add("UNION ALL");
        t.SQL().Add(colunas);
        t.SQL().Add("  FROM KORVA_VEN.TABELA_PRECO T, KORVA_FIN.CLIENTE_TABELA_PRECO CT");
        t.SQL().Add(" WHERE CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO");
        t.SQL().Add("   AND CT.CODIGO_CLIENTE = :CLIENTE");
        t.SQL().Add("   AND T.NUMERO_TABELA = :NUMERO_TABELA");
        t.SQL().Add(empresa);
        t.ParamByName("REPRESENTANTE").SetValue(MainTable->FieldByName("CODIGO_REPRESENTANTE").Value());
        t.ParamByName("CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
        t.ParamByName("NUMERO_TABELA").SetAsString(numero);
        if (descentralizada) t.ParamByName("CODIGO_EMPRESA").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
        t.Open();
        if (t.IsEmpty()) {
            vcl::MessageDlg("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", vcl::mtWarning,
                            {vcl::mbOK}, 0);
            if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
            throw rtl::EAbort();
        }
    }

    // 2.3 The product-mix mode of the table.
    auto modo = [&](db::TDataSet& d) {
        const std::string tipo = Texto(&d, "TIPO_QTDE_NEGOCIADA");
        const double variacao = Campo(&d, "VARIACAO_UNIDADE_VENDIDA");
        lista->vExibirQtdeNegociadaMixProduto = tipo == "P" && variacao == 1;
        lista->vQtdeNegociadaPorItem = tipo == "I" && variacao == 1;
        MainTable->FieldByName("VARIACAO_UNIDADE_VENDIDA").SetAsFloat(variacao);
        MainTable->FieldByName("TIPO_QTDE_NEGOCIADA").SetAsString(tipo);
        cxGridItensDBTVUNIDADES_VENDIDAS->Visible = variacao > 0;
        cxGridItensDBTVPRECO_MINIMO->Visible = variacao > 0;
    };
    MainTable->FieldByName("TIPO_PRECO").SetValue(t.FieldByName("TIPO_PRECO").Value());
    modo(t);

    // 2.4 Description; in companies of country 5860 with the table's currency.
    const bool paraguai = rtl::VarToStr(U_KORVA::RetornaConfiguracao("codigo_pais_empresa")) == "5860";
    const std::string condicao =
        (!descentralizada && !paraguai) ? "" : "CODIGO_EMPRESA = " + Inteiro(Numero(empresaLista));
    MainTable->FieldByName("DESCRICAO_TABELA_PRECO")
        .SetAsString(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_VEN.TABELA_PRECO", "DESCRICAO", "NUMERO_TABELA",
                                                         condicao, rtl::Variant(numero))));
    if (paraguai) {
        db::TQuery i(nullptr);
        Sql(i, {"SELECT /*PRG#270*/ I.DESCRICAO, I.CODIGO_INDICE, NVL(P.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA,",
                "       NVL(P.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA",
                "  FROM KORVA_VEN.TABELA_PRECO P, KORVA_FIN.INDICE I", " WHERE I.CODIGO_INDICE = P.CODIGO_INDICE",
                "   AND P.NUMERO_TABELA = :NUMERO_TABELA", "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
        i.ParamByName("NUMERO_TABELA").SetAsString(numero);
        i.ParamByName("CODIGO_EMPRESA").SetValue(empresaLista);
        i.Open();
        U_DigitacaoPedidoDetalhe::vIndiceMoedaPedido = i.IsEmpty() ? 0 : Campo(&i, "CODIGO_INDICE");
        if (!i.IsEmpty()) {
            MainTable->FieldByName("DESCRICAO_TABELA_PRECO")
                .SetAsString(Texto(MainTable, "DESCRICAO_TABELA_PRECO") + " - " + Texto(&i, "DESCRICAO"));
            modo(i);
        }
    }

    // 2.5
    TabelaPreco_OK = true;
    atualizaPainelMixProduto();
    PrimeiroItemAutomatico();
}

void TF_DigitacaoPedidoDetalhe::DBEdit5KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3(Key, B_TabelaPreco);
}

// ---- payment condition ----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick(rtl::TObject* Sender) {
    if (DBEdit6->CanFocus()) DBEdit6->SetFocus();
    const std::string sql =
        "SELECT /*PRG#270*/ DISTINCT P.Descricao \"Descrição\", P.Codigo_Condicao_Pagamento \"Código\""
        " FROM KORVA_VEN.Condicao_Pagamento P, KORVA_FIN.Condicao_Situacao S, KORVA_FIN.Cliente C"
        " WHERE S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento"
        " AND C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente"
        " AND C.Codigo_Cliente = " + rtl::QuotedStr(Texto(MainTable, "CODIGO_CLIENTE")) +
        " AND EXISTS (SELECT 1 FROM KORVA_VEN.Parcela_Condicao PC"
        " WHERE PC.Codigo_Condicao_Pagamento = P.Codigo_Condicao_Pagamento)"
        " AND (S.codigo_empresa IS NULL OR S.codigo_empresa = " + rtl::QuotedStr(Texto(MainTable, "CODIGO_EMPRESA")) +
        ") AND " + CondicaoAdmitidaTabela(rtl::QuotedStr(Texto(MainTable, "NUMERO_TABELA")),
                                         "P.Sequencial_Condicao_Pagamento") +
        " ORDER BY 1";
    const rtl::Variant v = Pesquisa(sql, 2, 1, 3);
    if (v.IsNullOrEmpty()) return;
    EditaCabecalho();
    MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO").SetValue(v);
    DBEdit6Exit(Sender);
}

void TF_DigitacaoPedidoDetalhe::DBEdit6Exit(rtl::TObject*) {
    // 1.
    if (rtl::Trim(DBEdit6->Text()).empty()) {
        if (Editando()) {
            MainTable->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO").Clear();
            MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
        }
        return;
    }
    // 2. A code "0" that does not exist is ignored.
    const std::string codigo = rtl::Trim(Texto(MainTable, "CODIGO_CONDICAO_PAGAMENTO"));
    const rtl::Variant sequencial = U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                                          "CODIGO_CONDICAO_PAGAMENTO", "", rtl::Variant(codigo));
    if (codigo.empty() || (sequencial.IsNullOrEmpty() && codigo == "0")) return;
    if (!U_KORVA::RegistroAlterado(MainTable)) return;

    // 2.1
    MainTable->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")
        .SetAsString(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "DESCRICAO",
                                                         "CODIGO_CONDICAO_PAGAMENTO", "", rtl::Variant(codigo))));
    MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetValue(sequencial);

    // 2.2 Allowed by the customer's situation, with instalments.
    {
        db::TQuery q(nullptr);
        Sql(q, {"SELECT /*PRG#270*/ 1", "  FROM KORVA_FIN.CONDICAO_SITUACAO S, KORVA_FIN.CLIENTE C",
                " WHERE S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE",
                "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE",
                "   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO",
                "   AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
                "   AND EXISTS (SELECT 1 FROM KORVA_VEN.PARCELA_CONDICAO PC",
                "                WHERE PC.CODIGO_CONDICAO_PAGAMENTO = :CODIGO_CONDICAO_PAGAMENTO)"});
        q.ParamByName("CODIGO_CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
        q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetValue(sequencial);
        q.ParamByName("CODIGO_EMPRESA").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
        q.ParamByName("CODIGO_CONDICAO_PAGAMENTO").SetAsString(codigo);
        if (!Existe(q)) {
            vcl::MessageDlg("Esta Condição de Pagamento não é autorizada para este Cliente!", vcl::mtError, {vcl::mbOK}, 0);
            throw rtl::EAbort();
        }
    }
    // 2.3
    {
        db::TQuery q(nullptr);
        Sql(q, {"SELECT /*PRG#270*/ 1", "  FROM KORVA_VEN.PARCELA_CONDICAO PC, KORVA_VEN.CONDICAO_PAGAMENTO CP",
                " WHERE PC.CODIGO_CONDICAO_PAGAMENTO = CP.CODIGO_CONDICAO_PAGAMENTO",
                "   AND CP.CODIGO_CONDICAO_PAGAMENTO = :CODIGO_CONDICAO_PAGAMENTO"});
        q.ParamByName("CODIGO_CONDICAO_PAGAMENTO").SetAsString(codigo);
        if (!Existe(q)) {
            vcl::MessageDlg("Esta Condição de Pagamento não possui parcelas cadastradas !", vcl::mtWarning, {vcl::mbOK},
                            0);
            throw rtl::EAbort();
        }
    }
    // 2.4
    {
        db::TQuery q(nullptr);
        Sql(q, {"SELECT /*PRG#270*/ 1 FROM DUAL WHERE "});
        q.SQL().Add(CondicaoAdmitidaTabela(":NUMERO_TABELA", ":SEQUENCIAL_CONDICAO_PAGAMENTO"));
        q.ParamByName("NUMERO_TABELA").SetAsString(Texto(MainTable, "NUMERO_TABELA"));
        q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetValue(sequencial);
        if (!Existe(q)) {
            vcl::MessageDlg("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
                            vcl::mtWarning, {vcl::mbOK}, 0);
            throw rtl::EAbort();
        }
    }
    // 2.5-2.6 The discounts and the credit figures follow the condition.
    CondicaoPagamento_OK = true;
    PrimeiroItemAutomatico();
    Visualiza_Descontos();
    atualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::DBEdit6KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3(Key, B_CondicaoPagamento);
}

// ---- payment species ------------------------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::CopiaEspecieCobranca(double IdEspecie) {
    auto dados = U_KORVA::RetornaCampos("KORVA_FIN.ESPECIE_COBRANCA",
                                        "DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA",
                                        "ID_ESPECIE_COBRANCA", "", rtl::Variant(IdEspecie));
    if (!dados) return false;
    MainTable->FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(IdEspecie);
    CopiaDadosEspecie(MainTable, *dados);
    return true;
}

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick(rtl::TObject* Sender) {
    if (DBEdit11->CanFocus()) DBEdit11->SetFocus();
    if (Campo(Lista()->Q_Parametros, "BUSCA_ESPECIE_COBRANCA_VENDA") != 0) return;
    const bool porCliente = especie_pagamento_cliente != 0;
    std::string sql =
        "SELECT /*PRG#270*/ DISTINCT E.Descricao \"Descrição\", E.id_especie_cobranca \"Código\", "
        "DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', "
        "'CT', 'Cartão de Crédito', E.TIPO) \"Tipo\" FROM KORVA_FIN.Especie_Cobranca E, ";
    sql += porCliente ? "KORVA_FIN.Especie_Cobranca_Cliente L WHERE L.Codigo_Cliente = " +
                            Inteiro(Campo(MainTable, "CODIGO_CLIENTE"))
                      : "KORVA_FIN.Especie_Cobranca_Repres L WHERE L.Codigo_Representante = " +
                            Inteiro(Campo(MainTable, "CODIGO_REPRESENTANTE"));
    sql += " AND L.id_especie_cobranca = E.id_especie_cobranca"
           " AND KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.id_especie_cobranca, " +
           Inteiro(Campo(MainTable, "SEQUENCIAL_CONDICAO_PAGAMENTO")) + ") = 1";
    {
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText(sql);
        if (!Existe(q)) {
            vcl::MessageDlg(porCliente ? "As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na "
                                         "Condição, verifique!"
                                       : "As Espécies de Cobrança permitidas neste Representante não estão cadastradas "
                                         "na Condição, verifique!",
                            vcl::mtWarning, {vcl::mbOK}, 0);
            throw rtl::EAbort();
        }
    }
    const rtl::Variant v = Pesquisa(sql, 2, 1, 3);
    if (v.IsNullOrEmpty()) return;
    EditaCabecalho();
    MainTable->FieldByName("ID_ESPECIE_COBRANCA").SetValue(v);
    DBEdit11Exit(Sender);
}

void TF_DigitacaoPedidoDetalhe::DBEdit11Exit(rtl::TObject*) {
    // 1.
    if (rtl::Trim(DBEdit11->Text()).empty()) {
        if (Editando()) {
            MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA").Clear();
            MainTable->FieldByName("TIPO_ESPECIE_COBRANCA").Clear();
            MainTable->FieldByName("DESCR_VALOR_MIN_PARCELA").Clear();
        }
        return;
    }
    const double especie = Campo(MainTable, "ID_ESPECIE_COBRANCA");
    if (especie == 0 || !U_KORVA::RegistroAlterado(MainTable)) return;

    // 2.1 Permitted with the condition.
    const double condicao = Campo(MainTable, "SEQUENCIAL_CONDICAO_PAGAMENTO");
    if (condicao > 0) {
        auto dados = U_KORVA::RetornaCampos(
            "KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA",
            "ID_ESPECIE_COBRANCA",
            "KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, " + Inteiro(condicao) +
                ") = 1",
            rtl::Variant(especie));
        if (!dados) {
            vcl::MessageDlg("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!",
                            vcl::mtWarning, {vcl::mbOK}, 0);
            MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA").Clear();
            MainTable->FieldByName("DESCR_VALOR_MIN_PARCELA").Clear();
            throw rtl::EAbort();
        }
        CopiaDadosEspecie(MainTable, *dados);
    }

    // 2.2 Authorised for the customer or the representative.
    if (Campo(Lista()->Q_Parametros, "BUSCA_ESPECIE_COBRANCA_VENDA") == 0) {
        const bool porCliente = especie_pagamento_cliente != 0;
        db::TQuery q(nullptr);
        if (porCliente) {
            Sql(q, {"SELECT /*PRG#270*/ 1 FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE",
                    " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_CLIENTE = :CODIGO"});
            q.ParamByName("CODIGO").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
        } else {
            Sql(q, {"SELECT /*PRG#270*/ 1 FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES",
                    " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_REPRESENTANTE = :CODIGO"});
            q.ParamByName("CODIGO").SetValue(MainTable->FieldByName("CODIGO_REPRESENTANTE").Value());
        }
        q.ParamByName("ID_ESPECIE_COBRANCA").SetAsFloat(especie);
        if (!Existe(q)) {
            vcl::MessageDlg(porCliente ? "Essa Espécie Cobrança não é autorizada para este Cliente!"
                                       : "Essa Espécie Cobrança não é deste Representante!",
                            vcl::mtWarning, {vcl::mbOK}, 0);
            throw rtl::EAbort();
        }
    }

    // 2.3 A card species waits for its payment link.
    EspeciePagamento_OK = true;
    const bool cartao = Texto(MainTable, "TIPO_ESPECIE_COBRANCA") == "CT";
    pnlSituacaoPagamento->SetVisible(cartao);
    if (cartao && Editando() && MainTable->FieldByName("DESCRICAO_CARTAO_SITUACAO").IsNull())
        MainTable->FieldByName("DESCRICAO_CARTAO_SITUACAO").SetAsString("Aguardando geração do link.");

    // 2.4 The credit panel makes room for the card state.
    AjustaPainelSituacaoCliente();
    PrimeiroItemAutomatico();
    if (CheckBox1->CanFocus()) CheckBox1->SetFocus();
}

void TF_DigitacaoPedidoDetalhe::DBEdit11KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3(Key, B_EspeciePagamento);
}
