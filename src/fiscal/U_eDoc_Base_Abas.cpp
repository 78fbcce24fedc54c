// The managers' CT-e, trip, MDF-e and NFS-e tabs: their grid queries and
// selections, the MDF-e of a load or trip that shows the MDF-e tab, and the
// test that tells whether an invoice or a CT-e sits in a live manifest.
#include "billing/edoc/U_eDocObservacao.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Builder.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/ComCtrls.h"
#include "vcl/cxGrid.h"

namespace {

// Loads the text one list entry per line. The column macros below expand to several entries, so
// they can stand in the middle of a list. COLUNAS_CTE ends without a comma, which is why its users
// add a lone "," entry before further columns; COLUNAS_MDFE already ends with one.
void Sql(db::TQuery& q, std::initializer_list<const char*> linhas) {
    // The query is closed before its text changes, so a caller may pass one that is still open.
    q.Close();
    q.SQL().Clear();
    for (const char* l : linhas) q.SQL().Add(l);
}

// The CT-e columns the tabs and the selection read; the service taker by its
// role (0 sender, 1 dispatcher, 2 receiver, 3 recipient, 4 other).
#define COLUNAS_CTE                                                                                             \
    "       C.ID_CTE, C.CODIGO_EMPRESA, C.NUMERO_DOCUMENTO, C.SERIE, NVL(C.ESPECIE, 'CTE') ESPECIE, C.MODELO,", \
        "       C.SITUACAO, C.FORMA_EMISSAO, C.CHAVE_ACESSO, C.DATA_EMISSAO, C.VALOR_TOTAL, C.ID_CTE_VIAGEM,",  \
        "       C.TOMADOR_PAPEL, C.EMITENTE_ID_ENTIDADE, C.EMITENTE_RAZAO_SOCIAL, C.EMITENTE_CNPJ,",           \
        "       C.EMITENTE_MUNICIPIO || ' - ' || C.EMITENTE_UF EMITENTE_CIDADE,",                                 \
        "       C.REMETENTE_ID_ENTIDADE, C.REMETENTE_RAZAO_SOCIAL, C.EXPEDIDOR_ID_ENTIDADE, C.EXPEDIDOR_RAZAO_SOCIAL,", \
        "       C.RECEBEDOR_ID_ENTIDADE, C.RECEBEDOR_RAZAO_SOCIAL, C.DESTINATARIO_ID_ENTIDADE,",               \
        "       C.DESTINATARIO_RAZAO_SOCIAL, C.TOMADOR_ID_ENTIDADE, C.TOMADOR_RAZAO_SOCIAL,",                   \
        "       DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, C.EXPEDIDOR_ID_ENTIDADE, 2,",            \
        "              C.RECEBEDOR_ID_ENTIDADE, 3, C.DESTINATARIO_ID_ENTIDADE, 4, C.TOMADOR_ID_ENTIDADE) ID_ENTIDADE_EMAIL,", \
        "       DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_RAZAO_SOCIAL, 1, C.EXPEDIDOR_RAZAO_SOCIAL, 2,",          \
        "              C.RECEBEDOR_RAZAO_SOCIAL, 3, C.DESTINATARIO_RAZAO_SOCIAL, 4, C.TOMADOR_RAZAO_SOCIAL) NOME_TOMADOR,", \
        "       NVL(G.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL, NVL(C.CTE_IMPORTADO_TERCEIRO, 0) CTE_IMPORTADO_TERCEIRO,", \
        "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO_NOTA,",                      \
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(C.FORMA_EMISSAO), 1, 100) MODO,",                     \
        "       NULL LINHA_DIGITAVEL"

// The CT-e's category (G), which holds the manual-document flag that the
// columns above and the tabs' selection read.
#define CATEGORIA_DO_CTE "  LEFT JOIN KORVA_FIS.CATEGORIA_CTE G ON G.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE"

// The MDF-e columns of the tab and of the manifests of a load or trip.
#define COLUNAS_MDFE                                                                                            \
    "       'MDF' ESPECIE, M.*, M.NUMERO_MDFE NUMERO_DOCUMENTO,",                                              \
        "       SUBSTR(KORVA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO,",   \
        "       SUBSTR(KORVA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO(M.FORMA_EMISSAO), 1, 100) MODO,",            \
        "       SUBSTR(KORVA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(M.TIPO_EMITENTE), 1, 100) DESCRICAO_TIPO_EMITENTE,", \
        "       NVL(M.TOTAL_QUANTIDADE_CTE, 0) + NVL(M.TOTAL_QUANTIDADE_CT, 0) + NVL(M.TOTAL_QUANTIDADE_NFE, 0) +", \
        "       NVL(M.TOTAL_QUANTIDADE_NF, 0) TOTAL_QUANTIDADE_DOC,"

// The load itself, or its master load when it is a transhipment.
#define MDFE_DA_CARGA_OU_VIAGEM                                                                                  \
    "  FROM KORVA_FIS.MDFE M",                                                                                  \
        " WHERE (M.SEQUENCIAL_ROMANEIO = (SELECT NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO)",      \
        "                                   FROM KORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)", \
        "        OR (M.ID_CTE_VIAGEM = :ID_CTE_VIAGEM AND :ID_CTE_VIAGEM <> 0))"

}  // namespace

// Sets the text of the tab queries, creates the helper queries and hooks up the events. Q_Cte,
// Q_Viagem, Q_CTeSelecionado, Q_MDFe, Q_NFSe, Q_Romaneio and the page control must exist before it
// runs, as they are dereferenced here and not created. Q_NFeSelecionado must also have its text by
// then, because that text is copied further down.
void TF_eDoc_Base::CriaConsultasAbas() {
    using vcl::Make;
    // Creates a named query on the same database alias; its text is given afterwards through Sql
    // or Assign.
    auto consulta = [this](const char* nome) {
        auto* q = Make<db::TQuery>(this, nome).Get();
        q->SetDatabaseName("Data_Base");
        return q;
    };
    // Closed CT-e handed to the manager under key 15; SEL on those still to
    // send or resolve that are not manual documents. CNPJ is the emitter's,
    // digits only: the server login of the tab is the emitter's.
    Sql(*Q_Cte, {"SELECT DECODE(C.SITUACAO, 'P', DECODE(NVL(G.DOCUMENTO_MANUAL, 0), 0, 1, 0),",
                 "              'D', DECODE(NVL(G.DOCUMENTO_MANUAL, 0), 0, 1, 0), 0) SEL,", COLUNAS_CTE, ",",
                 "       C.VALOR_PREST_SERVICO_TOTAL, C.VALOR_PRESTACAO_SERVICO_TOTAL, C.VALOR_TOTAL_CARGA,",
                 "       KORVA.SO_NUMERO(C.EMITENTE_CNPJ) CNPJ",
                 "  FROM KORVA_FIS.CTE C", CATEGORIA_DO_CTE,
                 " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 15)",
                 "   AND NVL(C.FECHADO, 0) = 1",
                 " ORDER BY NVL(C.ESPECIE, 'CTE'), C.SERIE, C.NUMERO_DOCUMENTO"});
    // The closed CT-e of the trips under key 14 issued by the trip's own
    // issuer, linked through the trip's orders or listed for the trip.
    Sql(*Q_Viagem, {"SELECT DECODE(C.SITUACAO, 'P', DECODE(NVL(G.DOCUMENTO_MANUAL, 0), 0, 1, 0),",
                    "              'D', DECODE(NVL(G.DOCUMENTO_MANUAL, 0), 0, 1, 0), 0) SEL,", COLUNAS_CTE, ",",
                    "       V.ID_CTE_VIAGEM VIAGEM, KORVA.SO_NUMERO(C.EMITENTE_CNPJ) CNPJ,",
                    "       (SELECT MIN(S.NUMERO_AVERBACAO) FROM KORVA_FIS.CTE_SEGURO S",
                    "         WHERE S.ID_CTE = C.ID_CTE AND S.RESPONSAVEL_SEGURO = 4",
                    "           AND S.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO) FROM KORVA_FIS.CTE_SEGURO S2",
                    "                                   WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4)) NUMERO_AVERBACAO,",
                    "       (SELECT DECODE(MIN(S.SITUACAO_AVERBACAO), 'A', 'Aut', 'P', 'Proc', 'C', 'Canc')",
                    "          FROM KORVA_FIS.CTE_SEGURO S",
                    "         WHERE S.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO) FROM KORVA_FIS.CTE_SEGURO S2",
                    "                                   WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4)) SITUACAO_AVERBACAO",
                    "  FROM KORVA_FIS.CTE_VIAGEM V, KORVA_FIS.CTE C", CATEGORIA_DO_CTE,
                    " WHERE V.ID_CTE_VIAGEM IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)",
                    "   AND NVL(C.FECHADO, 0) = 1",
                    "   AND KORVA.SO_NUMERO(C.EMITENTE_CNPJ) = KORVA.SO_NUMERO(V.EMITENTE_CPF_CNPJ)",
                    "   AND (C.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM",
                    "        OR C.ID_CTE IN (SELECT VP.ID_CTE FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP",
                    "                         WHERE VP.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM))",
                    " ORDER BY NVL(C.ESPECIE, 'CTE'), C.SERIE, C.NUMERO_DOCUMENTO"});
    // The CT-e under key 1 with what the actions read of them.
    Sql(*Q_CTeSelecionado,
        {"SELECT ", COLUNAS_CTE, ",", "       C.ARQUIVO_CTE, C.ARQUIVO_TX2, S.ID_NOTA_FISCAL,",
         "       E.RAZAO_SOCIAL NOME_EMPRESA, E.CIDADE || ' - ' || E.UF CIDADE, CF.SEQUENCIAL_CARTA_FRETE,",
         "       DECODE((SELECT COUNT(*) FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO CE",
         "                WHERE CE.ID_CTE_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE), 0, 0, 1) IMPRESSA,",
         "       NVL(G.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) DOCUMENTO_EMITIDO_FORA_SISTEMA",
         "  FROM KORVA_FIS.CTE C",
         "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
         CATEGORIA_DO_CTE,
         "  LEFT JOIN KORVA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = C.SEQUENCIAL_NOTA_SAIDA",
         "  LEFT JOIN KORVA_FIS.CTE_CARTA_FRETE CF ON CF.ID_CTE = C.ID_CTE",
         " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
         " ORDER BY NVL(C.ESPECIE, 'CTE'), C.SERIE, C.NUMERO_DOCUMENTO"});
    // The closed manifests under key 16, all ticked.
    Sql(*Q_MDFe, {"SELECT 1 SEL,", COLUNAS_MDFE, "       NULL LINHA_DIGITAVEL",
                  "  FROM KORVA_FIS.MDFE M",
                  " WHERE M.ID_MDFE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16)",
                  "   AND M.SITUACAO_FECHAMENTO = 'F'",
                  " ORDER BY M.NUMERO_MDFE"});
    // Reads key 1, the same key Q_CTeSelecionado reads. The key therefore has to be cleared and
    // refilled right before this query is opened, as selecionarMDFe does; otherwise it would look
    // up ids left there by another selection.
    Q_MDFeSelecionado = consulta("Q_MDFeSelecionado");
    // DATA_HORA_EVENTO is built as text with a T between date and time: an authorisation at
    // 2024-03-05 14:07:09 becomes 2024-03-05T14:07:09. It is null while the manifest has no
    // authorisation date.
    Sql(*Q_MDFeSelecionado,
        {"SELECT ", COLUNAS_MDFE,
         "       REPLACE(TO_CHAR(M.DATA_AUTORIZACAO, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T') DATA_HORA_EVENTO,",
         "       NULL LINHA_DIGITAVEL",
         "  FROM KORVA_FIS.MDFE M",
         " WHERE M.ID_MDFE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
         " ORDER BY M.NUMERO_MDFE"});
    // Existence test by load or by trip. The caller passes 0 for the one it does not mean, and the
    // "<> 0" condition keeps a trip of 0 from matching manifests stored with trip 0. UNION returns
    // a manifest once even if both halves find it.
    Q_VerificaFatVia_MDFe = consulta("Q_VerificaFatVia_MDFe");
    Sql(*Q_VerificaFatVia_MDFe,
        {"SELECT M.ID_MDFE FROM KORVA_FIS.MDFE M",
         " WHERE M.SEQUENCIAL_ROMANEIO = (SELECT NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO)",
         "                                  FROM KORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)",
         "UNION",
         "SELECT M.ID_MDFE FROM KORVA_FIS.MDFE M WHERE M.ID_CTE_VIAGEM = :ID_CTE_VIAGEM AND :ID_CTE_VIAGEM <> 0"});
    // Acts as a holder of text: habilitaEdocViagem copies it into Q_MDFe. It must therefore give
    // the same columns as the text of Q_MDFe, which it does through COLUNAS_MDFE plus SEL and
    // LINHA_DIGITAVEL. SEL starts at 0 here, so these manifests arrive unticked.
    Q_MDFeRomaneioViagem = consulta("Q_MDFeRomaneioViagem");
    // The OR inside the macro is wrapped in parentheses so that the closing condition added after
    // it applies to the load's manifests and the trip's alike.
    Sql(*Q_MDFeRomaneioViagem, {"SELECT 0 SEL,", COLUNAS_MDFE, "       NULL LINHA_DIGITAVEL",
                                MDFE_DA_CARGA_OU_VIAGEM, "   AND M.SITUACAO_FECHAMENTO = 'F'",
                                " ORDER BY NUMERO_MDFE"});
    // One of the two ids must be given and the other set to 0; each branch checks that the other
    // id is 0, so two non-zero ids find nothing. A document listed in several manifests gives one
    // row for each listing, in the order of the listings.
    Q_MDFeDocumentos = consulta("Q_MDFeDocumentos");
    Sql(*Q_MDFeDocumentos, {"SELECT M.ID_MDFE, M.SITUACAO_MDFE,",
                            "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE), 1, 100) DESCRICAO_SITUACAO",
                            "  FROM KORVA_FIS.MDFE M, KORVA_FIS.MDFE_DOCUMENTO D",
                            " WHERE D.ID_MDFE = M.ID_MDFE",
                            "   AND ((D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND :ID_CTE = 0)",
                            "     OR (D.ID_CTE = :ID_CTE AND :ID_NOTA_FISCAL = 0))",
                            " ORDER BY D.ID_MDFE_DOCUMENTO"});
    // The service invoices under the key given as :id_nota_fiscal, one row
    // each: an invoice in instalments shows its first title.
    Sql(*Q_NFSe, {"SELECT DECODE(NF.SITUACAO, 'P', 1, 'D', 1, 0) SEL,",
                  "       NVL(MN.CODIGO, MC.CODIGO) MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,",
                  "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,",
                  "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,",
                  "       CP.DESCRICAO CATEGORIA, NF.ID_ENTIDADE_DEST, E.CODIGO_ENTIDADE CODIGO_ENTIDADE_DEST,",
                  "       NF.NOME_DEST, NF.DATA_EMISSAO, NF.DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL,",
                  "       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS') CRIACAO,",
                  "       NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.SITUACAO, NF.CODIGO_EMPRESA, NF.TIPO_DOCUMENTO,",
                  "       NF.FORMA_EMISSAO, N.SEQUENCIAL_NOTA_SAIDA, NF.USUARIO_CRIACAO,",
                  "       (SELECT MIN(TR.SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER TR",
                  "         WHERE TR.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_TITULO_RECEBER,",
                  "       NULL LINHA_DIGITAVEL",
                  "  FROM KORVA_MAT.NOTA_SAIDA N",
                  "  JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
                  "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
                  "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                  "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MN ON MN.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD",
                  "  LEFT JOIN KORVA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = CP.ID_MODELO_DOCUMENTO_EFD",
                  "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
                  " WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = :id_nota_fiscal)",
                  " ORDER BY NF.ESPECIE, NF.SERIE, N.NOTA_SAIDA"});
    // The NFS-e tab's selection reads what the NF-e selection reads.
    Q_NFSeSelecionada = consulta("Q_NFSeSelecionada");
    // Assign copies the lines as they are now. A change made later to the text of Q_NFeSelecionado
    // does not reach this query, so that text has to be complete before this line.
    Q_NFSeSelecionada->SQL().Assign(Q_NFeSelecionada->SQL());

    // The trip CT-e of a loading list: their trip orders carry its outbound notes.
    Q_ViagemCteNfe = consulta("Q_ViagemCteNfe");
    // habilitaEdoc_Nfe_Cte copies this text into Q_Viagem, so the columns read from that query,
    // such as SEL, VIAGEM and ID_CTE, must keep the same names here. SEL follows the same rule:
    // situation P with manual flag 0 gives 1, D with flag 1 gives 0, any other situation gives 0.
    // The IN test lists a CT-e once, however many of its trip orders belong to the load.
    Sql(*Q_ViagemCteNfe,
        {"SELECT DECODE(C.SITUACAO, 'P', DECODE(NVL(G.DOCUMENTO_MANUAL, 0), 0, 1, 0),",
         "              'D', DECODE(NVL(G.DOCUMENTO_MANUAL, 0), 0, 1, 0), 0) SEL,", COLUNAS_CTE, ",",
         "       C.MODELO MODELO_DOCUMENTO_FISCAL, C.ID_CATEGORIA_CTE, C.USUARIO_CRIACAO,",
         "       C.VALOR_TOTAL_CARGA, NVL(C.VALOR_PRESTACAO_SERVICO_TOTAL, 0) VALOR_PRESTACAO_SERVICO_TOTAL,",
         "       C.VALOR_PREST_SERVICO_TOTAL, KORVA.SO_NUMERO(C.EMITENTE_CNPJ) CNPJ, C.ID_CTE_VIAGEM VIAGEM,",
         "       (SELECT MIN(S.NUMERO_AVERBACAO) FROM KORVA_FIS.CTE_SEGURO S",
         "         WHERE S.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO) FROM KORVA_FIS.CTE_SEGURO S2",
         "                                   WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4)) NUMERO_AVERBACAO,",
         "       (SELECT DECODE(MIN(S.SITUACAO_AVERBACAO), 'A', 'Aut', 'P', 'Proc', 'C', 'Canc')",
         "          FROM KORVA_FIS.CTE_SEGURO S",
         "         WHERE S.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO) FROM KORVA_FIS.CTE_SEGURO S2",
         "                                   WHERE S2.ID_CTE = C.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4)) SITUACAO_AVERBACAO",
         "  FROM KORVA_FIS.CTE C", CATEGORIA_DO_CTE,
         " WHERE C.ID_CTE IN (SELECT VP.ID_CTE FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP, KORVA_MAT.NOTA_SAIDA N",
         "                     WHERE N.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA",
         "                       AND N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio)"});

    // Starts without text; abrirObservacoes writes it anew at each opening.
    Q_Observacoes = consulta("Q_Observacoes");
    // The dialog's memo edits the row in place; the dialog writes the text
    // itself, so the edit is held in the cache and never applied.
    Q_Observacoes->SetCachedUpdates(true);
    // The link between the memo and the query: mostrarDialogoObservacoes hands this source to the
    // dialog, so it must point at Q_Observacoes before the dialog is shown.
    DS_Observacoes = Make<db::TDataSource>(this, "DS_Observacoes").Get();
    DS_Observacoes->SetDataSet(Q_Observacoes);
    // The button sits on a strip of its own, aligned to the top of the trip tab, so it takes its
    // height from the tab's area instead of covering what is below.
    auto* barra = Make<vcl::TPanel>(this, TabSheetViagem, "pnlViagemObservacoes").Align(vcl::alTop).Height(30).Get();
    btnObservacoesViagem =
        Make<vcl::TcxButton>(this, barra, "btnObservacoesViagem").Caption("Observações").Bounds(4, 2, 84, 25).Get();
    btnObservacoesViagem->OnClick = rtl::Bind(this, &TF_eDoc_Base::btnObservacoesViagemClick);

    // Q_Viagem can hold its own text or the one copied from Q_ViagemCteNfe. The event belongs to
    // the query and not to the text, so the formatting survives the exchange.
    Q_Viagem->AfterOpen = rtl::Bind(this, &TF_eDoc_Base::Q_ViagemAfterOpen);
    Q_ViagemCteNfe->AfterOpen = rtl::Bind(this, &TF_eDoc_Base::Q_ViagemAfterOpen);
    // An event holds one handler, so this one takes the place of any set before and has to call
    // PageControl1Change itself. Without that call the normal work of a tab change would stop.
    PageControl1->OnChange = [this](rtl::TObject* Sender) {
        // The paper-form cancellation belongs to the load tab alone; leaving
        // it takes the button along, whatever enabled it before.
        if (PageControl1->ActivePage() != TabSheetRomaneio) BtnCancelaFormulario->SetEnabled(false);
        PageControl1Change(Sender);
    };
    OnClose = rtl::Bind(this, &TF_eDoc_Base::FormClose);
    Q_NFSe->AfterOpen = rtl::Bind(this, &TF_eDoc_Base::Q_NFSeAfterOpen);
    Q_MDFe->AfterOpen = rtl::Bind(this, &TF_eDoc_Base::Q_MDFeAfterOpen);
    // The two scroll events drive the MDF-e tab: moving to a row of another trip or load looks up
    // its manifests. They are hooked last, after the queries they use have been created and given
    // their text.
    Q_Viagem->AfterScroll = rtl::Bind(this, &TF_eDoc_Base::Q_ViagemAfterScroll);
    Q_Romaneio->AfterScroll = rtl::Bind(this, &TF_eDoc_Base::Q_RomaneioAfterScroll);
}

// FindField gives null for a missing column and the cast gives null for a field that is not
// numeric; in both cases the format is skipped without an error. With this format 1234.5 shows as
// 1,234.50, using the separators of the locale.
void TF_eDoc_Base::Q_NFSeAfterOpen(db::TDataSet& DataSet) {
    if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField("VALOR_TOTAL"))) f->DisplayFormat = "#,0.00";
}

// Runs at each opening of Q_MDFe, also after habilitaEdocViagem has exchanged its text, since both
// texts carry these columns.
void TF_eDoc_Base::Q_MDFeAfterOpen(db::TDataSet& DataSet) {
    if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField("TOTAL_VALOR_MERCADORIA_TRANSP")))
        f->DisplayFormat = "#,0.00";
    // The document count is a sum of four totals, null counted as 0, so it has no decimals: 1500
    // shows as 1,500.
    if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField("TOTAL_QUANTIDADE_DOC"))) f->DisplayFormat = "#,0";
}

// ---- the MDF-e of a load or trip ---------------------------------------------------------

void TF_eDoc_Base::verificarViagemFaturada(int sequencial_romaneio, int id_cte_viagem) {
    // Works in two steps: a light query tells whether a manifest exists, and the tab's query is
    // touched only if one does. With no manifest, Q_MDFe keeps the rows it had. The callers here
    // pass either a load or a trip, with 0 for the other.
    Q_VerificaFatVia_MDFe->Close();
    Q_VerificaFatVia_MDFe->ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(sequencial_romaneio);
    Q_VerificaFatVia_MDFe->ParamByName("ID_CTE_VIAGEM").SetAsInteger(id_cte_viagem);
    Q_VerificaFatVia_MDFe->Open();
    // The test above accepts manifests that are not closed, while the tab's text asks for closed
    // ones. A load whose manifest is still open therefore gets past this line, but finds no rows
    // in habilitaEdocViagem and does not make the tab appear.
    if (!Q_VerificaFatVia_MDFe->IsEmpty()) habilitaEdocViagem(sequencial_romaneio, id_cte_viagem);
}

void TF_eDoc_Base::habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem) {
    // From here on Q_MDFe no longer reads the ids under key 16. Later reopenings, in
    // reabrirAbaMDFe and marcarSelecaoMDFe, repeat this load or trip with the parameter values set
    // below.
    Q_MDFe->Close();
    // The text goes in before the parameters are set, because the two names used below come from
    // the new text.
    Q_MDFe->SQL().Assign(Q_MDFeRomaneioViagem->SQL());
    Q_MDFe->ParamByName("SEQUENCIAL_ROMANEIO").SetAsInteger(sequencial_romaneio);
    Q_MDFe->ParamByName("ID_CTE_VIAGEM").SetAsInteger(id_cte_viagem);
    Q_MDFe->Open();
    // Shown once found; nothing hides it again while the screen lives.
    if (!Q_MDFe->IsEmpty()) TabSheetMDFe->SetTabVisible(true);
}

// Both texts that Q_Viagem can hold supply VIAGEM, so this works whichever is loaded. The query
// must be open and on a row; a null trip reads as 0.
int TF_eDoc_Base::viagemDaLinha() const { return int(Q_Viagem->FieldByName("VIAGEM").AsInteger()); }

void TF_eDoc_Base::Q_ViagemAfterScroll(db::TDataSet& DataSet) {
    // While the load tab is visible, the MDF-e tab follows the selected load through
    // Q_RomaneioAfterScroll. Without this exit, filling the trip tab from a load could replace
    // that load's manifests with those of a trip.
    if (TabSheetRomaneio->TabVisible() || DataSet.IsEmpty()) return;
    const int viagem = viagemDaLinha();
    // Several CT-e rows may share a trip, and moving among them must not repeat the queries. Going
    // through rows of trips 7, 7 and 8 looks up manifests for the first 7 and for the 8, and does
    // nothing on the second row.
    if (viagem == v_sequencial_viagem_selecionada) return;
    v_sequencial_viagem_selecionada = viagem;
    verificarViagemFaturada(0, viagem);
}

void TF_eDoc_Base::Q_RomaneioAfterScroll(db::TDataSet& DataSet) {
    // An empty list leaves the remembered load and both dependent tabs as they are.
    if (DataSet.IsEmpty()) return;
    const int romaneio = int(DataSet.FieldByName("SEQUENCIAL_ROMANEIO").AsInteger());
    // Reopening the list on the same load ends here, so the trip and MDF-e tabs are not read again
    // merely because the list was refreshed.
    if (romaneio == int(v_sequencial_romaneio_selecionado)) return;
    v_sequencial_romaneio_selecionado = romaneio;
    // A newly selected load feeds two tabs: first the trip tab with its CT-e, then the MDF-e tab
    // with its manifests. The 0 passed as trip in the second call switches off the trip half of
    // the search.
    carregarViagemRomaneio(romaneio);
    verificarViagemFaturada(romaneio, 0);
}

void TF_eDoc_Base::Q_ViagemAfterOpen(db::TDataSet& DataSet) {
    // These columns come with the loading-list text. The trip's own text has no VALOR_TOTAL_CARGA,
    // for instance, and FindField then returns null and the column is passed over.
    for (const char* campo : {"VALOR_TOTAL_CARGA", "VALOR_PRESTACAO_SERVICO_TOTAL"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(campo))) f->DisplayFormat = "#,0.00";
}

// ---- the trip tab of a loading list ------------------------------------------------------

void TF_eDoc_Base::carregarViagemRomaneio(int sequencial_romaneio) {
    // Looks for the trip of a load and, if there is one, turns the trip tab over to that load's
    // CT-e.
    Q_VerificaFat_NFe_CTe->Close();
    Q_VerificaFat_NFe_CTe->ParamByName("sequencial_romaneio").SetAsInteger(sequencial_romaneio);
    Q_VerificaFat_NFe_CTe->Open();
    // A load with no row here changes nothing: the trip tab keeps its content and
    // v_sequencial_romaneio_viagem keeps its value.
    if (Q_VerificaFat_NFe_CTe->IsEmpty()) return;
    Q_VerificaFat_NFe_CTe->First();
    // Where the query gives more than one row, the trip of the first one is kept.
    v_id_viagem_romaneio = int(Q_VerificaFat_NFe_CTe->FieldByName("ID_CTE_VIAGEM").AsInteger());
    // A value other than 0 also tells recarregarViagemRomaneio that Q_Viagem holds the text with
    // the sequencial_romaneio parameter. The assignment and the exchange of text in the next call
    // belong together.
    v_sequencial_romaneio_viagem = sequencial_romaneio;
    habilitaEdoc_Nfe_Cte(sequencial_romaneio);
}

void TF_eDoc_Base::habilitaEdoc_Nfe_Cte(int sequencial_romaneio) {
    // Closes the query, exchanges its text and then sets the parameter, in that order, since
    // sequencial_romaneio exists only in the text being copied in. What Q_Viagem showed before,
    // such as the trips under key 14, is replaced.
    Q_Viagem->Close();
    Q_Viagem->SQL().Assign(Q_ViagemCteNfe->SQL());
    Q_Viagem->ParamByName("sequencial_romaneio").SetAsInteger(sequencial_romaneio);
    Q_Viagem->Open();
    // This makes the tab appear when there are rows; with none, the tab keeps the visibility it
    // had.
    if (!Q_Viagem->IsEmpty()) TabSheetViagem->SetTabVisible(true);
}

bool TF_eDoc_Base::recarregarViagemRomaneio() {
    // With 0 the query still has its own text, which has no sequencial_romaneio parameter, so it
    // must not be set or reopened here. The method then just reports on the query as it stands.
    if (v_sequencial_romaneio_viagem != 0) {
        Q_Viagem->Close();
        Q_Viagem->ParamByName("sequencial_romaneio").SetAsInteger(v_sequencial_romaneio_viagem);
        Q_Viagem->Open();
    }
    // Active is tested first, so a query that was not opened answers false without being asked for
    // its rows.
    return Q_Viagem->Active() && !Q_Viagem->IsEmpty();
}

bool TF_eDoc_Base::reabrirAbaMDFe() {
    // Closing and opening reads the manifests again with whatever text and parameters Q_MDFe has
    // now: those under key 16, or those of the last load or trip found.
    Q_MDFe->Close();
    Q_MDFe->Open();
    mostrarBotoesAba(TBotoesAba::MDFe);
    // This button is not in the table of mostrarBotoesAba, so it has to be hidden separately.
    btnInserirCondutor->SetVisible(false);
    return !Q_MDFe->IsEmpty();
}

// ---- observations ------------------------------------------------------------------------

void TF_eDoc_Base::abrirObservacoes(double id, const char* parametro) {
    // One text serves all kinds of document, and the parameter that gets the id decides which part
    // returns rows. For an invoice both the inbound and the outbound part are searched with the
    // same id, and TIPO then tells which one answered.
    Q_Observacoes->Close();
    Q_Observacoes->SQL().Clear();
    for (const char* l :
         {"SELECT 'ne' TIPO, E.OBSERVACOES_ADICIONAIS OBSERVACOES FROM KORVA_MAT.NOTA_ENTRADA E",
          " WHERE E.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
          "UNION ALL",
          "SELECT 'ns' TIPO, S.OBSERVACOES_CORPO OBSERVACOES FROM KORVA_MAT.NOTA_SAIDA S",
          " WHERE S.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
          "UNION ALL",
          "SELECT 'ct' TIPO, C.OBSERVACOES_GERAIS OBSERVACOES FROM KORVA_FIS.CTE C WHERE C.ID_CTE = :ID_CTE",
          "UNION ALL",
          "SELECT 'mdf' TIPO, M.INFORMACAO_COMPLEMENTAR OBSERVACOES FROM KORVA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE"})
        Q_Observacoes->SQL().Add(l);
    // The kinds not asked get a typed null and stay empty.
    for (const char* p : {"ID_NOTA_FISCAL", "ID_CTE", "ID_MDFE"}) {
        db::TParam& valor = Q_Observacoes->ParamByName(p);
        // Comparing through string_view compares the characters, not the pointers. The name must
        // be spelled exactly as in the list above; with any other, all three parameters stay null
        // and the query opens empty.
        if (std::string_view(p) == parametro) {
            valor.SetAsFloat(id);
        } else {
            // The type is set by hand because a cleared parameter has no value to take it from. A
            // comparison with null is not true in SQL, so the parts that use this parameter return
            // no rows.
            valor.DataType = db::ftFloat;
            valor.Clear();
        }
    }
    Q_Observacoes->Open();
}

void TF_eDoc_Base::mostrarDialogoObservacoes(const std::string& situacao, const std::string& tipoPadrao) {
    // The new form is reached through the global F_eDocObservacao, which the guard below tests
    // before releasing it.
    vcl::CreateForm<TF_eDocObservacao>(this, F_eDocObservacao);
    // Releases the dialog on leaving the method, also when one of the setters or ShowModal throws.
    struct Libera {
        ~Libera() {
            if (F_eDocObservacao) F_eDocObservacao->Release();
        }
    } libera;
    F_eDocObservacao->prc_set_situacaoDocumento(situacao);
    // The type comes from the row found, for example 'ns' for an outbound note. The caller's
    // default is used when there is no row to read it from.
    F_eDocObservacao->prc_set_tipoObservacao(Q_Observacoes->IsEmpty() ? tipoPadrao
                                                                     : Q_Observacoes->FieldByName("TIPO").AsString());
    F_eDocObservacao->prc_set_database(Q_Observacoes->Database());
    F_eDocObservacao->prc_set_dsObservacoes(DS_Observacoes);
    F_eDocObservacao->prc_set_telaEdoc(this);
    // ShowModal blocks until the dialog closes, so everything it needs has been handed over before
    // this line.
    F_eDocObservacao->ShowModal();
}

void TF_eDoc_Base::verificaSelecaoObservacoesCTe(db::TQuery& CTes) {
    // Walks the whole selection before deciding, so one unsuitable CT-e among several refuses them
    // all: situations D, D and P count 3 in total and 1 not in D, and the method refuses.
    int total = 0, naoDigitacao = 0;
    for (CTes.First(); !CTes.Eof(); CTes.Next()) {
        ++total;
        if (CTes.FieldByName("SITUACAO").AsString() != "D") ++naoDigitacao;
    }
    // Goes back to the first row before any refusal, so the query is left there whatever the
    // outcome.
    CTes.First();
    // Shows the reason and then throws EAbort, the silent exception of the VCL: the caller's
    // remaining steps are skipped and no second message appears. It does not return, so at most
    // one of the two refusals below is shown.
    auto recusa = [](const char* texto) {
        vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
        throw rtl::EAbort();
    };
    if (total == 0) recusa("Selecione um conhecimento para prosseguir!");
    if (naoDigitacao > 0) recusa("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!");
}

void TF_eDoc_Base::btnObservacoesViagemClick(rtl::TObject*) {
    // The check comes first because its EAbort ends the click here, before the observations are
    // read or the dialog is created.
    verificaSelecaoObservacoesCTe(*selecionarCTe());
    db::TQuery* selecao = selecionarCTe();
    selecao->First();
    // The dialog works on the first CT-e of the selection, even if several are ticked. The name
    // passed here must match one of those abrirObservacoes knows.
    abrirObservacoes(selecao->FieldByName("ID_CTE").AsFloat(), "ID_CTE");
    mostrarDialogoObservacoes(selecao->FieldByName("SITUACAO").AsString(), "ct");
}

// ---- the communication banner ------------------------------------------------------------

void TF_eDoc_Base::exibirStatusComunicacao(bool visivel, const std::string& texto) {
    vcl::TFont& fonte = MemoMensagemFalhaComunicacao->Font;
    // The limit decides the whole look of the banner. A text of 99 characters is shown in bold
    // size 12, centred, with two line breaks before it to push it down; one of 100 is shown in
    // plain size 8 from the left edge, without the breaks, to leave room for it.
    const bool longo = rtl::Length(texto) > 99;
    fonte.SetSize(longo ? 8 : 12);
    fonte.Style = longo ? vcl::TFontStyles{} : vcl::TFontStyles{vcl::fsBold};
    MemoMensagemFalhaComunicacao->Alignment = longo ? vcl::taLeftJustify : vcl::taCenter;
    MemoMensagemFalhaComunicacao->SetText(longo ? texto : "\r\n\r\n" + texto);
    pnlStatusComunicacaoManager->SetVisible(visivel);
    // The second argument reads the panel's state back, so the panel must have been shown or
    // hidden on the line above first.
    habilitaBotoes(!visivel, pnlStatusComunicacaoManager->Visible());
    GroupBoxProgresso->SetVisible(!visivel);
    // A received document keeps the operations group hidden, its print group
    // standing on the panel where the banner shows: meanwhile the print group
    // waits in the hidden group, so nothing is drawn over the message.
    const bool recebido = PageControl1->ActivePage() == TabSheetDFe;
    GroupBoxEdoc->SetVisible(!visivel && !recebido);
    if (recebido) ColocaGrupoImpressao(!visivel);
}

bool TF_eDoc_Base::verificarCertificadoVencido(const std::string& texto) {
    // The marker is in capitals because the text is converted to capitals before the search; the
    // message is thus found in whatever case it arrives.
    const std::string marca = "CERTIFICADO VENCIDO EM";
    const int posicao = rtl::Pos(marca, rtl::UpperCase(texto));
    // Positions count from 1, so 0 means the marker was not found. A text without it also takes
    // down a banner shown earlier and restores the controls.
    if (posicao == 0) {
        exibirStatusComunicacao(false, "");
        return false;
    }
    // Takes 43 characters from the marker on: 22 are the marker itself and up to 21 are what
    // follows it. Even with the prefix this stays well below 99, so exibirStatusComunicacao uses
    // the large bold style. The cut is made from the original text, which keeps its own case.
    exibirStatusComunicacao(true, "Atenção! " + rtl::Copy(texto, posicao, 43));
    return true;
}

void TF_eDoc_Base::FormClose(rtl::TObject*, vcl::TCloseAction&) { RichProgresso->Lines.Clear(); }

// ---- tab switching -----------------------------------------------------------------------

void TF_eDoc_Base::mostrarBotoesAba(TBotoesAba aba) {
    // One row for each button, with its visibility on the trip, load and manifest tabs in that
    // order. A button added to the screen needs a row here to follow the tabs; BtnCertificados is
    // hidden on all three.
    const struct {
        vcl::TcxButton* botao;
        bool viagem, romaneio, mdfe;
    } botoes[] = {{btnComprovante, false, true, false},      {btnDocumentos, true, true, false},
                  {btnTermoCompromisso, false, true, false}, {btnEncerra, false, false, true},
                  {btnPreview, true, true, false},           {btnExporta, true, true, true},
                  {btnInutiliza, true, true, false},         {BtnCertificados, false, false, false}};
    // Any value other than Viagem and Romaneio falls to the manifest column, and the caption below
    // chooses in the same way.
    for (const auto& b : botoes)
        b.botao->SetVisible(aba == TBotoesAba::Viagem ? b.viagem : aba == TBotoesAba::Romaneio ? b.romaneio : b.mdfe);
    LblDanfeDacte->SetCaption(aba == TBotoesAba::Viagem ? "DACTE" : aba == TBotoesAba::Romaneio ? "DANFE" : "DAMDFE");
    // The manifest's print group stands further right; the voiding button
    // it would reach is hidden on that tab.
    LblDanfeDacte->Left = aba == TBotoesAba::MDFe ? 350 : 273;
    // The print buttons are placed from the label's position, so the label has to be moved first.
    posicionarBotoesImpressao(LblDanfeDacte->Left);
}

bool TF_eDoc_Base::possuiMDFeAtivo(double id_nota_fiscal, double id_cte) {
    // The caller gives one id and 0 for the other, as the query requires. A document in no
    // manifest gives no rows and so false.
    Q_MDFeDocumentos->Close();
    Q_MDFeDocumentos->ParamByName("ID_NOTA_FISCAL").SetAsFloat(id_nota_fiscal);
    Q_MDFeDocumentos->ParamByName("ID_CTE").SetAsFloat(id_cte);
    Q_MDFeDocumentos->Open();
    // Any manifest still in force holds the document, not only its first:
    // a load's manifest is often cancelled and issued again. The dataset
    // stays on that manifest, whose situation the refusal names.
    for (Q_MDFeDocumentos->First(); !Q_MDFeDocumentos->Eof(); Q_MDFeDocumentos->Next()) {
        const std::string s = Q_MDFeDocumentos->FieldByName("SITUACAO_MDFE").AsString();
        // Situations D and C do not hold the document; any other does, an empty one included. With
        // manifests in C and then A the loop passes the first and returns true on the second,
        // while C and D together give false.
        if (s != "D" && s != "C") return true;
    }
    return false;
}

// ---- the MDF-e selection ------------------------------------------------------------------

db::TQuery* TF_eDoc_Base::selecionarMDFe() {
    // Key 1 is shared with the other selections, so it is emptied before the ticked manifests are
    // added; ids left from before would otherwise be looked up as manifests.
    U_KORVA::LimpaClausulaIn(1);
    // The rows the grid shows, as on the other tabs: a manifest hidden by a
    // filter is not closed or cancelled with the visible ones.
    AdicionaMarcados(cxGridDBTVMDFe, "ID_MDFE", false);
    // An open query would keep showing the previous selection; closing and opening makes it read
    // the key again. With nothing ticked it comes back empty. The caller receives the shared
    // member and not a copy, so the next call replaces the rows it is reading.
    Q_MDFeSelecionado->Close();
    Q_MDFeSelecionado->Open();
    return Q_MDFeSelecionado;
}

void TF_eDoc_Base::marcarSelecaoMDFe(int valor) {
    // A tab that has not been loaded is left closed; reopening it here would run its query just
    // for a click on the marks.
    if (!Q_MDFe->Active()) return;
    // Reopening brings the rows back with the SEL of the current text, 1 for those under key 16
    // and 0 for those of a load or trip. The marking below then sets the wanted state: 1 ticks,
    // any other value unticks.
    Q_MDFe->Close();
    Q_MDFe->Open();
    U_eDoc_Comum::MarcaSelecao(cxGridDBTVMDFe, Q_MDFe,
                               valor == 1 ? U_eDoc_Comum::TMarca::Seleciona : U_eDoc_Comum::TMarca::Desmarca);
}

void TF_eDoc_Base::inverterSelecaoMDFe() {
    // There is no reopening here, unlike in marcarSelecaoMDFe: it would reset SEL to its starting
    // value, and the ticks to be inverted would be lost.
    if (!Q_MDFe->Active()) return;
    U_eDoc_Comum::MarcaSelecao(cxGridDBTVMDFe, Q_MDFe, U_eDoc_Comum::TMarca::Inverte);
}
