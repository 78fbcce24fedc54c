// The item's financial distribution lines ("Distribuição Financeira"): the
// lines' dataset with its statements, the defaults of a new line, the
// checks every line passes when it is stored (the ceiling in cents, the
// trip account, the asset, the fleet data, the industrial order), the trip
// expense a deleted line frees, and the item stored before a line's dialog.
#include <string>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/EditBase.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem.h"
#include "inbound/items/detail/Item.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using foundation_detail::Consulta;

namespace {

// The stored columns of a line, in the order of the insert.
constexpr const char* kColunasLinha[] = {
    "ID_OBJETO_CUSTO_ITEM_ENTRADA", "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "SEQUENCIAL_NOTA_ENTRADA",
    "CODIGO_OBJETO_CUSTO", "CODIGO_EMPENHO", "VALOR", "ID_BEM", "QUANTIDADE_COMBUSTIVEL", "KM_ATUAL",
    "QUANTIDADE_OS_MANUTENCAO", "NUM_OS_MANUTENCAO_INDUSTRIAL", "NUM_OS_FROTAS", "ID_VIAGEM",
    "VIAGEM_DESCONTAR_ADIANTAMENTO", "VIAGEM_DESCONTAR_COMISSAO"};

// Never returns, so the checks after a call may rely on the refused condition being false. In step
// 3 of the post checks, for instance, the write-off lookup can use ID_BEM because the empty case
// has already left.
[[noreturn]] void RecusaLinha(const std::string& texto, vcl::TMsgDlgType tipo, vcl::TWinControl* foco = nullptr) {
    inbound_detalhe::Recusa(texto, tipo, foco);
}

}  // namespace

// Writes the statements of the lines' dataset and hooks its events, so it has to run before that
// dataset is first opened. The select, insert and update are all built from kColunasLinha: a
// column added there reaches the three of them, and must therefore exist in the table.
void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraDistribuicao() {
    using Self = TF_Nota_Entrada_Detalhe_Item_Novo;
    // Three lists grow side by side. For two columns A and B they end as "A, B", ":A, :B" and "A =
    // :A, B = :B". The empty test leaves out the separator before the first column.
    std::string colunas, valores, atribuicoes;
    for (const char* c : kColunasLinha) {
        colunas += std::string(colunas.empty() ? "" : ", ") + c;
        valores += std::string(valores.empty() ? ":" : ", :") + c;
        atribuicoes += std::string(atribuicoes.empty() ? "" : ", ") + c + " = :" + c;
    }
    // The same columns once more with the alias of the lines' table, as "O.A, O.B". The select
    // joins tables that share names such as CODIGO_OBJETO_CUSTO, and Oracle rejects an unqualified
    // name found in more than one of them.
    std::string lista;
    for (const char* c : kColunasLinha) lista += std::string(lista.empty() ? "" : ", ") + "O." + c;
    // The (+) joins keep a line that has no cost object, asset or service order, while the account
    // must exist for the line to be listed. The fleet order wins over the industrial one: with
    // NUM_OS_FROTAS 12, NUM_OS_SERVICO is 12 and the description is that order's opening date.
    // With only industrial order 40, it is 40 with the order's own description, cut to 255
    // characters.
    Q_Objeto_Custo_Empenho->SQL().SetText(
        "SELECT /*PRG #1757*/ " + lista +
        ", OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, E.DESCRICAO DESCRICAO_EMPENHO, B.CODIGO_BEM, B.DESCRICAO DESCRICAO_BEM,"
        " SUBSTR(CASE WHEN O.NUM_OS_FROTAS IS NOT NULL THEN TO_CHAR(OSF.DATA_ABERTURA, 'DD/MM/YYYY')"
        "             ELSE OSM.DESCRICAO_ORDEM_SERVICO END, 1, 255) DESC_ORDEM_SERVICO,"
        " NVL(O.NUM_OS_FROTAS, O.NUM_OS_MANUTENCAO_INDUSTRIAL) NUM_OS_SERVICO"
        "  FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O, KORVA_GER.OBJETO_CUSTO OC, KORVA_GER.EMPENHO E, KORVA_FIS.BEM B,"
        "       KORVA_FRO.ORDEM_SERVICO OSF, KORVA_MAN.ORDEM_SERVICO OSM"
        " WHERE O.CODIGO_MATERIAL = :CODIGO_MATERIAL AND O.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO"
        "   AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        "   AND OC.CODIGO_OBJETO_CUSTO(+) = O.CODIGO_OBJETO_CUSTO"
        "   AND E.CODIGO_EMPENHO = O.CODIGO_EMPENHO"
        "   AND B.ID_BEM(+) = O.ID_BEM"
        "   AND OSF.SEQUENCIAL_ORDEM_SERVICO(+) = O.NUM_OS_FROTAS"
        "   AND OSM.SEQUENCIAL_ORDEM_SERVICO(+) = O.NUM_OS_MANUTENCAO_INDUSTRIAL");
    // The select is a join, so the dataset needs explicit statements to write back to the one
    // table it edits. The joined descriptions, CODIGO_BEM and NUM_OS_SERVICO are for display and
    // appear in none of these statements.
    UPD_Objeto_Custo_Empenho = vcl::Make<db::TUpdateSQL>(this, "UPD_Objeto_Custo_Empenho");
    UPD_Objeto_Custo_Empenho->InsertSQL().SetText("INSERT /*PRG #1757*/ INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (" +
                                                  colunas + ") VALUES (" + valores + ")");
    // The OLD_ parameter stands for the key as it was before the edit. The SET list writes the key
    // column too, so the row has to be found by the old value.
    UPD_Objeto_Custo_Empenho->ModifySQL().SetText(
        "UPDATE /*PRG #1757*/ KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET " + atribuicoes +
        " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA");
    UPD_Objeto_Custo_Empenho->DeleteSQL().SetText(
        "DELETE /*PRG #1757*/ FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
        " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA");
    // The service orders the requests of the purchase processes behind the
    // invoice's delivered orders were raised for; order 0 is any.
    Q_VerificaOrdemServicoIndustrial->SQL().SetText(
        "SELECT /*PRG #1757*/ DISTINCT SC.SEQUENCIAL_ORDEM_SERVICO"
        "  FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE E, KORVA_MAT.ORDEM_COMPRA OC, KORVA_MAT.PROCESSO_COMPRA PC,"
        "       KORVA_MAT.SOLICITACAO_COMPRA SC"
        " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"
        "   AND OC.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND OC.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA"
        "   AND PC.ANO_PROCESSO_COMPRA = OC.ANO_PROCESSO_COMPRA"
        "   AND PC.NUMERO_PROCESSO_COMPRA = OC.NUMERO_PROCESSO_COMPRA"
        "   AND SC.ANO_PROCESSO_COMPRA = PC.ANO_PROCESSO_COMPRA"
        "   AND SC.NUMERO_PROCESSO_COMPRA = PC.NUMERO_PROCESSO_COMPRA"
        "   AND SC.SEQUENCIAL_ORDEM_SERVICO IS NOT NULL"
        "   AND (:sequencial_ordem_servico = 0 OR SC.SEQUENCIAL_ORDEM_SERVICO = :sequencial_ordem_servico)"
        " ORDER BY SC.SEQUENCIAL_ORDEM_SERVICO");
    // Posted and deleted lines are held by the dataset until they are applied, and only then does
    // the update object send its statements. A post alone therefore does not change what a
    // separate query reads from the table.
    Q_Objeto_Custo_Empenho->SetCachedUpdates(true);
    Q_Objeto_Custo_Empenho->SetUpdateObject(UPD_Objeto_Custo_Empenho);
    // With the keys filled in here, whoever reopens the lines gets those of the current item
    // without passing any parameter.
    Q_Objeto_Custo_Empenho->BeforeOpen = rtl::Bind(this, &Self::Q_Objeto_Custo_EmpenhoBeforeOpen);
    Q_Objeto_Custo_Empenho->AfterOpen = rtl::Bind(this, &Self::Q_Objeto_Custo_EmpenhoAfterOpen);
    Q_Objeto_Custo_Empenho->AfterInsert = rtl::Bind(this, &Self::Q_Objeto_Custo_EmpenhoAfterInsert);
    Q_Objeto_Custo_Empenho->BeforePost = rtl::Bind(this, &Self::Q_Objeto_Custo_EmpenhoBeforePost);
    // The trip expense of the current line: a detail of the lines, reopened
    // as the lines move.
    Q_Viagem_Despesa->SQL().SetText(
        "SELECT /*PRG #1757*/ ID_CTE_VIAGEM, ID_CTE_VIAGEM_DESPESA FROM KORVA_FIS.CTE_VIAGEM_DESPESA"
        " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID_OBJETO_CUSTO_ITEM_ENTRADA");
    // With no current line the parameter is null. In SQL a comparison with null matches no row, so
    // the expense query opens empty instead of keeping the expense of the previous line.
    Q_Viagem_Despesa->BeforeOpen = [this](db::TDataSet&) {
        db::TQuery& l = *Q_Objeto_Custo_Empenho;
        Q_Viagem_Despesa->ParamByName("ID_OBJETO_CUSTO_ITEM_ENTRADA")
            .SetValue(l.Active() && !l.IsEmpty() ? l.FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").Value() : rtl::Null);
    };
    Q_Objeto_Custo_Empenho->AfterScroll = [this](db::TDataSet&) { inbound_detalhe::Reabre(Q_Viagem_Despesa, {}); };
    Q_Objeto_Custo_Empenho->BeforeDelete = [this](db::TDataSet&) {
        // The expense of the line going, taken before the dataset moves.
        inbound_detalhe::Reabre(Q_Viagem_Despesa, {});
        // The empty variant does two jobs: it tells the AfterDelete handler that there is nothing
        // to free, and it wipes an id that an earlier delete may have left behind.
        despesaLinhaExcluida_ = inbound_detalhe::Tem(Q_Viagem_Despesa)
                                    ? Q_Viagem_Despesa->FieldByName("ID_CTE_VIAGEM_DESPESA").Value()
                                    : rtl::Variant();
    };
    Q_Objeto_Custo_Empenho->AfterDelete = rtl::Bind(this, &Self::Q_Objeto_Custo_EmpenhoAfterDelete);
}

// Warehouse, material and invoice sequence together identify the item, and a line carries the same
// three values. Without a MainTable the parameters keep whatever they held.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoBeforeOpen(db::TDataSet&) {
    if (!MainTable) return;
    const db::TQuery& i = *MainTable;
    db::TQuery& q = *Q_Objeto_Custo_Empenho;
    q.ParamByName("CODIGO_ALMOXARIFADO").SetValue(i.FieldByName("CODIGO_ALMOXARIFADO").Value());
    q.ParamByName("CODIGO_MATERIAL").SetValue(i.FieldByName("CODIGO_MATERIAL").Value());
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(i.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}

// The expense query is reopened here as well, so that it matches the lines just read even when
// there are none. The masks belong to the open fields: ",0.00" shows 1234.5 with a thousands
// separator and two decimals, while KM_ATUAL is shown without decimals.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoAfterOpen(db::TDataSet&) {
    inbound_detalhe::Reabre(Q_Viagem_Despesa, {});
    inbound_detalhe::FormataCampo(Q_Objeto_Custo_Empenho, "VALOR", ",0.00");
    inbound_detalhe::FormataCampo(Q_Objeto_Custo_Empenho, "QUANTIDADE_COMBUSTIVEL", "##,###,##0.00");
    inbound_detalhe::FormataCampo(Q_Objeto_Custo_Empenho, "KM_ATUAL", "##,###,##0");
    inbound_detalhe::FormataCampo(Q_Objeto_Custo_Empenho, "QUANTIDADE_OS_MANUTENCAO", "###,###,##0.00");
}

// Fills a new line before the user sees it. The key is drawn from the sequence now and not at the
// post, because the ceiling check needs it to tell this line from the others. An insert that is
// cancelled leaves a gap in the numbering, which is harmless to the lines.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoAfterInsert(db::TDataSet& d) {
    const db::TQuery& i = *MainTable;
    d.FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").SetValue(U_KORVA::RetornaSequencia("korva_mat.sq_objeto_custo_item_entrada"));
    // Proposes the whole remaining amount: if A_DISTRIBUIR is 400.00, the line starts at 400.00
    // and the user may lower it. The figure is as old as the last opening of Q_Total_Custo, which
    // PreparaNovaLinha refreshes before the dialog. Without a row there, VALOR stays empty.
    if (Q_Total_Custo->Active() && !Q_Total_Custo->IsEmpty())
        d.FieldByName("VALOR").SetValue(Q_Total_Custo->FieldByName("A_DISTRIBUIR").Value());
    // The item's key is copied into the line once, at this point. Nothing here updates it later,
    // which is why LiberaMaterialPelasLinhas locks the material as long as lines exist.
    for (const char* c : {"CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "SEQUENCIAL_NOTA_ENTRADA"})
        d.FieldByName(c).SetValue(i.FieldByName(c).Value());
    // Both trip flags start at 0 so that a line whose dialog does not touch them is stored with a
    // definite "no" and not with null.
    d.FieldByName("VIAGEM_DESCONTAR_ADIANTAMENTO").SetValue(0);
    d.FieldByName("VIAGEM_DESCONTAR_COMISSAO").SetValue(0);
}

// Runs for new and changed lines alike, and the first failing check ends it. Besides checking, it
// writes to the line: step 3 sets ID_BEM from the typed code and step 4 may clear the cost object.
// Later steps see those new values, so the order of the steps matters.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoBeforePost(db::TDataSet& d) {
    const db::TQuery& i = *MainTable;
    // 1: the ceiling, both sides in cents; the line's own stored amount
    // does not count against it
    {
        // Sums the other lines of the item as the table holds them. With stored lines of 300 and
        // 200, changing the second one to 250 gives 300 here, so its old 200 is not counted twice.
        // A new line's id is not in the table yet and excludes nothing; with no other line NVL
        // gives 0.
        Consulta s;
        s.Linha("SELECT /*PRG #1757 */ NVL(SUM(VALOR), 0) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA")
            .Linha(" WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO")
            .Linha("   AND SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
            .Linha("   AND ID_OBJETO_CUSTO_ITEM_ENTRADA <> :ID_OBJETO_CUSTO_ITEM_ENTRADA");
        for (const char* c : {"CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "SEQUENCIAL_NOTA_ENTRADA"})
            s.ParamByName(c).SetValue(i.FieldByName(c).Value());
        s.ParamByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").SetValue(d.FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").Value());
        s.Open();
        const oraemu::Decimal outras = U_Geral::Exato(Numero(s.Fields(0).Value()));
        // What the item can still distribute. Goods 900, accessory expenses 50, IPI 30, freight 20
        // and ICMS ST 10, with 300 already on other lines, leave 710. The sum is kept in Decimal
        // so that binary fractions do not creep into the comparison.
        const oraemu::Decimal saldo = Valor(i, "VALOR_MERCADORIA") + Valor(i, "DESPESAS_ACESSORIAS") +
                                      Valor(i, "VALOR_IPI") + Valor(i, "VALOR_FRETE") - outras + Valor(i, "VALOR_ICMS_ST");
        // Only a larger amount is refused: against a balance of 710.00, a line of 710.00 passes
        // and 710.01 does not. Rounding both sides matters when the item's parts carry more
        // decimals: a balance of 709.995 becomes 710.00, and the line that uses it up is still
        // accepted.
        if (Compare(Valor(d, "VALOR").RoundHalfEven(2), saldo.RoundHalfEven(2)) > 0)
            RecusaLinha("Valor maior que saldo a ser Distribuído!", vcl::mtWarning);
    }
    // 2
    if (UtilizaDespesaViagem && d.FieldByName("CODIGO_EMPENHO").IsNull())
        RecusaLinha("É obrigatório a escolha de uma Conta Contábil!", vcl::mtWarning,
                    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem
                        ? F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem->DBEdit2
                        : nullptr);
    // 3: the asset, when the category asks for it on the lines
    const bool bem = Numero(CampoCategoriaNota("INFORMAR_EQUIPAMENTO_ITEM")) == 1;
    // The user types CODIGO_BEM, but the stored column is ID_BEM, so the id is looked up again at
    // each post and an emptied code clears it. When the category does not ask for an asset, ID_BEM
    // is left as it is. The same flag also switches on the fuel rule of step 5.
    if (bem) {
        if (Texto(d, "CODIGO_BEM").empty())
            d.FieldByName("ID_BEM").Clear();
        else
            d.FieldByName("ID_BEM").SetValue(U_KORVA::RetornaCampo("KORVA_FIS.BEM /*PRG #1757*/", "ID_BEM", "CODIGO_BEM",
                                                                  "", d.FieldByName("CODIGO_BEM").Value()));
        // A trip line may go without an asset, and the write-off date of its asset is not looked
        // at. The cost object's check further down applies to both kinds of line.
        if (!UtilizaDespesaViagem) {
            if (d.FieldByName("ID_BEM").IsNull())
                RecusaLinha("É obrigatório a escolha de um patrimônio!", vcl::mtWarning,
                            F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo
                                ? F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo->DBEdit4
                                : nullptr);
            // Any date in DATA_BAIXA marks the asset as written off, and the line is refused
            // whatever the date is.
            if (!U_KORVA::RetornaCampo("KORVA_FIS.BEM /*PRG #1757*/", "DATA_BAIXA", "ID_BEM", "",
                                       d.FieldByName("ID_BEM").Value())
                     .IsNullOrEmpty())
                RecusaLinha("OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique.",
                            vcl::mtError);
        }
        // A cost object can itself stand for an asset, so a line without a write-off on ID_BEM may
        // still point at a retired one through its object. The first asset by ID_BEM is the one
        // examined, and an object tied to no asset passes.
        if (!d.FieldByName("CODIGO_OBJETO_CUSTO").IsNull()) {
            Consulta b;
            b.Linha("SELECT /*PRG #1757*/ DATA_BAIXA FROM KORVA_FIS.BEM WHERE CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO")
                .Linha(" ORDER BY ID_BEM");
            b.ParamByName("CODIGO_OBJETO_CUSTO").SetValue(d.FieldByName("CODIGO_OBJETO_CUSTO").Value());
            b.Open();
            if (!b.IsEmpty() && !b.Fields(0).IsNull())
                RecusaLinha("OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já foi "
                            "baixado. Por favor verifique.",
                            vcl::mtError);
        }
    }
    // 4: in the unified chart the account decides the cost object and must
    // be a financial leaf account of the invoice's company
    if (Numero(U_KORVA::RetornaConfiguracao("plano_contas_unificado")) == 1 &&
        F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo) {
        TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& dlg = *F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
        // This step borrows the account query of the ordinary line dialog, which is why the
        // condition above also asks for that form. When the form does not exist, the whole step is
        // skipped, the financial account check included.
        dlg.verifica_conta_contabil(Numero(d, "CODIGO_EMPENHO"));
        db::TQuery* cc = dlg.Q_ContaContabil;
        const bool conta = inbound_detalhe::Tem(cc);
        // An account that has cost objects of its own accepts only an active object linked to it.
        // An empty CODIGO_OBJETO_CUSTO equals no row, so the count is 0 and the line is refused:
        // for such accounts the object is in effect mandatory.
        if (conta && Numero(*cc, "POSSUI_OBJETO_CUSTO") >= 1) {
            Consulta o;
            o.Linha("SELECT /*PRG #1757*/ COUNT(*) FROM KORVA_GER.OBJETO_CUSTO O, KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X")
                .Linha(" WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO AND O.ATIVO = 1")
                .Linha("   AND X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND X.CODIGO_CONTA_CONTABIL = :CONTA");
            o.ParamByName("CODIGO_OBJETO_CUSTO").SetValue(d.FieldByName("CODIGO_OBJETO_CUSTO").Value());
            o.ParamByName("CONTA").SetValue(cc->FieldByName("CODIGO_CONTA_CONTABIL").Value());
            o.Open();
            if (Numero(o.Fields(0).Value()) == 0)
                RecusaLinha("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ",
                            vcl::mtError);
        }
        // An account without cost centres, or no account at all, cannot keep a cost object. If
        // POSSUI_CENTRO_CUSTO is 0 and the line carries object 15, it is stored with none, and the
        // user gets no message about it.
        if ((!conta || Numero(*cc, "POSSUI_CENTRO_CUSTO") == 0) && !d.FieldByName("CODIGO_OBJETO_CUSTO").IsNull())
            d.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        if (!d.FieldByName("CODIGO_EMPENHO").IsNull()) {
            Consulta r;
            // SqlContaFinanceira supplies everything from the FROM on. The line added after it
            // works only while that text ends inside a WHERE clause and calls the account table E.
            // No parameter is set in this block itself, :empenho included; the binding is left to
            // VinculaLinha, which must run before the query opens.
            r.Linha("SELECT /*PRG #1754*/ COUNT(*)")
                .Linha(SqlContaFinanceira(ReferenciadaDaNota(), false))
                .Linha(" AND E.CODIGO_EMPENHO = :empenho");
            VinculaLinha(r, i, &d);
            r.Open();
            if (Numero(r.Fields(0).Value()) == 0)
                RecusaLinha("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                            "necessário configurá-la no cadastro de Plano de Contas! ",
                            vcl::mtError);
        }
    }
    // 5: fuel for the fleet
    if (!UtilizaDespesaViagem && bem && MaterialFamiliaCombustivel() &&
        (Numero(d, "QUANTIDADE_COMBUSTIVEL") <= 0 || Numero(d, "KM_ATUAL") < 1))
        RecusaLinha("O Material pertence a um Grupo da Família combustível. \rOs campos Quantidade e KM Atual são "
                    "obrigatórios!",
                    vcl::mtWarning);
    // 6, 7: the industrial order the category demands on an open invoice
    const bool industrial = Numero(CampoCategoriaNota("EXIGE_OS_MNT_APLICACAO_DIRETA")) == 1 &&
                            rtl::VarToStr(CampoCategoriaNota("TIPO_OS_APLICACAO_DIRETA")) == "M" &&
                            Texto(Nota(), "SITUACAO") != "F";
    // Trip lines are exempt, since they are not tied to an industrial order. An order number of 0
    // is refused too, so it cannot be used as a placeholder.
    if (industrial && !UtilizaDespesaViagem && Numero(d, "NUM_OS_MANUTENCAO_INDUSTRIAL") == 0)
        RecusaLinha("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do "
                    "item!",
                    vcl::mtWarning);
    // Has no exemption for trip lines, unlike the order number above: whenever the category's
    // demand applies, the executed quantity has to be other than 0.
    if (industrial && Numero(d, "QUANTIDADE_OS_MANUTENCAO") == 0)
        RecusaLinha("Atenção! A categoria exige que seja informada a quantidade executada da ordem de serviço na "
                    "distribuição financeira do item!",
                    vcl::mtWarning);
    // 8: an order among those of the invoice's purchase orders, when they
    // name any
    if (industrial && !UtilizaDespesaViagem && !d.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").IsNull()) {
        db::TQuery* os = Q_VerificaOrdemServicoIndustrial;
        // Order 0 switches off the filter in the statement, so the query lists all the orders
        // behind the invoice and the comparison is made here, line by line.
        inbound_detalhe::Reabre(os, {{"sequencial_nota_entrada", i.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
                                     {"sequencial_ordem_servico", rtl::Variant(0)}});
        // Starts as true when the purchase orders name no service order, and the loop is then
        // skipped. With orders 11 and 14 listed, a line with 14 fails on the first, matches the
        // second and stops; a line with 20 reaches the end unmatched and is refused.
        bool consta = os->IsEmpty();
        for (os->First(); !consta && !os->Eof(); os->Next())
            consta = Numero(os->Fields(0).Value()) == Numero(d, "NUM_OS_MANUTENCAO_INDUSTRIAL");
        if (!consta)
            RecusaLinha("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do "
                        "item que esteja relacionado com as Orden(s) de Compra(s) informado(s) na Nota de Entrada!",
                        vcl::mtWarning);
    }
}

// Second half of the work begun in BeforeDelete: by now the dataset stands on another line, so the
// expense can only be known from the id kept earlier. The expense itself stays; it just loses its
// link and can be distributed again.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoAfterDelete(db::TDataSet&) {
    if (despesaLinhaExcluida_.IsNullOrEmpty()) return;
    Consulta u;
    u.Linha("begin")
        .Linha("  UPDATE /*PRG #1757*/ KORVA_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = NULL")
        .Linha("   WHERE ID_CTE_VIAGEM_DESPESA = :ID_CTE_VIAGEM_DESPESA;")
        .Linha("end;  ");
    u.ParamByName("ID_CTE_VIAGEM_DESPESA").SetValue(despesaLinhaExcluida_);
    // Forgotten before the statement runs, so a failing update does not leave the id behind for
    // the next deleted line.
    despesaLinhaExcluida_ = rtl::Variant();
    u.ExecSQL();
}

// The lines refer to the item by its key, so the item has to be in the table before a line is. It
// is put into edit first if it was only being browsed. A refused save raises an exception, and the
// caller's dialog is then not opened.
void TF_Nota_Entrada_Detalhe_Item_Novo::GravaItemAntesDaLinha() {
    db::TQuery& i = *MainTable;
    if (i.State() != db::dsEdit && i.State() != db::dsInsert) i.Edit();
    // the item's checks without the distribution's completeness
    GravaSemEventoBefore();
}

// Everything that must hold before the dialog of a new line opens. It can stop in two ways: by
// returning false, or by an exception from the save or from the final warehouse check. The caller
// must not go on in either case.
bool TF_Nota_Entrada_Detalhe_Item_Novo::PreparaNovaLinha() {
    db::TQuery& i = *MainTable;
    // 1
    if (Numero(i, "CODIGO_ALMOXARIFADO") > 0 && F_Nota_Entrada_Detalhe_Novo &&
        F_Nota_Entrada_Detalhe_Novo
            ->ValidaAlmoxarifado(Numero(i, "CODIGO_ALMOXARIFADO"), Numero(i, "CODIGO_EMPRESA"), Numero(i, "CODIGO_MATERIAL"))
            .empty()) {
        // An empty answer from ValidaAlmoxarifado means the warehouse was not accepted. This comes
        // before the save, so the item is not stored with it; the direct application box is
        // unticked and the focus goes back to the material side of the screen.
        Foca(DBEdit1);
        cbTipoAplicacao->SetChecked(false);
        return false;
    }
    // 2
    GravaItemAntesDaLinha();
    // 3
    inbound_detalhe::Reabre(Q_Total_Custo, {});
    // The total was reopened after the item was saved, so it reflects the amounts just stored. The
    // insert defaults take VALOR from this same row; without the refresh a second line would be
    // offered the amount already used by the first.
    if (SaldoEsgotado(Q_Total_Custo, "Não há mais Saldo a ser Distribuído!!!")) return false;
    // 4
    return ValidaNotaAlmoxarifado();
}

// Called after a line is added or deleted: the first line locks the material's edit and its lookup
// button, and deleting the last one opens them again. A closed dataset counts as having no lines.
void TF_Nota_Entrada_Detalhe_Item_Novo::LiberaMaterialPelasLinhas() {
    const bool semLinhas = !Q_Objeto_Custo_Empenho->Active() || Q_Objeto_Custo_Empenho->IsEmpty();
    DBEdit1->SetEnabled(semLinhas);
    b_fornecedor->SetEnabled(semLinhas);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreDespesas() {
    rtl::TComponent::FreeAndNil(F_Nota_Entrada_Detalhe_Item_Despesa_Novo);
    F_Nota_Entrada_Detalhe_Item_Despesa_Novo = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo>(this, this);
    // Frees the form on each way out, including an exception from the query or from the dialog.
    // The global pointer is reset as well, so code that tests it does not meet a form that is
    // gone.
    struct Libera {
        ~Libera() { rtl::TComponent::FreeAndNil(F_Nota_Entrada_Detalhe_Item_Despesa_Novo); }
    } libera;
    db::TQuery& d = *F_Nota_Entrada_Detalhe_Item_Despesa_Novo->Q_ViagemDespesa;
    d.Close();
    d.ParamByName("codigo_empresa").SetValue(Nota().FieldByName("CODIGO_EMPRESA").Value());
    d.ParamByName("codigo_fornecedor").SetValue(Nota().FieldByName("CODIGO_FORNECEDOR").Value());
    d.Open();
    F_Nota_Entrada_Detalhe_Item_Despesa_Novo->ShowModal();
}

// Picks the dialog by the kind of line and hands it the lines' dataset. If the chosen form does
// not exist, nothing happens and no message is shown.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreLinha(bool existente) {
    TF_DetailGrid2* d = F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
    if (UtilizaDespesaViagem) {
        // the trip dialog only shows a stored line
        d = F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem;
        // Set in both directions, because the same form serves again and again: after a stored
        // line was shown, a new one has to switch the read-only mode off.
        if (d) F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem->ModoConsulta = existente;
    }
    if (!d) return;
    if (existente)
        d->AlteraRegistro(Q_Objeto_Custo_Empenho);
    else
        d->NovoRegistro(Q_Objeto_Custo_Empenho);
}

// ---- the buttons ----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::b_add_obj_custo_empenhoClick(rtl::TObject*) {
    if (!b_add_obj_custo_empenho->Enabled()) return;
    if (!PreparaNovaLinha()) return;
    // 5
    AbreLinha(false);
    // 6
    LiberaMaterialPelasLinhas();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_modify_obj_custo_empenhoClick(rtl::TObject*) {
    if (!b_mod_obj_custo_empenho->Enabled()) return;
    // Saved even when there turns out to be no line to open. The test for a line comes after it,
    // since the save may change what the lines' dataset holds.
    GravaItemAntesDaLinha();
    // 2: in trip mode the line is only shown
    if (!Q_Objeto_Custo_Empenho->Active() || Q_Objeto_Custo_Empenho->IsEmpty()) return;
    AbreLinha(true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_exc_obj_custo_empenhoClick(rtl::TObject*) {
    if (!b_exc_obj_custo_empenho->Enabled()) return;
    db::TQuery* q = Q_Objeto_Custo_Empenho;
    if (!q->Active() || q->IsEmpty()) return;
    // 1: asked, deleted, applied and committed in one transaction by the
    // line's dialog (the expense freed inside it)
    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo->ExcluiRegistro(q);
    // 2
    LiberaMaterialPelasLinhas();
}
