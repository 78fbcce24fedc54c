// The note's items, discounts, tax lines and totals.
#include <string>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Faturamento_Nota_Saida_Item.h"
#include "billing/U_nota_faturada.h"
#include "billing/detail/Campos.h"
#include "billing/detail/NotaSaida.h"
#include "db/Query.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

using billing_detail::CentavoPar;
using billing_detail::Numero;
namespace nsd = nota_saida_detail;
using nsd::CampoNota;
using nsd::EmEdicao;
using nsd::Nota;

namespace {

// ---- the item list -------------------------------------------------------------------------
// One statement text serves the list and the products total. Outside a meat
// plant the total values an item without weighings by its quantity: one
// sold by weight without a unit of its own shows its weight in the list,
// a weight the item form does not take there, but it is billed by the
// quantity the clerk typed.

std::string ColunasItem(const std::string& quantidade, const std::string& base) {
    const std::string valor = "NVL(" + base + ", 0) * (NVL(I.VALOR_UNITARIO, 0)\n"
                              "             - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100)";
    return "SELECT /*PRG#4492*/ I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO,\n"
           "       " + quantidade + " QUANTIDADE, I.VALOR_UNITARIO, I.TIPO_UNIDADE_MEDIDA, I.DESCONTO, I.PESO,\n"
           "       I.VALOR_UNITARIO_PAUTA, I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS, I.ALIQUOTA_REDUCAO,\n"
           "       I.SEQUENCIAL_CONTA_CORRENTE, P.CODIGO_UNIDADE_MEDIDA, P.CODIGO_PRODUTO,\n"
           "       P.DESCRICAO DESCRICAO_PRODUTO, P.ESPECIE_VOLUME, P.MARCA,\n"
           "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE,\n"
           "       CAST(" + CentavoPar(valor) + " AS NUMBER(15,2)) VALOR_TOTAL\n";
}

// The value base of an item with weighings (or, for a meat plant, of any
// item, its own weight standing for the weighings). An item without a unit
// of its own is worth its weight when its product is sold in kilos: the
// product's unit is its weight unit, else its unit of measure, as the order
// screens read it.
std::string BasePesada(const std::string& peso) {
    return "CASE WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL\n"
           "            THEN CASE WHEN NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN " + peso +
           " ELSE I.QUANTIDADE END\n"
           "            WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN P.PESO_BRUTO ELSE I.QUANTIDADE END";
}

const char* const kDaNota =
    "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO P\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n";

// The list shows a weighed item's kilos as its quantity; the item form
// (quantidadeDoItem) works on the item's own quantity, the figure its
// weighings are checked against and the one its save writes back.
const char* const kMarcaOrdem = "/* Clausula ORDER BY */";
const std::string kOrdemItens = std::string(kMarcaOrdem) + "\n ORDER BY ID_ITEM_SAIDA_PRODUTO";

// The order the user chose in the grid, from its marker on.
std::string OrdemDe(const db::TQuery& q) {
    const std::string sql = q.SQL().Text();
    const std::size_t p = sql.find(kMarcaOrdem);
    return p == std::string::npos ? std::string() : sql.substr(p);
}

std::string SqlItens(bool metodoC, bool quantidadeDoItem = false, bool paraOTotal = false) {
    if (metodoC) return ColunasItem("I.QUANTIDADE", BasePesada("I.PESO")) + kDaNota;  // Q_Item_Saida_MetodoC
    return "SELECT * FROM (\n" +
           ColunasItem("I.QUANTIDADE",
                       paraOTotal ? "I.QUANTIDADE"
                                  : "CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE\n"
                                    "            WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL THEN I.PESO ELSE I.QUANTIDADE END") +
           kDaNota +
           "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L\n"
           "                    WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)\n"
           "UNION ALL\n" +
           ColunasItem(quantidadeDoItem ? "I.QUANTIDADE" : "L.PESO", BasePesada("L.PESO")) +
           "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO P,\n"
           "       (SELECT ID_ITEM_SAIDA_PRODUTO, NVL(SUM(PESO), 0) PESO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE\n"
           "         GROUP BY ID_ITEM_SAIDA_PRODUTO) L\n"
           " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
           "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           "   AND L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) X\n";
}

// Products, discounts and the note total. A meat plant leaves the special
// discounts out and adds the ICMS substitution, and its freight only for a
// category with a fixed freight value; the others add the freight, or under
// METODO_D the IPI instead.
std::string SqlTotais(bool metodoC) {
    const std::string imposto =
        "(SELECT NVL(SUM(IMPOSTO_DEBITADO), 0) FROM KORVA_FIS.TRIBUTACAO_SAIDA"
        "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND CODIGO_TIPO_IMPOSTO = ";
    std::string sql =
        "SELECT /*PRG#4492*/ T.TOTAL_PRODUTOS, T.TOTAL_DESCONTOS,\n"
        "       T.TOTAL_PRODUTOS - T.TOTAL_DESCONTOS + T.ACRESCIMOS TOTAL_NOTA\n"
        "  FROM (SELECT (SELECT NVL(SUM(VALOR_TOTAL), 0) FROM (" + SqlItens(metodoC, false, true) + ") ITENS) TOTAL_PRODUTOS,\n"
        "               (SELECT NVL(SUM(VALOR), 0) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO\n"
        "                 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida" +
        (metodoC ? std::string(" AND NVL(TIPO, ' ') <> 'ES'") : std::string()) + ") TOTAL_DESCONTOS,\n";
    if (metodoC)
        sql += "               " + imposto + "2) + " + imposto + "1 AND CODIGO_TIPO_TRIBUTACAO = 5)\n"
               "               + CASE WHEN (SELECT NVL(MAX(FRETE_VALOR_FIXO), 0) FROM KORVA_VEN.CATEGORIA_PEDIDO\n"
               "                             WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :categoria) = 1\n"
               "                      THEN NVL(:frete, 0) ELSE 0 END ACRESCIMOS\n";
    else
        sql += "               CASE WHEN :metodo = 'METODO_D' THEN " + imposto + "2) ELSE NVL(:frete, 0) END ACRESCIMOS\n";
    return sql + "          FROM DUAL) T";
}

}  // namespace

void TF_Faturamento_Nota_Saida::CriaConsultasItens() {
    const char* const colunas[] = {"SEQUENCIAL_PRODUTO", "QUANTIDADE", "VALOR_UNITARIO", "TIPO_UNIDADE_MEDIDA",
                                   "DESCONTO", "PESO", "VALOR_UNITARIO_PAUTA", "CODIGO_NATUREZA_OPERACAO",
                                   "ALIQUOTA_ICMS", "ALIQUOTA_REDUCAO", "VALOR_TOTAL"};
    std::string altera, nomes, valores;
    for (const char* c : colunas) {
        altera += std::string(altera.empty() ? "" : ", ") + c + " = :" + c;
        nomes += std::string(", ") + c;
        valores += std::string(", :") + c;
    }
    Upd_Item_Saida->InsertSQL().Add("INSERT /*PRG#4492*/ INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, "
                                    "SEQUENCIAL_NOTA_SAIDA" + nomes + ")");
    Upd_Item_Saida->InsertSQL().Add("VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA" + valores + ")");
    Upd_Item_Saida->ModifySQL().Add("UPDATE /*PRG#4492*/ KORVA_VEN.ITEM_SAIDA_PRODUTO SET " + altera);
    Upd_Item_Saida->ModifySQL().Add(" WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO");
    // Its weighings follow in the same transaction (PesoAposGravarItem).
    Upd_Item_Saida->DeleteSQL().Add(
        "DELETE /*PRG#4492*/ FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO");
}

void TF_Faturamento_Nota_Saida::AbreItens(bool QuantidadeDoItem, const std::string& Ordem) {
    Q_Item_Saida->Close();
    Q_Item_Saida->SQL().SetText(SqlItens(FrigOuSoap(), QuantidadeDoItem) +
                                (Ordem.empty() ? kOrdemItens : Ordem));
    Q_Item_Saida->ParamByName("sequencial_nota_saida").SetValue(CampoNota("SEQUENCIAL_NOTA_SAIDA").Value());
    Q_Item_Saida->Open();
}

void TF_Faturamento_Nota_Saida::DBGrid_ItensTitleClick(vcl::TColumn* Column) {
    C_EntryGrid2::OrdenaPorColuna(DBGrid_Itens, Column);
}

// ---- totals --------------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida::Atualiza_Totais() { GravaTotais(true); }

void TF_Faturamento_Nota_Saida::GravaTotais(bool ComVolumes) {
    const bool frig = FrigOuSoap();
    Q_Totais->Close();
    Q_Totais->SQL().SetText(SqlTotais(frig));  // Q_Totais_MetodoC for a meat plant
    Q_Totais->ParamByName("sequencial_nota_saida").SetValue(CampoNota("SEQUENCIAL_NOTA_SAIDA").Value());
    Q_Totais->ParamByName("frete").SetAsFloat(Numero(CampoNota("FRETE")));
    if (frig)
        Q_Totais->ParamByName("categoria").SetValue(CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    else
        Q_Totais->ParamByName("metodo").SetAsString(nsd::CalculoFaturamento());
    Q_Totais->Open();

    // The volumes are the items' own quantities, as the item form keeps
    // them: outside a meat plant the list shows a weighed item's kilos.
    double volumes = 0;
    if (ComVolumes) {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT /*PRG#4492*/ ", billing_detail::kVolumesDaNota, " VOLUMES FROM DUAL"});
        q.ParamByName("sequencial_nota_saida").SetValue(CampoNota("SEQUENCIAL_NOTA_SAIDA").Value());
        q.Open();
        volumes = Numero(q.FieldByName("VOLUMES"));
    }
    for (db::TQuery* q : {Q_Desconto_Nota, Q_Total_Desconto}) {
        q->Close();
        q->Open();
    }
    EmEdicao(*Nota());
    CampoNota("VALOR_TOTAL").SetAsFloat(Numero(Q_Totais->FieldByName("TOTAL_NOTA")));
    CampoNota("TOTAL_PRODUTOS").SetAsFloat(Numero(Q_Totais->FieldByName("TOTAL_PRODUTOS")));
    if (ComVolumes) CampoNota("QUANTIDADE_VOLUMES").SetAsFloat(double(rtl::Round(volumes * 1000)) / 1000);
}

// ---- audit ---------------------------------------------------------------------------------------

std::string TF_Faturamento_Nota_Saida::TextoItem(const std::string& Inicio) const {
    const db::TDataSet& i = *Q_Item_Saida;
    return Inicio + " - ID Item Saida Produto: " + i.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsString() +
           " - Quantidade: " + i.FieldByName("QUANTIDADE").AsString() + " - Peso: " + i.FieldByName("PESO").AsString() +
           " - Total: " + i.FieldByName("VALOR_TOTAL").AsString() + " - Usuário: " + U_KORVA::RetornaUsuario();
}

void TF_Faturamento_Nota_Saida::GravaAuditoria(const std::string& Texto, const char* Acao) {
    log_auditoria = Texto + " - Data: " + rtl::DateToStr(rtl::DateOf(U_KORVA::RetornaDataServidor()));
    U_KORVA::GravaLogAuditoria(log_auditoria, Acao, "F_Faturamento_Nota_Saida");
}

// ---- items ---------------------------------------------------------------------------------------

// Under METODO_B the note's weights follow its stored items: this runs once
// the item has reached the database, not when it is only posted.
void TF_Faturamento_Nota_Saida::PesoAposGravarItem(bool Exclusao) {
    if (!F_Faturamento_Nota_Saida) return;
    if (Exclusao) {
        // A deleted item leaves no weighings behind.
        db::TQuery q;
        billing_detail::Linhas(&q, {"DELETE /*PRG#4492*/ FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
                                    " WHERE ID_ITEM_SAIDA_PRODUTO = :item_saida"});
        q.ParamByName("item_saida").SetAsFloat(F_Faturamento_Nota_Saida->item_saida);
        q.ExecSQL();
        return;
    }
    if (nsd::CalculoFaturamento() == "METODO_B") F_Faturamento_Nota_Saida->RecalculaPesoB();
}

void TF_Faturamento_Nota_Saida::b_adicionaClick(rtl::TObject*) {
    GravaAuditoria("(Inclusão - Itens NF) - Nota Saída: " + CampoNota("NOTA_SAIDA").AsString() + " - Valor Total: " +
                       CampoNota("VALOR_TOTAL").AsString() + " - Usuário: " + U_KORVA::RetornaUsuario(),
                   "insert");
    GravaNota();
    F_Faturamento_Nota_Saida_Item->NovoRegistro(Q_Item_Saida);
    Atualiza_Totais();
    if (nsd::CalculoFaturamento() == "METODO_B") RecalculaPesoB();
}

void TF_Faturamento_Nota_Saida::b_modificaClick(rtl::TObject*) {
    if (Q_Item_Saida->IsEmpty()) return;
    GravaAuditoria(TextoItem("(Alteração - Itens NF)"), "update");
    // A weighed item is edited on its own quantity: the list's kilos would
    // be saved as its quantity.
    const rtl::Variant id = Q_Item_Saida->FieldByName("ID_ITEM_SAIDA_PRODUTO").Value();
    const std::string ordem = OrdemDe(*Q_Item_Saida);
    AbreItens(true, ordem);
    Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", id);
    {
        rtl::TFinally lista([&] {
            AbreItens(false, ordem);
            Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", id);
        });
        F_Faturamento_Nota_Saida_Item->AlteraRegistro(Q_Item_Saida);
    }
    Atualiza_Totais();
}

void TF_Faturamento_Nota_Saida::b_excluiClick(rtl::TObject*) {
    if (Q_Item_Saida->IsEmpty()) return;
    GravaAuditoria(TextoItem("(Exclusão - Itens NF [Antes])"), "delete");
    item_saida = Numero(Q_Item_Saida->FieldByName("ID_ITEM_SAIDA_PRODUTO"));
    F_Faturamento_Nota_Saida_Item->ExcluiRegistro(Q_Item_Saida);
    Atualiza_Totais();
    if (nsd::CalculoFaturamento() == "METODO_B") RecalculaPesoB();
}

void TF_Faturamento_Nota_Saida::Q_Item_SaidaNewRecord(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_ITEM_SAIDA_PRODUTO").SetAsFloat(U_KORVA::RetornaSequencia("korva_ven.sq_item_saida_produto"));
    DataSet.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetValue(CampoNota("SEQUENCIAL_NOTA_SAIDA").Value());
    for (const char* c : {"VALOR_UNITARIO", "QUANTIDADE", "DESCONTO"}) DataSet.FieldByName(c).SetAsFloat(0);
    DataSet.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("P");
    DataSet.FieldByName("DESCRICAO_TIPO_UNIDADE").SetAsString("Peso");
    if (nsd::CalculoFaturamento() == "METODO_B") {
        DataSet.FieldByName("PESO").SetAsFloat(0);
        DataSet.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("U");
    }
}

void TF_Faturamento_Nota_Saida::Q_Item_SaidaBeforePost(db::TDataSet& DataSet) {
    const rtl::Variant produto = U_KORVA::RetornaCampo("KORVA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "",
                                                       DataSet.FieldByName("CODIGO_PRODUTO").Value());
    // An item must name a product the register knows.
    if (produto.IsNullOrEmpty())
        throw rtl::Exception("Produto " + DataSet.FieldByName("CODIGO_PRODUTO").AsString() + " não cadastrado!");
    DataSet.FieldByName("SEQUENCIAL_PRODUTO").SetValue(produto);
    DataSet.FieldByName("DESCRICAO_TIPO_UNIDADE")
        .SetAsString(DataSet.FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "U" ? "Unidade" : "Peso");

    db::TField& pauta = DataSet.FieldByName("VALOR_UNITARIO_PAUTA");
    const bool semPauta = pauta.IsNull();
    if (semPauta) {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT /*PRG#4492*/ IP.PRECO FROM KORVA_VEN.ITEM_PRECO IP, KORVA.CONFIG_KORVA CK",
                                    " WHERE IP.SEQUENCIAL_TABELA_PRECO = CK.TABELA_PAUTA",
                                    "   AND IP.SEQUENCIAL_PRODUTO = :produto AND IP.PRECO > 0"});
        q.ParamByName("produto").SetValue(produto);
        q.Open();
        pauta.SetAsFloat(q.IsEmpty() ? 0.0 : Numero(q.Fields(0)));
    }

    if (!DataSet.FieldByName("CODIGO_NATUREZA_OPERACAO").IsNull() && !DataSet.FieldByName("ALIQUOTA_ICMS").IsNull() &&
        !DataSet.FieldByName("ALIQUOTA_REDUCAO").IsNull())
        return;
    db::TQuery g;
    billing_detail::Linhas(&g, {"SELECT /*PRG#4492*/ NVL(G.ALIQUOTA, 0) ALIQUOTA, NVL(G.REDUCAO, 0) REDUCAO,",
                                "       G.CODIGO_NATUREZA_OPERACAO",
                                "  FROM KORVA_VEN.ITEM_GRUPO_ICMS G, KORVA_VEN.PRODUTO P, KORVA_FIN.CLIENTE C,",
                                "       KORVA_MAT.ESTADO E",
                                " WHERE P.SEQUENCIAL_PRODUTO = :produto",
                                "   AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS",
                                "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria",
                                "   AND C.CODIGO_CLIENTE = :cliente",
                                "   AND E.UF = C.UF",
                                "   AND G.DESTINO = E.CODIGO_REGIAO_UF"});
    g.ParamByName("produto").SetValue(produto);
    g.ParamByName("categoria").SetValue(CampoNota("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    g.ParamByName("cliente").SetValue(CampoNota("CODIGO_CLIENTE").Value());
    g.Open();
    if (g.IsEmpty()) {
        // The item is not saved: the pauta price found for this product must
        // not stay behind for the product the user types next.
        if (semPauta) pauta.Clear();
        vcl::MessageDlg("Grupo Icms não encontrado para o produto!", vcl::mtInformation, {vcl::mbOK});
        rtl::Abort();
    }
    DataSet.FieldByName("ALIQUOTA_ICMS").SetValue(g.FieldByName("ALIQUOTA").Value());
    DataSet.FieldByName("ALIQUOTA_REDUCAO").SetValue(g.FieldByName("REDUCAO").Value());
    DataSet.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(g.FieldByName("CODIGO_NATUREZA_OPERACAO").Value());
}

void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterPost(db::TDataSet&) {
    GravaAuditoria(TextoItem("(Alteração - Itens NF [Gravação])"), "update");
}

// A meat plant's meat-trader list gets back the boxes that were given to
// the deleted item, inside the deletion's transaction.
void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterDelete(db::TDataSet&) {
    if (!FrigOuSoap() || !RomaneioDovozeda()) return;
    db::TQuery q;
    billing_detail::Linhas(&q, {"UPDATE /*PRG#4492*/ KORVA_VEN.ITEM_PEDIDO_LOTE",
                                "   SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL",
                                " WHERE ID_ITEM_SAIDA_PRODUTO = :item_saida AND DISTRIBUIDO = 1"});
    q.ParamByName("item_saida").SetAsFloat(item_saida);
    q.ExecSQL();
}

// The note is saved first, so that its stored weights are not overwritten
// by what the screen still held; it comes back on the same note, in edit.
void TF_Faturamento_Nota_Saida::RecalculaPesoB() {
    if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert) Grava();
    db::TQuery q;
    billing_detail::Linhas(&q, {"BEGIN", "  KORVA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:SEQUENCIAL);", "  COMMIT;", "END;"});
    q.ParamByName("SEQUENCIAL").SetValue(CampoNota("SEQUENCIAL_NOTA_SAIDA").Value());
    q.ExecSQL();
    U_KORVA::AtualizaQuery(Nota(), "SEQUENCIAL_NOTA_SAIDA");
    Altera();
}

// ---- discounts -----------------------------------------------------------------------------------

void TF_Faturamento_Nota_Saida::b_adiciona_descontoClick(rtl::TObject*) {
    GravaNota();
    Q_Desconto_Nota->Append();
    Q_Desconto_Nota->FieldByName("ID_NOTA_SAIDA_DESCONTO")
        .SetAsFloat(U_KORVA::RetornaSequencia("korva_mat.sq_nota_saida_desconto"));
    Q_Desconto_Nota->FieldByName("SEQUENCIAL_NOTA_SAIDA").SetValue(CampoNota("SEQUENCIAL_NOTA_SAIDA").Value());
    Q_Desconto_Nota->FieldByName("TIPO").SetAsString("PR");
    Q_Desconto_Nota->FieldByName("DESCRICAO_TIPO").SetAsString("Promocional");
}

void TF_Faturamento_Nota_Saida::b_modifica_descontoClick(rtl::TObject*) {
    if (!Q_Desconto_Nota->IsEmpty()) Q_Desconto_Nota->Edit();
}

void TF_Faturamento_Nota_Saida::b_exclui_descontoClick(rtl::TObject*) {
    if (!Q_Desconto_Nota->IsEmpty()) nsd::ExcluiNaHora(*Q_Desconto_Nota);
    Atualiza_Totais();
}

// The type follows the description chosen in the grid, any other text
// being a "Troca"; a row of a type the grid does not offer (Suframa, ICMS
// waived) keeps it.
void TF_Faturamento_Nota_Saida::Q_Desconto_NotaBeforePost(db::TDataSet& DataSet) {
    const std::string descricao = DataSet.FieldByName("DESCRICAO_TIPO").AsString();
    std::string tipo = "TR";
    for (const nsd::TipoDesconto& t : nsd::kTiposDesconto)
        if (descricao == t.descricao) tipo = t.tipo;
    DataSet.FieldByName("TIPO").SetAsString(tipo);
}

void TF_Faturamento_Nota_Saida::Q_Desconto_NotaAfterPost(db::TDataSet& DataSet) {
    nsd::GravaNaHora(DataSet);
    Atualiza_Totais();
}

// ---- taxes ---------------------------------------------------------------------------------------

// The tax lines anew; the nature of operation they give goes into the note,
// and its total follows the new IPI and substitution lines. The items are
// untouched, so their volume count is left as the note holds it: a note
// only looked at and taxed has nothing of the clerk's to save.
void TF_Faturamento_Nota_Saida::b_gerarClick(rtl::TObject*) {
    GravaNota();
    db::TQuery q;
    billing_detail::Linhas(&q, {"BEGIN", "korva_ven.pkg_nota_saida.TRIBUTACAO(:sequencial_nota_saida);", "END;"});
    q.ParamByName("sequencial_nota_saida").SetValue(CampoNota("SEQUENCIAL_NOTA_SAIDA").Value());
    q.ExecSQL();
    Q_Tributacao_Saida->Close();
    Q_Tributacao_Saida->Open();
    db::TQuery n;
    billing_detail::Linhas(&n, {"Select Korva_ven.codigo_natureza(:sequencial_nota_saida) codigo_natureza, ",
                                "Korva_ven.descricao_natureza(:sequencial_nota_saida) descricao_natureza ", "from dual"});
    n.ParamByName("sequencial_nota_saida").SetValue(CampoNota("SEQUENCIAL_NOTA_SAIDA").Value());
    n.Open();
    EmEdicao(*Nota());
    CampoNota("CODIGO_NATUREZA_OPERACAO").SetValue(n.FieldByName("codigo_natureza").Value());
    // As the notes' list holds it (its first 20 characters): the full text
    // would read as the clerk's change of an unchanged note.
    db::TField& descricao = n.FieldByName("descricao_natureza");
    if (descricao.IsNull()) CampoNota("DESCRICAO_NATUREZA_OPERACAO").SetValue(rtl::Variant());
    else CampoNota("DESCRICAO_NATUREZA_OPERACAO").SetAsString(rtl::LeftStr(descricao.AsString(), 20));
    GravaTotais(false);
}
