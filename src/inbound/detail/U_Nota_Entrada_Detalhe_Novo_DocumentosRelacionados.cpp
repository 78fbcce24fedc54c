// The documents an inbound note refers to: other inbound notes, outbound
// notes (one by one or a whole loading list), producer notes of cattle
// receptions or typed by hand, and CT-e. One kind per note; each row is
// entered in the related-document dialog and checked here before it is
// stored.
#include <cmath>
#include <string>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/GridCommon.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace {

using DialogoDocumentos = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

// Hands out the form variable of the dialog. EditaDocumento frees it with FreeAndNil, so between
// two edits it is null; the helpers below test for that, and BeforePost must do the same before
// using it outside a tab test.
DialogoDocumentos* DialogoDocumentosAberto() { return F_Nota_entrada_Detalhe_Documento_Referenciados_Novo; }

// Takes a pointer to member, so the caller names a tab without having a dialog at hand. With no
// dialog open the answer is false for every tab. A true answer therefore also proves that the
// dialog exists, which is what lets BeforePost use dlg without a test inside the tab branches.
bool AbaAtiva(vcl::TTabSheet* DialogoDocumentos::*aba) {
    DialogoDocumentos* d = DialogoDocumentosAberto();
    return d && d->pc_Notas->ActivePage() == d->*aba;
}

// Gives the trimmed text of one edit of the dialog. An empty result stands for a blank edit and
// for a closed dialog alike, so ask AbaAtiva first where the two must be told apart.
std::string TextoDe(vcl::TDBEdit* DialogoDocumentos::*edit) {
    DialogoDocumentos* d = DialogoDocumentosAberto();
    return d ? rtl::Trim((d->*edit)->Text()) : std::string();
}

// The columns every branch of the list gives, after its own TIPO to
// CLIENTE_FORNECEDOR and VALOR_TOTAL: the row's keys and references.
constexpr const char* kChaves =
    " D.ID_NOTA_ENTRADA_DOCUMENTOS, D.SEQUENCIAL_NOTA_ENTRADA, D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA,"
    " D.ID_NOTA_FISCAL_PRODUTOR, D.ID_CTE, D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, D.NP_ID_ENTIDADE,";

// Opens one branch of the list with its own label. Exibido("CT-e") gives SELECT DECODE(D.TIPO,
// 'I', 'Inconsistência', 'CT-e') TIPO, and so on. The dataset's TIPO thus holds a label after
// opening, while the table holds a letter; the posting code writes letters over it. The text goes
// between SQL quotes, so it must not contain one.
std::string Exibido(const char* texto) {
    return std::string("SELECT DECODE(D.TIPO, 'I', 'Inconsistência', '") + texto + "') TIPO,";
}

// Branches 1 to 6 leave typed producer notes and CT-e to their own.
constexpr const char* kSemProdutorNemCTe = "   AND D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NULL AND NVL(D.TIPO, ' ') <> 'C'";

// Joins eight SELECTs with UNION ALL. Each must give the same columns in the same order and with
// matching types, hence the CAST, TO_CHAR(NULL) and TO_NUMBER(NULL) fillers: a column added to one
// branch has to be added to all at the same place. The branch conditions sort the rows by which
// reference is filled. NVL(D.TIPO, ' ') in the shared condition is needed because a null TIPO
// compared with <> 'C' would be unknown and drop the row.
std::string SqlDocumentos() {
    const std::string nota =
        " NE.ESPECIE, NE.SERIE, NE.NOTA_ENTRADA NUMERO_DOCUMENTO, NE.DATA_EMISSAO, NE.DATA_ENTRADA,";
    // Freight of the purchase orders delivered by the inbound notes related to this note. EXISTS
    // counts an order once even when several of those notes deliver it. The sum belongs to the
    // whole note and repeats on each supplier row: orders with freight 100 and 50 give 150 on each
    // of two rows.
    const std::string fretePedidos =
        " NVL((SELECT SUM(OC.FRETE) FROM KORVA_MAT.ORDEM_COMPRA OC WHERE EXISTS (SELECT 1"
        " FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D2"
        " WHERE OE.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA AND OE.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA"
        " AND OE.SEQUENCIAL_NOTA_ENTRADA = D2.NOTA_ENTRADA_RELACIONADA"
        " AND D2.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA)), 0)";
    // Used when the row keeps no reception of its own: the lowest reception id of the producer
    // note's purchase order. MIN guarantees a single value, as a scalar subquery must not return
    // two rows, and gives null when the order has no reception.
    const std::string primeiroRecebimento =
        "(SELECT MIN(R1.ID_RECEBIMENTO_GADO) FROM KORVA_PEC.RECEBIMENTO_GADO R1"
        " WHERE R1.ID_ORDEM_COMPRA_GADO = NFP.ID_ORDEM_COMPRA_GADO)";
    // Tail of three subqueries; the opening parenthesis and the SELECT are written where it is
    // used, the closing one is here. The callers select a MIN, because an entity with two supplier
    // records would otherwise make the subquery fail.
    const std::string fornecedorDaEntidade = " FROM KORVA_MAT.FORNECEDOR F1 WHERE F1.ID_ENTIDADE = NFP.ID_ENTIDADE)";
    // Builds branches 4 and 5, which differ in where the reception id and its freight come from.
    // The condition is pasted straight after the join, so it must start with its own AND. The two
    // callers pass IS NULL and IS NOT NULL on the same column, which keeps a row from being listed
    // by both.
    auto produtor = [&](const std::string& recebimento, const std::string& frete, const char* condicao) {
        return Exibido("Recebimento") +
               " NFP.ESPECIE, NFP.SERIE, NFP.NUMERO_NOTA_FISCAL_PRODUTOR NUMERO_DOCUMENTO, NFP.DATA_EMISSAO,"
               " NFP.DATA_EMISSAO DATA_ENTRADA, (SELECT MIN(F1.RAZAO_SOCIAL)" + fornecedorDaEntidade +
               " CLIENTE_FORNECEDOR, NFP.VALOR_TOTAL," + kChaves +
               " (SELECT MIN(F1.CGC)" + fornecedorDaEntidade + " CODIGO_FORNECEDOR, TO_NUMBER(NULL) CODIGO_ENTIDADE,"
               " (SELECT MIN(F1.RAZAO_SOCIAL)" + fornecedorDaEntidade + " DESCRICAO_FORNECEDOR,"
               " NFP.NUMERO_NOTA_FISCAL_PRODUTOR || ' - ' || TO_CHAR(TRUNC(NFP.DATA_EMISSAO), 'DD/MM/YYYY') DESCRICAO_NOTA,"
               " " + recebimento + " ID_RECEBIMENTO_GADO, TO_NUMBER(NULL) SEQUENCIAL_NOTA_SAIDA,"
               " D.SEQUENCIAL_ROMANEIO, " + frete + " VALOR_FRETE, ' ' CHAVE_ACESSO, CAST(0 AS NUMBER(15,2)) VALOR_RATEIO,"
               " TO_CHAR(NULL) DESC_PROPRIEDADE_RURAL"
               "  FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D, KORVA_PEC.NOTA_FISCAL_PRODUTOR NFP"
               " WHERE NFP.ID_NOTA_FISCAL_PRODUTOR = D.ID_NOTA_FISCAL_PRODUTOR" + std::string(condicao) +
               kSemProdutorNemCTe;
    };
    // The branches are wrapped as T so that one filter and one ORDER BY serve them all. The filter
    // column comes from kChaves, which every branch includes.
    std::string s = "SELECT /*PRG #1754*/ T.* FROM (";
    // 1, 2: inbound notes of a customer, of a supplier
    for (const bool cliente : {true, false}) {
        // Alias of the partner table in this pass, C for the customer and F for the supplier. It
        // must agree with the FROM list and the join chosen further down in the same statement.
        const char* p = cliente ? "C" : "F";
        // The two passes differ in the partner table, the supplier's name and the freight: a
        // customer's note has no purchase orders behind it here and gets zero. The (+) on the NF
        // join keeps notes without an electronic record, whose access key then comes out null.
        s += Exibido("Entrada") + nota + " " + p + ".RAZAO_SOCIAL CLIENTE_FORNECEDOR, NE.VALOR_TOTAL," + kChaves + " " +
             p + ".CGC CODIGO_FORNECEDOR, TO_NUMBER(NULL) CODIGO_ENTIDADE, " +
             (cliente ? "TO_CHAR(NULL)" : "F.RAZAO_SOCIAL") +
             " DESCRICAO_FORNECEDOR, TO_CHAR(NULL) DESCRICAO_NOTA, D.ID_RECEBIMENTO_GADO,"
             " TO_NUMBER(NULL) SEQUENCIAL_NOTA_SAIDA, D.SEQUENCIAL_ROMANEIO, " +
             (cliente ? std::string("CAST(0 AS NUMBER(15,2))") : fretePedidos) +
             " VALOR_FRETE, NF.CHAVE_ACESSO, CAST(NVL(D.VALOR_RATEIO, 0) AS NUMBER(15,2)) VALOR_RATEIO, TO_CHAR(NULL) DESC_PROPRIEDADE_RURAL"
             "  FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D, KORVA_MAT.NOTA_ENTRADA NE, " +
             (cliente ? "KORVA_FIN.CLIENTE C" : "KORVA_MAT.FORNECEDOR F") +
             ", KORVA_NFE.NOTA_FISCAL NF"
             " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA AND " +
             (cliente ? "C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE" : "F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR") +
             "   AND NF.ID_NOTA_FISCAL(+) = NE.ID_NOTA_FISCAL" + kSemProdutorNemCTe + " UNION ALL ";
    }
    // 3: outbound notes
    s += Exibido("Saída") +
         " NS.ESPECIE, NS.SERIE, NS.NOTA_SAIDA NUMERO_DOCUMENTO, NS.DATA_EMISSAO, NS.DATA_EMISSAO DATA_ENTRADA,"
         " NVL(FS.RAZAO_SOCIAL, CS.RAZAO_SOCIAL) CLIENTE_FORNECEDOR, NS.VALOR_TOTAL," + std::string(kChaves) +
         " TO_CHAR(NULL) CODIGO_FORNECEDOR, TO_NUMBER(NULL) CODIGO_ENTIDADE, TO_CHAR(NULL) DESCRICAO_FORNECEDOR,"
         " TO_CHAR(NULL) DESCRICAO_NOTA, D.ID_RECEBIMENTO_GADO, NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_ROMANEIO,"
         " NVL(P.VALOR_FRETE_PAGAR, 0) VALOR_FRETE, NF.CHAVE_ACESSO, CAST(0 AS NUMBER(15,2)) VALOR_RATEIO, TO_CHAR(NULL) DESC_PROPRIEDADE_RURAL"
         "  FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D, KORVA_MAT.NOTA_SAIDA NS, KORVA_MAT.FORNECEDOR FS,"
         "       KORVA_FIN.CLIENTE CS, KORVA_VEN.PEDIDO P, KORVA_NFE.NOTA_FISCAL NF"
         " WHERE NS.SEQUENCIAL_NOTA_SAIDA = D.NOTA_SAIDA_RELACIONADA"
         "   AND FS.CODIGO_FORNECEDOR(+) = NS.CODIGO_FORNECEDOR AND CS.CODIGO_CLIENTE(+) = NS.CODIGO_CLIENTE"
         "   AND P.SEQUENCIAL_PEDIDO(+) = NS.SEQUENCIAL_PEDIDO AND NF.ID_NOTA_FISCAL(+) = NS.ID_NOTA_FISCAL" +
         kSemProdutorNemCTe + " UNION ALL ";
    // 4, 5: producer notes of a reception, without and with the reception on the row
    s += produtor(primeiroRecebimento,
                  "NVL((SELECT R2.VALOR_FRETE FROM KORVA_PEC.RECEBIMENTO_GADO R2 WHERE R2.ID_RECEBIMENTO_GADO = " +
                      primeiroRecebimento + "), 0)",
                  " AND D.ID_RECEBIMENTO_GADO IS NULL") +
         " UNION ALL ";
    // Here the row names its reception, so the id and the freight are taken from that very
    // reception and not from the first one of the purchase order.
    s += produtor("D.ID_RECEBIMENTO_GADO",
                  "NVL((SELECT R2.VALOR_FRETE FROM KORVA_PEC.RECEBIMENTO_GADO R2"
                  " WHERE R2.ID_RECEBIMENTO_GADO = D.ID_RECEBIMENTO_GADO), 0)",
                  " AND D.ID_RECEBIMENTO_GADO IS NOT NULL") +
         " UNION ALL ";
    // 6: what the XML import referred to and did not find
    s += Exibido("Recebimento") +
         " D.MODELO ESPECIE, D.SERIE, D.NUMERO_DOCUMENTO, D.DATA_EMISSAO, D.DATA_EMISSAO DATA_ENTRADA,"
         " TO_CHAR(NULL) CLIENTE_FORNECEDOR, CAST(0 AS NUMBER(15,2)) VALOR_TOTAL," + std::string(kChaves) +
         " TO_CHAR(NULL) CODIGO_FORNECEDOR, TO_NUMBER(NULL) CODIGO_ENTIDADE,"
         " DECODE(D.MODELO, 'NFP', 'NFP não encontrada', 'nfe não encontrada') DESCRICAO_FORNECEDOR,"
         " TO_CHAR(NULL) DESCRICAO_NOTA, D.ID_RECEBIMENTO_GADO, TO_NUMBER(NULL) SEQUENCIAL_NOTA_SAIDA,"
         " D.SEQUENCIAL_ROMANEIO, CAST(0 AS NUMBER(15,2)) VALOR_FRETE, D.CHAVE_ACESSO, CAST(0 AS NUMBER(15,2)) VALOR_RATEIO, TO_CHAR(NULL) DESC_PROPRIEDADE_RURAL"
         "  FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D"
         " WHERE D.NOTA_ENTRADA_RELACIONADA IS NULL AND D.NOTA_SAIDA_RELACIONADA IS NULL"
         "   AND D.ID_NOTA_FISCAL_PRODUTOR IS NULL" + std::string(kSemProdutorNemCTe) + " UNION ALL ";
    // 7: producer notes typed by hand
    s += Exibido("Nota Fiscal Produtor") +
         " D.NP_ESPECIE ESPECIE, D.NP_SERIE SERIE, D.NP_NUMERO_NOTA_FISCAL_PRODUTOR NUMERO_DOCUMENTO,"
         " D.NP_DATA_EMISSAO DATA_EMISSAO, D.NP_DATA_EMISSAO DATA_ENTRADA, E.NOME CLIENTE_FORNECEDOR,"
         " CAST(D.VALOR_RATEIO AS NUMBER(15,2)) VALOR_TOTAL," + std::string(kChaves) +
         " E.CPF_CNPJ CODIGO_FORNECEDOR, E.CODIGO_ENTIDADE, TO_CHAR(NULL) DESCRICAO_FORNECEDOR,"
         " TO_CHAR(NULL) DESCRICAO_NOTA, D.ID_RECEBIMENTO_GADO, TO_NUMBER(NULL) SEQUENCIAL_NOTA_SAIDA,"
         " D.SEQUENCIAL_ROMANEIO, CAST(0 AS NUMBER(15,2)) VALOR_FRETE, D.NP_CHAVE_ACESSO CHAVE_ACESSO, CAST(NVL(D.VALOR_RATEIO, 0) AS NUMBER(15,2)) VALOR_RATEIO,"
         " PR.DESCRICAO DESC_PROPRIEDADE_RURAL"
         "  FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D, KORVA_VEN.ENTIDADE E, KORVA_PEC.PROPRIEDADE_RURAL PR"
         " WHERE D.TIPO IN ('P', 'I') AND D.NP_ID_ENTIDADE IS NOT NULL AND E.ID_ENTIDADE = D.NP_ID_ENTIDADE"
         "   AND PR.ID_PROPRIEDADE_RURAL(+) = D.NP_ID_PROPRIEDADE_RURAL UNION ALL ";
    // 8: CT-e, named by this note's own partner
    s += Exibido("CT-e") +
         " TO_CHAR(CT.ESPECIE) ESPECIE, TO_CHAR(CT.SERIE) SERIE, CT.NUMERO_DOCUMENTO, CT.DATA_EMISSAO,"
         " CT.DATA_EMISSAO DATA_ENTRADA, NVL(FN.RAZAO_SOCIAL, CN.RAZAO_SOCIAL) CLIENTE_FORNECEDOR,"
         " CT.VALOR_PRESTACAO_SERVICO_TOTAL VALOR_TOTAL," + std::string(kChaves) +
         " NVL(FN.CGC, CN.CGC) CODIGO_FORNECEDOR, TO_NUMBER(NULL) CODIGO_ENTIDADE, TO_CHAR(NULL) DESCRICAO_FORNECEDOR,"
         " TO_CHAR(NULL) DESCRICAO_NOTA, D.ID_RECEBIMENTO_GADO, TO_NUMBER(NULL) SEQUENCIAL_NOTA_SAIDA,"
         " D.SEQUENCIAL_ROMANEIO, CAST(0 AS NUMBER(15,2)) VALOR_FRETE, CT.CHAVE_ACESSO, CAST(NVL(D.VALOR_RATEIO, 0) AS NUMBER(15,2)) VALOR_RATEIO,"
         " TO_CHAR(NULL) DESC_PROPRIEDADE_RURAL"
         "  FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D, KORVA_FIS.CTE CT, KORVA_MAT.NOTA_ENTRADA NO,"
         "       KORVA_MAT.FORNECEDOR FN, KORVA_FIN.CLIENTE CN"
         " WHERE D.TIPO = 'C' AND CT.ID_CTE = D.ID_CTE AND NO.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"
         "   AND FN.CODIGO_FORNECEDOR(+) = NO.CODIGO_FORNECEDOR AND CN.CODIGO_CLIENTE(+) = NO.CODIGO_CLIENTE";
    // The only bind of the statement is the note's key. Ordering by the row id, which is drawn
    // from a sequence, keeps the list in a stable order when it is reopened after each change.
    s += ") T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY T.ID_NOTA_ENTRADA_DOCUMENTOS";
    return s;
}

// The row's NP_ value when it is a typed producer note.
std::string SoProdutor(const char* parametro) {
    // SoProdutor("SERIE") gives DECODE(:TIPO, 'P', :SERIE, NULL). On other kinds SERIE, ESPECIE
    // and the like belong to the related document and are read through the joins, so they are not
    // copied. A number stored in NP_NUMERO_NOTA_FISCAL_PRODUTOR for an inbound note would also
    // hide the row, since branches 1 to 6 demand that column null.
    return std::string("DECODE(:TIPO, 'P', :") + parametro + ", NULL)";
}

// The counterpart for UPDATE: SoProdutorGravado("NP_SERIE", "SERIE") gives NP_SERIE = DECODE(TIPO,
// 'P', :SERIE, NP_SERIE). TIPO without a colon is the stored letter. The parameter would not do,
// because a row read from the list carries the label 'Nota Fiscal Produtor' there and not 'P'.
// Rows of other kinds get their own value written back.
std::string SoProdutorGravado(const char* coluna, const char* parametro) {
    return std::string(coluna) + " = DECODE(TIPO, 'P', :" + parametro + ", " + coluna + ")";
}

}  // namespace

// Wires the tab once: statements and events of the list, the header-bound combo and checkbox, the
// grid, then buttons and menu. The queries, the combo, the checkbox and the buttons must exist
// beforehand; the data sources, the update object, the grid and the menu are made here, each
// before the line that links to it.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraDocumentosRelacionados() {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    q_DocumentosRelacionados->SQL().SetText(SqlDocumentos());
    UPD_DocumentosRelacionados = Make<db::TUpdateSQL>(this, "UPD_DocumentosRelacionados");
    // DECODE(:X, 0, NULL, :X) turns the zeros that BeforePost writes for the unused side into
    // nulls. For an outbound row NOTA_ENTRADA_RELACIONADA is posted as 0 and stored as null, which
    // matters because branch 6 of the list recognises unresolved rows by null references.
    UPD_DocumentosRelacionados->InsertSQL().SetText(
        "INSERT /*PRG #1754*/ INTO KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA,"
        " NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, ID_NOTA_FISCAL_PRODUTOR, TIPO, ID_RECEBIMENTO_GADO,"
        " VALOR_RATEIO, SEQUENCIAL_ROMANEIO, NP_MODELO_DOCUMENTO_FISCAL, NP_ESPECIE, NP_CHAVE_ACESSO,"
        " NP_NUMERO_NOTA_FISCAL_PRODUTOR, NP_SERIE, NP_ID_PROPRIEDADE_RURAL, NP_ID_ENTIDADE, NP_DATA_EMISSAO, ID_CTE)"
        " VALUES (:ID_NOTA_ENTRADA_DOCUMENTOS, :SEQUENCIAL_NOTA_ENTRADA,"
        " DECODE(:NOTA_ENTRADA_RELACIONADA, 0, NULL, :NOTA_ENTRADA_RELACIONADA),"
        " DECODE(:NOTA_SAIDA_RELACIONADA, 0, NULL, :NOTA_SAIDA_RELACIONADA), :ID_NOTA_FISCAL_PRODUTOR, :TIPO,"
        " :ID_RECEBIMENTO_GADO, :VALOR_RATEIO, :SEQUENCIAL_ROMANEIO, " +
        SoProdutor("NP_MODELO_DOCUMENTO_FISCAL") + ", " + SoProdutor("ESPECIE") + ", " + SoProdutor("CHAVE_ACESSO") +
        ", " + SoProdutor("NUMERO_DOCUMENTO") + ", " + SoProdutor("SERIE") + ", " +
        SoProdutor("NP_ID_PROPRIEDADE_RURAL") + ", " + SoProdutor("NP_ID_ENTIDADE") + ", " +
        SoProdutor("DATA_EMISSAO") + ", :ID_CTE)");
    // TIPO and SEQUENCIAL_NOTA_ENTRADA are left out on purpose of the statement: a change cannot
    // move a row to another kind or another note. The row is found by the :OLD_ value of its key,
    // the one it had when read.
    UPD_DocumentosRelacionados->ModifySQL().SetText(
        "UPDATE /*PRG #1754*/ KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS SET"
        " NOTA_ENTRADA_RELACIONADA = DECODE(:NOTA_ENTRADA_RELACIONADA, 0, NULL, :NOTA_ENTRADA_RELACIONADA),"
        " NOTA_SAIDA_RELACIONADA = DECODE(:NOTA_SAIDA_RELACIONADA, 0, NULL, :NOTA_SAIDA_RELACIONADA),"
        " ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO,"
        " VALOR_RATEIO = :VALOR_RATEIO, SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, " +
        SoProdutorGravado("NP_MODELO_DOCUMENTO_FISCAL", "NP_MODELO_DOCUMENTO_FISCAL") + ", " +
        SoProdutorGravado("NP_ESPECIE", "ESPECIE") + ", " + SoProdutorGravado("NP_CHAVE_ACESSO", "CHAVE_ACESSO") +
        ", " + SoProdutorGravado("NP_NUMERO_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO") + ", " +
        SoProdutorGravado("NP_SERIE", "SERIE") + ", " +
        SoProdutorGravado("NP_ID_PROPRIEDADE_RURAL", "NP_ID_PROPRIEDADE_RURAL") + ", " +
        SoProdutorGravado("NP_ID_ENTIDADE", "NP_ID_ENTIDADE") + ", " +
        SoProdutorGravado("NP_DATA_EMISSAO", "DATA_EMISSAO") +
        ", ID_CTE = :ID_CTE WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :OLD_ID_NOTA_ENTRADA_DOCUMENTOS");
    // The result of a UNION has no single table to write back to, so posted rows are held in the
    // cache and written with the two statements above. No delete statement is set here; the delete
    // button runs its own block.
    q_DocumentosRelacionados->SetCachedUpdates(true);
    q_DocumentosRelacionados->SetUpdateObject(UPD_DocumentosRelacionados);
    q_DocumentosRelacionados->AfterOpen = rtl::Bind(this, &Self::q_DocumentosRelacionadosAfterOpen);
    q_DocumentosRelacionados->AfterInsert = rtl::Bind(this, &Self::q_DocumentosRelacionadosAfterInsert);
    q_DocumentosRelacionados->BeforePost = rtl::Bind(this, &Self::q_DocumentosRelacionadosBeforePost);
    ds_DocumentosRelacionados = Make<db::TDataSource>(this, "ds_DocumentosRelacionados");
    ds_DocumentosRelacionados->SetDataSet(q_DocumentosRelacionados);

    // These two-letter codes name the kind chosen for the whole note and are compared literally in
    // this code. They are not the one-letter codes stored in the TIPO of each row ('E', 'S', 'R',
    // 'P', 'C'), so a new kind needs an entry in both sets and a branch in the list.
    Q_TipoDocRelacionados->SQL().SetText(
        "SELECT /*PRG #1754*/ 'NE' CODIGO, 'Nota Entrada' DESCRICAO FROM DUAL UNION ALL"
        " SELECT 'NS', 'Nota Saída' FROM DUAL UNION ALL SELECT 'RG', 'Recebimento de Gado' FROM DUAL UNION ALL"
        " SELECT 'NP', 'Nota Fiscal Produtor' FROM DUAL UNION ALL SELECT 'CT', 'CT-e' FROM DUAL");
    DS_TipoDocRelacionados = Make<db::TDataSource>(this, "DS_TipoDocRelacionados");
    DS_TipoDocRelacionados->SetDataSet(Q_TipoDocRelacionados);
    // The combo edits the note's header, not the list: the kind is stored once per note, and that
    // is why it is locked as soon as the list has a row.
    dbcomboTipo->SetDataSource(FonteDaNota(Owner()));
    dbcomboTipo->SetDataField("TIPO_DOCUMENTOS_RELACIONADOS");
    dbcomboTipo->SetListSource(DS_TipoDocRelacionados);
    dbcomboTipo->KeyField = "CODIGO";
    dbcomboTipo->ListField = "DESCRICAO";
    dbcomboTipo->OnCloseUp = rtl::Bind(this, &Self::dbcomboTipoCloseUp);
    // Also a header field, stored as 1 or 0. The posting checks compare it with 1, while the
    // column's visibility accepts any value other than zero.
    checkRateioManual->SetDataSource(FonteDaNota(Owner()));
    checkRateioManual->SetDataField("RATEIO_MANUAL");
    checkRateioManual->ValueChecked = "1";
    checkRateioManual->ValueUnchecked = "0";
    checkRateioManual->OnClick = rtl::Bind(this, &Self::checkRateioManualClick);

    grd_DocRelacionados = Make<TcxGrid>(this, tsDocumentosRelacionados, "grd_DocRelacionados").Align(alBottom).Height(300);
    view_DocRelacionados = Make<TcxGridDBTableView>(this, grd_DocRelacionados, "view_DocRelacionados");
    view_DocRelacionados->DataController.SetDataSource(ds_DocumentosRelacionados);
    view_DocRelacionados->OptionsData.Deleting = false;
    view_DocRelacionados->OptionsData.Inserting = false;
    view_DocRelacionados->OptionsData.Editing = false;
    view_DocRelacionados->OptionsView.GroupByBox = false;
    view_DocRelacionados->OptionsView.Footer = true;
    // Makes one column and names the component after its field: "VALOR_RATEIO" becomes
    // "view_DocRelacionadosVALOR_RATEIO". A second column on the same field would repeat the
    // component name. With soma set, the footer totals the column.
    auto coluna = [&](const char* titulo, const char* campo, int largura, bool soma) {
        auto* c = Make<TcxGridDBColumn>(this, view_DocRelacionados, std::string("view_DocRelacionados") + campo).Get();
        c->Caption = titulo;
        c->DataBinding.FieldName = campo;
        // never narrower than its caption
        c->Width = vcl::GridCaptionWidth(grd_DocRelacionados, titulo, largura);
        // Every column is read-only: a row changes only through the dialog, where its checks run.
        c->Options.Editing = false;
        if (soma) view_DocRelacionados->DataController.Summary.FooterSummaryItems.Add(c, skSum, " ,0.00;- ,0.00");
        return c;
    };
    // The four columns kept in members are those whose visibility changes with the kind of
    // document or with the manual share; the others stay as built.
    view_DocRelacionadosVALOR_RATEIO = coluna("Rateio", "VALOR_RATEIO", 80, true);
    coluna("Espécie", "ESPECIE", 50, false);
    coluna("Série", "SERIE", 40, false);
    coluna("Documento", "NUMERO_DOCUMENTO", 80, false);
    view_DocRelacionadosDATA_ENTRADA = coluna("Data Entrada", "DATA_ENTRADA", 80, false);
    view_DocRelacionadosDATA_EMISSAO = coluna("Data Emissão", "DATA_EMISSAO", 80, false);
    coluna("Cliente/Fornecedor", "CLIENTE_FORNECEDOR", 240, false);
    coluna("Valor Documento", "VALOR_TOTAL", 100, true);
    view_DocRelacionadosVALOR_FRETE = coluna("Valor Frete", "VALOR_FRETE", 90, true);
    coluna("Romaneio", "SEQUENCIAL_ROMANEIO", 70, false);
    Make<TcxGridLevel>(this, grd_DocRelacionados, "lvl_DocRelacionados").Get()->SetGridView(view_DocRelacionados);

    b_addDocumentosRelacionados->Hint = "Adiciona registro ";
    B_modificaRef->Hint = "Modifica registro ";
    b_delDocumentosRelacionados->Hint = "Exclui registro ";
    b_addDocumentosRelacionados->OnClick = rtl::Bind(this, &Self::b_addDocumentosRelacionadosClick);
    B_modificaRef->OnClick = rtl::Bind(this, &Self::B_modificaRefClick);
    b_delDocumentosRelacionados->OnClick = rtl::Bind(this, &Self::b_delDocumentosRelacionadosClick);
    // The menu items press the buttons instead of calling the handlers, so both ways in go through
    // the same Enabled test and the same confirmation.
    PopupMenuDocRel = Make<TPopupMenu>(this, "PopupMenuDocRel");
    MenuItemDocRelAdiciona = Make<TMenuItem>(this, PopupMenuDocRel, "MenuItemDocRelAdiciona").Caption("Adiciona").ShortCut("Ins");
    MenuItemDocRelModifica =
        Make<TMenuItem>(this, PopupMenuDocRel, "MenuItemDocRelModifica").Caption("Modifica").ShortCut("Alt+Enter");
    MenuItemDocRelExclui = Make<TMenuItem>(this, PopupMenuDocRel, "MenuItemDocRelExclui").Caption("Exclui").ShortCut("Ctrl+Del");
    // The menu's "Modifica" runs the add, as the plant's screen always did.
    MenuItemDocRelAdiciona->OnClick = [this](rtl::TObject*) { b_addDocumentosRelacionados->Click(); };
    MenuItemDocRelModifica->OnClick = [this](rtl::TObject*) { b_addDocumentosRelacionados->Click(); };
    MenuItemDocRelExclui->OnClick = [this](rtl::TObject*) { b_delDocumentosRelacionados->Click(); };
    grd_DocRelacionados->PopupMenu = PopupMenuDocRel;
}

// Reads the header's field at each call, so a change of the combo counts from the moment it
// reaches the field. Nothing is cached between calls.
std::string TF_Nota_Entrada_Detalhe_Novo::TipoDocumentos() const {
    return Nota().FieldByName("TIPO_DOCUMENTOS_RELACIONADOS").AsString();
}

// Runs at each opening, since the display settings are put on the fields of the open query. The
// key's mask is set only if the column is found, whereas the three amounts are expected to be
// there.
void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosAfterOpen(db::TDataSet&) {
    for (const char* c : {"VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO"}) FormataCampo(q_DocumentosRelacionados, c, "0.00");
    if (db::TField* f = q_DocumentosRelacionados->FindField("CHAVE_ACESSO"))
        f->EditMask = U_KORVA::kMascaraChaveAcesso;
}

// Brings the tab in line with the current note. Once rows exist, kind and share mode are locked,
// because the stored rows were checked under them. Without rows the manual share is offered for
// inbound notes alone. Notes in situation 'F' or 'C' have the tab's controls switched off in the
// last step.
void TF_Nota_Entrada_Detalhe_Novo::MostraDocumentosRelacionados() {
    if (Tem(q_DocumentosRelacionados)) {
        dbcomboTipo->SetEnabled(false);
        checkRateioManual->SetEnabled(false);
    } else {
        const bool ne = TipoDocumentos() == "NE";
        checkRateioManual->SetVisible(ne);
        checkRateioManual->SetEnabled(ne);
    }
    view_DocRelacionadosVALOR_RATEIO->Visible = Num(Nota(), "RATEIO_MANUAL") != 0;
    U_KORVA::HabilitaControles(tsDocumentosRelacionados, !(Situacao() == "F" || Situacao() == "C"));
}

// Prepares the tab when it is entered. The parameters must be open before the freight test reads
// one of them. The freight column needs all three conditions: kind 'NS', a freight note and the
// billing parameter at 1. For CT-e the emission date takes the place of the entry date, which
// branch 8 fills with the same value anyway.
void TF_Nota_Entrada_Detalhe_Novo::EntraDocumentosRelacionados() {
    if (!Q_Parametros->Active()) Q_Parametros->Open();
    if (Tem(q_DocumentosRelacionados)) {
        dbcomboTipo->SetEnabled(false);
        checkRateioManual->SetEnabled(false);
    }
    const std::string tipo = TipoDocumentos();
    view_DocRelacionadosVALOR_FRETE->Visible =
        tipo == "NS" && Num(Nota(), "EH_FRETE") == 1 && Num(*Q_Parametros, "FECHAMENTO_FRETE_FATURAMENTO") == 1;
    view_DocRelacionadosDATA_EMISSAO->Visible = tipo == "CT";
    view_DocRelacionadosDATA_ENTRADA->Visible = tipo != "CT";
}

// Reloads the list for the current note after a dialog or a delete. When the last row is gone the
// kind may be chosen again, and the combo's handler is called by hand so that checkbox and freight
// column follow. That call can put the note into edit, as the handler may write RATEIO_MANUAL.
void TF_Nota_Entrada_Detalhe_Novo::ReabreDocumentos() {
    Reabre(q_DocumentosRelacionados, Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    if (Tem(q_DocumentosRelacionados)) {
        dbcomboTipo->SetEnabled(false);
        checkRateioManual->SetEnabled(false);
    } else {
        dbcomboTipo->SetEnabled(true);
        dbcomboTipoCloseUp(dbcomboTipo);
    }
}

// Adjusts the tab to the chosen kind. The manual share exists for 'NE' only, so any other kind
// hides the checkbox and resets the field. If 1 were left behind, BeforePost would demand a share
// for each outbound note while the clerk had no checkbox to turn it off.
void TF_Nota_Entrada_Detalhe_Novo::dbcomboTipoCloseUp(rtl::TObject*) {
    const std::string tipo = TipoDocumentos();
    if (tipo != "NE") {
        checkRateioManual->SetVisible(false);
        checkRateioManual->SetEnabled(false);
        // The test avoids putting the note into edit when the field is already 0. Null is tested
        // apart so that it too ends up as a stored 0. Going from 'NE' with a 1 to 'NS' opens the
        // edit and writes 0.
        if (Num(Nota(), "RATEIO_MANUAL") != 0 || Nota().FieldByName("RATEIO_MANUAL").IsNull()) {
            if (!NotaEditando()) Nota().Edit();
            Nota().FieldByName("RATEIO_MANUAL").SetValue(0);
        }
    } else {
        checkRateioManual->SetVisible(true);
        checkRateioManual->SetEnabled(true);
    }
    if (!Q_Parametros->Active()) Q_Parametros->Open();
    view_DocRelacionadosVALOR_FRETE->Visible =
        tipo == "NS" && Num(Nota(), "EH_FRETE") == 1 && Num(*Q_Parametros, "FECHAMENTO_FRETE_FATURAMENTO") == 1;
}

// Follows the checkbox itself and not the header field, which need not have received the new value
// at the time of the click.
void TF_Nota_Entrada_Detalhe_Novo::checkRateioManualClick(rtl::TObject*) {
    view_DocRelacionadosVALOR_RATEIO->Visible = checkRateioManual->Checked();
}

// The dialog made for one add or change, released after it (also when it
// fails), then the list reopened.
void TF_Nota_Entrada_Detalhe_Novo::EditaDocumento(bool novo) {
    // The dialog posts into q_DocumentosRelacionados, whose BeforePost looks the dialog up through
    // its form variable. The instance must therefore live until the save is over, and only one may
    // be open at a time.
    auto* d = vcl::CreateForm<DialogoDocumentos>(this, this);
    try {
        if (novo) d->NovoRegistro(q_DocumentosRelacionados);
        else d->AlteraRegistro(q_DocumentosRelacionados);
    } catch (...) {
        // The failure path does the same two steps as the normal one and then rethrows, so the
        // caller still sees the error. The dialog goes first: the list is reopened when no tab can
        // be active any more.
        rtl::TComponent::FreeAndNil(F_Nota_entrada_Detalhe_Documento_Referenciados_Novo);
        ReabreDocumentos();
        throw;
    }
    rtl::TComponent::FreeAndNil(F_Nota_entrada_Detalhe_Documento_Referenciados_Novo);
    ReabreDocumentos();
}

void TF_Nota_Entrada_Detalhe_Novo::b_addDocumentosRelacionadosClick(rtl::TObject*) {
    if (!b_addDocumentosRelacionados->Enabled()) return;
    // 1
    if (NotaEditando() || NotaInserindo()) {
        // The note is saved before a row is added, because the row carries the note's key and the
        // pending share is computed from the VALOR_TOTAL stored in the database. If the save
        // throws, the dialog does not open. Afterwards the note is put back into edit, so the
        // clerk goes on where he was.
        Grava();
        if (!NotaEditando()) Nota().Edit();
    }
    // 2 to 5
    EditaDocumento(true);
}

void TF_Nota_Entrada_Detalhe_Novo::B_modificaRefClick(rtl::TObject*) {
    if (!B_modificaRef->Enabled() || !Tem(q_DocumentosRelacionados)) return;
    // 1
    if (q_DocumentosRelacionados->FieldByName("TIPO").AsString() == "Inconsistência" && Nota().State() == db::dsEdit) {
        // The test compares with the label that Exibido builds for 'I'; changing that text in one
        // place requires changing it in the other. Such a row points to a document that was not
        // found, so there is nothing to load into the dialog. The refusal applies while the note
        // is in edit.
        vcl::MessageDlg("Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado no "
                        "sistema após a importação!Por favor, exclua e lance-o novamente!",
                        vcl::mtWarning, {vcl::mbOK});
        return;
    }
    // 2: the note is saved on every modify
    const rtl::Variant chave = q_DocumentosRelacionados->FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").Value();
    // A note merely being viewed is put into edit first, so that the save below runs from an edit
    // state in each case. The key of the chosen row was copied before this, since the cursor may
    // stand elsewhere after the save.
    if (!NotaEditando() && !NotaInserindo()) Nota().Edit();
    Grava();
    if (!NotaEditando()) Nota().Edit();
    // The save may have reopened the list: back to the row the clerk chose.
    if (!q_DocumentosRelacionados->Locate("ID_NOTA_ENTRADA_DOCUMENTOS", chave)) return;
    // 3
    EditaDocumento(false);
}

// Deletes in the database at once and not through the cached updates. The block carries its own
// commit, so cancelling the note's edit later does not bring the row back. The list is then read
// again, which also frees the combo when it is empty.
void TF_Nota_Entrada_Detalhe_Novo::b_delDocumentosRelacionadosClick(rtl::TObject*) {
    if (!b_delDocumentosRelacionados->Enabled() || !Tem(q_DocumentosRelacionados)) return;
    if (vcl::MessageDlg("Confirma exclusão do registro?", vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) return;
    Consulta b;
    b.Linha("begin")
        .Linha("delete from korva_mat.nota_entrada_documentos")
        .Linha("where id_nota_entrada_documentos = :id;")
        .Linha("commit;")
        .Linha("end;");
    b.ParamByName("ID").SetValue(q_DocumentosRelacionados->FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").Value());
    b.ExecSQL();
    ReabreDocumentos();
}

// Fills a new row before the clerk sees it: its key, the share still open and, for typed producer
// notes, the data taken from the header.
void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosAfterInsert(db::TDataSet& d) {
    db::TQuery& n = Nota();
    // The key is drawn now and not at the save, because the duplicate and share checks leave out
    // the row being saved by comparing this id.
    d.FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS")
        .SetValue(U_KORVA::RetornaSequencia("korva_mat.sq_nota_entrada_documentos"));
    // Offers what is left to spread. With a note of 1000.00 and stored shares of 600.00 the new
    // row starts with 400.00.
    if (Num(n, "RATEIO_MANUAL") == 1) d.FieldByName("VALOR_RATEIO").SetValue(retornaValorPendenteRel());
    if (TipoDocumentos() == "NP") {
        d.FieldByName("ESPECIE").SetValue("NFP");
        // The header's partner and property are offered only when both are filled, since the first
        // check of ValidaNotaProdutor tests them as a pair.
        if (!n.FieldByName("CODIGO_FORNECEDOR").IsNull() && !n.FieldByName("ID_PROPRIEDADE_RURAL").IsNull()) {
            d.FieldByName("CODIGO_ENTIDADE").SetValue(n.FieldByName("CODIGO_FORNECEDOR").Value());
            d.FieldByName("CLIENTE_FORNECEDOR").SetValue(n.FieldByName("RAZAO_SOCIAL_FORNECEDOR").Value());
            d.FieldByName("NP_ID_PROPRIEDADE_RURAL").SetValue(n.FieldByName("ID_PROPRIEDADE_RURAL").Value());
            if (db::TField* p = n.FindField("DESC_PROPRIEDADE_RURAL"))
                d.FieldByName("DESC_PROPRIEDADE_RURAL").SetValue(p->Value());
        } else {
            Limpa(d, {"CODIGO_FORNECEDOR", "CLIENTE_FORNECEDOR", "NP_ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"});
        }
        // The emission date starts as that of the note itself and remains open to change in the
        // dialog.
        d.FieldByName("DATA_EMISSAO").SetValue(n.FieldByName("DATA_EMISSAO").Value());
        // The letter has to be set here: no branch of BeforePost sets it for typed notes, and
        // without 'P' the INSERT would store null in all the NP_ columns.
        d.FieldByName("TIPO").SetValue("P");
        d.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").SetValue(4);
    }
}

// Last gate before a row enters the cache. Every refusal shows a message and calls rtl::Abort,
// whose exception stops the post and leaves the row in edit. The open tab decides the kind, so the
// typed document is first resolved to a key, then checked, then written to the row. The share and
// producer checks come after that and apply whatever the tab.
void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosBeforePost(db::TDataSet& d) {
    db::TQuery& n = Nota();
    DialogoDocumentos* dlg = DialogoDocumentosAberto();
    const bool novo = d.State() == db::dsInsert;
    // 1
    if (!d.FieldByName("SEQUENCIAL_ROMANEIO").IsNull() && d.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat() == 0)
        d.FieldByName("SEQUENCIAL_ROMANEIO").Clear();
    // Taken from the header at every post, so the row belongs to the note on screen whatever the
    // dialog did.
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // 2
    if (AbaAtiva(&DialogoDocumentos::TabCTe) && TextoDe(&DialogoDocumentos::edtNumeroCTe).empty()) {
        vcl::MessageDlg("Operação não permitida! CTe não informado!", vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
    // A typed CT-e the lookup would not offer would be stored without its kind.
    if (AbaAtiva(&DialogoDocumentos::TabCTe) && !dlg->CTeDisponivel()) {
        vcl::MessageDlg("Operação não permitida! CTe não localizado!", vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
    if (AbaAtiva(&DialogoDocumentos::ts_nota_entrada)) {
        // 3
        if (TextoDe(&DialogoDocumentos::edt_numero_nota_ne).empty() && dlg->nota_entrada_relacionada.IsNullOrEmpty()) {
            vcl::MessageDlg("Operação não permitida! Uma nota de entrada deve ser informada!", vcl::mtWarning,
                            {vcl::mbOK});
            rtl::Abort();
        }
        // The key is either already there, for instance from an earlier attempt, or looked up from
        // the typed number, series and species. On -1 the lookup has already told the clerk why,
        // so only the abort is left. A key found is kept in the dialog, and a second attempt does
        // not search again.
        if (dlg->nota_entrada_relacionada.IsNullOrEmpty()) {
            const double s = sequencial_nota(tn_Entrada);
            if (s == -1) rtl::Abort();
            dlg->nota_entrada_relacionada = s;
        }
        if (novo && !verificaNotaRelacionada(dlg->nota_entrada_relacionada)) rtl::Abort();
        d.FieldByName("TIPO").SetValue("E");
        if (novo) d.FieldByName("NOTA_ENTRADA_RELACIONADA").SetValue(dlg->nota_entrada_relacionada);
        // Zero marks the unused side; the SQL of the update object stores it as null.
        d.FieldByName("NOTA_SAIDA_RELACIONADA").SetValue(0);
    } else if (AbaAtiva(&DialogoDocumentos::ts_nota_saida)) {
        // 4
        const std::string romaneio = TextoDe(&DialogoDocumentos::edt_romaneio_ns);
        const std::string numero = TextoDe(&DialogoDocumentos::edt_numero_nota_ns);
        if (romaneio.empty() && numero.empty()) {
            vcl::MessageDlg("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!",
                            vcl::mtWarning, {vcl::mbOK});
            rtl::Abort();
        }
        // A loading list without a note number relates all its notes. With both filled only one
        // note is meant, and the list merely narrows the search in sequencial_nota. A list number
        // that is not numeric makes StrToFloat throw, which also stops the post.
        if (!romaneio.empty() && numero.empty()) {
            RelacionaRomaneio(d, rtl::StrToFloat(romaneio));
        } else {
            if (dlg->nota_saida_relacionada.IsNullOrEmpty()) {
                const double s = sequencial_nota(tn_Saida);
                if (s == -1) rtl::Abort();
                dlg->nota_saida_relacionada = s;
            }
            // Runs on new and changed rows alike. That works because the check leaves out the
            // row's own id, so a changed row that keeps its note passes.
            if (!verificaNotaRelacionada(dlg->nota_saida_relacionada)) rtl::Abort();
            if (!verificaRomaneioRelacionado(dlg->nota_saida_relacionada, rtl::Variant())) rtl::Abort();
            d.FieldByName("TIPO").SetValue("S");
            d.FieldByName("NOTA_SAIDA_RELACIONADA").SetValue(dlg->nota_saida_relacionada);
            d.FieldByName("NOTA_ENTRADA_RELACIONADA").SetValue(0);
        }
        // Must follow the assignment above, as it reads NOTA_SAIDA_RELACIONADA from the row. After
        // a whole loading list on a new row that field is still empty and the check returns at
        // once; the list's own query has already left out the notes taken by another freight
        // document.
        if (vNF_Frete == 1) VerificaNotaFreteExclusiva(d);
    } else if (!d.FieldByName("ID_NOTA_FISCAL_PRODUTOR").IsNull()) {
        // 5
        d.FieldByName("TIPO").SetValue("R");
        // A reception is identified by its producer note, so both note references are emptied
        // through the zero convention.
        d.FieldByName("NOTA_ENTRADA_RELACIONADA").SetValue(0);
        d.FieldByName("NOTA_SAIDA_RELACIONADA").SetValue(0);
    }
    // 6, 7
    if (Num(n, "RATEIO_MANUAL") == 1) {
        // A negative share would lower the apportioned total below what the
        // rows really spread; it is refused like an empty one.
        if (Num(d, "VALOR_RATEIO") <= 0) {
            vcl::MessageDlg("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos "
                            "referenciados é obrigatório preencher o Valor de Rateio!",
                            vcl::mtError, {vcl::mbOK});
            rtl::Abort();
        }
        // Comes after the test for a positive share, so only positive amounts are added to the
        // total.
        validaValorRateioDocRel();
    }
    // 8
    if (TipoDocumentos() != "NP") {
        // Leftovers of a typed producer note are removed from rows of any other kind, before they
        // reach the cache.
        Limpa(d, {"NP_ID_PROPRIEDADE_RURAL", "NP_MODELO_DOCUMENTO_FISCAL"});
    } else {
        ValidaNotaProdutor(d);
    }
}

// The outbound notes of the loading list (or of the lists it is master of)
// that are still free, each stored as a row of its own inside the dialog's
// save; the row being saved stays as a placeholder the dialog removes.
void TF_Nota_Entrada_Detalhe_Novo::RelacionaRomaneio(db::TDataSet&, const rtl::Variant& romaneio) {
    const rtl::Variant nota = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    Consulta q;
    // The NVL finds the list itself when it has no master, and the lists below it; the OR finds a
    // list that has a master. With lists 11 and 12 under 10, entering 10 brings the notes of all
    // three and entering 11 those of 11 alone. Cancelled and denied notes ('C', 'R') are left out,
    // as are notes already on this inbound note, so entering the same list again adds only what is
    // new.
    q.Linha("SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_ROMANEIO, R.TRANSBORDO_CARGA,")
        .Linha("       R.POSSUI_ROMANEIO_TRANSBORDO, R.SEQUENCIAL_ROMANEIO_MESTRE")
        .Linha("  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ROMANEIO R")
        .Linha(" WHERE R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO")
        .Linha("   AND (NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO")
        .Linha("        OR N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)")
        .Linha("   AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')")
        .Linha("   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D")
        .Linha("                    WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("                      AND D.NOTA_SAIDA_RELACIONADA = N.SEQUENCIAL_NOTA_SAIDA)");
    // For a freight note the rule of VerificaNotaFreteExclusiva is applied as a filter: outbound
    // notes already on another freight document are skipped silently instead of stopping the whole
    // list. Keep the two conditions alike.
    if (vNF_Frete == 1)
        q.Linha("   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D, KORVA_MAT.NOTA_ENTRADA NE,")
            .Linha("                       KORVA_MAT.CATEGORIA_NOTA_ENTRADA C")
            .Linha("                 WHERE D.NOTA_SAIDA_RELACIONADA = N.SEQUENCIAL_NOTA_SAIDA AND D.TIPO = 'S'")
            .Linha("                   AND NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA")
            .Linha("                   AND NE.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA")
            .Linha("                   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA")
            .Linha("                   AND C.FRETE = 1)");
    // Added last because the optional condition has to stand before the ORDER BY.
    q.Linha(" ORDER BY N.SEQUENCIAL_NOTA_SAIDA");
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
    q.Open();
    // Also reached when the list exists but all its notes are cancelled or already related. The
    // abort leaves the clerk in the dialog with nothing inserted.
    if (q.IsEmpty()) {
        vcl::MessageDlg("Não existem notas disponíveis para o romaneio informado!", vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
    // These rows go straight to the table, past the cache and BeforePost; the checks that matter
    // for them are in the query above. The key comes from the same sequence that AfterInsert uses.
    Q_InsereNotasRomaneioRef->SQL().SetText(
        "BEGIN INSERT /*PRG #1754*/ INTO KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS,"
        " SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, TIPO, SEQUENCIAL_ROMANEIO)"
        " VALUES (KORVA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS.NEXTVAL, :SEQUENCIAL_NOTA_ENTRADA, NULL,"
        " :NOTA_SAIDA_RELACIONADA, 'S', :SEQUENCIAL_ROMANEIO); END;");
    for (q.First(); !q.Eof(); q.Next()) {
        // Decides which list number the row keeps. For a note of list 11 with master 10, the row
        // stores 10 when TRANSBORDO_CARGA is 1 and 11 otherwise. A list without a master keeps its
        // own number.
        const bool transbordo = !q.FieldByName("SEQUENCIAL_ROMANEIO_MESTRE").IsNull() &&
                                Num(q, "TRANSBORDO_CARGA") == 1;
        Q_InsereNotasRomaneioRef->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
        Q_InsereNotasRomaneioRef->ParamByName("NOTA_SAIDA_RELACIONADA").SetValue(q.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        Q_InsereNotasRomaneioRef->ParamByName("SEQUENCIAL_ROMANEIO")
            .SetValue(q.FieldByName(transbordo ? "SEQUENCIAL_ROMANEIO_MESTRE" : "SEQUENCIAL_ROMANEIO").Value());
        Q_InsereNotasRomaneioRef->ExecSQL();
    }
    // Told only after the loop: if an insert throws, the dialog is not asked to close.
    if (DialogoDocumentos* dlg = DialogoDocumentosAberto()) dlg->FechaAposGravar();
}

// A given outbound note may be on one freight document only. Looks for another inbound note whose
// category has FRETE = 1 and which relates it; the current note is excluded, so saving its own row
// again is no conflict. The message names the first document found.
void TF_Nota_Entrada_Detalhe_Novo::VerificaNotaFreteExclusiva(db::TDataSet& d) {
    if (d.FieldByName("NOTA_SAIDA_RELACIONADA").IsNull() || Num(d, "NOTA_SAIDA_RELACIONADA") == 0) return;
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ NE.ESPECIE, NE.NOTA_ENTRADA, NE.SERIE, NE.DATA_ENTRADA")
        .Linha("  FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D, KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C")
        .Linha(" WHERE D.NOTA_SAIDA_RELACIONADA = :NOTA_SAIDA AND D.TIPO = 'S'")
        .Linha("   AND NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND NE.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND C.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA AND C.FRETE = 1");
    q.ParamByName("NOTA_SAIDA").SetValue(d.FieldByName("NOTA_SAIDA_RELACIONADA").Value());
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
    if (q.IsEmpty()) return;
    vcl::MessageDlg("Não é permitido referenciar esta nota de saída neste documento de frete pois ela está sendo "
                    "referenciada no documento " +
                        q.FieldByName("ESPECIE").AsString() + "-" + q.FieldByName("NOTA_ENTRADA").AsString() + "-" +
                        q.FieldByName("SERIE").AsString() + " do dia " +
                        rtl::DateToStr(q.FieldByName("DATA_ENTRADA").AsDateTime()) + "!",
                    vcl::mtWarning, {vcl::mbOK});
    rtl::Abort();
}

// Checks a typed producer note in a fixed order and stops at the first failure, as recusa ends in
// an abort. Property and rancher come first because that query also supplies the entity id to
// store. The access key is examined last and for species 'NFe' only.
void TF_Nota_Entrada_Detalhe_Novo::ValidaNotaProdutor(db::TDataSet& d) {
    auto recusa = [](const std::string& texto, vcl::TMsgDlgType tipo = vcl::mtInformation) {
        vcl::MessageDlg(texto, tipo, {vcl::mbOK});
        rtl::Abort();
    };
    // 8.1
    {
        Consulta q;
        // Accepts the property only if it belongs to the entity whose code was entered and that
        // entity holds the required type. An empty property or code matches nothing and is refused
        // here as well.
        q.Linha("SELECT /*PRG #1754*/ E.ID_ENTIDADE FROM KORVA_PEC.PROPRIEDADE_RURAL P, KORVA_VEN.ENTIDADE E,")
            .Linha("       KORVA_VEN.RELACIONAMENTO_ENTIDADE RE, KORVA_VEN.TIPO_ENTIDADE TE")
            .Linha(" WHERE P.ID_PROPRIEDADE_RURAL = :PROPRIEDADE AND P.ID_ENTIDADE = E.ID_ENTIDADE")
            .Linha("   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE AND RE.ID_ENTIDADE = E.ID_ENTIDADE")
            .Linha("   AND TE.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE AND TE.CODIGO_TIPO_ENTIDADE = 5");
        q.ParamByName("PROPRIEDADE").SetValue(d.FieldByName("NP_ID_PROPRIEDADE_RURAL").Value());
        q.ParamByName("CODIGO_ENTIDADE").SetValue(d.FieldByName("CODIGO_ENTIDADE").Value());
        q.Open();
        if (q.IsEmpty()) {
            vcl::MessageDlg("Propriedade Rural inválida para o Pecuarista informado ! ", vcl::mtInformation, {vcl::mbOK});
            // Cleared before the abort, since nothing after it runs. The clerk must pick a
            // property again instead of saving the refused one.
            d.FieldByName("NP_ID_PROPRIEDADE_RURAL").Clear();
            rtl::Abort();
        }
        // The row is stored with the entity of the rancher just accepted: the
        // rancher pre-filled from the header has not passed the rancher
        // edit, and the list shows a typed producer note by that entity.
        d.FieldByName("NP_ID_ENTIDADE").SetValue(q.FieldByName("ID_ENTIDADE").Value());
    }
    // Treats blanks like null, for the text fields where a space could have been typed.
    auto vazio = [&](const char* campo) {
        db::TField& f = d.FieldByName(campo);
        return f.IsNull() || rtl::Trim(f.AsString()).empty();
    };
    // 8.2 to 8.8
    if (d.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").IsNull()) recusa("O modelo do documento fiscal deve ser informado ! ");
    if (vazio("ESPECIE")) recusa("A Espécie deve ser informada ! ");
    if (d.FieldByName("NUMERO_DOCUMENTO").IsNull()) recusa("O número do documento fiscal deve ser informado ! ");
    if (vazio("SERIE")) recusa("A Série deve ser informada ! ");
    if (d.FieldByName("CODIGO_ENTIDADE").IsNull()) recusa("O Pecuarista deve ser informado ! ");
    if (d.FieldByName("NP_ID_PROPRIEDADE_RURAL").IsNull()) recusa("A Propriedade Rural deve ser informada ! ");
    if (d.FieldByName("DATA_EMISSAO").IsNull()) recusa("A Data de Emissão deve ser informada ! ");
    // 8.9
    if (d.FieldByName("ESPECIE").AsString() != "NFe") return;
    if (vazio("CHAVE_ACESSO")) recusa("A chave de acesso deve ser informada quando espécie for NFe! ");
    Consulta q;
    // Picks the registered number by preference: that of the property, then that of the rancher
    // (CNPJ if POSSUI_CNPJ is set, otherwise CPF_CNPJ), then that of the entity. The outer joins
    // keep the row when rancher, postal code or city is missing, so the number can be compared
    // even without a state code.
    q.Linha("SELECT /*PRG #1754*/ ES.CODIGO_ORGAO_SEFAZ,")
        .Linha("       NVL(P.CNPJ_PROPRIEDADE, NVL(DECODE(NVL(PC.POSSUI_CNPJ, 0), 0, PC.CPF_CNPJ, PC.CNPJ),")
        .Linha("           E.CPF_CNPJ)) CNPJ")
        .Linha("  FROM KORVA_PEC.PROPRIEDADE_RURAL P, KORVA_PEC.PECUARISTA PC, KORVA_VEN.ENTIDADE E,")
        .Linha("       KORVA_FIN.CEP CP, KORVA_FIN.CIDADE CI, KORVA_MAT.ESTADO ES")
        .Linha(" WHERE P.ID_PROPRIEDADE_RURAL = :PROPRIEDADE AND PC.ID_PECUARISTA(+) = P.ID_PECUARISTA")
        .Linha("   AND E.ID_ENTIDADE(+) = P.ID_ENTIDADE AND CP.CEP(+) = P.CEP AND CI.ID_CIDADE(+) = CP.CODIGO_CIDADE")
        .Linha("   AND ES.UF(+) = CI.UF");
    q.ParamByName("PROPRIEDADE").SetValue(d.FieldByName("NP_ID_PROPRIEDADE_RURAL").Value());
    q.Open();
    std::string cadastrado;
    for (char c : q.FieldByName("CNPJ").AsString())
        if (c >= '0' && c <= '9') cadastrado += c;
    // Punctuation was dropped above, and the padding brings an 11-digit CPF to the length the
    // access key uses: 111.222.333-44 becomes 00011122233344.
    cadastrado = U_Geral::ZerosEsquerda(cadastrado, 14);
    const std::string chave = d.FieldByName("CHAVE_ACESSO").AsString();
    // In an NF-e access key the issuer's number takes positions 7 to 20, after two digits of state
    // and four of year and month, hence substr(6, 14). The size test keeps substr from throwing on
    // a short key, which then compares as zeros.
    const std::string daChave = U_Geral::ZerosEsquerda(chave.size() > 6 ? chave.substr(6, 14) : std::string(), 14);
    if (daChave != cadastrado)
        recusa("O CNPJ " + daChave + " informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou "
               "Entidade " + cadastrado + " !",
               vcl::mtError);
    DialogoDocumentos* dlg = DialogoDocumentosAberto();
    // The date in the dialog's field wins when it is filled; the row's own date serves when the
    // dialog is closed or the field is empty.
    const rtl::TDateTime emissao = dlg && !dlg->DBDateEmissaoNP->Field()->IsNull()
                                       ? dlg->DBDateEmissaoNP->Field()->AsDateTime()
                                       : d.FieldByName("DATA_EMISSAO").AsDateTime();
    // Returns the text of the error, and blank means accepted. A series that is not a number is
    // passed as 0 instead of raising an error.
    const std::string erro = U_KORVA::ValidaChaveAcesso(
        chave, int(Num(q, "CODIGO_ORGAO_SEFAZ")), cadastrado, emissao, 55,
        int(rtl::StrToIntDef(d.FieldByName("SERIE").AsString(), 0)), int(Num(d, "NUMERO_DOCUMENTO")), "");
    if (!rtl::Trim(erro).empty()) recusa(erro, vcl::mtError);
}

// Turns the typed number, series and species of the current row into the note's key. Gives -1
// unless exactly one usable note is found, and has shown the reason by then, so callers abort
// without a message of their own.
double TF_Nota_Entrada_Detalhe_Novo::sequencial_nota(TTipo_Nota tipo_nota) {
    db::TDataSet& d = *q_DocumentosRelacionados;
    const std::string cgc = rtl::Trim(d.FieldByName("CODIGO_FORNECEDOR").AsString());
    const bool entrada = tipo_nota == tn_Entrada;
    Consulta q;
    if (entrada) {
        // An inbound note's partner is a customer or a supplier, so both tables are searched. The
        // UNION ALL is added after the first pass only.
        for (const bool cliente : {true, false}) {
            q.Linha(std::string("SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL, N.SITUACAO") +
                    " FROM KORVA_MAT.NOTA_ENTRADA N, " + (cliente ? "KORVA_FIN.CLIENTE C" : "KORVA_MAT.FORNECEDOR C") +
                    " WHERE " + (cliente ? "C.CODIGO_CLIENTE = N.CODIGO_CLIENTE" : "C.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR") +
                    "   AND N.NOTA_ENTRADA = :NUMERO AND N.SERIE = :SERIE AND N.ESPECIE = :ESPECIE"
                    "   AND (C.CGC = :CGC OR :CGC = 'null')");
            if (cliente) q.Linha(" UNION ALL ");
        }
    } else {
        // Oracle treats '' as null and DECODE matches null with null, so a blank filter compares
        // the column with itself and restricts nothing between filled values. A typed series 1
        // becomes N.SERIE = 1.
        q.Linha("SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL, N.SITUACAO FROM KORVA_MAT.NOTA_SAIDA N")
            .Linha(" WHERE N.NOTA_SAIDA = :NUMERO")
            .Linha("   AND N.SEQUENCIAL_ROMANEIO = DECODE(:ROMANEIO, '', N.SEQUENCIAL_ROMANEIO, :ROMANEIO)")
            .Linha("   AND N.SERIE = DECODE(:SERIE, '', N.SERIE, :SERIE)")
            .Linha("   AND N.ESPECIE = DECODE(:ESPECIE, '', N.ESPECIE, :ESPECIE)");
    }
    q.ParamByName("NUMERO").SetValue(d.FieldByName("NUMERO_DOCUMENTO").Value());
    q.ParamByName("SERIE").SetValue(d.FieldByName("SERIE").Value());
    q.ParamByName("ESPECIE").SetValue(d.FieldByName("ESPECIE").Value());
    // The word 'null' switches the CGC filter off in the inbound query (:CGC = 'null'). An empty
    // string would not serve, as Oracle reads it as null and the comparison would not be true.
    if (entrada) q.ParamByName("CGC").SetValue(cgc.empty() ? std::string("null") : cgc);
    else q.ParamByName("ROMANEIO").SetValue(d.FieldByName("SEQUENCIAL_ROMANEIO").Value());
    q.Open();
    int linhas = 0;
    // Counting moves the cursor to the end, so First is needed again before the key and the
    // situation are read.
    for (q.First(); !q.Eof(); q.Next()) ++linhas;
    q.First();
    auto informa = [](const std::string& texto) {
        vcl::MessageDlg(texto, vcl::mtInformation, {vcl::mbOK});
        return -1.0;
    };
    const std::string qual = entrada ? "entrada" : "saída";
    if (linhas == 0) return informa("A nota de " + qual + " informada não foi localizada. Por favor, verifique os dados!");
    if (linhas > 1)
        return informa("Existe mais de uma nota de " + qual + " cadastrada com os parametros informados. \n"
                       "Por favor, localize a nota desejada pelo botão de pesquisa!");
    const double sequencial = Num(q, "SEQUENCIAL");
    // Possible for inbound notes only; the keys of outbound notes come from another table, and an
    // equal number would mean nothing.
    if (entrada && sequencial == Num(Nota(), "SEQUENCIAL_NOTA_ENTRADA"))
        return informa("Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!");
    const std::string situacao = q.FieldByName("SITUACAO").AsString();
    if (situacao == "C" || situacao == "R") return informa("Operação não permitida! Nota Fiscal Cancelada ou Denegada!");
    return sequencial;
}

// Another row of this note relating the same document; the row being
// saved is left out, so a changed row is not refused for relating its own
// document.
bool TF_Nota_Entrada_Detalhe_Novo::verificaNotaRelacionada(const rtl::Variant& nota_relacionada) {
    // The open tab, not the argument, decides which column is compared. The caller must therefore
    // pass a key of the kind shown on that tab.
    const bool entrada = AbaAtiva(&DialogoDocumentos::ts_nota_entrada);
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ 1 FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D")
        .Linha(" WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha(entrada ? "   AND D.NOTA_ENTRADA_RELACIONADA = :NOTA" : "   AND D.NOTA_SAIDA_RELACIONADA = :NOTA")
        .Linha("   AND D.ID_NOTA_ENTRADA_DOCUMENTOS <> NVL(:ID, -1)");
    // NVL(:ID, -1) matters when the row has no id yet: a comparison with null is never true, and
    // every duplicate would go unnoticed.
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.ParamByName("NOTA").SetValue(nota_relacionada);
    q.ParamByName("ID").SetValue(q_DocumentosRelacionados->FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").Value());
    q.Open();
    if (q.IsEmpty()) return true;
    vcl::MessageDlg("Documento já relacionado!", vcl::mtInformation, {vcl::mbOK});
    return false;
}

// Reads what a loading-list rule would need and, as the plant runs it,
// refuses nothing.
bool TF_Nota_Entrada_Detalhe_Novo::verificaRomaneioRelacionado(const rtl::Variant& nota_relacionada,
                                                               const rtl::Variant& romaneio) {
    Consulta q;
    if (!romaneio.IsNullOrEmpty()) {
        q.Linha("SELECT /*PRG #1754*/ R.TRANSBORDO_CARGA FROM KORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :CHAVE");
        q.ParamByName("CHAVE").SetValue(romaneio);
    } else {
        q.Linha("SELECT /*PRG #1754*/ R.TRANSBORDO_CARGA FROM KORVA_VEN.ROMANEIO R, KORVA_MAT.NOTA_SAIDA N")
            .Linha(" WHERE N.SEQUENCIAL_NOTA_SAIDA = :CHAVE AND R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO");
        q.ParamByName("CHAVE").SetValue(nota_relacionada);
    }
    q.Open();
    Consulta c;
    c.Linha("SELECT /*PRG #1754*/ C.PERMITE_RELACIONAR_ROMANEIO FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA C")
        .Linha(" WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA");
    c.ParamByName("CATEGORIA").SetValue(Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    c.Open();
    return true;
}

// Note total less the shares already stored. The outer join and the NVL make a note without rows
// give its full total. Shares of 700 and 400 on a note of 1000 would give -100, which is returned
// as 0; BeforePost then refuses that default until a positive share is typed.
double TF_Nota_Entrada_Detalhe_Novo::retornaValorPendenteRel() {
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ NE.VALOR_TOTAL - SUM(NVL(T.VALOR_RATEIO, 0)) VALOR_RATEIO")
        .Linha("  FROM KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS T")
        .Linha(" WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND T.SEQUENCIAL_NOTA_ENTRADA(+) = NE.SEQUENCIAL_NOTA_ENTRADA")
        .Linha(" GROUP BY NE.VALOR_TOTAL");
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
    // No row means the note is not in the database yet, so there is nothing to offer.
    if (q.IsEmpty()) return 0;
    const double pendente = Num(q, "VALOR_RATEIO");
    return pendente <= 0 ? 0 : pendente;
}

// Adds the share being saved to the stored shares of the other rows and refuses the post when the
// sum passes the note's total. The row itself is left out of the query, or a changed share would
// count twice. A sum below the total is accepted, as further rows may follow.
void TF_Nota_Entrada_Detalhe_Novo::validaValorRateioDocRel() {
    db::TDataSet& d = *q_DocumentosRelacionados;
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ NVL(SUM(T.VALOR_RATEIO), 0) VALOR FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS T")
        .Linha(" WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND T.ID_NOTA_ENTRADA_DOCUMENTOS <> :ID");
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.ParamByName("ID").SetValue(d.FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").Value());
    q.Open();
    // In cents, so the message shows the amount the clerk typed.
    const double soma = double(Centavos(Num(q, "VALOR") + Num(d, "VALOR_RATEIO"))) / 100;
    // Both sides are compared in whole cents, so binary rounding cannot refuse an exact fit. With
    // a total of 100.00 and 66.67 stored, 33.33 gives 10000 against 10000 and passes, while 33.34
    // gives 10001 and is refused.
    const double total = Num(Nota(), "VALOR_TOTAL");
    if (Centavos(soma) <= Centavos(total)) return;
    vcl::MessageDlg("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ " + rtl::FloatToStr(soma) +
                        " ultrapassou o valor da nota Fiscal R$ " + rtl::FloatToStr(total) + "! Por Favor Verifique!",
                    vcl::mtError, {vcl::mbOK});
    rtl::Abort();
}
