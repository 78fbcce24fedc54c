// Invoices of the companies that print on pre-printed paper: each selected
// invoice in typing goes onto its category's stored layout and is marked
// printed ('A'), and a printed invoice is cancelled from the same panel.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "billing/edoc/U_eDocValidaNumeroNota.h"
#include "fiscal/U_LayoutNotaFiscal.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "misc/Spool.h"
#include "report/Roles.h"
#include "rtl/Classes.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using U_eDoc_Comum::kCorFalha;

namespace U_eDoc_Comum {

// Fills the header query with two halves joined by UNION ALL: outgoing invoices (TIPO_DOCUMENTO 1,
// through NOTA_SAIDA) and incoming ones (0, through NOTA_ENTRADA). The type filters exclude each
// other, so one id only gets rows from one half. Column names come from the first half and the
// second matches by position, so a column added, moved or dropped in one must change in the other
// too. A text column turns 1234567.5 into 1.234.567,50. Receivables due 30 and 60 days after issue
// give PRAZO_MAXIMO 60 and CREDITO; with none, or all due on the issue day, the sale is CONTADO.
void SqlNotaFiscal(db::TQuery& q) {
    q.Close();
    q.SQL().Clear();
    // Values go out as texts with two decimals and the comma, as the forms
    // print them whatever the session's settings; the VAT columns add up
    // the items at 5 and 10 percent, 0 when the invoice has none at a rate
    // (the form prints 0,00 there, as the items' columns do).
    for (const char* l : {
             "SELECT N.ID_NOTA_FISCAL, N.TIPO_DOCUMENTO, N.NUMERO_DOCUMENTO, N.SERIE, N.CODIGO_EMPRESA,",
             "       N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, N.NATUREZA_OPERACAO, N.SITUACAO,",
             "       N.NOME_DEST, N.CNPJ_CPF_DEST, N.INSCRICAO_ESTADUAL_DEST, N.LOGRADOURO_DEST, N.NUMERO_DEST,",
             "       N.DEST_COMPLEMENTO, N.BAIRRO_DEST, N.MUNICIPIO_DEST, N.UF_DEST, N.CEP_DEST, N.PAIS_DEST,",
             "       N.TELEFONE_DEST,",
             "       N.VALOR_TOTAL, N.VALOR_PRODUTOS,",
             "       TO_CHAR(N.VALOR_TOTAL, 'FM999G999G999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.''') VALOR_TOTAL_TEXTO,",
             "       TO_CHAR(N.VALOR_PRODUTOS, 'FM999G999G999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.''') VALOR_PRODUTOS_TEXTO,",
             "       TO_CHAR(N.VALOR_DESCONTO, 'FM999G999G999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.''') VALOR_DESCONTO_TEXTO,",
             "       TO_CHAR(N.VALOR_FRETE, 'FM999G999G999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.''') VALOR_FRETE_TEXTO,",
             "       N.PESO_LIQUIDO, N.PESO_BRUTO, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES,",
             "       N.INFORMACOES_COMPLEMENTARES,",
             "       CP.SEQUENCIAL_CATEGORIA_PEDIDO SEQUENCIAL_CATEGORIA, CP.DESCRICAO DESC_CATEGORIA,",
             "       NVL(CP.ID_LAYOUT_NOTA_FISCAL, 0) ID_LAYOUT_NOTA_FISCAL,",
             "       P.NUMERO_PEDIDO, P.PEDIDO_CLIENTE, S.SEQUENCIAL_ROMANEIO,",
             "       NVL(R.PLACA_VEICULO, N.PLACA_VEICULO) PLACA_VEICULO, R.MARCA_VEICULO,",
             "       N.NOME_TRANSP, R.NOME_MOTORISTA,",
             "       (SELECT MAX(TRUNC(T.DATA_VENCIMENTO) - TRUNC(N.DATA_EMISSAO)) FROM KORVA_FIN.TITULO_RECEBER T",
             "         WHERE T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA) PRAZO_MAXIMO,",
             "       DECODE(NVL((SELECT MAX(TRUNC(T.DATA_VENCIMENTO) - TRUNC(N.DATA_EMISSAO)) FROM KORVA_FIN.TITULO_RECEBER T",
             "                    WHERE T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA), 0), 0, 'CONTADO', 'CREDITO')",
             "         CONDICAO_VENDA,",
             "       KORVA.EXTENSO_ESPANHOL(N.VALOR_TOTAL, P.CODIGO_INDICE) TOTAL_EXTENSO_ESPANHOL,",
             "       KORVA.EXTENSO_INGLES(N.VALOR_TOTAL, P.CODIGO_INDICE) TOTAL_EXTENSO_INGLES,",
             "       NVL((SELECT SUM(I.VALOR_ICMS) FROM KORVA_NFE.ITEM_NOTA I",
             "             WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS = 5), 0) TOTAL_IVA_5,",
             "       NVL((SELECT SUM(I.VALOR_ICMS) FROM KORVA_NFE.ITEM_NOTA I",
             "             WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS = 10), 0) TOTAL_IVA_10,",
             "       NVL((SELECT SUM(I.VALOR_ICMS) FROM KORVA_NFE.ITEM_NOTA I",
             "             WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS IN (5, 10)), 0) TOTAL_IVA,",
             "       '' MARCA_ENTRADA, 'X' MARCA_SAIDA",
             "  FROM KORVA_NFE.NOTA_FISCAL N",
             "  JOIN KORVA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
             "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO",
             "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CP",
             "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(P.SEQUENCIAL_CATEGORIA_PEDIDO, S.SEQUENCIAL_CATEGORIA_PEDIDO)",
             "  LEFT JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO",
             " WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal AND N.TIPO_DOCUMENTO = 1",
             "UNION ALL",
             "SELECT N.ID_NOTA_FISCAL, N.TIPO_DOCUMENTO, N.NUMERO_DOCUMENTO, N.SERIE, N.CODIGO_EMPRESA,",
             "       N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, N.NATUREZA_OPERACAO, N.SITUACAO,",
             "       N.NOME_DEST, N.CNPJ_CPF_DEST, N.INSCRICAO_ESTADUAL_DEST, N.LOGRADOURO_DEST, N.NUMERO_DEST,",
             "       N.DEST_COMPLEMENTO, N.BAIRRO_DEST, N.MUNICIPIO_DEST, N.UF_DEST, N.CEP_DEST, N.PAIS_DEST,",
             "       N.TELEFONE_DEST,",
             "       N.VALOR_TOTAL, N.VALOR_PRODUTOS,",
             "       TO_CHAR(N.VALOR_TOTAL, 'FM999G999G999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.'''),",
             "       TO_CHAR(N.VALOR_PRODUTOS, 'FM999G999G999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.'''),",
             "       TO_CHAR(N.VALOR_DESCONTO, 'FM999G999G999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.'''),",
             "       TO_CHAR(N.VALOR_FRETE, 'FM999G999G999G990D00', 'NLS_NUMERIC_CHARACTERS = '',.'''),",
             "       N.PESO_LIQUIDO, N.PESO_BRUTO, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES,",
             "       N.INFORMACOES_COMPLEMENTARES,",
             "       CE.SEQUENCIAL_CATEGORIA_ENTRADA, CE.DESCRICAO, NVL(CE.ID_LAYOUT_NOTA_FISCAL, 0),",
             "       NULL, NULL, NULL, N.PLACA_VEICULO, NULL, N.NOME_TRANSP, NULL,",
             "       NULL, 'CONTADO',",
             "       KORVA.EXTENSO_ESPANHOL(N.VALOR_TOTAL, E.CODIGO_INDICE),",
             "       KORVA.EXTENSO_INGLES(N.VALOR_TOTAL, E.CODIGO_INDICE),",
             "       NVL((SELECT SUM(I.VALOR_ICMS) FROM KORVA_NFE.ITEM_NOTA I",
             "             WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS = 5), 0),",
             "       NVL((SELECT SUM(I.VALOR_ICMS) FROM KORVA_NFE.ITEM_NOTA I",
             "             WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS = 10), 0),",
             "       NVL((SELECT SUM(I.VALOR_ICMS) FROM KORVA_NFE.ITEM_NOTA I",
             "             WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.ALIQUOTA_ICMS IN (5, 10)), 0),",
             "       'X', ''",
             "  FROM KORVA_NFE.NOTA_FISCAL N",
             "  JOIN KORVA_MAT.NOTA_ENTRADA E ON E.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
             "  LEFT JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA CE ON CE.SEQUENCIAL_CATEGORIA_ENTRADA = E.SEQUENCIAL_CATEGORIA_ENTRADA",
             " WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal AND N.TIPO_DOCUMENTO = 0"})
        q.SQL().Add(l);
}

// The TOTAL_ columns repeat the whole invoice's sums on each item row, so a layout can read them
// from whichever row it stands on. With items of 100 at no rate, 200 at 5 and 300 at 10, every row
// carries 100, 200 and 300, while its own VALOR_ columns hold its value under one rate and 0 under
// the others. A null rate counts as 0, hence exempt; a rate other than 0, 5 or 10 enters none of
// the three.
void SqlItemNota(db::TQuery& q) {
    q.Close();
    q.SQL().Clear();
    // The weight is the quantity of the items sold by the kilo; the VAT bases
    // split the item's value by its rate (0, 5, 10), with the invoice's sums.
    for (const char* l : {
             "SELECT I.ID_ITEM_NOTA, I.ID_NOTA_FISCAL, I.CODIGO_PRODUTO, I.DESCRICAO,",
             "       I.CODIGO_PRODUTO || ' - ' || I.DESCRICAO DESCRICAO_LINHA, I.NCM, I.SITUACAO_ICMS CST,",
             "       I.UNIDADE_MEDIDA, I.QUANTIDADE,",
             "       DECODE(UPPER(I.UNIDADE_MEDIDA), 'KG', I.QUANTIDADE, 0) PESO,",
             "       I.VALOR_UNITARIO, I.VALOR_TOTAL, NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_IVA,",
             "       DECODE(NVL(I.ALIQUOTA_ICMS, 0), 0, I.VALOR_TOTAL, 0) VALOR_EXENTA,",
             "       DECODE(I.ALIQUOTA_ICMS, 5, I.VALOR_TOTAL, 0) VALOR_GRAVADA_5,",
             "       DECODE(I.ALIQUOTA_ICMS, 10, I.VALOR_TOTAL, 0) VALOR_GRAVADA_10,",
             "       (SELECT SUM(DECODE(NVL(X.ALIQUOTA_ICMS, 0), 0, X.VALOR_TOTAL, 0)) FROM KORVA_NFE.ITEM_NOTA X",
             "         WHERE X.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL) TOTAL_EXENTA,",
             "       (SELECT SUM(DECODE(X.ALIQUOTA_ICMS, 5, X.VALOR_TOTAL, 0)) FROM KORVA_NFE.ITEM_NOTA X",
             "         WHERE X.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL) TOTAL_GRAVADA_5,",
             "       (SELECT SUM(DECODE(X.ALIQUOTA_ICMS, 10, X.VALOR_TOTAL, 0)) FROM KORVA_NFE.ITEM_NOTA X",
             "         WHERE X.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL) TOTAL_GRAVADA_10",
             "  FROM KORVA_NFE.ITEM_NOTA I",
             " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal",
             " ORDER BY I.ID_ITEM_NOTA"})
        q.SQL().Add(l);
}

// The descending sort on TIPO_RODADO is what puts '00' after '01' to '05'. The GROUP BY has no
// aggregate: it only folds rows equal in all the listed columns, so a vehicle recorded twice with
// the same data shows once.
void SqlDacteTransportador(db::TQuery& q) {
    q.Close();
    q.SQL().Clear();
    // A rolling type 00 is a trailer's; the tractor's come first.
    for (const char* l : {
             "SELECT V.ID_CTE,",
             "       DECODE(V.TIPO_RODADO, '00', 'Reboque', 'Tração') TIPO_VEICULO,",
             "       V.TIPO_RODADO,",
             "       DECODE(V.TIPO_RODADO, '00', 'Não Aplicável', '01', 'Truck', '02', 'Toco', '03', 'Cavalo Mecânico',",
             "              '04', 'VAN', '05', 'Utilitário', 'Outros') DESCRICAO_TIPO_RODADO,",
             "       V.PLACA, V.UF, V.PROPRIETARIO_RNTRC RNTRC",
             "  FROM KORVA_FIS.CTE_VEICULO V",
             " WHERE V.ID_CTE = :id_cte",
             " GROUP BY V.ID_CTE, V.TIPO_RODADO, V.PLACA, V.UF, V.PROPRIETARIO_RNTRC",
             " ORDER BY V.ID_CTE, V.TIPO_RODADO DESC, V.PLACA, V.UF, V.PROPRIETARIO_RNTRC"})
        q.SQL().Add(l);
}

}  // namespace U_eDoc_Comum

namespace {

// Names of the components rebuilt for each invoice. They must stay equal to the names
// criarPipelinesNota gives them, or removerPipelinesNota would leave the old ones behind.
constexpr const char* kPipelinesNota[] = {"DS_NotaFiscal", "RBpp_NotaFiscal", "DS_ItemNota", "RBpp_ItemNota"};

}  // namespace

// Builds the queries, the layout pipeline and the extra buttons in code. Pnl_Impressao,
// GroupCancelamento, btnImprimeNota and BtnCancelaFormulario are only used here, not created, so
// they must exist before this runs.
void TF_eDoc_Base::CriaComponentesImpressaoLayout() {
    using namespace vcl;
    // Makes a query owned by the screen; a null sql leaves the text for the caller to add, as
    // ppQ_Reports does.
    auto consulta = [this](const char* nome, void (*sql)(db::TQuery&)) {
        auto* q = Make<db::TQuery>(this, nome).Get();
        q->SetDatabaseName("Data_Base");
        if (sql) sql(*q);
        return q;
    };
    Q_NotaFiscal = consulta("Q_NotaFiscal", U_eDoc_Comum::SqlNotaFiscal);
    Q_ItemNota = consulta("Q_ItemNota", U_eDoc_Comum::SqlItemNota);
    // Hooked up only after Q_ItemNota exists, because the handler uses it without checking the
    // pointer.
    Q_NotaFiscal->AfterScroll = rtl::Bind(this, &TF_eDoc_Base::Q_NotaFiscalAfterScroll);
    Q_DacteTransportador = consulta("Q_DacteTransportador", U_eDoc_Comum::SqlDacteTransportador);
    ppQ_Reports = consulta("ppQ_Reports", nullptr);
    // Finds one stored layout by id. CriaNovoReport names DESCRICAO and LAYOUT as the template's
    // fields, so the table must keep both columns.
    ppQ_Reports->SQL().Add("SELECT * FROM KORVA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = :ID_LAYOUT_NOTA_FISCAL");
    pp_Reports = Make<rpt::TppDBPipeline>(this, "pp_Reports").Get();
    pp_Reports->UserName = "_Reports";
    // CriaNovoReport takes its template's dataset from this pipeline, so the row opened in
    // ppQ_Reports is the one the report loads from.
    pp_Reports->SetDataSet(ppQ_Reports);

    BtnCancelaIntegral = Make<TcxButton>(this, Pnl_Impressao, "BtnCancelaIntegral").Caption("Integral").Bounds(164, 8, 75, 25);
    btnComprovantePy =
        Make<TcxButton>(this, Pnl_Impressao, "btnComprovantePy").Caption("Comprovante").Bounds(242, 8, 85, 25);
    btnDocumentosPy = Make<TcxButton>(this, Pnl_Impressao, "btnDocumentosPy").Caption("Documentos").Bounds(330, 8, 85, 25);
    PnlProtocolo = Make<TPanel>(this, GroupCancelamento, "PnlProtocolo").Align(alClient);
    btnImprimeNota->OnClick = rtl::Bind(this, &TF_eDoc_Base::btnImprimeNotaClick);
    BtnCancelaIntegral->OnClick = rtl::Bind(this, &TF_eDoc_Base::BtnCancelaIntegralClick);
    BtnCancelaFormulario->OnClick = rtl::Bind(this, &TF_eDoc_Base::BtnCancelaFormularioClick);
    CriaComponentesModelos();
}

// ---- printing ---------------------------------------------------------------------------------

void TF_eDoc_Base::btnImprimeNotaClick(rtl::TObject*) { imprimirNotasLayout(*selecionarNFe()); }

// Returns true only if the batch may be printed, and tells the user the reason otherwise. It reads
// Q_NFeSelecionada as it stands, so the selection has to be loaded first; the print button does
// that through selecionarNFe.
bool TF_eDoc_Base::validarSelecaoImpressao() {
    bool ok = true;
    db::TQuery& selecao = *Q_NFeSelecionada;
    if (!selecao.Active() || selecao.IsEmpty()) {
        vcl::MessageDlg("Atenção! Selecione uma nota para prosseguir! ", vcl::mtWarning, {vcl::mbOK});
        ok = false;
    }
    // 50 invoices pass and 51 are refused. Active is tested again because a closed selection does
    // not leave the method at the first check.
    if (selecao.Active() && selecao.RecordCount() >= 51) {
        vcl::MessageDlg("Atenção! Envio não permitido, selecione no máximo 50 Notas", vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    // The ids come from KORVA.CLAUSULA_IN under key 1, not from the dataset, so both must describe
    // the same selection. A null status is read as a blank and therefore counts as not in typing.
    auto q = NovaConsulta({"SELECT COUNT(*) QTDE FROM KORVA_NFE.NOTA_FISCAL N",
                           " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)",
                           "   AND NVL(N.SITUACAO, ' ') <> 'D'"});
    q->Open();
    // One invoice out of typing refuses the whole batch: with nine at 'D' and one at 'A', QTDE is
    // 1 and nothing prints.
    if (q->FieldByName("QTDE").AsInteger() > 0) {
        vcl::MessageDlg("Atenção! Somente é permitido imprimir Notas em Digitação!", vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    return ok;
}

// Called once per batch, before the first report, since the loop later takes the sheet's size from
// TF_LayoutNotaFiscal::ImpressoraAtual. The layout screen is needed for this call only and is
// freed on leaving.
void TF_eDoc_Base::AtribuiPropriedadesImpressora() {
    rtl::TFreeOnExit<TF_LayoutNotaFiscal> layout(new TF_LayoutNotaFiscal(this));
    layout->SetCustomForm("Custom", 18, 18);
}

// Gives each invoice an empty report, so nothing of the previous layout carries over. The old one
// is freed and its pointer cleared before the new one is made, so a failing constructor cannot
// leave CurrentReport pointing at freed memory.
void TF_eDoc_Base::CriaNovoReport() {
    if (CurrentReport) {
        CurrentReport->Free();
        CurrentReport = nullptr;
    }
    // Owned by the screen, so that the layout finds the invoice's pipelines
    // by name among the screen's components.
    CurrentReport = new rpt::TppReport(this);
    // Tells the template where layouts are stored: it looks up a row by DESCRICAO and loads the
    // contents of LAYOUT. The caller still has to open the query and set DatabaseName before
    // loading.
    CurrentReport->Template.New();
    CurrentReport->Template.DatabaseSettings.DataSet = pp_Reports->DataSet();
    CurrentReport->Template.DatabaseSettings.NameField = "DESCRICAO";
    CurrentReport->Template.DatabaseSettings.TemplateField = "LAYOUT";
    db::TQuery& preferencia = preferenciasUsuario();
    const std::string impressora =
        preferencia.IsEmpty() ? std::string() : rtl::Trim(preferencia.FieldByName("IMPRESSORA").AsString());
    // A blank or missing preference leaves PrinterName untouched; imprimirNotasLayout reads the
    // name back to know whether the user chose a printer.
    if (!impressora.empty()) CurrentReport->PrinterName = impressora;
}

// Clears the way for criarPipelinesNota: component names must be unique within their owner, so the
// next invoice could not reuse these while the old ones remain. Names not found are skipped, which
// covers the first invoice of a session.
void TF_eDoc_Base::removerPipelinesNota() {
    for (const char* nome : kPipelinesNota)
        if (rtl::TComponent* c = FindComponent(nome)) {
            // Detached from the screen first, so the name is released before the object is
            // destroyed.
            RemoveComponent(c);
            c->Free();
        }
}

// Opens the header and items of one invoice and exposes them to the layout. removerPipelinesNota
// must run first, because the components are created under fixed names.
void TF_eDoc_Base::criarPipelinesNota(double id_nota_fiscal) {
    // The header goes first because its AfterScroll reopens the items by itself; the items' own
    // turn then closes them and sets the id again, so they end on the requested invoice whatever
    // the handler did.
    for (db::TQuery* q : {Q_NotaFiscal, Q_ItemNota}) {
        q->Close();
        q->ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
        q->Open();
    }
    auto pipeline = [this](const char* fonte, const char* nome, db::TQuery* q) {
        auto* ds = vcl::Make<db::TDataSource>(this, fonte).Get();
        ds->SetDataSet(q);
        auto* p = vcl::Make<rpt::TppDBPipeline>(this, nome).Get();
        // UserName repeats the component name, so the pipeline is known by the same name to the
        // report and to the screen.
        p->UserName = nome;
        p->SetDataSource(dynamic_cast<db::TDataSource*>(FindComponent(fonte)));
    };
    pipeline("DS_NotaFiscal", "RBpp_NotaFiscal", Q_NotaFiscal);
    pipeline("DS_ItemNota", "RBpp_ItemNota", Q_ItemNota);
}

void TF_eDoc_Base::Q_NotaFiscalAfterScroll(db::TDataSet& DataSet) {
    // The items follow the header's row, as a detail of it.
    Q_ItemNota->Close();
    // With no header row there is no id to read, so 0 is used and the previous invoice's items do
    // not stay on view.
    Q_ItemNota->ParamByName("id_nota_fiscal").SetAsFloat(
        DataSet.IsEmpty() ? 0.0 : DataSet.FieldByName("ID_NOTA_FISCAL").AsFloat());
    Q_ItemNota->Open();
}

// Reloads the vehicles for the CT-e on which Q_DacteConferencia stands, each time the band is
// about to print.
void TF_eDoc_Base::ppDetailBand4BeforePrint(rtl::TObject*) {
    // The order of the tests matters: the pointer before Active, and Active before IsEmpty, as
    // each needs the one before it. If one fails, the vehicles are queried with id 0.
    const bool temCTe = Q_DacteConferencia && Q_DacteConferencia->Active() && !Q_DacteConferencia->IsEmpty();
    Q_DacteTransportador->Close();
    Q_DacteTransportador->ParamByName("id_cte").SetAsFloat(
        temCTe ? Q_DacteConferencia->FieldByName("ID_CTE").AsFloat() : 0.0);
    Q_DacteTransportador->Open();
}

// Marks one invoice as printed and commits it at once, so a failure later in the batch does not
// undo those already on paper. The COMMIT also ends any other pending work of the same database
// session. The update does not check the old status; that rests on validarSelecaoImpressao.
void TF_eDoc_Base::setarNotaImpressa(double id_nota) {
    try {
        auto q = NovaConsulta({"BEGIN", "  UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :id_nota;",
                               "  COMMIT;", "END;"});
        q->ParamByName("id_nota").SetAsFloat(id_nota);
        q->ExecSQL();
    } catch (const std::exception& e) {
        // Rethrown with context; imprimirNotasLayout shows the text and the batch stops there.
        throw rtl::Exception(std::string("Problemas ao setar a situação da Nota para Impressa! \r") + e.what());
    }
}

// Prints the batch one invoice at a time: validate, prepare the paper, confirm the number, then
// load, print and mark each one. An EAbort ends it quietly because the user has already been told
// why; other errors get a dialog. If the third of five has no layout, the first two stay printed
// and marked 'A' and the last three remain in typing.
void TF_eDoc_Base::imprimirNotasLayout(db::TQuery& notas) {
    try {
        if (!validarSelecaoImpressao()) throw rtl::EAbort();
        AtribuiPropriedadesImpressora();
        // The confirmation shows the number of the first invoice and the loop starts from the same
        // row, so the cursor is brought back here.
        notas.First();
        rtl::TFreeOnExit<TF_eDocValidaNumeroNota> confirmacao(new TF_eDocValidaNumeroNota(this));
        confirmacao->v_numero_nota = notas.FieldByName("NUMERO_DOCUMENTO").AsFloat();
        // The number is confirmed once for the whole batch. Any other answer prints nothing and
        // goes on to the re-marking at the end.
        if (confirmacao->ShowModal() == vcl::mrOk) {
            for (; !notas.Eof(); notas.Next()) {
                const double id = notas.FieldByName("ID_NOTA_FISCAL").AsFloat();
                // The order matters: the previous report is freed before the pipelines it used,
                // and the new pipelines exist before the layout is loaded, since the layout looks
                // for them by name.
                CriaNovoReport();
                removerPipelinesNota();
                criarPipelinesNota(id);
                ppQ_Reports->Close();
                ppQ_Reports->ParamByName("ID_LAYOUT_NOTA_FISCAL").SetAsFloat(
                    Q_NotaFiscal->FieldByName("ID_LAYOUT_NOTA_FISCAL").AsFloat());
                const db::TField& layout = Q_NotaFiscal->FieldByName("ID_LAYOUT_NOTA_FISCAL");
                // The header query turns a category without a layout, or no category at all, into
                // 0, which is refused here along with null.
                if (layout.IsNull() || layout.AsFloat() <= 0) {
                    vcl::MessageDlg("Layout não cadastrado na Categoria " +
                                        Q_NotaFiscal->FieldByName("DESC_CATEGORIA").AsString() +
                                        "! Por favor, verifique!",
                                    vcl::mtError, {vcl::mbOK});
                    // Stops the whole batch, not just this invoice.
                    throw rtl::EAbort();
                }
                ppQ_Reports->Open();
                // The template is loaded by its description, taken from the row just opened by id.
                CurrentReport->Template.DatabaseName = ppQ_Reports->FieldByName("DESCRICAO").AsString();
                // The user's printer, when there is one, over the layout's own.
                const std::string impressora = CurrentReport->PrinterName;
                // Loading brings in the layout's own settings, printer included, which is why the
                // user's printer is copied before this line and put back after it.
                CurrentReport->Template.LoadFromDatabase();
                if (!impressora.empty()) CurrentReport->PrinterName = impressora;
                // A printer the layout names that this machine does not have
                // gives way to the default one, as the print dialog would.
                const std::vector<std::string> instaladas = misc::InstalledPrinters();
                // The comparison is exact, case included. If the user's printer is missing, the
                // name is cleared rather than returned to the layout's own printer.
                if (std::find(instaladas.begin(), instaladas.end(), CurrentReport->PrinterName) == instaladas.end())
                    CurrentReport->PrinterName.clear();
                // The sheet is the paper form the run gave the current
                // printer, also when the job goes to the user's or the
                // layout's own printer.
                int largura = 0, altura = 0;
                // Set after loading, or the stored page would replace it. When the form's size
                // cannot be read, the layout's own page stays in force.
                if (misc::PaperFormSize(TF_LayoutNotaFiscal::ImpressoraAtual, largura, altura)) {
                    CurrentReport->Page.Orientation = rpt::poPortrait;
                    CurrentReport->Page.PaperWidth = rpt::MmToUnits(largura);
                    CurrentReport->Page.PaperHeight = rpt::MmToUnits(altura);
                }
                // The job goes straight to the printer without a dialog, so a batch of 50 does not
                // ask 50 times.
                CurrentReport->DeviceType = "Printer";
                CurrentReport->ShowPrintDialog = false;
                CurrentReport->Print();
                // Only after Print returns, so an invoice whose printing raised an error keeps its
                // status and can be selected again.
                setarNotaImpressa(id);
            }
        }
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        // The error's own dialog, then the marks given back once more.
        vcl::MessageDlg(e.what(), vcl::mtError, {vcl::mbOK});
        remarcarSelecao(notas);
    }
    // Reached by every outcome, whether printed, declined, refused or failed.
    remarcarSelecao(notas);
}

// ---- cancelling printed invoices -------------------------------------------------------------

void TF_eDoc_Base::BtnCancelaIntegralClick(rtl::TObject*) { cancelarImpressao(0); }

// Differs from the Integral button only in the value handed on to
// abrirDialogoCancelamentoImpressao.
void TF_eDoc_Base::BtnCancelaFormularioClick(rtl::TObject*) { cancelarImpressao(1); }

// With (true, false) every button is on, though the form cancelling one only while the
// TabSheetRomaneio page is active; (false, false) turns all four off; (false, true) keeps just the
// documents and receipt buttons.
void TF_eDoc_Base::habilitaControlesImpressao(bool habilitar, bool habilitarCasoException) {
    BtnCancelaIntegral->SetEnabled(habilitar);
    btnDocumentosPy->SetEnabled(habilitar || habilitarCasoException);
    btnComprovantePy->SetEnabled(habilitar || habilitarCasoException);
    BtnCancelaFormulario->SetEnabled(habilitar && PageControl1->ActivePage() == TabSheetRomaneio);
}

void TF_eDoc_Base::cancelarImpressao(int pImprime) {
    // A refused selection leaves the buttons as they were: only what follows
    // the check hands them back enabled.
    verificaSelecaoCancelamento(*selecionarNFe());
    // Declared outside the try, so it runs on every later exit, including a "No" to the question,
    // and after the catch blocks have finished.
    rtl::TFinally botoes([this] { habilitaControlesImpressao(true, false); });
    try {
        if (vcl::MessageDlg("Deseja realmente Cancelar esta(s) Nota(s)?", vcl::mtConfirmation,
                            {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
            return;
        // Read before the dialog goes: freeing it reports it once more, unconfirmed.
        bool confirmado = false;
        {
            // Ties the dialog's release to the block: it is freed on normal exit and also when
            // opening it or cancelling throws, in that case before the catch blocks run.
            struct Dialogo {
                TF_eDoc_Base* f;
                ~Dialogo() { f->liberarDialogoCancelamentoImpressao(); }
            } dialogo{this};
            abrirDialogoCancelamentoImpressao(pImprime);
            // Keeps the user from starting a second action while the cancellation runs; botoes
            // turns the buttons on again.
            habilitaControlesImpressao(false, false);
            gerenciaCancelamento(*selecionarNFe());
            confirmado = cancelamentoImpressaoConfirmado();
        }
        // The group is shown only after a confirmed cancellation and where the NF-e tab is in use,
        // reduced to a low strip without its protocol panel.
        if (confirmado && TabSheetNFe->TabVisible()) {
            GroupCancelamento->SetVisible(true);
            GroupCancelamento->Height = 50;
            PnlProtocolo->SetVisible(false);
        }
    } catch (const rtl::EAbort&) {
        // An abort gives the marks back without a message, unlike other errors, which are also
        // logged.
        remarcarSelecao(*selecionarNFe());
    } catch (const std::exception& e) {
        remarcarSelecao(*selecionarNFe());
        // An empty entry sets the failure apart from the earlier log text.
        exibirLog("", kCorFalha);
        exibirLog(e.what(), kCorFalha);
    }
}
