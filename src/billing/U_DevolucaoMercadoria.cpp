/*
 * Collects the products a customer returns from one invoice, values them, and takes them off
 * again, undoing what the return has already recorded. SelecionaNota has to run first: it sets the
 * order, customer and company that the later steps read. AdicionaItem then checks each product
 * against the billed quantity and appends it to the in-memory list Q_WorkItemPedido, and
 * AtualizaValor recomputes the totals after each change to that list. ID_DEVOLUCAO_PEDIDO decides
 * how a removal works: at zero only the list changes, otherwise the order's quantities are
 * restored in the database and, with the last row, the whole return is deleted.
 */
#include "billing/U_DevolucaoMercadoria.h"

#include <cmath>

#include "billing/U_DevolucaoMercadoriaAssistente.h"
#include "billing/detail/Campos.h"
#include "billing/detail/Devolucao.h"
#include "billing/detail/Dialogos.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using namespace devolucao_detail;

TF_DevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    using namespace vcl;
    SetName("F_DevolucaoMercadoria");
    SetCaption("Devolução de Produtos");
    Position = poScreenCenter;
    ClientWidth = 760;
    ClientHeight = 480;
    ClearOnFree(F_DevolucaoMercadoria);

    // The list holds just the companies the current user has permission for, as PERMISSAO_EMPRESA
    // judges each one.
    Q_Empresa = billing_detail::ConsultaNomeada(this, "Q_Empresa", {
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA",
        " WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 ORDER BY CODIGO_EMPRESA",
    });
    DS_Empresa = Make<db::TDataSource>(this, "DS_Empresa");
    DS_Empresa->SetDataSet(Q_Empresa);
    TPanel* topo = Make<TPanel>(this, this, "pnlTopo").Align(alTop).Height(150);
    Make<TLabel>(this, topo, "lblEmpresa").Caption("Empresa").Pos(8, 8);
    DBLookupComboBox1 = Make<TDBLookupComboBox>(this, topo, "DBLookupComboBox1").Bounds(8, 26, 260, 21);
    DBLookupComboBox1->SetListSource(DS_Empresa);
    DBLookupComboBox1->KeyField = "CODIGO_EMPRESA";
    DBLookupComboBox1->ListField = "RAZAO_SOCIAL";
    DedureRadioGroup1 = Make<TRadioGroup>(this, topo, "DedureRadioGroup1").Caption("Tipo").Bounds(280, 4, 300, 140);
    // ItemIndex follows the order of these captions: "Devolução" is 0, "Refaturamento" 1,
    // "Instruções" 2. A caption inserted in the middle would shift the index of those after it.
    for (const char* t : {"Devolução", "Refaturamento", "Instruções", "Bonificação", "Retorno de Bonificação",
                          "Devolução Rejeitada", "Classificação", "Devolução com Título a Pagar",
                          "Devolução com Abatimento Outra Venda"})
        DedureRadioGroup1->Items.Add(t);
    DedureRadioGroup1->SetItemIndex(0);
    DedureRadioGroup2 = Make<TRadioGroup>(this, topo, "DedureRadioGroup2").Caption("Devolução").Bounds(590, 4, 150, 60);
    DedureRadioGroup2->Items.Add("Parcial");
    DedureRadioGroup2->Items.Add("Integral");
    // Starts on "Parcial", index 0.
    DedureRadioGroup2->SetItemIndex(0);
    CheckBox1 = Make<TCheckBox>(this, topo, "CheckBox1").Caption("Quebra de Peso").Bounds(590, 72, 150, 17);
    B_Assistente = Make<TButton>(this, topo, "B_Assistente").Caption("&Assistente").Bounds(590, 110, 150, 25);
    SpeedButton4 = Make<TSpeedButton>(this, topo, "SpeedButton4").Caption("<").Bounds(8, 110, 30, 25);

    // An in-memory table: its rows exist only while the form does, and removing one here does not
    // by itself touch the order.
    Q_WorkItemPedido = Make<db::TMemTable>(this, "Q_WorkItemPedido");
    // Besides what is typed, a row keeps the prices, weight and invoice values read when it was
    // added, so AtualizaValor can recompute the totals without going back to the database.
    for (const char* c : {"SEQUENCIAL_PRODUTO", "QUANTIDADE", "QUANTIDADE_CAIXAS", "DESCONTO", "VALOR_UNITARIO",
                          "VALOR_UNITARIO_TABELA", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO", "PESO_LIQUIDO",
                          "VALOR_NOTA", "VALOR_ICMS_ST_NOTA"})
        Q_WorkItemPedido->FieldDefs().Add(c, db::ftFloat);
    for (const char* c : {"TIPO_UNIDADE_MEDIDA", "UNIDADE_MEDIDA_FATURAMENTO", "DESCRICAO"})
        Q_WorkItemPedido->FieldDefs().Add(c, db::ftString, 100);
    // The fields must all be defined before this call, which builds the table from them and opens
    // it empty.
    Q_WorkItemPedido->CreateDataSet();
    DS_WorkItemPedido = Make<db::TDataSource>(this, "DS_WorkItemPedido");
    DS_WorkItemPedido->SetDataSet(Q_WorkItemPedido);
    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    DBGrid1->SetDataSource(DS_WorkItemPedido);
    // With typing shut out of the grid, a quantity cannot get past the limit check in AdicionaItem
    // or change without the totals being recomputed.
    DBGrid1->ReadOnly = true;

    // Stays closed here because the company is not known yet; SelecionaNota opens it with the
    // company of the invoice's order.
    Q_Parametros = billing_detail::ConsultaNomeada(this, "Q_Parametros", {
        "SELECT codigo_instrucao_parcial, codigo_instrucao_integral, codigo_bonificacao, classificacao_sem_envio,",
        "       devolucao_outra_venda_s_envio",
        "  FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
    });
    // Finds the receivable titles tied to an order that have no settlement date yet. The left join
    // keeps a title that has no ESPECIE_TITULO; its "Especie" is then null.
    Q_InstrucaoTitulo = billing_detail::ConsultaNomeada(this, "Q_InstrucaoTitulo", {
        "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\",",
        "       ET.CODIGO_ESPECIE \"Especie\", SUBSTR(KORVA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, 40) \"Favorecido\",",
        "       T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\",",
        "       T.DATA_EMISSAO \"Data Emissão\", T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO,",
        "       T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",",
        "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO",
        "  FROM KORVA_FIN.TITULO_RECEBER T",
        "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
        "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
        " WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "   AND T.DATA_BAIXA IS NULL",
    });

    OnShow = rtl::Bind(this, &TF_DevolucaoMercadoria::FormShow);
    B_Assistente->OnClick = rtl::Bind(this, &TF_DevolucaoMercadoria::B_AssistenteClick);
    SpeedButton4->OnClick = rtl::Bind(this, &TF_DevolucaoMercadoria::SpeedButton4Click);
}

// The company chosen in the combo box, as a number; FormShow takes zero to mean that none is
// chosen.
double TF_DevolucaoMercadoria::Empresa() const { return Num(DBLookupComboBox1->KeyValue()); }

void TF_DevolucaoMercadoria::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    if (!Q_Empresa->Active()) Q_Empresa->Open();
    // A company already set, for instance by SelecionaNota before the form was shown, is kept; the
    // default only fills an empty choice.
    if (Empresa() == 0) DBLookupComboBox1->SetKeyValue(U_KORVA::RetornaEmpresa());
}

// Binds the form to one invoice and starts an empty list for it. The order, customer, supplier and
// company are all found from the invoice number, so the caller passes nothing else.
void TF_DevolucaoMercadoria::SelecionaNota(double SequencialNotaSaida) {
    // This can run before FormShow has opened the companies, and the combo box needs them to show
    // the key set below.
    if (!Q_Empresa->Active()) Q_Empresa->Open();
    // The (+) is Oracle's outer join: a customer with no supplier record still yields a row, with
    // CODIGO_FORNECEDOR null. The two subqueries likewise give a count of 0 or a null without
    // losing the row.
    auto q = Consulta({"SELECT N.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, P.CODIGO_CLIENTE, F.CODIGO_FORNECEDOR,",
                       "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO D",
                       "         WHERE D.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) DISTRIBUIDO,",
                       "       (SELECT T.COMPOSICAO FROM KORVA_FIN.REPRESENTANTE R, KORVA_FIN.TIPO_COMISSAO T",
                       "         WHERE R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
                       "           AND T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO) COMPOSICAO",
                       "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C, KORVA_MAT.FORNECEDOR F",
                       " WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
                       "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND F.ID_ENTIDADE(+) = C.ID_ENTIDADE"},
                      {{"nota", rtl::Variant(SequencialNotaSaida)}});
    q->Open();
    // The code below counts on Recusa not returning. As the check stands before the first
    // assignment, an unknown invoice leaves the previous selection as it was.
    if (q->IsEmpty()) billing_detail::Recusa("Nota fiscal não encontrada.");
    sequencial_nota_saida = SequencialNotaSaida;
    sequencial_pedido = Num(q->Fields(0).Value());
    DBLookupComboBox1->SetKeyValue(q->Fields(1).Value());
    codigo_cliente = Num(q->Fields(2).Value());
    codigo_fornecedor = Num(q->Fields(3).Value());
    // Reduces the count of distribution rows to a flag: 0 rows give 0, 3 rows give 1.
    faturamento_agrupado = Num(q->Fields(4).Value()) > 0 ? 1 : 0;
    COMPOSICAO = q->Fields(5).AsString();
    // The parameters follow the order's company, which need not be the one chosen in the combo box
    // until now.
    Reabre(*Q_Parametros, {{"CODIGO_EMPRESA", q->Fields(1).Value()}});
    // Rows left from another invoice would carry that order's prices and limits. Recomputing on
    // the empty list then brings the totals back to zero.
    Q_WorkItemPedido->EmptyDataSet();
    AtualizaValor();
}

// Adds one returned product with the prices of its order item. When the order has the product on
// several items, the prices come from the one with the lowest SEQUENCIAL_ITEM_PEDIDO, as only the
// first row is read, while the invoice value and ST are summed over all the invoice's lines of
// that product. The same product may be added more than once.
void TF_DevolucaoMercadoria::AdicionaItem(double SequencialProduto, double Quantidade, double QuantidadeCaixas,
                                          double Desconto) {
    // With the product's value and ICMS ST on the invoice's NF-e record, of
    // which the returned share is taken.
    auto q = Consulta({"SELECT I.TIPO_UNIDADE_MEDIDA, I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA,",
                       "       I.UNIDADE_MEDIDA_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO, P.PESO_LIQUIDO, P.DESCRICAO,",
                       "       (SELECT SUM(IN2.VALOR_TOTAL) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.ITEM_NOTA IN2",
                       "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota AND IN2.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
                       "           AND IN2.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) VALOR_NOTA,",
                       "       (SELECT SUM(IN2.VALOR_ICMS_ST) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.ITEM_NOTA IN2",
                       "         WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota AND IN2.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
                       "           AND IN2.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) VALOR_ICMS_ST_NOTA",
                       "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P",
                       " WHERE I.SEQUENCIAL_PEDIDO = :pedido AND I.SEQUENCIAL_PRODUTO = :produto",
                       "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                       " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"},
                      {{"pedido", rtl::Variant(sequencial_pedido)},
                       {"produto", rtl::Variant(SequencialProduto)},
                       {"nota", rtl::Variant(sequencial_nota_saida)}});
    q->Open();
    if (q->IsEmpty()) billing_detail::Recusa("Produto não pertence ao pedido da nota.");
    // The limit covers all rows of the product together: with 10 billed and 6 listed, 4 more pass
    // and 5 are refused. The sum is decimal because in doubles 0.1 + 0.2 comes out above 0.3,
    // which would refuse a full return.
    if (Compare(QuantidadeListada(SequencialProduto) + U_Geral::Exato(Quantidade), QuantidadeFaturada(SequencialProduto)) > 0)
        billing_detail::Recusa("Quantidade devolvida maior que a faturada!");
    db::TMemTable* t = Q_WorkItemPedido;
    // Starts only after both checks, so a refusal leaves no half-filled row. QuantidadeListada
    // moves this table's cursor and must therefore be done before the append begins.
    t->Append();
    t->FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(SequencialProduto);
    t->FieldByName("QUANTIDADE").SetAsFloat(Quantidade);
    t->FieldByName("QUANTIDADE_CAIXAS").SetAsFloat(QuantidadeCaixas);
    t->FieldByName("DESCONTO").SetAsFloat(Desconto);
    t->FieldByName("TIPO_UNIDADE_MEDIDA").SetValue(q->Fields(0).Value());
    t->FieldByName("VALOR_UNITARIO").SetValue(q->Fields(1).Value());
    t->FieldByName("VALOR_UNITARIO_TABELA").SetValue(q->Fields(2).Value());
    t->FieldByName("UNIDADE_MEDIDA_FATURAMENTO").SetValue(q->Fields(3).Value());
    t->FieldByName("VALOR_UNITARIO_FATURAMENTO").SetValue(q->Fields(4).Value());
    t->FieldByName("PESO_LIQUIDO").SetValue(q->Fields(5).Value());
    t->FieldByName("DESCRICAO").SetValue(q->Fields(6).Value());
    // This is the invoice's whole value for the product, not the returned part; a second row of
    // the same product carries the same figure, and AtualizaValor takes each row's share of it.
    t->FieldByName("VALOR_NOTA").SetValue(q->Fields(7).Value());
    t->FieldByName("VALOR_ICMS_ST_NOTA").SetValue(q->Fields(8).Value());
    // The billing quantity is filled only when the order item has a billing unit; otherwise it
    // stays null.
    if (!q->Fields(3).IsNull()) t->FieldByName("QUANTIDADE_FATURAMENTO").SetAsFloat(Quantidade);
    t->Post();
    // Called after Post, so that the new row is counted in the totals.
    AtualizaValor();
}

// What the billed order holds of the product, in the unit its items (and
// this list) count in, with what this return already took off it.
oraemu::Decimal TF_DevolucaoMercadoria::QuantidadeFaturada(double SequencialProduto) const {
    // Recording the return lowers the order items, so the quantity it took is added back: an item
    // billed at 10 with 4 returned now holds 6, and 6 + 4 keeps the limit at 10. Each NVL turns a
    // sum over no rows into 0, without which one missing side would make the whole result null.
    const rtl::Variant v = Valor({"SELECT NVL((SELECT SUM(NVL(I.QUANTIDADE, 0)) FROM KORVA_VEN.ITEM_PEDIDO I",
                                  "             WHERE I.SEQUENCIAL_PEDIDO = :pedido AND I.SEQUENCIAL_PRODUTO = :produto), 0)",
                                  "     + NVL((SELECT SUM(NVL(D.QUANTIDADE_DEVOLVIDA, 0)) FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO D",
                                  "             WHERE D.ID_DEVOLUCAO_PEDIDO = :devolucao AND D.SEQUENCIAL_PRODUTO = :produto), 0)",
                                  "  FROM DUAL"},
                                 {{"pedido", rtl::Variant(sequencial_pedido)},
                                  {"produto", rtl::Variant(SequencialProduto)},
                                  {"devolucao", rtl::Variant(ID_DEVOLUCAO_PEDIDO)}});
    return U_Geral::Exato(Num(v));
}

// Sums the product over all its rows; one not in the list gives zero. Although const, it moves the
// cursor of the shared table and leaves it at the end, so a caller that needs the current row must
// save its position first.
oraemu::Decimal TF_DevolucaoMercadoria::QuantidadeListada(double SequencialProduto) const {
    oraemu::Decimal soma;
    db::TMemTable* t = Q_WorkItemPedido;
    for (t->First(); !t->Eof(); t->Next())
        if (Num(t->FieldByName("SEQUENCIAL_PRODUTO").Value()) == SequencialProduto)
            soma = soma + U_Geral::Exato(Num(t->FieldByName("QUANTIDADE").Value()));
    return soma;
}

void TF_DevolucaoMercadoria::AtualizaValor() {
    // Each product at its invoice value (units by their net weight), to the
    // cent; the overprice is what that value stands above the table price.
    // Its ICMS ST is the invoice's ST of the product in the share the
    // returned value is of the invoiced one (all of it at most); its
    // discount, the one typed for the returned product (its value at most).
    // The goods' total is their value with their ST, which is also what the
    // customer paid for them and a payable title refunds; the discount the
    // instructions grant, their value less the discounts (TOTAL_DESCONTO_2)
    // and with their ST (TOTAL_DESCONTO).
    // In exact decimal, each product to the even cent on a tie.
    using U_Geral::Exato;
    // The sums restart from zero and the whole list is walked each time, so no total can drift
    // after rows are added or removed.
    oraemu::Decimal total, sobrepreco, st, liquido;
    db::TMemTable* t = Q_WorkItemPedido;
    for (t->First(); !t->Eof(); t->Next()) {
        const oraemu::Decimal q = Exato(Num(t->FieldByName("QUANTIDADE").Value()));
        const oraemu::Decimal v = Exato(Num(t->FieldByName("VALOR_UNITARIO").Value()));
        const oraemu::Decimal tabela = Exato(Num(t->FieldByName("VALOR_UNITARIO_TABELA").Value()));
        // A product sold by unit ("U") is priced by weight: 3 units of 2.5 at 4.10 count as 7.5 ×
        // 4.10 = 30.75. Any other type uses a factor of 1, so its quantity is multiplied by the
        // price directly.
        const oraemu::Decimal peso = Exato(t->FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "U"
                                               ? Num(t->FieldByName("PESO_LIQUIDO").Value())
                                               : 1.0);
        // Rounding per row keeps the total equal to the sum of the row values. On a tie the even
        // cent wins: 2.345 becomes 2.34 and 2.355 becomes 2.36.
        const oraemu::Decimal valor = (q * peso * v).RoundHalfEven(2);
        total = total + valor;
        // With the same 7.5 and a table price of 4.00, the overprice is 7.5 × 0.10 = 0.75. A price
        // at or below the table adds nothing, so it does not offset another product's overprice.
        if (Compare(v, tabela) > 0) sobrepreco = sobrepreco + (q * peso * (v - tabela)).RoundHalfEven(2);
        const oraemu::Decimal notaValor = Exato(Num(t->FieldByName("VALOR_NOTA").Value()));
        const oraemu::Decimal notaSt = Exato(Num(t->FieldByName("VALOR_ICMS_ST_NOTA").Value()));
        // Both must be positive, which also keeps the division away from zero. For an invoiced
        // value of 1000 with ST of 50, a return of 300 adds 50 × 300 / 1000 = 15. A return worth
        // 1000 or more adds the full 50.
        if (notaValor.Sign() > 0 && notaSt.Sign() > 0)
            st = st + (Compare(valor, notaValor) >= 0 ? notaSt : oraemu::Decimal::Divide(notaSt * valor, notaValor).RoundHalfEven(2));
        oraemu::Decimal desconto = Exato(Num(t->FieldByName("DESCONTO").Value()));
        // A negative discount would raise the net value above the product's own, so it counts as
        // none.
        if (desconto.Sign() < 0) desconto = oraemu::Decimal();
        // For a value of 30.75, a discount of 5 leaves 25.75, while one of 40 leaves 0 instead of
        // eating into the other products.
        liquido = liquido + (Compare(desconto, valor) >= 0 ? oraemu::Decimal() : valor - desconto);
    }
    // Conversion to double waits until the sums are complete. With goods of 500, ST of 25 and 20
    // of discounts, TOTAL_GERAL is 525, TOTAL_DESCONTO_2 is 480 and TOTAL_DESCONTO is 505.
    TOTAL_VALOR_ICMS_ST = st.ToDouble();
    TOTAL_GERAL = (total + st).ToDouble();
    valor_devolucao = TOTAL_GERAL;
    TOTAL_DESCONTO_2 = liquido.ToDouble();
    TOTAL_DESCONTO = (liquido + st).ToDouble();
    DESCONTO_SOBREPRECO = sobrepreco.ToDouble();
}

void TF_DevolucaoMercadoria::B_AssistenteClick(rtl::TObject*) {
    // Cleared before the dialog opens, so a result left by an earlier run is not taken for this
    // one's.
    concluido = 0;
    billing_detail::ExecutaDialogo(this, F_DevolucaoMercadoriaAssistente,
                                   [](TF_DevolucaoMercadoriaAssistente& f) { f.ShowModal(); });
    // ShowModal returns only when the assistant closes, so the flag is dropped once it is no
    // longer on screen.
    assistente_ativo = 0;
}

// Takes the current row off the list and, when the return is already recorded, puts its quantity
// back on the order. Removing the last row cancels the whole return with its documents. The memory
// side changes after the database work, so an error there leaves the row and ID_DEVOLUCAO_PEDIDO
// as they were.
void TF_DevolucaoMercadoria::SpeedButton4Click(rtl::TObject*) {
    db::TMemTable* t = Q_WorkItemPedido;
    if (t->IsEmpty()) return;
    // A product already taken off the order goes back onto it.
    if (ID_DEVOLUCAO_PEDIDO != 0) {
        // Only the last row deletes the return's documents, so only then can they stand in the
        // way. The check runs before the first database change.
        if (t->RecordCount() == 1) VerificaDesfazer();
        // The quantities, documents and return records change as one unit. An order item at 6 that
        // had 4 returned goes back to 10; QUANTIDADE_FATURAR rises by the same 4 but stays null if
        // it was null. Each return record is deleted once its quantity is back, so it cannot be
        // given back twice.
        EmTransacaoPropria([&] {
            const rtl::Variant devolucao(ID_DEVOLUCAO_PEDIDO);
            // Each order item gets back what this row took off it.
            for (const rtl::Variant& item : RegistrosDaLinha())
                Executa({"BEGIN",
                         "  FOR r IN (SELECT ID_ITEM_DEVOLUCAO_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_DEVOLVIDA",
                         "              FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO WHERE ID_ITEM_DEVOLUCAO_PEDIDO = :item) LOOP",
                         "    UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = NVL(QUANTIDADE, 0) + NVL(r.QUANTIDADE_DEVOLVIDA, 0),",
                         "           QUANTIDADE_FATURAR = CASE WHEN QUANTIDADE_FATURAR IS NULL THEN NULL",
                         "                                     ELSE QUANTIDADE_FATURAR + NVL(r.QUANTIDADE_DEVOLVIDA, 0) END",
                         "     WHERE SEQUENCIAL_ITEM_PEDIDO = r.SEQUENCIAL_ITEM_PEDIDO;",
                         "    DELETE KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO WHERE ID_ITEM_DEVOLUCAO_PEDIDO = r.ID_ITEM_DEVOLUCAO_PEDIDO;",
                         "  END LOOP;",
                         "END;"},
                        {{"item", item}});
            // The row is still in the list at this point, so a count of 1 means it is the last
            // one.
            if (t->RecordCount() == 1) {
                // Must precede the deletes below: it finds the new orders, payable titles and
                // instructions through the return's link tables and its DEVOLUCAO_PEDIDO row.
                DesfazDocumentos(devolucao);
                // The return's own row goes last, after the tables that refer to it by
                // ID_DEVOLUCAO_PEDIDO.
                for (const char* tabela : {"DEVOLUCAO_PEDIDO_PAGAR", "DEVOLUCAO_PEDIDO_INSTRUCAO", "DEVOLUCAO_PEDIDO"})
                    Executa({std::string("DELETE KORVA_VEN.") + tabela + " WHERE ID_DEVOLUCAO_PEDIDO = :devolucao"},
                            {{"devolucao", devolucao}});
            }
        });
        // With the id at zero the form no longer counts as holding a recorded return, so products
        // listed from here on are removed from the list alone.
        if (t->RecordCount() == 1) ID_DEVOLUCAO_PEDIDO = 0;
    }
    // Deletes the row the user selected, which holds because RegistrosDaLinha puts the cursor back
    // after its walk.
    t->Delete();
    AtualizaValor();
}

// The return's records of the current row. The order update records each
// row, in list order, as one record per order item it took quantity off (at
// least one), together what the row returns; so the product's records, in
// the order they were made, fall to its rows in turn. A row listed after the
// update has none.
std::vector<rtl::Variant> TF_DevolucaoMercadoria::RegistrosDaLinha() const {
    db::TMemTable* t = Q_WorkItemPedido;
    // The walk below moves the shared cursor, so the position is kept to know where to stop and
    // what to return to.
    const int atual = t->RecNo();
    const double produto = Num(t->FieldByName("SEQUENCIAL_PRODUTO").Value());
    std::vector<oraemu::Decimal> linhas;  // the product's rows up to this one
    // Earlier rows of the product are collected too, because their records have to be skipped
    // first. Rounding to 4 places stops a quantity such as 1.00004 from outrunning a record of
    // 1.0000 and claiming the next row's record.
    for (t->First(); !t->Eof() && t->RecNo() <= atual; t->Next())
        if (Num(t->FieldByName("SEQUENCIAL_PRODUTO").Value()) == produto)
            linhas.push_back(U_Geral::Exato(Num(t->FieldByName("QUANTIDADE").Value())).Round(4));
    // SpeedButton4Click deletes the current row after this, so without the restore it would remove
    // another one.
    t->SetRecNo(atual);
    // The pairing rests on this order: ascending ids give the records as they were made.
    auto q = Consulta({"SELECT ID_ITEM_DEVOLUCAO_PEDIDO, QUANTIDADE_DEVOLVIDA FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO",
                       " WHERE ID_DEVOLUCAO_PEDIDO = :devolucao AND SEQUENCIAL_PRODUTO = :produto",
                       " ORDER BY ID_ITEM_DEVOLUCAO_PEDIDO"},
                      {{"devolucao", rtl::Variant(ID_DEVOLUCAO_PEDIDO)}, {"produto", rtl::Variant(produto)}});
    q->Open();
    std::vector<rtl::Variant> registros;
    for (const oraemu::Decimal& quantidade : linhas) {
        // Each row starts afresh, so after the loop only the last row's records, those of the
        // current one, remain. For rows of 5 and 3 with records of 4, 1 and 3, the first row uses
        // 4 + 1 and the second returns the record of 3. If the records run out earlier, the result
        // is empty and nothing is given back.
        registros.clear();
        oraemu::Decimal soma;
        do {
            if (q->Eof()) break;
            registros.push_back(q->Fields(0).Value());
            soma = soma + U_Geral::Exato(Num(q->Fields(1).Value()));
            q->Next();
        } while (Compare(soma, quantidade) < 0);
    }
    return registros;
}

// Refuses the cancellation at the first obstacle found and changes nothing itself. It has to pass
// before DesfazDocumentos, which deletes without asking again. A return not yet recorded has
// nothing to check.
void TF_DevolucaoMercadoria::VerificaDesfazer() const {
    if (ID_DEVOLUCAO_PEDIDO == 0) return;
    // The customer's settlements and titles are the receivables' own to
    // cancel: undoing the return would leave them standing without it.
    if (baixou_titulo_receber)
        billing_detail::Recusa("A baixa de título da devolução já foi realizada! O cancelamento não pode ser realizado.");
    // Settled and generated receivables are known from flags on the form, while the checks below
    // ask the database, since payments, remittances and invoices can arise elsewhere in the
    // meantime.
    if (gerou_titulo_receber)
        billing_detail::Recusa("O título a receber da devolução já foi gerado! O cancelamento não pode ser realizado.");
    const Valores devolucao = {{"devolucao", rtl::Variant(ID_DEVOLUCAO_PEDIDO)}};
    // Any one sign of payment is enough: a settlement date, a paid value other than zero, or a
    // payment recorded for the title directly or through PAGAMENTO_FATURA. A null paid value
    // counts as zero.
    if (Existe({"SELECT 1 FROM KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR DP, KORVA_FIN.TITULO_PAGAR T",
                " WHERE DP.ID_DEVOLUCAO_PEDIDO = :devolucao AND T.SEQUENCIAL_TITULO_PAGAR = DP.SEQUENCIAL_TITULO_PAGAR",
                "   AND (T.DATA_BAIXA IS NOT NULL OR NVL(T.VALOR_PAGO, 0) <> 0",
                "        OR EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO PT",
                "                    WHERE PT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)",
                "        OR EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_FATURA PF",
                "                    WHERE PF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))"},
               devolucao))
        billing_detail::Recusa("O título a pagar da devolução já foi pago! O cancelamento não pode ser realizado.");
    // An instruction the bank has received in a remittance is no longer
    // the return's to take back.
    if (Existe({"SELECT 1 FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO DI, KORVA_FIN.INSTRUCAO_TITULO I",
                " WHERE DI.ID_DEVOLUCAO_PEDIDO = :devolucao",
                "   AND I.SEQUENCIAL_INSTRUCAO_RECEBER = DI.SEQUENCIAL_INSTRUCAO_RECEBER",
                "   AND I.SEQUENCIAL_REMESSA IS NOT NULL"},
               devolucao))
        billing_detail::Recusa("A instrução de cobrança da devolução já foi enviada em remessa! "
                               "O cancelamento não pode ser realizado.");
    // Either sign blocks the cancellation: the new order's status 'F', or an outgoing invoice that
    // already points to it.
    if (Existe({"SELECT 1 FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO R, KORVA_VEN.PEDIDO P",
                " WHERE R.ID_DEVOLUCAO_PEDIDO = :devolucao AND P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO",
                "   AND (P.SITUACAO = 'F' OR EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N",
                "                                     WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO))"},
               devolucao))
        billing_detail::Recusa(
            "O pedido de refaturamento da devolução já foi faturado! O cancelamento não pode ser realizado.");
    // Every box on the new order goes back to the returned order's item of
    // its product; one the returned order has no item for came from elsewhere.
    if (Existe({"SELECT 1 FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO R, KORVA_VEN.DEVOLUCAO_PEDIDO D,",
                "       KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.ITEM_PEDIDO_LOTE L",
                " WHERE R.ID_DEVOLUCAO_PEDIDO = :devolucao AND D.ID_DEVOLUCAO_PEDIDO = R.ID_DEVOLUCAO_PEDIDO",
                "   AND I.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
                "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO O WHERE O.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO",
                "                      AND O.SEQUENCIAL_PRODUTO IN (I.SEQUENCIAL_PRODUTO,",
                "                                                   NVL(L.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PRODUTO)))"},
               devolucao))
        billing_detail::Recusa("O pedido de refaturamento da devolução possui caixas de outro pedido! "
                               "O cancelamento não pode ser realizado.");
}

// Boxes move before their items are deleted, each to the lowest-numbered item of the returned
// order with the item's or the box's own product; VerificaDesfazer has made sure there is one, or
// the box would get a null item. The loading list is read from the new order before that order is
// deleted, and goes only if no other order uses it. The later delete of PEDIDO covers orders
// without a list and finds nothing for the rest. A payable title's dependent rows go before the
// title.
void TF_DevolucaoMercadoria::DesfazDocumentos(const rtl::Variant& devolucao) {
    // The new orders go with their items, occurrence and the loading list
    // made for them, once their boxes are back on the returned order; the
    // payable titles and the collection instructions of the return with them.
    Executa({"BEGIN",
             "  FOR r IN (SELECT R.SEQUENCIAL_PEDIDO, D.SEQUENCIAL_PEDIDO ORIGEM",
             "              FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO R, KORVA_VEN.DEVOLUCAO_PEDIDO D",
             "             WHERE R.ID_DEVOLUCAO_PEDIDO = :devolucao AND D.ID_DEVOLUCAO_PEDIDO = R.ID_DEVOLUCAO_PEDIDO) LOOP",
             "    FOR c IN (SELECT L.ID_ITEM_PEDIDO_LOTE,",
             "                     (SELECT MIN(O.SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO O",
             "                       WHERE O.SEQUENCIAL_PEDIDO = r.ORIGEM",
             "                         AND O.SEQUENCIAL_PRODUTO IN (I.SEQUENCIAL_PRODUTO,",
             "                                                      NVL(L.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PRODUTO))) ITEM",
             "                FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.ITEM_PEDIDO_LOTE L",
             "               WHERE I.SEQUENCIAL_PEDIDO = r.SEQUENCIAL_PEDIDO",
             "                 AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) LOOP",
             "      UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = c.ITEM",
             "       WHERE ID_ITEM_PEDIDO_LOTE = c.ID_ITEM_PEDIDO_LOTE;",
             "      KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(c.ID_ITEM_PEDIDO_LOTE);",
             "    END LOOP;",
             "    DELETE KORVA_VEN.CONTROLE_ETIQUETA",
             "     WHERE SEQUENCIAL_PEDIDO_ORIGEM = r.ORIGEM AND SEQUENCIAL_PEDIDO_DESTINO = r.SEQUENCIAL_PEDIDO;",
             "    DELETE KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = r.SEQUENCIAL_PEDIDO;",
             "    DELETE KORVA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = r.SEQUENCIAL_PEDIDO;",
             "    DELETE KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO",
             "     WHERE ID_DEVOLUCAO_PEDIDO = :devolucao AND SEQUENCIAL_PEDIDO = r.SEQUENCIAL_PEDIDO;",
             "    FOR p IN (SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO",
             "               WHERE SEQUENCIAL_PEDIDO = r.SEQUENCIAL_PEDIDO AND SEQUENCIAL_ROMANEIO IS NOT NULL) LOOP",
             "      DELETE KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = r.SEQUENCIAL_PEDIDO;",
             "      DELETE KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = p.SEQUENCIAL_ROMANEIO",
             "         AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO X WHERE X.SEQUENCIAL_ROMANEIO = p.SEQUENCIAL_ROMANEIO);",
             "    END LOOP;",
             "    DELETE KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = r.SEQUENCIAL_PEDIDO;",
             "  END LOOP;",
             "  FOR t IN (SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR",
             "             WHERE ID_DEVOLUCAO_PEDIDO = :devolucao) LOOP",
             "    DELETE KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR;",
             "    DELETE KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR;",
             "    DELETE KORVA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR;",
             "    DELETE KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR;",
             "    DELETE KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = t.SEQUENCIAL_TITULO_PAGAR;",
             "  END LOOP;",
             "  DELETE KORVA_FIN.INSTRUCAO_TITULO",
             "   WHERE SEQUENCIAL_INSTRUCAO_RECEBER IN (SELECT SEQUENCIAL_INSTRUCAO_RECEBER",
             "                                            FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO",
             "                                           WHERE ID_DEVOLUCAO_PEDIDO = :devolucao);",
             "END;"},
            {{"devolucao", devolucao}});
}
