// The posting's end: the purchase orders the invoice delivers, its
// payable titles with their costs, the documents it relates and, after
// the commit, the average unit cost of its items.
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "db/MemTable.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/import_old/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/taxrules/U_NotaEntradaCustoMedio.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/DocumentosRelacionados.h"
#include "oraemu/Decimal.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

// Links the invoice to its purchase orders by inserting one row for each order of the memo that
// the database confirms. The lookup reads the orders through its own query, while the form's
// Q_InsereOrdemCompra does the inserts, so walking the result and writing don't disturb each
// other.
void TF_Nota_Entrada_DE_PARA_Produtos::GravaOrdensCompra(double Nota) {
    xmlimport_detail::ValoresPesquisa valores;
    const std::string ordens = xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, valores);
    // An empty list has to leave here, because "IN ()" is not valid SQL.
    if (ordens.empty()) return;
    // Orders of the memo that do not exist are skipped.
    foundation_detail::Consulta o;
    // Year and number are joined as text to match the memo's form, so 2024 and 15 compare as
    // "2024/15". An order listed twice still returns one row, since IN only tests membership.
    o.Linha("SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM KORVA_MAT.ORDEM_COMPRA")
        .Linha(" WHERE ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA IN (" + ordens + ")");
    // The list placed in the SQL text refers to these names, so each value has to be bound before
    // the query opens.
    for (const auto& [nome, valor] : valores) o.ParamByName(nome).SetValue(valor);
    o.Open();
    db::TQuery& q = *Q_InsereOrdemCompra;
    for (o.First(); !o.Eof(); o.Next()) {
        q.Close();
        q.ParamByName("sequencial_nota_entrada").SetAsFloat(Nota);
        q.ParamByName("ano_ordem_compra").SetValue(o.FieldByName("ANO_ORDEM_COMPRA").Value());
        q.ParamByName("numero_ordem_compra").SetValue(o.FieldByName("NUMERO_ORDEM_COMPRA").Value());
        q.ParamByName("p_data_entrada").SetAsDateTime(edt_Data->Date());
        q.ExecSQL();
    }
}

// Writes one payable title for each row of RxMTitulos, then runs the cost block for that title.
// Values shared by all titles are read once before the loop. The invoice row must already be
// stored, since its index is read back from it.
void TF_Nota_Entrada_DE_PARA_Produtos::GravaTitulos(double Nota) {
    db::TDataSet& t = *RxMTitulos;
    if (t.IsEmpty()) return;
    // 1: the user's collection company first, then the company's.
    db::TQuery& cobranca = *Q_ParametroCobranca;
    cobranca.Close();
    cobranca.ParamByName("P_CODIGO_EMPRESA").SetAsFloat(Empresa());
    cobranca.Open();
    // Without a collection setting the invoice's own company is used. The value is copied out
    // before the query closes.
    const double local = cobranca.IsEmpty() ? Empresa() : cobranca.FieldByName("CODIGO_EMPRESA_LOCAL").AsFloat();
    cobranca.Close();
    const rtl::Variant especie =
        U_KORVA::RetornaCampo("KORVA_MAT.PARAMETRO_MATERIAIS", "SEQUENCIAL_ESPECIE_DEFAULT", "CODIGO_EMPRESA", "",
                              rtl::Variant(Empresa()));
    const rtl::Variant indice = U_KORVA::RetornaCampo("KORVA_MAT.NOTA_ENTRADA", "CODIGO_INDICE",
                                                      "SEQUENCIAL_NOTA_ENTRADA", "", rtl::Variant(Nota));
    // 2, 3: in due-date order, numbered from 1.
    RxMTitulos->SortOnFields("DataVencimento", false);
    // The counter follows the sorted rows and gives each title its suffix: invoice 4521 with three
    // due dates yields 4521-1, 4521-2 and 4521-3, the earliest first.
    int i = 0;
    for (t.First(); !t.Eof(); t.Next(), ++i) {
        const double fornecedor = t.FieldByName("Fornecedor").AsFloat();
        const rtl::Variant entidade =
            U_KORVA::RetornaCampo("korva_mat.fornecedor", "id_entidade", "codigo_fornecedor", "", rtl::Variant(fornecedor));
        // A code of no supplier fails converting its missing entity.
        if (U_KORVA::EntidadeAtiva(entidade.AsFloat()) == 0) {
            vcl::MessageDlg("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                            "Entidades! ",
                            vcl::mtError, {vcl::mbOK});
            // Abort raises an exception, so neither this title nor the later ones are written.
            // Titles from earlier passes have already been inserted, and undoing them is up to the
            // caller's transaction.
            rtl::Abort();
        }
        // The key is drawn before the insert because the cost block below needs the same number.
        const double titulo = U_KORVA::RetornaSequencia("KORVA_FIN.SQ_TITULO_PAGAR");
        // The displayed amount without its thousands dots: exact to the cent.
        const std::string texto =
            rtl::StringReplace(t.FieldByName("Valor").DisplayText(), ".", "", rtl::rfReplaceAll);
        db::TQuery& q = *Q_TituloPagar;
        q.Close();
        q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(titulo);
        q.ParamByName("CODIGO_FORNECEDOR").SetAsFloat(fornecedor);
        // The cast to int drops the time of day: 45292.75, which is 18:00, becomes 45292.0,
        // midnight of the same day.
        q.ParamByName("DATA_EMISSAO").SetAsDate(double(int(edt_Data->Date())));
        // The shown due date read as a date: a cleared one fails the
        // posting instead of falling due on the null date.
        q.ParamByName("DATA_VENCIMENTO").SetAsDate(rtl::StrToDate(t.FieldByName("DataVencimento").DisplayText()));
        // Every dot was removed above, so "1.234,56" arrives as "1234,56". This relies on the
        // field's display format using the dot only for thousands; with a decimal dot, "1234.56"
        // would turn into 123456.
        q.ParamByName("VALOR").SetAsFloat(xmlimport_detail::ValorXML(texto).ToDouble());
        q.ParamByName("NUMERO_TITULO").SetAsString(NumeroNota + "-" + std::to_string(i + 1));
        // A null carries no type of its own, so the parameter is declared as a float before it may
        // receive one.
        q.ParamByName("SEQUENCIAL_ESPECIE_TITULO").DataType = db::ftFloat;
        q.ParamByName("SEQUENCIAL_ESPECIE_TITULO").SetValue(especie.IsNullOrEmpty() ? rtl::Variant(rtl::Null) : especie);
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
        q.ParamByName("CODIGO_INDICE").DataType = db::ftFloat;
        q.ParamByName("CODIGO_INDICE").SetValue(indice.IsNullOrEmpty() ? rtl::Variant(rtl::Null) : indice);
        q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
        q.ParamByName("CODIGO_EMPRESA_LOCAL").SetAsFloat(local);
        q.ExecSQL();
        // The title's costs, and its approval when the proposal approved it.
        foundation_detail::Consulta c;
        // The block must run after the insert, as both the procedure and the approval update
        // address the title by its new key.
        c.Linha("BEGIN ").Linha("  KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,"
                                ":SEQUENCIAL_TITULO_PAGAR); ");
        // Only the text "1" adds the approval statements. NVL makes a null status count as 'N', so
        // it is updated too, while a title already at 'A' is left untouched.
        if (t.FieldByName("Aprovado").AsString() == "1")
            c.Linha("   KORVA.PKG_RPL.ENABLE_REPLICATION_MODE;  ")
                .Linha("   UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = "
                       ":SEQUENCIAL_TITULO_PAGAR AND NVL(SITUACAO_APROVACAO, 'N') <> 'A' ; ")
                .Linha("   KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; ");
        c.Linha("END; ");
        // The title parameter may appear twice in the block, but binding by name sets it once for
        // both places.
        c.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
        c.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(titulo);
        c.ExecSQL();
    }
}

// Acts only when the current row of q_CategoriaEntrada asks for related documents, so that query
// must be positioned on the invoice's category.
void TF_Nota_Entrada_DE_PARA_Produtos::GravaDocumentosRelacionados(double SEQUENCIAL_NOTA_ENTRADA) {
    if (q_CategoriaEntrada->FieldByName("RELACIONAR_DOCUMENTOS").AsInteger() != 1) return;
    // A key not among the company's documents keeps its model with its key.
    xmlimport_detail::GravaDocumentosRelacionados(*Q_insereDocReferenciado, *Q_BuscaNfe, *Q_BuscaNFP,
                                                  *RxMemoryDocRelacionados, SEQUENCIAL_NOTA_ENTRADA, Empresa(), true);
}

// Recomputes the cost of each item of a stored invoice. The header query stays on its single row
// while the items are walked, edited by the cost routine and sent back one by one.
void TF_Nota_Entrada_DE_PARA_Produtos::atualizaDadosCustoMedioUnitario(double SQ_NotaEntrada) {
    // The posted invoice with the columns the cost reads, and its items
    // with the invoice's totals; each item stored when it is posted.
    foundation_detail::Consulta nota;
    // UF_CLIENTE_FORNECEDOR takes the state of the rural property's city first; failing that, the
    // client's when the supplier has no CGC, otherwise the supplier's. ENQUADRAMENTO looks at the
    // client for a return category and at the supplier for others: SIMPLES_NACIONAL 1 gives 2, a
    // final consumer on a return gives 1, the rest 0.
    nota.Linha("SELECT N.*, E.UF UF_EMPRESA,")
        .Linha("       NVL(CIDP.UF, DECODE(F.CGC, NULL, C.UF, F.UF)) UF_CLIENTE_FORNECEDOR,")
        .Linha("       NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,")
        .Linha("       DECODE(CA.DEVOLUCAO, 1, DECODE(ENC.SIMPLES_NACIONAL, 1, 2, DECODE(C.CONSUMIDOR_FINAL, 1, 1, 0)),")
        .Linha("              DECODE(ENF.SIMPLES_NACIONAL, 1, 2, 0)) ENQUADRAMENTO")
        .Linha("  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.FORNECEDOR F, KORVA_FIS.EMPRESA E,")
        .Linha("       KORVA_MAT.CATEGORIA_NOTA_ENTRADA CA, KORVA_FIN.CLIENTE C, KORVA_PEC.PROPRIEDADE_RURAL PR,")
        .Linha("       KORVA_FIN.CEP CEPP, KORVA_FIN.CIDADE CIDP, KORVA_VEN.ENTIDADE ENF, KORVA_VEN.ENTIDADE ENC")
        .Linha(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR AND E.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA")
        .Linha("   AND CA.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA")
        .Linha("   AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE AND PR.ID_PROPRIEDADE_RURAL(+) = N.ID_PROPRIEDADE_RURAL")
        .Linha("   AND CEPP.CEP(+) = PR.CEP AND CIDP.ID_CIDADE(+) = CEPP.CODIGO_CIDADE")
        .Linha("   AND ENF.ID_ENTIDADE(+) = F.ID_ENTIDADE AND ENC.ID_ENTIDADE(+) = C.ID_ENTIDADE");
    nota.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(SQ_NotaEntrada);
    nota.Open();
    // The other tables are outer joined, so the result is empty only when the invoice itself does
    // not exist.
    if (nota.IsEmpty()) return;
    // Declared before the item query, which keeps a pointer to it, so that it is destroyed after
    // that query.
    db::TUpdateSQL grava;
    foundation_detail::Consulta itens;
    itens.Linha("SELECT I.*, M.ID_CLASSIFICACAO_FISCAL, N.CODIGO_EMPRESA, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA,")
        .Linha("       N.DESCONTOS DESCONTOS_NOTA, N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA")
        .Linha("  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.MATERIAL M, KORVA_MAT.NOTA_ENTRADA N")
        .Linha(" WHERE I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada")
        .Linha("   AND M.CODIGO_MATERIAL(+) = I.CODIGO_MATERIAL AND N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA")
        .Linha(" ORDER BY I.SEQUENCIAL_ITEM_ENTRADA");
    // Only these five columns reach the table; another field changed by the cost routine would be
    // lost unless added here. The OLD_ prefix binds the key as it was before the edit.
    grava.ModifySQL().SetText(
        "UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = :VALOR_UNITARIO, "
        "VALOR_BASE_DEPRECIACAO_BEM = :VALOR_BASE_DEPRECIACAO_BEM, FORMA_CALCULO_DIFAL = :FORMA_CALCULO_DIFAL, "
        "VALOR_DIFERENCIAL_ALIQUOTA = :VALOR_DIFERENCIAL_ALIQUOTA, BASE_DIFERENCIAL_ALIQUOTA = :BASE_DIFERENCIAL_ALIQUOTA "
        "WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA");
    // With cached updates, Post keeps the change in memory and the update object supplies the SQL
    // that stores it.
    itens.SetCachedUpdates(true);
    itens.SetUpdateObject(&grava);
    itens.ParamByName("sequencial_nota_entrada").SetAsFloat(SQ_NotaEntrada);
    itens.Open();
    // The import starts no occurrence report: the DIFAL form is always
    // computed again.
    const int solicita_boletim_ocorrencia = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        itens.Edit();
        U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(itens, nota, solicita_boletim_ocorrencia);
        itens.Post();
        // Sending inside the loop stores each item before the next is computed; CommitUpdates then
        // clears the cache so that the row isn't sent again.
        itens.ApplyUpdates();
        itens.CommitUpdates();
    }
}
